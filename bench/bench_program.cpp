// The interview frame's page switch on a Navigation page and the program's
// start-up to its main window, beside a bare window of the same size.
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

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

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
    RegisterScreenClass(QStringLiteral("TQIncOvr_01"), [](QWidget *owner) -> TChildForm * { return new TBenchScreen(owner); });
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
    RegisterScreenClass(QStringLiteral("TQIncOvr_01"), [](QWidget *owner) -> TChildForm * {
        return CreateScreenOfClass(QString(), 401, owner);
    });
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
    for (auto _ : state) {
        InterviewPosition = {3, 50};
        frame->ShowCurrentScreen();
        // The page is seen once painted: the paint it asked for counts.
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(frame->CurrentScreen());
    }
}
BENCHMARK(BM_PageSwitchToTheProgressiveSummary)->Unit(benchmark::kMillisecond);

// Start-up of the program to its main window shown, beside the same program
// file showing a bare window of the same size; each run is a whole process.
// The counter "ratio" compares the two.
qint64 TimedRun(const QString &program, const QByteArray &probe)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DULO_STARTUP_PROBE"), QString::fromLatin1(probe));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {});
    process.waitForFinished(30000);
    return clock.nsecsElapsed();
}

void BM_StartUpToTheMainWindow(benchmark::State &state)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/dulo");
    if (!QFileInfo::exists(program)) {
        state.SkipWithError("the program is not built next to the benchmarks");
        return;
    }
    qint64 programNs = 0, bareNs = 0;
    for (auto _ : state) {
        bareNs += TimedRun(program, "bare");
        programNs += TimedRun(program, "program");
    }
    state.counters["bare_ms"] = double(bareNs) / 1e6 / double(state.iterations());
    state.counters["program_ms"] = double(programNs) / 1e6 / double(state.iterations());
    state.counters["ratio"] = bareNs > 0 ? double(programNs) / double(bareNs) : 0;
}
BENCHMARK(BM_StartUpToTheMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace dulo
