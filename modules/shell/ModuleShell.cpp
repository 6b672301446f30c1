/*
 * Holds the library's one copy of the shell state, with the configuration and main window kept
 * private behind accessors. The main window is held by a QPointer, so MainForm and Frame return
 * null once it is destroyed. ResetModuleState restores every exported variable and the window
 * reference, but not the configuration.
 */
#include "modules/shell/ModuleShell.h"

#include "modules/shell/FrameWnd.h"
#include "modules/shell/Main.h"
#include "store/CommonUtilsUnit.h"

namespace dulo::shell {

namespace {
TModuleConfig g_config;
QPointer<TMainForm> g_mainForm;
}  // namespace

TAnswerHandler AnswerHandler;
TValidateCallback ValidateCallback;
bool LeaveAllowed = true;
QObject *HostFrame = nullptr;
QString DataFileName;
QString ModuleTaxFileNumber;
QString CommandLineText;
int32_t FailedScreenIndex = 0;
bool ScreenShown = false;
int32_t PageIndex = 0;
bool StoreFilled = false;
bool Released = false;
QString ApplicationHelpFile;

void SetModuleConfig(const TModuleConfig &config) { g_config = config; }
const TModuleConfig &ModuleConfig() { return g_config; }

TMainForm *MainForm() { return g_mainForm.data(); }
TFrameWnd *Frame() { return g_mainForm ? g_mainForm->Frame() : nullptr; }
void SetMainForm(TMainForm *form) { g_mainForm = form; }

void Guarded(const std::function<void()> &work) noexcept
{
    try {
        work();
    } catch (...) {
        // An exception thrown by the handler itself is dropped too; leaving a noexcept function
        // would call std::terminate.
        try {
            TDuloExceptionHandler::HandleCurrentException(nullptr);
        } catch (...) {
        }
    }
}

void ResetModuleState()
{
    AnswerHandler = nullptr;
    ValidateCallback = nullptr;
    LeaveAllowed = true;
    HostFrame = nullptr;
    DataFileName.clear();
    ModuleTaxFileNumber.clear();
    CommandLineText.clear();
    FailedScreenIndex = 0;
    ScreenShown = false;
    PageIndex = 0;
    StoreFilled = false;
    Released = false;
    ApplicationHelpFile.clear();
    g_mainForm = nullptr;
}

}  // namespace dulo::shell
