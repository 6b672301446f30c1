// Entering and leaving the capital gains module from the program's window on
// a full return (every field, 50 worksheets), offscreen, beside the program's
// Navigation page in the same return (thread CPU: "enter_ms" or
// "leave_ms", "navigation_ms", "ratio"; the benchmark's own time is the
// wall clock), and the program's own save and open of the same return.
#include "bench/NavigationYardstick.h"
#include "framework/Child.h"
#include "platform/MessageDialogs.h"
#include "program/FrameWnd.h"
#include "program/MainForm.h"
#include "program/ModuleHandOver.h"
#include "program/StartupRegistrations.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace dulo {
namespace {

bool IsKept(int n)
{
    // The tax file number, the lodgment fields, the worksheet lists and the
    // program's resume mark keep their own meaning.
    return n == 1 || (n >= 1478 && n <= 1479) || n == 1453 || n == 1490 || n == 1491 || n == 2175 ||
           (n >= kWorksheetListBase && n <= kWorksheetListBase + 470);
}

// Every other field holds a value (amounts and texts in turn); 50 worksheets
// of one capital gains kind.
void FillFullReturn()
{
    AllocateFieldStore();
    SetFieldStr(1, QStringLiteral("123456782"));
    for (int n = 2; n <= kFieldCount; ++n) {
        if (IsKept(n) || IsCurrentWorksheetField(n))
            continue;
        if (n % 2 == 0)
            SetFieldVal(n, 1000 + n);
        else
            SetFieldStr(n, QStringLiteral("Text of field %1").arg(n));
    }
    for (int w = 1; w <= 50; ++w) {
        SetFieldStr(710, QStringLiteral("Asset %1").arg(w));
        for (int n = 711; n <= 749; ++n)
            SetFieldVal(n, w * 100 + n);
        SaveWorksheet(451, w);
    }
    EmptyCurrentWorksheetFields();
    TypedTaxFileNumber = QStringLiteral("123456782");
}

QWidget *ModuleWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (QByteArray(w->metaObject()->className()) == "dulo::shell::TMainForm" && w->isVisible())
            return w;
    return nullptr;
}

// The program's window in a folder of its own, with the built module placed
// in its module folder.
struct TProgramWithModule {
    QTemporaryDir dir;
    QString oldDir = QDir::currentPath();
    std::unique_ptr<TMainForm> window;
    TFrameWnd *frame = nullptr;

    bool Start()
    {
        SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
        RunStartupRegistrations();
        QDir::setCurrent(dir.path());
        QDir(dir.path()).mkpath(QStringLiteral("modules"));
        SetModuleFolder(dir.filePath(QStringLiteral("modules")));
        if (!QFile::copy(QStringLiteral(duloCGT2008_FILE), dir.filePath(QStringLiteral("modules/duloCGT2008.so"))))
            return false;
        window = std::make_unique<TMainForm>();
        window->Splash = new QWidget;
        window->show();
        window->TimerTick();
        frame = window->Frame();
        FillFullReturn();
        CurrentReturnFileName = dir.filePath(QStringLiteral("return.tax"));
        return SaveReturnFile(CurrentReturnFileName);
    }
    ~TProgramWithModule()
    {
        window.reset();
        SetModuleFolder(QString());
        QDir::setCurrent(oldDir);
    }
    // Run export until the module's first screen is painted.
    bool Enter()
    {
        InterviewHistory = {51, 401, 2001, 2120};
        GoToPage(2126);
        QCoreApplication::sendPostedEvents(frame, MessageEventType(WM_SHOWSCREEN));
        QWidget *module = ModuleWindow();
        if (!module)
            return false;
        module->repaint();
        return true;
    }
    // 1131 until the program's next screen is painted.
    bool Leave()
    {
        QWidget *module = ModuleWindow();
        if (!module)
            return false;
        module->findChild<QPushButton *>(QStringLiteral("BtnPrev"))->click();
        QCoreApplication::sendPostedEvents(frame, MessageEventType(WM_MODULEBACK));
        QCoreApplication::sendPostedEvents(frame, MessageEventType(WM_SHOWSCREEN));
        window->repaint();
        return ShownPageIndex == 2120 && !ModuleLoaded(mkCGT);
    }
};

void BM_EnterTheCGTModule(benchmark::State &state)
{
    TProgramWithModule program;
    if (!program.Start()) {
        state.SkipWithError("no program with the module");
        return;
    }
    bench::TNavigationYardstick yardstick(program.frame);
    for (auto _ : state) {
        if (!yardstick.TimeNavigation(state, 2120))
            state.SkipWithError("page 401 is not a Navigation page");
        QElapsedTimer timer;
        timer.start();
        const double cpu = bench::ThreadCpuSeconds();
        const bool entered = program.Enter();
        yardstick.AddSwitch(bench::ThreadCpuSeconds() - cpu);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!entered || !program.Leave()) {
            state.SkipWithError("the module did not start and end");
            break;
        }
    }
    yardstick.Report(state, "enter");
}
BENCHMARK(BM_EnterTheCGTModule)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LeaveTheCGTModule(benchmark::State &state)
{
    TProgramWithModule program;
    if (!program.Start()) {
        state.SkipWithError("no program with the module");
        return;
    }
    bench::TNavigationYardstick yardstick(program.frame);
    for (auto _ : state) {
        if (!yardstick.TimeNavigation(state, 2120))
            state.SkipWithError("page 401 is not a Navigation page");
        if (!program.Enter()) {
            state.SkipWithError("the module did not start");
            break;
        }
        QElapsedTimer timer;
        timer.start();
        const double cpu = bench::ThreadCpuSeconds();
        const bool left = program.Leave();
        yardstick.AddSwitch(bench::ThreadCpuSeconds() - cpu);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!left) {
            state.SkipWithError("the module did not end");
            break;
        }
    }
    yardstick.Report(state, "leave");
}
BENCHMARK(BM_LeaveTheCGTModule)->UseManualTime()->Unit(benchmark::kMillisecond);

// The floor: the program's own save and open of the same return.
void BM_ProgramSaveAndOpenOfTheFullReturn(benchmark::State &state)
{
    QTemporaryDir dir;
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    FillFullReturn();
    const QString file = dir.filePath(QStringLiteral("return.tax"));
    for (auto _ : state) {
        if (!SaveReturnFile(file) || OpenReturnFile(file) != kReturnFileRead) {
            state.SkipWithError("save or open failed");
            break;
        }
    }
}
BENCHMARK(BM_ProgramSaveAndOpenOfTheFullReturn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dulo
