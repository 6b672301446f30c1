// The page switch to the business decline-in-value worksheet with 50 saved
// asset worksheets: the previous worksheet closed with the type's totals,
// the screen built, the pick list of all 50 and the figures worked out.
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

void BM_PageSwitchToTheAssetWorksheet(benchmark::State &state)
{
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    RunStartupRegistrations();
    TMainForm window;
    TFrameWnd *frame = window.Frame();
    window.show();
    SetFieldStr(1, "123456782");
    for (int n = 1; n <= 50; ++n) {
        LoadWorksheet(12, n);
        SetFieldStr(710, QStringLiteral("Asset %1").arg(n));
        SetFieldStr(711, QStringLiteral("01/07/2006"));
        SetFieldVal(746, 1000 + n);
        SetFieldVal(715, 800);
        SetFieldVal(716, 800);
        SetFieldChecked(745);
        SetFieldVal(721, 10);
        SetFieldVal(725, 100);
        SetFieldVal(1141, 60);
        SetFieldVal(1142, 40);
        SaveWorksheet(12, n);
    }
    frame->CallerWorksheetType = 12;
    InterviewPosition = {17, 51};
    frame->ShowCurrentScreen();
    if (ShownPageIndex != 1751 || QString::fromLatin1(frame->CurrentScreen()->metaObject()->className()) !=
                                      QLatin1String("dulo::TQdpr_02"))
        state.SkipWithError("page 1751 does not show the asset worksheet");
    bench::TNavigationYardstick(frame).TimeSwitches(state, 1751, 1751);
    if (ShownPageIndex != 1751 ||
        QString::fromLatin1(frame->CurrentScreen()->metaObject()->className()) != QLatin1String("dulo::TQdpr_02"))
        state.SkipWithError("the page is no longer shown after the Navigation page");
}
BENCHMARK(BM_PageSwitchToTheAssetWorksheet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dulo
