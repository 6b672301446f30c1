#include "screens/income/ScreenEvents.h"

#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"

#include <QPushButton>

namespace dulo {

void TShownScreen::RegisterAnswer(std::function<void(QObject *sender)> handler) { AnswerHandler = std::move(handler); }

void TShownScreen::RegisterLeaveCheck(std::function<void()> check)
{
    ValidateCallback = [check = std::move(check)](QObject *, TCloseAction &) { check(); };
}

void TShownScreen::MoveTo(int page, QObject *sender)
{
    InterviewPosition = {page / 100, page % 100};
    CurrentPage = page;
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

bool TShownScreen::GoingBack() { return FrameWnd && FrameWnd->GoingBack; }

void TShownScreen::Veto() { LeaveAllowed = false; }

void TShownScreen::HideMoreButton()
{
    if (FrameWnd)
        FrameWnd->BtnIntHelp->hide();
}

TItemQuestion::TItemQuestion(QWidget *parent, const QString &caption, int helpContext,
                                           const QString &text, int yesPage, int otherPage, QList<int> fields)
    : TShownScreen(parent), yesPage_(yesPage), otherPage_(otherPage), fields_(std::move(fields))
{
    SetCaption(caption, helpContext);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380}, text)});
}

void TItemQuestion::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(yesPage_, FrameWnd->BtnYes);
            return;
        }
        if (ConfirmClearFieldList(fields_.constData(), int(fields_.size()), true))
            ClearReviewMark(GetScreenName());
        MoveTo(otherPage_, FrameWnd ? FrameWnd->BtnNo : nullptr);
    });
}

bool AnyWorksheetDownloadAwaitsReview(int worksheetType, int nameField, const QString &lookupPrefix)
{
    if (TWorksheetList *list = WorksheetList(worksheetType))
        for (const auto &rec : *list)
            if (rec && rec->field == nameField && LookupRequiresSave(lookupPrefix + CellDisplayText(rec->cell)))
                return true;
    return false;
}

}  // namespace dulo
