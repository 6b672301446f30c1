/*
 * Asks whether to download pre-fill data again after a previous download. Answer clears the
 * lodgment globals and field 1482 before it looks at the sender, so any answer clears them. Yes
 * moves to page 311 or 318, depending on field 1481, and No moves to the page after the download
 * status screen.
 */
#include "print/screens/PrePopOverwrite.h"

#include "framework/WindowMessages.h"
#include "print/screens/PrePopConfirm.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "store/DuloFields.h"
#include "store/LodgmentRoutines.h"
#include "store/PersonDetails.h"
#include "store/ProgramState.h"

#include <QPushButton>

namespace dulo {

TQPrePopOver::TQPrePopOver(QWidget *parent) : TChildForm(parent)
{
    setObjectName(QStringLiteral("TQPrePopOver"));
    setWindowTitle(QStringLiteral("Previously downloaded data detected"));
    HelpContext = 119;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 610, 40},
                      "<s1><T1>You have already downloaded your pre-fill data for this return.<.>")
            .As(tlkDirection),
        decl::TextLbl("TextLbl2", {10, 56, 610, 60},
                      "<s1>Downloading again replaces the data downloaded before with the data available now, and "
                      "\n<s1>adds any data that has become available since."),
        decl::TextLbl("TextLbl3", {10, 124, 610, 20}, "<s1><T1>Do you want to download your data again?<.>"),
    });
}

void TQPrePopOver::showEvent(QShowEvent *event)
{
    TChildForm::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    // Labels and the answer handler are set up on the first show only.
    SetLabelSections(1, {Find<TTextLbl>(QStringLiteral("TextLbl1")), Find<TTextLbl>(QStringLiteral("TextLbl2")),
                         Find<TTextLbl>(QStringLiteral("TextLbl3"))});
    AnswerHandler = [this](QObject *sender) { Answer(sender); };
}

void TQPrePopOver::Answer(QObject *sender)
{
    ClearLodgmentGlobals();
    ClearField1482();
    int page = 0;
    if (FrameWnd && sender == FrameWnd->BtnYes)
        page = GetFieldText(1481).isEmpty() ? 311 : 318;
    else if (FrameWnd && sender == FrameWnd->BtnNo)
        page = PageAfterDownloadStatus();
    else
        return;
    // For example, 318 becomes position {3, 18}, and the screen is always posted.
    InterviewPosition = {page / 100, page % 100};
    CurrentPage = page;
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

}  // namespace dulo
