#pragma once
// The interview frame's position rules, free of widgets: where Next goes past
// the end of a section, the redirections applied before a screen is created,
// the pages whose class depends on the answers, where a reopened return
// resumes, and the autosave tick count of the main window.
#include "store/ProgramState.h"

#include <QString>

#include <functional>

namespace dulo {

// Services the frame asks of other parts of the program: the two validation
// passes by default, and harmless answers where the owner has not built the
// service yet. Tests replace them.
struct TFrameServices {
    // Runs the lodgment checks; the number of messages found.
    std::function<int(bool stopAtFirstFailingSection)> validateReturn;
    std::function<int()> validateWarnings;
    // Empties the validation message list.
    std::function<void()> clearValidationMessages;
    // The downloaded pre-fill record offers the alerts service.
    std::function<bool()> prefillHasAlertsOffer;
    // A pre-fill download has been attempted in this run.
    std::function<bool()> prefillAttempted;
    // An information-only pre-filled item still awaits review.
    std::function<bool()> unreviewedInformationOnlyExists;
};
TFrameServices &FrameServices();
// Puts every service back to its default.
void ResetFrameServices();

// Next past the last screen of a section (the step after the answer handler
// or the screen count-up): section 82 stays on its last screen, sections 20
// and 21 go to screen - 99 of the next section (1 when that is 0), every
// other section to the next section's screen 1.
void ApplyNextEndOfSection(TInterviewPosition &pos);

// The same bound when a position is shown: past the last screen, section 82
// stays on its last screen and any other section goes to the next one's
// screen 1.
void ApplyShowEndOfSection(TInterviewPosition &pos);

// Pages that a flow can name but that have no screen of their own: the
// auto-completion pages of the baby bonus claim lead to the claim's manual
// entry. Any other page is returned unchanged. Applied with the position
// redirections.
int PageWithScreenFor(int page);

// The page a message of the lodgment checks leads to: its own, or, for the
// pages the checks name that have no screen, the page that asks for what
// the check is about (219: the business item; 2801: the maintenance payers
// of the family tax benefit claim; 4401: item D9).
int MessagePageTarget(int page);

// Whether asking for the page shows a real screen: after the mapping
// above, the passed-over sections and the end-of-section bound, the page is
// a module page or its class (answer-dependent or listed) is registered.
// Reads the store; changes nothing. Page 0 and below: false.
bool PageLandsOnScreen(int page);

// The field- and position-dependent redirections that precede the end-of-
// section bound, in their order (field 2175 first, then the mapping of
// PageWithScreenFor). readOnly: the same redirections without writing the
// fields they keep (2175, 2336, 2337), for asking where a page leads.
void ApplyPositionRedirects(TInterviewPosition &pos, bool readOnly = false);

// The redirections after the page index is known: page 0 without any return
// file, page 5701 by the annuity worksheets. Returns the page index.
int ApplyPageRedirects(TInterviewPosition &pos);

// The screen class of a requested page. For the pages whose class depends on
// the answers, page may change (and for 6101 and 7701 the position too).
QString ResolveScreenClass(int &page, TInterviewPosition &pos);

// Where a return read from a file resumes.
void AdjustOpenedPosition(TInterviewPosition &pos);

// The autosave count of the main window's timer: every tick after the first
// counts; a tick with five or more counted, on a changed return that is not
// lodged, is due to save and starts the count again.
class TAutosaveCounter {
public:
    // True when this tick is to save; the count then restarts at 0.
    bool Tick(bool returnChanged, bool lodged);
    void Reset() { count_ = 0; }
    int Count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace dulo

#include <QColor>

namespace dulo {

// The panel layout of a shown screen: Plain (also 0, 2 and 9), Picture,
// Navigation.
enum TPanelLayout { plPlain = 0, plPicture = 1, plNavigation = 3 };

struct TPanelChoice {
    TPanelLayout layout = plPlain;
    int interviewButton = -1;   // -1 unchanged, 0 disabled, 1 enabled
    QColor titleColour;
};

// The layout, the main window's Interview button and the title colour of a
// position (field 2296 is answered on the pre-fill pages of section 3).
TPanelChoice PanelLayoutOf(int section, int screen);

}  // namespace dulo
