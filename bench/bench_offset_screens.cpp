// The page switch to the private health insurance policies table with a
// full table: the screen built, its grid loaded, every row's rebate worked
// out and the total refreshed.
#include "bench/NavigationYardstick.h"
#include "framework/Child.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "program/MainForm.h"
#include "program/StartupRegistrations.h"
#include "platform/MessageDialogs.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QStringList>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace dulo {
namespace {

// The table is filled and the page shown once before timing; the yardstick then times the
// switches.
void BM_PageSwitchToThePoliciesTable(benchmark::State &state)
{
    // Every message request is answered with its default result, so no dialog waits for input.
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    RunStartupRegistrations();
    TMainForm window;
    TFrameWnd *frame = window.Frame();
    window.show();
    SetFieldStr(1, "123456782");
    QStringList rows;
    // 20 rows of 13 strings each, 260 entries in all, alternating the fourth entry between two
    // fund codes.
    for (int i = 0; i < 20; ++i)
        rows << QStringLiteral("01/07/2007") << QStringLiteral("30/06/2008") << QStringLiteral("H")
             << (i % 2 ? QStringLiteral("HCF") : QStringLiteral("NIB")) << QStringLiteral("M%1").arg(i)
             << QString::number(100 + i) << QString() << QString() << QString() << QString::number(300 + i)
             << QStringLiteral("100") << QString() << QString();
    SetFieldLst(813, rows);
    // {58, 3} is page 5803, that is 58*100 + 3, the value ShownPageIndex is checked against.
    InterviewPosition = {58, 3};
    frame->ShowCurrentScreen();
    // Checked before timing: page 5803 must be shown and its screen's class must be dulo::TQr6_13;
    // otherwise the run is marked as failed.
    if (ShownPageIndex != 5803 || QString::fromLatin1(frame->CurrentScreen()->metaObject()->className()) !=
                                      QLatin1String("dulo::TQr6_13"))
        state.SkipWithError("page 5803 does not show the policies table");
    // Both page arguments are 5803. Afterwards the same check is repeated to confirm the page is
    // still shown.
    bench::TNavigationYardstick(frame).TimeSwitches(state, 5803, 5803);
    if (ShownPageIndex != 5803 ||
        QString::fromLatin1(frame->CurrentScreen()->metaObject()->className()) != QLatin1String("dulo::TQr6_13"))
        state.SkipWithError("the page is no longer shown after the Navigation page");
}
BENCHMARK(BM_PageSwitchToThePoliciesTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dulo
