// Switching to the payment tables of the income items, as the user does
// with Next from the page before.
//
// Switching from the occupation page to the salary and wages payment
// summary table with 50 payers, some of them downloaded: the occupation
// page's leave check and store, the table's screen made, the table loaded,
// its sources shown as labels and the rows sorted. Showing the occupation
// page again between the runs is not timed.
#include "bench/NavigationYardstick.h"
#include "bench/BenchClocks.h"
#include "framework/Child.h"
#include "framework/XGrid.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGTModule.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/Main.h"
#include "modules/shell/ModuleShell.h"
#include "platform/MessageDialogs.h"
#include "program/FrameWnd.h"
#include "program/MainForm.h"
#include "program/StartupRegistrations.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"

#include <QCoreApplication>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <memory>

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
    bench::TNavigationYardstick(frame).TimeSwitches(state, 503, 504);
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
    bench::TNavigationYardstick(frame).TimeSwitches(state, 1401, 1402);
    auto *grid = frame->CurrentScreen()->findChild<TXGrid *>(QStringLiteral("DividendsGrid"));
    if (!grid || grid->RowCount() < 101 || grid->Cells(11, 1) != QLatin1String("PRE-FILL"))
        state.SkipWithError("the table does not show its 100 rows with their sources as labels");
}
BENCHMARK(BM_PageSwitchToTheDividendsTable)->Unit(benchmark::kMillisecond);

// The heavier pages beside the Navigation page of the income items (page
// 401), in one return, the switches taken in turns and timed in CPU: the
// capital gains module's asset worksheet page (2016) of a share with 100
// cost rows, in the module's own frame, and the dividends table with 100
// rows. Each switch shows the page's position again (the old screen
// validated and stored) and counts the paint it asks for. The program makes
// each page's screen anew. The module's frame keeps the asset worksheet's
// screen once it was left and fills it afresh at the page's next show, as
// when the user comes back to it or goes on to the next asset's worksheet;
// the page's first show in a module window builds the screen, which
// BM_FirstShowOfAModulePageBesideTheNavigationPage times. Counters: the
// medians "page_ms", "navigation_ms" and "ratio".
struct TPageSwitchReturn {
    std::unique_ptr<TMainForm> window;
    TFrameWnd *frame = nullptr;
    QObject host;
    std::unique_ptr<shell::TMainForm> module;
    shell::TFrameWnd *moduleFrame = nullptr;

    void Start()
    {
        SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
        RunStartupRegistrations();
        window = std::make_unique<TMainForm>();
        frame = window->Frame();
        window->Splash = new QWidget;
        window->show();
        window->TimerTick();
        QCoreApplication::processEvents();
        SetFieldStr(1, "123456782");
        QStringList dividends;
        for (int i = 0; i < 100; ++i) {
            const bool downloaded = i % 5 == 0;
            const QString unfranked = QString::number(100 + i) + QStringLiteral(".25");
            dividends << QStringLiteral("Company %1").arg(i, 3, 10, QLatin1Char('0')) << unfranked
                      << QStringLiteral("50.00") << QStringLiteral("21.43") << QString() << (downloaded ? "Y" : "N");
            for (int c = 0; c < 5; ++c)
                dividends << (downloaded ? (c == 0 ? QStringLiteral("1") : unfranked) : QStringLiteral("N/A"));
            dividends << (downloaded ? "0" : "3");
        }
        SetFieldLst(508, dividends);
        for (int i = 0; i < 20; ++i)
            SetFieldVal(160 + 2 * i, 1000 + i * 37);

        shell::ResetModuleState();
        shell::SetModuleConfig(cgt::CGTModuleConfig());
        shell::HostFrame = &host;
        module = std::make_unique<shell::TMainForm>();
        shell::SetMainForm(module.get());
        moduleFrame = module->Frame();
        module->show();
        EmptyCurrentWorksheetFields();
        SetFieldStr(cgt::fld::Description, QStringLiteral("Bhp Shares"));
        SetFieldStr(cgt::fld::AssetCode, QStringLiteral("SA"));
        SetFieldStr(cgt::fld::AcquisitionDate, QStringLiteral("10/10/1995"));
        SetFieldStr(cgt::fld::CostBaseDate, QStringLiteral("10/10/1995"));
        SetFieldVal(cgt::fld::IndexedCostBase, 5000);
        SetFieldVal(cgt::fld::NonIndexedCostBase, 5000);
        SetFieldVal(cgt::fld::ReducedCostBase, 5000);
        SetFieldStr(cgt::fld::EventDate, QStringLiteral("01/08/2007"));
        SetFieldVal(cgt::fld::Proceeds, 90000);
        QStringList costs;
        const char *codes[] = {"1", "2A", "2B", "3A", "4", "5"};
        for (int r = 0; r < 100; ++r) {
            const QString d = QDate(1996, 1, 1).addDays(r * 40).toString(QStringLiteral("dd/MM/yyyy"));
            costs << QString::fromLatin1(codes[r % 6]) << d << d << QStringLiteral("Cost %1").arg(r)
                  << QString::number(100 + r) << QStringLiteral("10") << QString() << QString();
        }
        SetFieldLst(cgt::fld::CostElements, costs);
        moduleFrame->SaveWorksheet(451, 1);
        EmptyCurrentWorksheetFields();
        moduleFrame->SelectedWorksheetType = 451;
        moduleFrame->SelectedWorksheetNo = 1;
        moduleFrame->EditExistingWorksheet = true;
    }
    ~TPageSwitchReturn()
    {
        module.reset();
        shell::ResetModuleState();
        window.reset();
    }
    // Shows `page` again in the program's frame, in CPU seconds.
    double ProgramSwitch(int page)
    {
        const double start = bench::ThreadCpuSeconds();
        InterviewPosition = {page / 100, page % 100};
        frame->ShowCurrentScreen();
        QCoreApplication::processEvents();
        return bench::ThreadCpuSeconds() - start;
    }
    double ModuleSwitch(int page)
    {
        const double start = bench::ThreadCpuSeconds();
        InterviewPosition = {page / 100, page % 100};
        moduleFrame->ShowCurrentScreen();
        QCoreApplication::processEvents();
        return bench::ThreadCpuSeconds() - start;
    }
};

void BM_PageSwitchBesideTheNavigationPage(benchmark::State &state)
{
    const bool cgtPage = state.range(0) == 0;
    TPageSwitchReturn r;
    r.Start();
    // Each page once before the timing: the first show of a kind of page
    // loads what every later one reuses.
    r.ProgramSwitch(401);
    if (r.frame->Layout != plNavigation)
        state.SkipWithError("page 401 is not a Navigation page");
    if (cgtPage)
        r.ModuleSwitch(2016);
    else
        r.ProgramSwitch(1402);
    if (ShownPageIndex != 1402 && !cgtPage)
        state.SkipWithError("page 1402 is not shown");
    bench::TPairedTimes cpu;
    for (auto _ : state) {
        // In the program's frame each timed switch leaves the page it shows
        // again, not the other one.
        state.PauseTiming();
        r.ProgramSwitch(401);
        state.ResumeTiming();
        cpu.base.push_back(r.ProgramSwitch(401));
        if (cgtPage) {
            cpu.work.push_back(r.ModuleSwitch(2016));
        } else {
            state.PauseTiming();
            r.ProgramSwitch(1402);
            state.ResumeTiming();
            cpu.work.push_back(r.ProgramSwitch(1402));
        }
    }
    if (cgtPage) {
        TChildForm *screen = r.moduleFrame->CurrentScreen();
        if (shell::PageIndex != 2016 || !screen ||
            QLatin1String(screen->metaObject()->className()) != QLatin1String("dulo::cgt::TQCGT_58"))
            state.SkipWithError("page 2016 does not show the asset worksheet");
    } else {
        auto *grid = r.frame->CurrentScreen()->findChild<TXGrid *>(QStringLiteral("DividendsGrid"));
        if (!grid || grid->RowCount() < 101)
            state.SkipWithError("the dividends table does not show its 100 rows");
    }
    cpu.Report(state, "page", "navigation");
    state.SetLabel(cgtPage ? "asset worksheet kept, 100 cost rows" : "dividends table, 100 rows");
}
BENCHMARK(BM_PageSwitchBesideTheNavigationPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The capital gains module's asset worksheet page (2016, a share with 100
// cost rows) shown when the module's frame keeps no screen for it, as at
// its first show in a module window: the screen built, loaded and painted.
// The page is shown after the module's unit trust worksheet page, whose
// screen is then the one the frame keeps. Beside the program's Navigation
// page in the same return, in turns, in thread CPU time. Counters: the
// medians "first_show_ms", "navigation_ms" and "ratio".
void BM_FirstShowOfAModulePageBesideTheNavigationPage(benchmark::State &state)
{
    TPageSwitchReturn r;
    r.Start();
    r.ProgramSwitch(401);
    if (r.frame->Layout != plNavigation)
        state.SkipWithError("page 401 is not a Navigation page");
    r.ModuleSwitch(2016);
    bench::TPairedTimes cpu;
    for (auto _ : state) {
        state.PauseTiming();
        const QPointer<TChildForm> left = r.moduleFrame->CurrentScreen();
        r.ProgramSwitch(401);
        cpu.base.push_back(r.ProgramSwitch(401));
        r.ModuleSwitch(2029);
        state.ResumeTiming();
        cpu.work.push_back(r.ModuleSwitch(2016));
        if (left && left == r.moduleFrame->CurrentScreen())
            state.SkipWithError("the asset page's screen was kept, not built");
        state.PauseTiming();
        // The unit trust page's screen is kept aside now; the next turn's
        // show of that page must build its screen again rather than find
        // the asset page's (the next page, then Back, lets it go).
        r.ModuleSwitch(2017);
        r.ModuleSwitch(2016);
        state.ResumeTiming();
    }
    TChildForm *screen = r.moduleFrame->CurrentScreen();
    if (shell::PageIndex != 2016 || !screen ||
        QLatin1String(screen->metaObject()->className()) != QLatin1String("dulo::cgt::TQCGT_58"))
        state.SkipWithError("page 2016 does not show the asset worksheet");
    cpu.Report(state, "first_show", "navigation");
    state.SetLabel("asset worksheet built, 100 cost rows");
}
BENCHMARK(BM_FirstShowOfAModulePageBesideTheNavigationPage)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace dulo
