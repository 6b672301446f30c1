/*
 * Shows the unapplied net capital losses question and routes its answer. The constructor fixes
 * which route applies. showEvent then hooks AnswerClick into the frame's answer handler.
 * AnswerClick moves InterviewPosition and asks the frame to show the new screen.
 */
#include "screens/shared/QCGT_UnappliedNCLs.h"

#include "framework/FrameServices.h"
#include "framework/WindowMessages.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QShowEvent>

namespace dulo {

namespace {

constexpr int kModulePage = 2125;

// A page number is section times 100 plus screen, so 2124 becomes {21, 24} and 2005 becomes {20,
// 5}.
void MoveTo(int page) { InterviewPosition = {page / 100, page % 100}; }

}  // namespace

// inModule_ is read once from the position current at construction, so the form must be built
// while InterviewPosition still points at its own page; later moves do not change its routing.
TQCGT_UnappliedNCLs::TQCGT_UnappliedNCLs(QWidget *parent)
    : TChildForm(parent), inModule_(InterviewPosition.pageIndex() == kModulePage)
{
    setObjectName(QStringLiteral("TQCGT_UnappliedNCLs"));
    setWindowTitle(QStringLiteral("18 – Income – Capital gains"));
    HelpContext = inModule_ ? 32 : 143;
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 120},
                           "<T1>Do you have any unapplied net capital losses from earlier years?<.>\n"
                           "\n"
                           "Net capital losses from earlier years that you have not yet applied can reduce\n"
                           "your capital gains of this year.")});
}

void TQCGT_UnappliedNCLs::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    // Only shows that Qt itself initiates install the handler, not ones the window system sends,
    // and only when the frame link offers a handler setter.
    if (!event->spontaneous() && FrameLink().setAnswerHandler)
        FrameLink().setAnswerHandler([this](QObject *sender) { AnswerClick(sender); });
}

void TQCGT_UnappliedNCLs::AnswerClick(QObject *sender)
{
    const TFrameLink &link = FrameLink();
    // Going back changes no position and clears no field, yet the message is still posted so the
    // frame redisplays where it is.
    if (!(link.goingBack && link.goingBack())) {
        // A link without an isYes test counts every click as No, which empties field 175.
        const bool yes = link.isYes && link.isYes(sender);
        if (yes) {
            MoveTo(inModule_ ? 2005 : 2124);
        } else {
            ClearField(175);
            MoveTo(inModule_ ? 2126 : 2201);
        }
    }
    PostWindowMessage(link.frame ? link.frame() : nullptr, WM_SHOWSCREEN);
}

}  // namespace dulo
