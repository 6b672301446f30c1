// The page switch to a rental property schedule with 20 saved properties,
// each with its own depreciation worksheets: the previous schedule closed
// with the rental totals, the screen built, the pick list of all 20 and the
// schedule's totals worked out.
#include "bench/NavigationYardstick.h"
#include "framework/Child.h"
#include "platform/MessageDialogs.h"
#include "program/FrameWnd.h"
#include "program/MainForm.h"
#include "program/StartupRegistrations.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace dulo {
namespace {

void BM_PageSwitchToTheRentalSchedule(benchmark::State &state)
{
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    RunStartupRegistrations();
    TMainForm window;
    TFrameWnd *frame = window.Frame();
    window.show();
    SetFieldStr(1, "123456782");
    for (int n = 1; n <= 20; ++n) {
        LoadWorksheet(180 + n - 1, 1);
        SetFieldStr(710, QStringLiteral("Oven"));
        SetFieldVal(725, 100 + n);
        SaveWorksheet(180 + n - 1, 1);
        LoadWorksheet(4, n);
        SetFieldStr(710, QStringLiteral("%1 Long Street").arg(n));
        SetFieldStr(712, QStringLiteral("Hobart"));
        SetFieldStr(713, QStringLiteral("TAS"));
        SetFieldVal(717, 20000 + n);
        SetFieldVal(724, 1500);
        SetFieldVal(725, 100 + n);
        SetFieldChecked(741);
        SetFieldVal(744, 180 + n - 1);
        SaveWorksheet(4, n);
    }
    EmptyCurrentWorksheetFields();
    CurrentWorksheetType = CurrentWorksheetNumber = 0;
    InterviewPosition = {24, 3};
    frame->ShowCurrentScreen();
    if (ShownPageIndex != 2403 || QString::fromLatin1(frame->CurrentScreen()->metaObject()->className()) !=
                                      QLatin1String("dulo::TQ16_02"))
        state.SkipWithError("page 2403 does not show the rental property schedule");
    bench::TNavigationYardstick(frame).TimeSwitches(state, 2403, 2403);
    if (ShownPageIndex != 2403 ||
        QString::fromLatin1(frame->CurrentScreen()->metaObject()->className()) != QLatin1String("dulo::TQ16_02"))
        state.SkipWithError("the page is no longer shown after the Navigation page");
}
BENCHMARK(BM_PageSwitchToTheRentalSchedule)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dulo
