/*
 * Base behaviour shared by the claim screens. The constructor sets the name, caption and help
 * topic, and shows the Prev, Close and Next buttons. The static helpers read the frame from
 * shell::Frame() and move the shared InterviewPosition. Answer handlers and leave checks go into
 * single shell-wide slots, so whichever screen registered last is the one served. TFTBQuestion
 * replaces Next with Yes and No and passes the click to the subclass's Answer.
 */
#include "modules/ftb/FTBClaimScreen.h"

#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "framework/XGrid.h"
#include "modules/shell/FrameWnd.h"
#include "store/ProgramState.h"

#include <QPushButton>

namespace dulo::ftb {

TFTBScreen::TFTBScreen(QWidget *parent, const char *name, int helpContext, const QString &caption)
    : TModuleScreen(parent)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    HelpContext = helpContext;
    ShowPrevButton = true;
    ShowCloseButton = true;
    ShowNextButton = true;
}

shell::TFrameWnd *TFTBScreen::Frame() { return shell::Frame(); }

bool TFTBScreen::GoingBack() { return shell::Frame() && shell::Frame()->GoingBack; }

bool TFTBScreen::IsYes(QObject *sender) { return shell::Frame() && sender == shell::Frame()->BtnYes; }

void TFTBScreen::SetScreen(int screen) { InterviewPosition.screen = screen; }

void TFTBScreen::LeaveClaim(int sections)
{
    InterviewPosition.section += sections;
    InterviewPosition.screen = 1;
}

void TFTBScreen::PostShowScreen()
{
    if (shell::Frame())
        PostWindowMessage(shell::Frame(), WM_SHOWSCREEN);
}

void TFTBScreen::ShowYesNo()
{
    if (shell::TFrameWnd *frame = shell::Frame()) {
        frame->BtnYes->show();
        frame->BtnNo->show();
        frame->BtnNext->hide();
    }
}

void TFTBScreen::HandleAnswers(std::function<void(QObject *sender)> handler)
{
    // The slot holds one handler, so each call replaces the previous screen's handler; screens
    // call this from ChildFormShow so that the shown screen's handler is live.
    shell::AnswerHandler = std::move(handler);
}

void TFTBScreen::ValidateWith(std::function<void()> check)
{
    // Adapts the check to the slot's (sender, flag) signature and ignores both arguments, so a
    // check blocks leaving by clearing shell::LeaveAllowed itself.
    shell::ValidateCallback = [check = std::move(check)](QObject *, bool &) { check(); };
}

TXGrid *TFTBScreen::AddDateGrid(const char *name, const QRect &bounds, const QStringList &titles, int width, int rows,
                                int field)
{
    auto *grid = new TXGrid(this);
    grid->setObjectName(QLatin1String(name));
    grid->setGeometry(bounds);
    grid->SetColCount(int(titles.size()));
    grid->SetTitleLines(2);
    QStringList display;
    for (const QString &title : titles)
        display << title + QStringLiteral("|2|2|%1|0|F|F|0|||||-1|0|F|F|F|").arg(width);
    grid->SetDisplay(display);
    // The grid gets one row more than asked for; callers read data from row 1 up, as
    // CheckOverseasPeriods does.
    grid->SetRowCount(rows + 1);
    SetControlTag(grid, field);
    return grid;
}

TFTBQuestion::TFTBQuestion(QWidget *parent, const char *name, int helpContext, const QString &text,
                           const QString &caption)
    : TFTBScreen(parent, name, helpContext, caption)
{
    ShowNextButton = false;
    ShowYesButton = true;
    ShowNoButton = true;
    Declare({shell::FitTextLbl("TextLbl1", {10, 10, 610, 380}, text)});
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
}

void TFTBQuestion::ChildFormShow(QObject *)
{
    ShowYesNo();
    HandleAnswers([this](QObject *sender) {
        if (GoingBack())
            return;
        // The frame is asked to show the position only when Answer returns true, so a refused
        // answer keeps the current screen. Clicks made while going back are ignored.
        if (Answer(IsYes(sender)))
            PostShowScreen();
    });
}

}  // namespace dulo::ftb
