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
    frame->show();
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
        benchmark::DoNotOptimize(frame->CurrentScreen());
    }
    RegisterScreenClass(QStringLiteral("TQIncOvr_01"), [](QWidget *owner) -> TChildForm * {
        return CreateScreenOfClass(QString(), 401, owner);
    });
}
BENCHMARK(BM_PageSwitchOnANavigationPage)->Unit(benchmark::kMillisecond);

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
