#include "modules/shell/ModuleEntry.h"

#include "calc/TaxCalcUnit.h"
#include "framework/FrameServices.h"
#include "framework/HelpViewer.h"
#include "framework/HyperlinksFormUnit.h"
#include "framework/MessageBoxPresenter.h"
#include "framework/NavigatorUnit.h"
#include "framework/WindowMessages.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/Main.h"
#include "modules/shell/ModuleShell.h"
#include "platform/Cp1252.h"
#include "platform/MessageDialogs.h"
#include "platform/ModuleCall.h"
#include "prefill/base/PrefillFramework.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/LodgedLock.h"
#include "store/ModuleStoreSwitches.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"
#include "validation/OXREdit.h"

#include <QApplication>
#include <QPushButton>
#include <QVariant>

#include <cstdio>
#include <stdexcept>

namespace dulo::shell {

namespace {

// The module's own copies of the program's services.
void InstallModuleServices()
{
    InstallEstimateHooks();
    InstallEditHooks();
    InstallPrefillHooks();
    InstallMessageBoxPresenter();
    InstallHelpViewer();
    SetApplicationTitleText(QStringLiteral("Dulo 2008"));
}

// How the module's copy of the store differs from the program's.
void SetModuleStoreSwitches()
{
    ModuleDisplayTexts = true;
    ModuleWholeListTexts = ModuleConfig().wholeListTexts;
    ClearInterviewTablesWithFields = false;
    MigrateEarlierLodgedMarker = false;
    ClearSTSReviewOnOpen = false;
}

// The module's interview ends before it began: the program continues at the
// entry page and nothing of the module stays up.
void EndAtOnce(int32_t page)
{
    FailedScreenIndex = page;
    if (TMainForm *main = MainForm()) {
        main->Timer1->stop();
        main->hide();
    }
    PostWindowMessage(HostFrame, WM_MODULEBACK);
}

void ReportRunFailure()
{
    try {
        TDuloExceptionHandler::HandleCurrentException(nullptr);
    } catch (...) {
    }
}

// Every object of the module goes now, while the library is still mapped:
// the windows (with their children, timers and the posted events meant for
// them), the help window, the deferred deletes; then the store.
void TearDown()
{
    Released = true;
    if (TFrameWnd *frame = Frame())
        frame->FormClose();
    if (TMainForm *main = MainForm()) {
        main->Timer1->stop();
        SetMainForm(nullptr);
        delete main;
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TDuloHelpViewer *>(w) || qobject_cast<THyperlinksForm *>(w))
            delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AnswerHandler = nullptr;
    ValidateCallback = nullptr;
    SetHelpHandlers(nullptr, nullptr);
    if (FieldStoreAllocated())
        FreeFieldStore();
    InterviewHistory.clear();
    CurrentWorksheetType = 0;
    WorksheetPickList.reset();
    ReleaseAllNavigatorData();
    StoreFilled = false;
    for (int round = 0; round < ModuleConfig().releaseEventRounds; ++round)
        QCoreApplication::processEvents();
}

}  // namespace

void RunModule(const TModuleConfig &config, const TRunArguments &args) noexcept
{
    ResetModuleState();
    // Another application object means another Qt in the process: nothing of
    // this library's Qt may touch the program's objects.
    if (reinterpret_cast<QObject *>(args.app) != QCoreApplication::instance() ||
        !qobject_cast<QApplication *>(QCoreApplication::instance())) {
        FailedScreenIndex = args.page;
        std::fprintf(stderr, "module: started by another application object; not run\n");
        // The program has hidden its windows for the module's run: the end
        // message brings them back.
        if (args.hostFrame && QCoreApplication::instance())
            PostWindowMessage(reinterpret_cast<QObject *>(args.hostFrame), WM_MODULEBACK);
        return;
    }
    HostFrame = reinterpret_cast<QObject *>(args.hostFrame);
    try {
        const QString file = QString::fromUtf8(UnpackShortString(args.file));
        const QString tfn = FromCp1252(UnpackShortString(args.tfn));
        CommandLineText = FromCp1252(UnpackShortString(args.cmdLine));
        SetModuleConfig(config);
        InstallModuleServices();
        SetModuleStoreSwitches();
        RegisterTextVariables();
        InterviewHistory.clear();
        AllocateFieldStore();
        ModuleTaxFileNumber = tfn;
        SetFieldStr(1, tfn);
        TypedTaxFileNumber = tfn;
        ReturnLoaded = false;
        DataFileName = file;
        if (QCoreApplication::instance()->property(kThrowInRunProperty).toBool())
            throw std::runtime_error("The module was made to fail on start.");
        if (OpenReturnFile(file) != kReturnFileRead) {
            // The reader has shown its message.
            EndAtOnce(args.page);
            return;
        }
        StoreFilled = true;

        auto *main = new TMainForm;
        SetMainForm(main);
        main->show();
        CurrentReturnFileName = file;
        main->UpdateCaption();
        InterviewPosition = {args.page / 100, args.page % 100};
        ScreenShown = false;
        main->Frame()->ShowCurrentScreen();
        // The program's window's place, then its state (moving a window
        // takes a maximised state away); the window keeps its own size.
        main->move(args.left, args.top);
        if (args.maximised)
            main->setWindowState(Qt::WindowMaximized);
        else if (args.minimised)
            main->setWindowState(Qt::WindowMinimized);
        main->ResizeMain(false);
    } catch (...) {
        ReportRunFailure();
        StoreFilled = false;
        EndAtOnce(args.page);
    }
}

uint8_t ReleaseModule() noexcept
{
    uint8_t result = 1;
    try {
        // A store that no read filled, or a lodged return, is never written.
        if (StoreFilled && FieldStoreAllocated() && !FileIsLodged()) {
            if (TFrameWnd *frame = Frame(); frame && frame->WorksheetOpen())
                frame->CloseWorksheet();
            if (!SaveReturnFile(DataFileName))
                result = 0;
        }
    } catch (...) {
        result = 0;
    }
    try {
        TearDown();
    } catch (...) {
        result = 0;
    }
    return result;
}

int32_t FailedIndex() noexcept { return FailedScreenIndex; }

int16_t CheckVersionValue(int32_t value) noexcept
{
    const auto v = static_cast<int16_t>(value);
    return v == 1 ? 0 : v < 1 ? 1 : -1;
}

}  // namespace dulo::shell
