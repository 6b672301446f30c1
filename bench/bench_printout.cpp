// The whole printout of each fixture return as the user makes it: page 8103
// with every box ticked ("Select all"), "Preview or print", and the pages
// the run hands to the preview written to PDF (target: at most 2 s).
#include "bench/BenchClocks.h"
#include "platform/MessageDialogs.h"
#include "print/PrintedFormsData.h"
#include "print/screens/PrintScreen.h"
#include "program/FrameWnd.h"
#include "program/MainForm.h"
#include "program/StartupRegistrations.h"
#include "report/PreviewScreen.h"
#include "report/ReportRender.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ScreenConfig.h"
#include "tests/print/PrintFixtures.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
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

// Shows the print page of `window` with fixture `fixture` loaded and every
// part ticked ("Select all"); nullptr, with the run marked failed, when the
// page is not there.
TPrint *ShowPrintPageWithAllTicked(TMainForm &window, int fixture, benchmark::State &state)
{
    TFrameWnd *frame = window.Frame();
    // Shown, so that the print page's show handler runs.
    window.show();
    frame->show();
    AllocateFieldStore();
    test::LoadReturnFixture(QLatin1String(kFixtures[fixture]));
    if (fixture == 0) {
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
        return nullptr;
    }
    screen->btnCheckClick();
    return screen;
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
        if (TPrint *screen = ShowPrintPageWithAllTicked(window, int(state.range(0)), state)) {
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

// The yardstick of the printout: its own pages, the same texts, lines and
// boxes, drawn straight onto QPdfWriter into a file, with plain QPainter
// calls.
void DrawPagesStraight(const TPageStream &stream, const QString &fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(600);
    const auto layout = [](const TStreamPage &page) {
        return QPageLayout(QPageSize(QPageSize::A4),
                           page.orientation == TOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF());
    };
    if (!stream.isEmpty())
        writer.setPageLayout(layout(stream.first()));
    QPainter painter(&writer);
    const double d = 600;
    for (int p = 0; p < stream.size(); ++p) {
        if (p > 0) {
            writer.setPageLayout(layout(stream[p]));
            writer.newPage();
        }
        for (const TDrawItem &item : stream[p].items) {
            const QRectF rect(item.x * d, item.y * d, item.w * d, item.h * d);
            if (item.kind == TDrawItem::Text) {
                QFont font(QStringLiteral("Arial"));
                font.setPixelSize(std::max(1, qRound(item.fontSize * d / 72.0)));
                font.setBold(item.bold);
                painter.setFont(font);
                painter.setPen(QColor::fromRgb(QRgb(0xFF000000u | item.colour)));
                const Qt::Alignment align = item.justify == TJustify::Right    ? Qt::AlignRight
                                            : item.justify == TJustify::Center ? Qt::AlignHCenter
                                                                               : Qt::AlignLeft;
                painter.drawText(rect, int(Qt::AlignTop | align) | Qt::TextSingleLine | Qt::TextDontClip, item.text);
            } else {
                painter.setPen(QPen(QColor::fromRgb(QRgb(0xFF000000u | item.borderColour)),
                                    std::max(1.0, item.borderWidth * d / 96.0)));
                if (item.kind == TDrawItem::Line) {
                    painter.drawLine(rect.topLeft(), rect.topRight());
                } else {
                    painter.setBrush(item.fillStyle == TFillStyle::Solid
                                         ? QBrush(QColor::fromRgb(QRgb(0xFF000000u | item.fillColour)))
                                         : QBrush());
                    painter.drawRect(rect);
                }
            }
        }
    }
    painter.end();
}

// The whole printout of the business return ("Select all", "Preview or
// print", its pages written to PDF) beside the same pages drawn straight,
// the two taken in turns, in CPU time; the counter "ratio" compares them.
void BM_BusinessPrintoutBesideItsPagesDrawnStraight(benchmark::State &state)
{
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    RunStartupRegistrations();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printout.pdf"));
    const QString straight = dir.filePath(QStringLiteral("straight.pdf"));
    TPageStream pages;
    bench::TPairedTimes cpu;
    {
        TMainForm window;
        TFrameWnd *frame = window.Frame();
        const TPageStreamPreviewer previous = SetPageStreamPreviewer([&](const TPageStream &stream) {
            pages = stream;
            if (!RenderPdf(stream, pdf))
                state.SkipWithError("the PDF was not written");
        });
        if (TPrint *screen = ShowPrintPageWithAllTicked(window, 1, state)) {
            for (auto _ : state) {
                double start = bench::ProcessCpuSeconds();
                screen->btnPreviewClick();
                cpu.work.push_back(bench::ProcessCpuSeconds() - start);
                start = bench::ProcessCpuSeconds();
                DrawPagesStraight(pages, straight);
                cpu.base.push_back(bench::ProcessCpuSeconds() - start);
            }
        }
        frame->DiscardScreen();
        SetPageStreamPreviewer(previous);
    }
    cpu.Report(state, "printout", "straight");
    state.counters["pages"] = double(pages.size());
}
BENCHMARK(BM_BusinessPrintoutBesideItsPagesDrawnStraight)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
}  // namespace dulo
