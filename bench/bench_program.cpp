// The interview frame's page switch on a Navigation page and the program's
// start-up beside a bare Qt program showing a line of text in a window of
// the same size.
#include "framework/Child.h"
#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "platform/MessageDialogs.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "program/MainForm.h"
#include "program/ScreenRegistry.h"
#include "program/StartupRegistrations.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include "bench/NavigationYardstick.h"
#include "bench/BenchClocks.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dulo {
namespace {

// A question screen of 40 bound edit boxes: 20 amounts and 20 texts.
class TBenchScreen : public TChildForm {
public:
    explicit TBenchScreen(QWidget *parent) : TChildForm(parent)
    {
        ShowNextButton = ShowPrevButton = ShowCloseButton = true;
        for (int i = 0; i < 40; ++i) {
            auto *edit = new TTaxEdit(this);
            edit->setGeometry(10 + (i % 2) * 300, 10 + (i / 2) * 22, 280, 20);
            if (i % 2 == 0)
                edit->SetNumericType(ntCurrency);
            SetControlTag(edit, i % 2 == 0 ? 160 + i : 262 + i);
        }
    }
};

void SilentBoxes()
{
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
}

void BM_PageSwitchOnANavigationPage(benchmark::State &state)
{
    SilentBoxes();
    RunStartupRegistrations();
    // The income items' page shows the bench screen while this runs; the
    // real one comes back for the benchmarks after it.
    const TScreenClassOverride benchScreen(QStringLiteral("TQIncOvr_01"),
                                           [](QWidget *owner) -> TChildForm * { return new TBenchScreen(owner); });
    TMainForm window;
    TFrameWnd *frame = window.Frame();
    window.show();
    for (int i = 0; i < 20; ++i)
        SetFieldVal(160 + 2 * i, 1000 + i * 37);
    SetFieldStr(1, "123456782");
    InterviewPosition = {4, 1};
    frame->ShowCurrentScreen();
    if (ShownPageIndex != 401 || frame->Layout != plNavigation)
        state.SkipWithError("page 401 is not a Navigation page");
    for (auto _ : state) {
        // Showing the same position recreates the screen: validate, store,
        // free, create, load, then the Navigation page's recompute,
        // estimate, payer lists and both validation passes.
        InterviewPosition = {4, 1};
        frame->ShowCurrentScreen();
        // The page is seen once painted: the paint it asked for counts.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(frame->CurrentScreen());
    }
}
BENCHMARK(BM_PageSwitchOnANavigationPage)->Unit(benchmark::kMillisecond);

// Switching to the progressive summary on a return with data in every
// group: the summary's own recompute and estimate, the tree built from the
// screen configuration, and the frame's show.
void BM_PageSwitchToTheProgressiveSummary(benchmark::State &state)
{
    SilentBoxes();
    RunStartupRegistrations();
    TMainForm window;
    TFrameWnd *frame = window.Frame();
    window.show();
    SetFieldStr(1, "123456782");
    QStringList payers;
    for (int i = 0; i < 6; ++i)
        payers << QStringLiteral("Payer %1").arg(i) << QString() << QString::number(20000 + i * 1000) << QString()
               << QString() << QString() << QString() << QString::number(4000 + i * 100) << QString() << QString()
               << QString();
    SetFieldLst(404, payers);
    SetFieldStr(39, "Teacher");
    const std::pair<int, long double> amounts[] = {
        {73, 1200}, {74, 20},   {77, 300},   {78, 500},   {445, 1500}, {452, 400}, {459, 250}, {461, 180},
        {554, 1000}, {113, 2},  {114, 30},   {117, 20},   {118, 1},    {226, 15},  {121, 100}, {544, 9000},
        {2117, 500}, {546, 200}, {824, 3000}, {199, 4000}, {174, 2500}, {200, 300}, {432, 150}, {206, 20}};
    for (auto [field, value] : amounts)
        SetFieldVal(field, value);
    SetFieldChecked(120);
    InterviewPosition = {3, 50};
    frame->ShowCurrentScreen();
    if (ShownPageIndex != 350 || QString::fromLatin1(frame->CurrentScreen()->metaObject()->className()) !=
                                     QLatin1String("dulo::TALPTaxReturnSummary"))
        state.SkipWithError("page 350 does not show the progressive summary");
    bench::TNavigationYardstick(frame).TimeSwitches(state, 350, 350);
    if (ShownPageIndex != 350)
        state.SkipWithError("page 350 is no longer shown");
}
BENCHMARK(BM_PageSwitchToTheProgressiveSummary)->Unit(benchmark::kMillisecond);

// Start-up of the program beside a bare Qt program (bench/bare) that links
// the same libraries and shows a line of text in a main window of the same
// size; each run is a whole process, the two taken in turns. The bare
// program quits at the first idle after its text was painted; the program
// starts as a user starts it, with its check for a copy already running,
// and quits at the first idle after its first page was painted. Each run
// gets a new private runtime and temporary folder of its own, so the
// program's instance socket never meets one of another run. Counters, the
// medians of the turns: CPU time ("bare_cpu_ms", "program_cpu_ms",
// "ratio"), peak memory ("bare_peak_MB", "program_peak_MB",
// "memory_ratio") and wall time ("bare_wall_ms", "program_wall_ms",
// "wall_ratio").
struct TProcessRun {
    double cpuSeconds = 0, wallSeconds = 0;
    double peakKB = 0;
    bool ok = false;
};

// Runs `program` to its end through the measuring launcher (bench/measure),
// which reports the run's CPU time and peak memory.
TProcessRun RunProcessToTheEnd(const char *program)
{
    TProcessRun run;
    QTemporaryDir runtime;  // made 0700: the user's own, as a session's runtime folder is
    if (!runtime.isValid())
        return run;
    const QByteArray folder = QFile::encodeName(runtime.path());
    std::vector<QByteArray> env;
    for (char **e = environ; *e; ++e)
        if (qstrncmp(*e, "DULO_STARTUP_PROBE=", 19) != 0 && qstrncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 &&
            qstrncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0 && qstrncmp(*e, "TMPDIR=", 7) != 0)
            env.emplace_back(*e);
    env.emplace_back("DULO_STARTUP_PROBE=firstpage");
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    env.emplace_back("XDG_RUNTIME_DIR=" + folder);
    env.emplace_back("TMPDIR=" + folder);
    std::vector<char *> envp;
    for (QByteArray &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const char *measure = DULO_MEASURE_PROGRAM;
    char *argv[] = {const_cast<char *>(measure), const_cast<char *>(program), nullptr};
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, measure, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    QByteArray report;
    char buffer[256];
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid)
        return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The program's own output comes first; the launcher's line is the last.
    const QList<QByteArray> fields = report.trimmed().split('\n').last().split(' ');
    if (fields.size() != 2)
        return run;
    run.cpuSeconds = fields[0].toDouble();
    run.peakKB = fields[1].toDouble();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && run.cpuSeconds > 0 && run.peakKB > 0;
    return run;
}

void BM_StartUpBesideABareQtProgram(benchmark::State &state)
{
    const char *program = DULO_PROGRAM, *bare = DULO_BARE_PROGRAM;
    if (!QFileInfo::exists(QString::fromLocal8Bit(program)) || !QFileInfo::exists(QString::fromLocal8Bit(bare)) ||
        !QFileInfo::exists(QStringLiteral(DULO_MEASURE_PROGRAM))) {
        state.SkipWithError("the program, the bare program or the launcher is not built");
        return;
    }
    std::vector<double> bareCpu, programCpu, cpuRatio, bareWall, programWall, wallRatio, barePeak, programPeak,
        memoryRatio;
    for (auto _ : state) {
        const TProcessRun b = RunProcessToTheEnd(bare);
        const TProcessRun p = RunProcessToTheEnd(program);
        if (!b.ok || !p.ok) {
            state.SkipWithError(!b.ok ? "a run of the bare program failed" : "a start-up run of the program failed");
            return;
        }
        bareCpu.push_back(b.cpuSeconds * 1e3);
        programCpu.push_back(p.cpuSeconds * 1e3);
        cpuRatio.push_back(p.cpuSeconds / b.cpuSeconds);
        bareWall.push_back(b.wallSeconds * 1e3);
        programWall.push_back(p.wallSeconds * 1e3);
        wallRatio.push_back(p.wallSeconds / b.wallSeconds);
        barePeak.push_back(b.peakKB);
        programPeak.push_back(p.peakKB);
        memoryRatio.push_back(p.peakKB / b.peakKB);
    }
    state.counters["bare_cpu_ms"] = bench::Median(bareCpu);
    state.counters["program_cpu_ms"] = bench::Median(programCpu);
    state.counters["ratio"] = bench::Median(cpuRatio);
    state.counters["bare_peak_MB"] = bench::Median(barePeak) / 1024;
    state.counters["program_peak_MB"] = bench::Median(programPeak) / 1024;
    state.counters["memory_ratio"] = bench::Median(memoryRatio);
    state.counters["bare_wall_ms"] = bench::Median(bareWall);
    state.counters["program_wall_ms"] = bench::Median(programWall);
    state.counters["wall_ratio"] = bench::Median(wallRatio);
}
BENCHMARK(BM_StartUpBesideABareQtProgram)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace
}  // namespace dulo
