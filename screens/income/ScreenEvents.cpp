/*
 * Implements the screen plumbing shared by the income question screens. TShownScreen hands its
 * answer handler and leave check to the frame through AnswerHandler and ValidateCallback, and it
 * moves the interview by page number. TItemQuestion builds a yes/no item question on top of it.
 * TDownloadedRowsEditing fits the prefill grid rules onto a grid's own handlers. Those rules share
 * the remembered cell text and the cell-entered and context-menu flags, and the set-text rule does
 * nothing until Show has armed it.
 */
#include "screens/income/ScreenEvents.h"

#include "framework/GridRules.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"

#include <QMouseEvent>
#include <QPushButton>

namespace dulo {

void TShownScreen::RegisterAnswer(std::function<void(QObject *sender)> handler) { AnswerHandler = std::move(handler); }

void TShownScreen::RegisterLeaveCheck(std::function<void()> check)
{
    // The frame's callback also passes a sender and a close action; the check ignores both and
    // refuses only by calling Veto.
    ValidateCallback = [check = std::move(check)](QObject *, TCloseAction &) { check(); };
}

void TShownScreen::MoveTo(int page, QObject *sender)
{
    // A page number holds the section in its hundreds and the step in the rest: page 1003 becomes
    // position {10, 3}.
    InterviewPosition = {page / 100, page % 100};
    CurrentPage = page;
    // For Next the frame shows the new position itself once the handler returns, so posting a show
    // message here as well would show the screen twice.
    if (!FrameWnd || sender != FrameWnd->BtnNext)
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

bool TShownScreen::GoingBack() { return FrameWnd && FrameWnd->GoingBack; }

void TShownScreen::Veto() { LeaveAllowed = false; }

// Without a frame there is no button to hide, so the call does nothing.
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

// The handler is registered on the first show, after the frame has filled the screen.
void TItemQuestion::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(yesPage_, FrameWnd->BtnYes);
            return;
        }
        // The user may refuse to clear the item's fields. The review mark is taken away only when
        // they agree, but the move to otherPage happens either way.
        if (ConfirmClearFieldList(fields_.constData(), int(fields_.size()), true))
            ClearReviewMark(GetScreenName());
        MoveTo(otherPage_, FrameWnd ? FrameWnd->BtnNo : nullptr);
    });
}

bool AnyWorksheetDownloadAwaitsReview(int worksheetType, int nameField, const QString &lookupPrefix)
{
    // A missing list counts as no download waiting. Otherwise a record matches when it carries the
    // name field and the lookup key, built as the prefix plus the cell's shown text, is still
    // registered as needing a save.
    if (TWorksheetList *list = WorksheetList(worksheetType))
        for (const auto &rec : *list)
            if (rec && rec->field == nameField && LookupRequiresSave(lookupPrefix + CellDisplayText(rec->cell)))
                return true;
    return false;
}

TDownloadedRowsEditing::TDownloadedRowsEditing(TXGrid *grid, int flagColumn, int keyColumn, int sourceColumn,
                                               std::function<void(int)> rowDefaults, QObject *parent)
    : QObject(parent), grid_(grid), flag_(flagColumn), key_(keyColumn), source_(sourceColumn),
      rowDefaults_(std::move(rowDefaults))
{
    // The enter rule runs first, and only then is the new cell's text remembered. A later restore
    // then compares against what the cell held on entry.
    grid->OnEnterCell = [this](int col, int row) {
        const GridEventResult result = PrefillGridEnterCell(grid_, flag_, key_, rowDefaults_, row, col);
        PrefillGridRememberCell(grid_, col, row, savedText_, cellEntered_);
        return result;
    };
    grid->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) {
        // Ctrl+Delete is read before the rules run, because either rule may set the key to 0.
        const bool ctrlDelete = key == Qt::Key_Delete && (shift & Qt::ControlModifier);
        if (PrefillGridKeyDown(grid_, flag_, key_, shift, key, source_) == GridEventResult::Abort ||
            PrefillGridBlockDelete(grid_, flag_, source_, shift, key) == GridEventResult::Abort)
            key = 0;
        // Ctrl+Delete empties the cell on purpose, so the remembered text and the context-menu
        // flag are dropped and the restore rule does not put the old text back.
        if (ctrlDelete) {
            savedText_.clear();
            contextMenu_ = false;
        }
    };
    // Setting the character to a null QChar discards the keystroke.
    grid->OnKeyPress = [this](QChar &key) {
        if (PrefillGridKeyPress(grid_, flag_, key_, key) == GridEventResult::Abort ||
            PrefillGridBlockTyping(grid_, flag_, source_, key) == GridEventResult::Abort)
            key = QChar();
    };
    grid->OnKeyUp = [this](int &key, Qt::KeyboardModifiers shift) { PrefillGridKeyUp(grid_, flag_, key_, shift, key); };
    grid->OnSetEditText = [this](int col, int row, const QString &value) {
        // Until Show has found a downloaded row, text changes go through untouched.
        if (!armed_)
            return;
        PrefillGridClearNewCell(grid_, col, value, row, source_);
        PrefillGridRestoreCell(grid_, flag_, source_, cellEntered_ || contextMenu_, value, savedText_, row, col, key_);
        // The flags belong to the cell being edited. A change that lands in another cell, for
        // example from a paste or a restore, leaves them set.
        if (col == grid_->Col() && row == grid_->Row()) {
            cellEntered_ = false;
            contextMenu_ = false;
        }
    };
    grid->installEventFilter(this);
}

bool TDownloadedRowsEditing::Show()
{
    // The rules are disarmed first, so a grid that lost its downloaded rows since the last show
    // stays unarmed.
    armed_ = false;
    savedText_ = grid_->Cells(grid_->Col(), grid_->Row());
    if (!GridHasPrefilledRow(grid_, flag_))
        return false;
    const int last = grid_->RowCount() - 1;
    // If the grid has only its heading row (last is 0), the row counts as not empty and a new row
    // is added below it. With 5 rows and text anywhere in row 4, a row is inserted at 5.
    bool lastEmpty = last > 0;
    for (int c = 0; c < grid_->ColCount() && lastEmpty; ++c)
        lastEmpty = grid_->Cells(c, last).isEmpty();
    if (!lastEmpty)
        grid_->InsertRow(grid_->RowCount());
    // The grid keeps spare rows, so its last row may be empty already: the
    // downloaded rows are protected all the same.
    armed_ = true;
    return true;
}

void NoteGridMouse(TXGrid *grid, QEvent *event, bool &contextMenu, QString &savedText)
{
    if (event->type() == QEvent::ContextMenu) {
        contextMenu = true;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        int col = -1, row = -1;
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        grid->MouseToCell(p.x(), p.y(), col, row);
        // A click in the heading row forgets the remembered text, so a later restore has nothing
        // to put back.
        if (row == 0)
            savedText.clear();
    }
}

bool TDownloadedRowsEditing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_)
        NoteGridMouse(grid_, event, contextMenu_, savedText_);
    // Returning false leaves every event to the grid; the filter only observes.
    return false;
}

}  // namespace dulo
