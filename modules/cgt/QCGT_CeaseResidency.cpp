/*
 * Asks a yes/no question with Yes, No, Back and Close but no Next. The answer sets the interview
 * position, and a posted message then shows the chosen screen.
 */
#include "modules/cgt/QCGT_CeaseResidency.h"

#include "framework/WindowMessages.h"
#include "modules/shell/FrameWnd.h"
#include "store/ProgramState.h"

#include <QPushButton>

namespace dulo::cgt {

TQCGT_CeaseResidency::TQCGT_CeaseResidency(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_CeaseResidency"));
    HelpContext = 235;
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    ShowNextButton = false;
    Declare({
        shell::FitTextLbl("TextLbl1", {20, 20, 560, 40},
                      "Did you <J235>cease to be an Australian resident<.> during the year?"),
    });
}

void TQCGT_CeaseResidency::ChildFormShow(QObject *)
{
    shell::AnswerHandler = [this](QObject *sender) { AnswerClick(sender); };
}

void TQCGT_CeaseResidency::AnswerClick(QObject *sender)
{
    shell::TFrameWnd *frame = shell::Frame();
    // With no frame, or while moving backwards, the answer is ignored and nothing is posted.
    if (!frame || frame->GoingBack)
        return;
    if (sender == frame->BtnYes)
        InterviewPosition = {20, 88};
    else if (sender == frame->BtnNo)
        InterviewPosition = {20, 6};
    // This is posted even when the sender is neither button; the position is then left unchanged
    // and the current one is shown again.
    PostWindowMessage(frame, WM_SHOWSCREEN);
}

}  // namespace dulo::cgt
