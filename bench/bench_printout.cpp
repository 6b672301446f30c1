// The whole printout of each fixture return as the user makes it: page 8103
// with every box ticked ("Select all"), "Preview or print", and the pages
// the run hands to the preview written to PDF (target: at most 2 s).
#include "platform/MessageDialogs.h"
#include "print/PrintedFormsData.h"
#include "print/screens/PrintScreen.h"
#include "program/FrameWnd.h"
#include "program/MainForm.h"
#include "program/StartupRegistrations.h"
#include "report/PreviewScreen.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ScreenConfig.h"
#include "tests/print/PrintFixtures.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace dulo {
namespace {

const char *const kFixtures[] = {"salary_earner.return", "business.return", "family.return"};

void ShowEveryDownload()
{
    std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
    for (QDomElement item = prefill.firstChildElement(); !item.isNull(); item = item.nextSiblingElement()) {
        item.setAttribute(QStringLiteral("prefillStatus"), QStringLiteral("1"));
        item.setAttribute(QStringLiteral("showInSummaryScreen"), QStringLiteral("true"));
    }
    SaveScreenConfig(config.get());
}

void BM_WholePrintoutThroughThePrintPage(benchmark::State &state)
{
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    RunStartupRegistrations();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printout.pdf"));
    int pages = 0;
    {
        TMainForm window;
        TFrameWnd *frame = window.Frame();
        // After the main window, which installs the modal preview.
        const TPageStreamPreviewer previous = SetPageStreamPreviewer([&](const TPageStream &stream) {
            pages = int(stream.size());
            TPreviewScreen preview;
            preview.SetPages(stream);
            if (!preview.SavePdf(pdf))
                state.SkipWithError("the PDF was not written");
        });
        // Shown, so that the print page's show handler runs.
        window.show();
        frame->show();
        AllocateFieldStore();
        test::LoadReturnFixture(QLatin1String(kFixtures[state.range(0)]));
        if (state.range(0) == 0) {
            test::StoreFixtureDownloads();
            test::RecordDownloadDates(QStringLiteral("1/7/2008"));
            ShowEveryDownload();
        }
        CurrentReturnFileName.clear();
        DataChanged = false;
        InterviewPosition = {81, 3};
        frame->ShowCurrentScreen();
        auto *screen = qobject_cast<TPrint *>(frame->CurrentScreen());
        if (!screen) {
            state.SkipWithError("page 8103 is not the print page");
        } else {
            screen->btnCheckClick();
            for (auto _ : state)
                screen->btnPreviewClick();
            state.counters["reports"] = int(screen->PrintSteps().filter(QStringLiteral("run ")).size());
        }
        frame->DiscardScreen();
        SetPageStreamPreviewer(previous);
    }
    state.SetLabel(kFixtures[state.range(0)]);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_WholePrintoutThroughThePrintPage)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace dulo
