// Next from the capital gains cost elements screen in the module's own frame:
// a 50-row table checked, sorted and stored, its worksheet closed into a list
// of 100, the screen freed and the non-assessable payments screen created,
// its worksheet opened and loaded.
#include "framework/XGrid.h"
#include "modules/cgt/CGTModule.h"
#include "modules/cgt/QCGT_12.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/Main.h"
#include "modules/shell/ModuleShell.h"
#include "platform/DateFormats.h"
#include "platform/MessageDialogs.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"

#include <QDate>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace dulo {
namespace {

constexpr int kRows = 50;
constexpr int kCostWorksheets = 100;

// A table whose dates run backwards, so that the sort has every row to move.
QStringList BackwardCosts()
{
    QStringList rows;
    const QString element = QStringLiteral("2A \u2013 Incidentals re holding and acquisition").left(40);
    for (int r = 0; r < kRows; ++r)
        rows << element << FormatShortDate(QDate(2007, 6, 1).addDays(-r)) << QString() << QStringLiteral("cost %1").arg(r)
             << QStringLiteral("%1.00").arg(100 + r) << QString() << QString() << QString();
    return rows;
}

void BM_NextFromTheCostElements(benchmark::State &state)
{
    AllocateFieldStore();
    shell::ResetModuleState();
    shell::SetModuleConfig(cgt::CGTModuleConfig());
    QObject host;
    shell::HostFrame = &host;
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    auto main = std::make_unique<shell::TMainForm>();
    shell::SetMainForm(main.get());
    shell::TFrameWnd *frame = main->Frame();
    main->show();

    const QStringList costs = BackwardCosts();
    for (int w = 1; w <= kCostWorksheets; ++w) {
        EmptyCurrentWorksheetFields();
        SetFieldStr(710, QStringLiteral("Parcel %1").arg(w));
        SetFieldStr(714, QStringLiteral("SA"));
        SetFieldStr(726, QStringLiteral("10/10/1995"));
        SetFieldLst(737, costs);
        frame->SaveWorksheet(451, w);
    }
    frame->SelectedWorksheetType = 451;
    frame->SelectedWorksheetNo = kCostWorksheets / 2;
    frame->EditExistingWorksheet = true;
    InterviewHistory = {2009, 2010};
    InterviewPosition = {20, 11};
    frame->ShowCurrentScreen();

    for (auto _ : state) {
        auto *screen = qobject_cast<cgt::TQCGT_12 *>(frame->CurrentScreen());
        if (!screen) {
            state.SkipWithError("the cost elements screen is not shown");
            break;
        }
        screen->XGrid1->LoadFromList(&costs);
        QElapsedTimer timer;
        timer.start();
        frame->BtnNextClick();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (shell::PageIndex != 2012) {
            state.SkipWithError("Next did not reach the payments screen");
            break;
        }
        frame->BtnPrevClick();
    }
    main.reset();
    shell::ResetModuleState();
}
BENCHMARK(BM_NextFromTheCostElements)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dulo
