// Switching to the payment tables of the income items, as the user does
// with Next from the page before.
//
// Switching from the occupation page to the salary and wages payment
// summary table with 50 payers, some of them downloaded: the occupation
// page's leave check and store, the table's screen made, the table loaded,
// its sources shown as labels and the rows sorted. Showing the occupation
// page again between the runs is not timed.
#include "framework/Child.h"
#include "framework/XGrid.h"
#include "platform/MessageDialogs.h"
#include "program/FrameWnd.h"
#include "program/MainForm.h"
#include "program/StartupRegistrations.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace dulo {
namespace {

void BM_PageSwitchToTheSalaryTable(benchmark::State &state)
{
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    RunStartupRegistrations();
    TMainForm window;
    TFrameWnd *frame = window.Frame();
    window.Splash = new QWidget;
    window.show();
    window.TimerTick();   // starts the interview as the program's first tick does
    QCoreApplication::processEvents();
    SetFieldStr(1, "123456782");
    SetFieldStr(587, "Abattoir worker");
    QStringList rows;
    for (int i = 0; i < 50; ++i) {
        const bool downloaded = i % 5 == 0;
        rows << QStringLiteral("5182475%1").arg(3556 + i) << QStringLiteral("Payer %1").arg(i)
             << QString::number(20000 + i * 100) << QString() << QString() << QString()
             << QString::number(4000 + i * 10) << QString() << (downloaded ? "Y" : "N") << (downloaded ? "0" : "3")
             << (downloaded ? QString::number(i) : QString());
    }
    SetFieldLst(404, rows);
    InterviewPosition = {5, 4};
    frame->ShowCurrentScreen();
    if (ShownPageIndex != 504 || QString::fromLatin1(frame->CurrentScreen()->metaObject()->className()) !=
                                     QLatin1String("dulo::TQ03_07"))
        state.SkipWithError("page 504 does not show the salary table");
    for (auto _ : state) {
        state.PauseTiming();
        InterviewPosition = {5, 3};
        frame->ShowCurrentScreen();
        state.ResumeTiming();
        InterviewPosition = {5, 4};
        frame->ShowCurrentScreen();
        // The page is seen once painted: the paint it asked for counts.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(frame->CurrentScreen());
    }
    auto *grid = frame->CurrentScreen()->findChild<TXGrid *>(QStringLiteral("XGrid1"));
    if (!grid || grid->RowCount() < 51 || grid->Cells(9, 1) != QLatin1String("PRE-FILL"))
        state.SkipWithError("the table does not show its 50 rows with their sources as labels");
}
BENCHMARK(BM_PageSwitchToTheSalaryTable)->Unit(benchmark::kMillisecond);

// Switching from the dividends question to the dividends table with 100
// rows, a fifth of them downloaded.
void BM_PageSwitchToTheDividendsTable(benchmark::State &state)
{
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    RunStartupRegistrations();
    TMainForm window;
    TFrameWnd *frame = window.Frame();
    window.Splash = new QWidget;
    window.show();
    window.TimerTick();
    QCoreApplication::processEvents();
    SetFieldStr(1, "123456782");
    QStringList rows;
    for (int i = 0; i < 100; ++i) {
        const bool downloaded = i % 5 == 0;
        const QString unfranked = QString::number(100 + i) + QStringLiteral(".25");
        rows << QStringLiteral("Company %1").arg(i, 3, 10, QLatin1Char('0')) << unfranked << QStringLiteral("50.00")
             << QStringLiteral("21.43") << QString() << (downloaded ? "Y" : "N");
        for (int c = 0; c < 5; ++c)
            rows << (downloaded ? (c == 0 ? QStringLiteral("1") : unfranked) : QStringLiteral("N/A"));
        rows << (downloaded ? "0" : "3");
    }
    SetFieldLst(508, rows);
    for (auto _ : state) {
        state.PauseTiming();
        InterviewPosition = {14, 1};
        frame->ShowCurrentScreen();
        state.ResumeTiming();
        InterviewPosition = {14, 2};
        frame->ShowCurrentScreen();
        // The page is seen once painted: the paint it asked for counts.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(frame->CurrentScreen());
    }
    auto *grid = frame->CurrentScreen()->findChild<TXGrid *>(QStringLiteral("DividendsGrid"));
    if (!grid || grid->RowCount() < 101 || grid->Cells(11, 1) != QLatin1String("PRE-FILL"))
        state.SkipWithError("the table does not show its 100 rows with their sources as labels");
}
BENCHMARK(BM_PageSwitchToTheDividendsTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dulo
