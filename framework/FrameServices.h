#pragma once
// Services of the interview frame and the main window that the controls and
// small dialogs call. The frame and the help viewer install their handlers
// here when they exist; until then each service does the least harmless
// thing (no help window, nothing to mark).
#include <QString>

#include <functional>

class QObject;
class QWidget;

namespace dulo {

// Alignment of a control's text.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// The refusal sound of every control. Tests read the count.
void Beep();
int BeepCount();

// A control's field number (the design's Tag): 0 when none.
int ControlTag(const QObject *control);
void SetControlTag(QObject *control, int tag);

// Marks a control as filling its parent's client area (the design's
// client alignment); the form resizer leaves such controls alone.
void SetAlignClient(QWidget *control, bool on = true);
bool IsAlignClient(const QWidget *control);

// Opens a help topic of the main program, or a named help page, in the help
// viewer. Without a viewer installed nothing happens.
void ShowHelpTopic(int topic);
void ShowHelpPage(const QString &page);
void SetHelpHandlers(std::function<void(int)> topic, std::function<void(const QString &)> page);

// Hands an http or https address to the desktop; tests install their own
// opener. Any other scheme is never opened.
bool OpenWebAddress(const QString &address);
void SetWebOpener(std::function<void(const QString &)> opener);

// The main window's Notes button: its tag is 1 while the notes window is
// open. The main window installs the setter; without one a program-wide
// value stands in.
void SetNotesButtonTag(int tag);
int NotesButtonTag();
void SetNotesButtonTagHandler(std::function<void(int)> handler);

// What a question screen that both the program and a loadable module show
// needs of the interview frame showing it. Each frame installs its own when
// it registers such a screen (the program and each module keep their own
// copy); without one the screen moves nowhere.
struct TFrameLink {
    // The frame: the target of the show-position message.
    std::function<QObject *()> frame;
    // True while the change in progress comes from Prev.
    std::function<bool()> goingBack;
    // Registers the shown screen's answer handler (Next, Yes, No).
    std::function<void(std::function<void(QObject *sender)>)> setAnswerHandler;
    // Which of the frame's buttons sent an answer.
    std::function<bool(QObject *sender)> isYes;
};
void SetFrameLink(TFrameLink link);
const TFrameLink &FrameLink();

}  // namespace dulo
