#pragma once
// The module-wide state of a loadable module's shell (entry points, main
// window, interview frame) and what tells one module apart from another: its
// screen factory, navigator, help kind and the rules at the edges of its
// pages. Each module library carries one copy of all of it; a fresh load
// starts from the values below.
#include "store/ProgramState.h"

#include <QPointer>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class QObject;

namespace dulo {
class TChildForm;
class TCustomNavigatorData;
class TNavigatorItem;
}

namespace dulo::shell {

class TFrameWnd;
class TMainForm;

// What differs between the modules built on the shell.
struct TModuleConfig {
    // The help section's kind (3 capital gains, 2 family benefit) and name.
    int helpKind = 0;
    QString helpSection;
    // The screen of a page index, or null when the module has none for it
    // (the module's interview then ends there).
    std::function<TChildForm *(int page)> createScreen;
    // The navigator's topics.
    std::function<TCustomNavigatorData *()> navigator;
    // May move the position before the factory is asked.
    std::function<void(TInterviewPosition &position)> redirect;
    // Called by Back before it shows `page` (a page of the program's may
    // leave a mark for the program).
    std::function<void(int page)> goingBackTo;
    // Runs when the module has no screen for `page`, before its interview
    // ends there.
    std::function<void(int page)> noScreen;
    // Asked by Back first: true refuses the step (the hook tells the user).
    std::function<bool()> backRefused;
    // Asked first when a navigator topic is picked: true when the hook dealt
    // with it and the frame does not move.
    std::function<bool(TNavigatorItem *item)> topicPicked;
    // Runs once the frame has made its own controls (a module's extra panels).
    std::function<void(TFrameWnd *frame)> frameCreated;
    // Combo boxes store and find their items by the whole text, not by the
    // code in the first MaxLength characters.
    bool combosByWholeText = false;
    // A list field's display text is all its lines (else its first line).
    bool wholeListTexts = false;
    // Rounds of pending events the release lets run once the module's
    // objects are gone.
    int releaseEventRounds = 0;
    // Whether F1 fills an empty application help file before asking the
    // help viewer.
    bool refillEmptyHelpFile = true;
    // Whether a screen's Show...Button settings set the frame's buttons; when
    // not, every change hides Yes and No and shows Prev, More and Next, and a
    // question screen shows Yes and No itself (Next then hides).
    bool screensSetButtons = true;
    // Whether leaving a screen also hides the worksheet panel (else only the
    // navigator goes).
    bool leavingHidesActionPanel = true;
    // Whether a refused leave also puts back the page index and the
    // navigator's selection (else only the section and the screen).
    bool refusedLeaveRestoresPage = true;
    // Asked before worksheet `number` of the open kind is deleted (it may ask
    // the user and remove what refers to it); false keeps the worksheet.
    std::function<bool(int kind, int number)> deletingWorksheet;
    // Fixed places of the navigator and the worksheet panel on the image
    // panel; empty: the panel's layout stacks them.
    QRect navigatorPlace;
    QRect actionPanelPlace;
};

void SetModuleConfig(const TModuleConfig &config);
const TModuleConfig &ModuleConfig();

// The screens' hooks: the answer handler (Next, Yes, No, navigator pick with
// the sender), the validate callback (asked before a screen is left; it
// refuses by clearing LeaveAllowed) and the leave-allowed flag.
using TAnswerHandler = std::function<void(QObject *sender)>;
using TValidateCallback = std::function<void(QObject *sender, bool &canClose)>;
extern TAnswerHandler AnswerHandler;
extern TValidateCallback ValidateCallback;
extern bool LeaveAllowed;

// The program's interview frame: target of the end messages.
extern QObject *HostFrame;
// The run export's three texts, copied at once.
extern QString DataFileName;
extern QString ModuleTaxFileNumber;
extern QString CommandLineText;
// The page the module has no screen for, read by the program; 0 until set.
extern int32_t FailedScreenIndex;
// True while a question screen is shown.
extern bool ScreenShown;
// The page index of the position last computed by the frame.
extern int32_t PageIndex;
// True once the data file was read into the store: only then does the
// release write the store back.
extern bool StoreFilled;
// True from the start of the release: the frame then ignores its messages.
extern bool Released;
// The module's application help file, which F1 and context help use.
extern QString ApplicationHelpFile;

// The one main window and interview frame of the module (null when none).
TMainForm *MainForm();
TFrameWnd *Frame();
void SetMainForm(TMainForm *form);

// Runs one entry of module code from Qt (a click, a timer, a message): an
// exception it raises is reported to the user and goes no further, since
// nothing may unwind into the program's event loop.
void Guarded(const std::function<void()> &work) noexcept;

// Back to the values of a fresh load (the state above, the hooks, the
// windows' references).
void ResetModuleState();

}  // namespace dulo::shell
