/*
 * Drives items 9 and 10: a TItemQuestion page for each, plus a table page for each. The personal
 * services table (field 102) and the fringe benefits table (field 403) share one pattern. Grid
 * events go through the pre-fill routines, with flag and source columns marking downloaded rows,
 * and a notice appears only when such a row exists. A leave check validates rows before sorting
 * for storage. The answer handler writes column totals to fields 385 and 386, or to 126. The
 * fringe benefits page also asks the user to confirm any whole-number amount from 1 to 3737.
 */
#include "screens/income/AttributedPSIAndFringeBenefitsScreens.h"

#include "framework/FrameServices.h"
#include "framework/GridRules.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "screens/income/SalaryAndWagesScreens.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/VariableManager.h"

#include <QMouseEvent>
#include <QPushButton>

namespace dulo {

namespace {

const QString kItem9Caption = QStringLiteral("9 – Income – Attributed personal services income");
const QString kItem10Caption = QStringLiteral("10 – Income – Total reportable fringe benefits amounts");

const QString kAttention = QStringLiteral(
    "If you have any questions about the pre-filled data, refer to your payment summary or\n"
    "contact your payer. If you have received an amended payment summary for <@IncomeYear>,\n"
    "you should update the data in the table above to show the correct details.");

// A row counts as blank only when every column is empty, including the flag, source and ID
// columns.
bool RowBlank(TXGrid *grid, int row)
{
    for (int c = 0; c < grid->ColCount(); ++c)
        if (!grid->Cells(c, row).isEmpty())
            return false;
    return true;
}

// The notice starts hidden; each table page shows it in FormShow only when GridHasPrefilledRow
// finds a flagged row.
TTextLbl *MakeAttention(QWidget *owner, int top)
{
    auto *label = new TTextLbl(owner);
    label->setObjectName(QStringLiteral("AttentionDownloaded"));
    label->setGeometry(10, top, 610, 60);
    label->SetText(kAttention);
    label->hide();
    return label;
}

}  // namespace

// ---- pages 1101 and 1201 ---------------------------------------------------------

TQ08_11::TQ08_11(QWidget *parent)
    : TItemQuestion(parent, kItem9Caption, 398,
                    "<T1>Did you have personal services income attributed to you from a company, partnership\n"
                    "<T1>or trust?<.>\n"
                    "\n"
                    "If you received a PAYG payment summary – personal services attributed income, answer Yes.\n"
                    "If you are a sole trader who was paid for your personal services, answer No and complete\n"
                    "item 14.",
                    1102, 1201, {102, 385, 386})
{
    setObjectName(QStringLiteral("TQ08_11"));
}

TQ08_01::TQ08_01(QWidget *parent)
    : TItemQuestion(parent, kItem10Caption, 73,
                    "<T1>Do you have a reportable fringe benefits amount shown on a PAYG payment summary –\n"
                    "<T1>individual non-business?<.>\n"
                    "\n"
                    "This applies when you or an associate received fringe benefits from your employer and your\n"
                    "payment summary shows a reportable fringe benefits amount.",
                    1202, 1301, {126, 403})
{
    setObjectName(QStringLiteral("TQ08_01"));
}

// ---- page 1102 -------------------------------------------------------------------

namespace {

// Columns of the attributed personal services table.
constexpr int kPsiAbn = 0, kPsiName = 1, kPsi = 2, kPsiTax = 3, kPsiFlag = 4, kPsiSource = 5;

// There are seven entries, matching the seven widths set in the constructor; the last entry has no
// named index.
const QStringList kPsiColumns = {
    QStringLiteral("Personal\rservices entity\rABN / WPN|2|3|11|0|F|F|-1|||||-1|0|F|F|T|"),
    QStringLiteral("Personal services\rentity name\r(Sent to the Quarbel)|2|0|40|0|F|F|0|A..Z,a..z,0..9,!, ,@,$,%,&,(,),-,=,[,],"
                   ";,:,',\",.,?,/,\\,`,#,_,{,},||||-1|0|F|F|F|"),
    QStringLiteral("\rAttributed\rPSI|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|T|"),
    QStringLiteral("\rTax withheld|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|"),
    QStringLiteral("Down-\rloaded|0|0|10|0|T|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("\rSource|2|0|2|0|F|F|0|||||-1|0|F|F|T|"),
    QStringLiteral("Id|0|0|30|0|T|F|0|||||-1|0|F|F|F|"),
};

}  // namespace

TQ08_12::TQ08_12(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ08_12"));
    SetCaption(kItem9Caption, 398);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    // When field 102 is not already a list, it is cleared and set to the list type before the grid
    // is bound to it below.
    if (GetFieldType(102) != dtList) {
        ClearField(102);
        SetFieldType(102, dtList);
    }
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 66},
                           "<T1>Attributed personal services income<.>\n"
                           "Enter the details from each payment summary. If you do not have the entity's ABN, leave\n"
                           "it blank. Show tax withheld in whole dollars, and do not include tax that is already\n"
                           "included elsewhere in your return.")});
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 82, 610, 170);
    XGrid1->SetColCount(int(kPsiColumns.size()));
    XGrid1->SetTitleLines(3);
    XGrid1->SetDisplay(kPsiColumns);
    // There must be one width per column: the loop runs to ColCount, which is the column list's
    // size, so adding a column needs a width here too.
    const int widths[] = {100, 200, 80, 80, 60, 70, -1};
    for (int c = 0; c < XGrid1->ColCount(); ++c)
        XGrid1->SetColWidths(c, widths[c]);
    SetControlTag(XGrid1, 102);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    XGridTotals1->PlaceUnderGrid();
    AttentionDownloaded = MakeAttention(this, 300);

    // After the shared enter handling, every row with an empty flag but a filled name or PSI
    // amount gets flag N and source MANUAL. This covers rows filled without passing through the
    // ABN cell.
    XGrid1->OnEnterCell = [this](int col, int row) {
        const GridEventResult result =
            PrefillGridEnterCell(XGrid1, kPsiFlag, kPsiAbn, [this](int r) { RowDefaults(r); }, row, col);
        PrefillGridRememberCell(XGrid1, col, row, savedText_, cellEntered_);
        for (int r = 1; r < XGrid1->RowCount(); ++r)
            if (XGrid1->Cells(kPsiFlag, r).isEmpty() &&
                (!XGrid1->Cells(kPsiName, r).isEmpty() || !XGrid1->Cells(kPsi, r).isEmpty()))
                RowDefaults(r);
        return result;
    };
    XGrid1->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) {
        // Ctrl+Delete is read before the key may be zeroed. This table has no delete blocker, and
        // on Ctrl+Delete only savedText_ and contextMenu_ are reset, not cellEntered_.
        const bool ctrlDelete = key == Qt::Key_Delete && (shift & Qt::ControlModifier);
        if (PrefillGridKeyDown(XGrid1, kPsiFlag, kPsiAbn, shift, key, kPsiSource) == GridEventResult::Abort)
            key = 0;
        if (ctrlDelete) {
            savedText_.clear();
            contextMenu_ = false;
        }
    };
    XGrid1->OnKeyPress = [this](QChar &key) {
        // Keys are filtered only on rows flagged Y, and only in the flag, source and ID columns;
        // typing elsewhere is left alone.
        if (XGrid1->Cells(kPsiFlag, XGrid1->Row()) != QLatin1String("Y") || XGrid1->Col() < kPsiFlag)
            return;
        // Tab, line feed and carriage return are let through so the cursor can still leave the
        // cell.
        if (key == QChar(9) || key == QChar(10) || key == QChar(13))
            return;
        // Every other key is swallowed, and the information-only message appears unless the
        // column's top cell reads Source.
        if (XGrid1->Cells(XGrid1->Col(), 0) != QLatin1String("Source"))
            AppShowMessage(InformationOnlyColumnsMessage());
        key = QChar();
    };
    XGrid1->OnKeyUp = [this](int &key, Qt::KeyboardModifiers shift) {
        PrefillGridKeyUp(XGrid1, kPsiFlag, kPsiAbn, shift, key);
    };
    XGrid1->OnSetEditText = [this](int col, int row, const QString &value) {
        // cellEntered_ is cleared on every edit and contextMenu_ right after the restore, so each
        // mark serves one restore at most. The restore receives the value with spaces removed, so
        // 12 345 arrives as 12345.
        PrefillGridClearNewCell(XGrid1, col, value, row, kPsiFlag);
        cellEntered_ = false;
        PrefillGridRestoreCell(XGrid1, kPsiFlag, kPsiSource, contextMenu_, QString(value).remove(QLatin1Char(' ')),
                               savedText_, row, col, kPsiSource);
        contextMenu_ = false;
        // An empty PSI amount empties the row's tax cell.
        if (XGrid1->Cells(kPsi, row).isEmpty())
            XGrid1->SetCells(kPsiTax, row, QString());
    };
    XGrid1->installEventFilter(this);
}

bool TQ08_12::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == XGrid1)
        NoteGridMouse(XGrid1, event, contextMenu_, savedText_);
    return TShownScreen::eventFilter(watched, event);
}

void TQ08_12::RowDefaults(int row)
{
    XGrid1->SetCells(kPsiFlag, row, QStringLiteral("N"));
    XGrid1->SetCells(kPsiSource, row, QStringLiteral("MANUAL"));
}

void TQ08_12::FormShow()
{
    SortGridShowingSources(XGrid1, kPsiAbn, kPsiSource);
    // savedText_ starts as the current cell's text, taken after the sort has placed the rows.
    savedText_ = XGrid1->Cells(XGrid1->Col(), XGrid1->Row());
    if (GridHasPrefilledRow(XGrid1, kPsiFlag)) {
        AttentionDownloaded->SetCurrentSection(1);
        AttentionDownloaded->show();
    }
    // The answer and the leave check are registered afresh on each showing.
    RegisterAnswer([this](QObject *sender) { NextPressed(sender); });
    RegisterLeaveCheck([this] { CheckValid(); });
}

void TQ08_12::CheckValid()
{
    RegisterAnswer([this](QObject *sender) { NextPressed(sender); });
    // Each fault shows its message, returns focus to the grid and vetoes leaving; the loop returns
    // after the first fault.
    const auto fault = [this](const QString &text, TMsgDlgType type) {
        MessageDlg(text, type, mbOKOnly, 0);
        XGrid1->setFocus();
        Veto();
    };
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        if (RowBlank(XGrid1, r))
            continue;
        const auto filled = [&](int c) { return !XGrid1->Cells(c, r).isEmpty(); };
        // PSI without tax gets its own message before the general completeness check.
        if (filled(kPsi) && !filled(kPsiTax)) {
            fault(QStringLiteral("You have entered an amount in the 'Attributed PSI' column without showing an amount "
                                 "of tax withheld.\r\nEnter the amount of tax withheld as shown on your payment "
                                 "summary. If no tax was withheld,\r\nenter '0' in the 'Tax withheld' column."),
                  mtWarning);
            return;
        }
        // Name, PSI and tax must be all filled or all empty. The ABN is not counted, so a row
        // holding only an ABN passes this check.
        const int count = int(filled(kPsiName)) + int(filled(kPsi)) + int(filled(kPsiTax));
        if (count != 0 && count != 3) {
            fault(QStringLiteral("All columns (other than ABN) must be completed."), mtError);
            return;
        }
        // Tax may be at most half the PSI, compared after ToTenThousandths. PSI 1000 allows tax up
        // to 500, and tax 500.01 is refused.
        if (ToTenThousandths(GridCellAmount(XGrid1, kPsi, r) * 0.5L) < ToTenThousandths(GridCellAmount(XGrid1, kPsiTax, r))) {
            fault(QStringLiteral("The amount you entered at 'Tax withheld' cannot exceed 50% of the amount of income "
                                 "shown.\r\nCheck your payment summary to ensure that you have entered the correct "
                                 "amounts,\r\nor check the amounts with the payer."),
                  mtWarning);
            return;
        }
    }
    // Only when every row passed are rows removed by DeleteRowsWithoutKeyCellsFrom and the grid
    // sorted for storing.
    DeleteRowsWithoutKeyCellsFrom(XGrid1, kPsiName, kPsiTax);
    SortGridStoringSources(XGrid1, kPsiAbn, kPsiSource);
}

void TQ08_12::NextPressed(QObject *sender)
{
    ClearReviewMark(QStringLiteral("TQ08_12"));
    // When field 385 is not a currency field, it is cleared and retyped before the tax total is
    // written into it.
    if (GetFieldType(385) != dtCurrency) {
        ClearField(385);
        SetFieldType(385, dtCurrency);
    }
    // Both totals are written on every answer, tax to 385 and PSI to 386; only the Next button
    // moves on to page 1201.
    SetFieldVal(385, XGrid1->ColumnTotal(kPsiTax), true);
    SetFieldVal(386, XGrid1->ColumnTotal(kPsi), true);
    if (FrameWnd && sender == FrameWnd->BtnNext)
        MoveTo(1201, sender);
}

void TQ08_12::BeforeSave() { SortGridShowingSources(XGrid1, kPsiAbn, kPsiSource); }

// ---- page 1202 -------------------------------------------------------------------

namespace {

// Columns of the fringe benefits table.
constexpr int kFbName = 0, kFbAmount = 1, kFbFlag = 2, kFbSource = 3;

const QStringList kFringeBenefitColumns = {
    QStringLiteral("Name of employer\r(Not sent to the Quarbel)|2|0|44|0|F|F|0|||||-1|0|F|F|T|"),
    QStringLiteral("Reportable fringe\rbenefits amount|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|T|"),
    QStringLiteral("Down-\rloaded|0|0|10|0|T|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|"),
    QStringLiteral("ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|"),
};

}  // namespace

// True only for text that, once trimmed, parses as a whole number from 1 to 3737. " 100" gives
// true; "0" and "3738" give false; "12.50" fails to parse and gives false.
bool SmallFringeBenefitsAmount(const QString &cell)
{
    bool ok = false;
    const qlonglong n = cell.trimmed().toLongLong(&ok);
    return ok && n >= 1 && n < 3738;
}

TQ08_02::TQ08_02(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ08_02"));
    SetCaption(kItem10Caption, 73);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 36},
                           "<T1>Reportable fringe benefits amounts<.>\n"
                           "Enter the details of each payment summary that shows a reportable fringe benefits amount.")});
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 52, 610, 150);
    XGrid1->SetColCount(int(kFringeBenefitColumns.size()));
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay(kFringeBenefitColumns);
    // There must be one width per column, since the loop runs to ColCount, the size of the
    // five-entry column list.
    const int widths[] = {330, 120, 60, 80, -1};
    for (int c = 0; c < XGrid1->ColCount(); ++c)
        XGrid1->SetColWidths(c, widths[c]);
    SetControlTag(XGrid1, 403);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    XGridTotals1->PlaceUnderGrid();
    AttentionDownloaded = MakeAttention(this, 250);

    XGrid1->OnEnterCell = [this](int col, int row) {
        const GridEventResult result =
            PrefillGridEnterCell(XGrid1, kFbFlag, kFbName, [this](int r) { RowDefaults(r); }, row, col);
        PrefillGridRememberCell(XGrid1, col, row, savedText_, cellEntered_);
        return result;
    };
    // Only a committed entry in the amount column holding a small value asks for confirmation.
    // asking_ stays true across FocusGridCellAndAbort, so the exit check that call sets off
    // returns at once instead of asking again.
    XGrid1->OnExitCell = [this](int col, int row, int &, int &, bool &enter) {
        // Putting the cursor back runs the cell's exit check once more.
        if (col != kFbAmount || !enter || asking_ || !SmallFringeBenefitsAmount(XGrid1->Cells(col, row)))
            return;
        if (!SmallAmountConfirmed()) {
            asking_ = true;
            FocusGridCellAndAbort(XGrid1, col, row);
            asking_ = false;
            enter = false;
        }
    };
    XGrid1->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) {
        const bool ctrlDelete = key == Qt::Key_Delete && (shift & Qt::ControlModifier);
        if (PrefillGridKeyDown(XGrid1, kFbFlag, kFbName, shift, key, kFbSource) == GridEventResult::Abort ||
            PrefillGridBlockDelete(XGrid1, kFbFlag, kFbSource, shift, key) == GridEventResult::Abort)
            key = 0;
        if (ctrlDelete) {
            savedText_.clear();
            contextMenu_ = false;
        }
    };
    XGrid1->OnKeyPress = [this](QChar &key) {
        if (PrefillGridKeyPress(XGrid1, kFbFlag, kFbName, key) == GridEventResult::Abort ||
            PrefillGridBlockTyping(XGrid1, kFbFlag, kFbSource, key) == GridEventResult::Abort)
            key = QChar();
    };
    XGrid1->OnKeyUp = [this](int &key, Qt::KeyboardModifiers shift) {
        PrefillGridKeyUp(XGrid1, kFbFlag, kFbName, shift, key);
    };
    XGrid1->OnSetEditText = [this](int col, int row, const QString &value) {
        // armed_ is set in FormShow only when a flagged row exists; without one, edits skip the
        // pre-fill routines.
        if (!armed_)
            return;
        PrefillGridClearNewCell(XGrid1, col, value, row, kFbSource);
        PrefillGridRestoreCell(XGrid1, kFbFlag, kFbSource, cellEntered_ || contextMenu_, value, savedText_, row, col,
                               kFbName);
        // Only an edit of the current cell clears the marks; a commit of another cell leaves them
        // in place.
        if (col == XGrid1->Col() && row == XGrid1->Row()) {
            cellEntered_ = false;
            contextMenu_ = false;
        }
    };
    XGrid1->installEventFilter(this);
}

// The grid is put in source-storing order when the page is destroyed, as CheckValid does at its
// end.
TQ08_02::~TQ08_02() { SortGridStoringSources(XGrid1, kFbName, kFbSource); }

bool TQ08_02::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == XGrid1)
        NoteGridMouse(XGrid1, event, contextMenu_, savedText_);
    return TShownScreen::eventFilter(watched, event);
}

void TQ08_02::RowDefaults(int row)
{
    XGrid1->SetCells(kFbFlag, row, QStringLiteral("N"));
    XGrid1->SetCells(kFbSource, row, QStringLiteral("MANUAL"));
}

bool TQ08_02::SmallAmountConfirmed()
{
    // The threshold placeholder is filled by ReplaceVariables before the dialog opens; any answer
    // other than Yes counts as not confirmed.
    return MessageDlg(TVariableManager::ReplaceVariables(
                          QStringLiteral("Check the amounts you have entered as reportable. Grossed-up taxable values "
                                         "of fringe benefits less than <@ReportableFringeBenefitsThreshhold> from a "
                                         "particular employer are not required to be reported. If the amounts entered "
                                         "are correct click Yes to continue or else click No to make a correction.")),
                      mtInformation, mbYesNo, 0) == mrYes;
}

void TQ08_02::FormShow()
{
    // armed_ is reset first, so a table that no longer has flagged rows stops running the edit
    // rules.
    armed_ = false;
    RegisterLeaveCheck([this] { CheckValid(); });
    // The amount column total is stored in field 126 on any answer; only the Next button moves on
    // to page 1301.
    RegisterAnswer([this](QObject *sender) {
        ClearReviewMark(QStringLiteral("TQ08_02"));
        SetFieldVal(126, XGrid1->ColumnTotal(kFbAmount));
        if (FrameWnd && sender == FrameWnd->BtnNext)
            MoveTo(1301, sender);
    });
    SortGridShowingSources(XGrid1, kFbName, kFbSource);
    savedText_ = XGrid1->Cells(XGrid1->Col(), XGrid1->Row());
    if (GridHasPrefilledRow(XGrid1, kFbFlag)) {
        // A blank row is added when the last row holds text; with a single row (last is 0), one is
        // always added.
        const int last = XGrid1->RowCount() - 1;
        bool lastEmpty = last > 0;
        for (int c = 0; c < XGrid1->ColCount() && lastEmpty; ++c)
            lastEmpty = XGrid1->Cells(c, last).isEmpty();
        if (!lastEmpty)
            XGrid1->InsertRow(XGrid1->RowCount());
        // The grid keeps spare rows, so its last row may be empty already:
        // the downloaded rows are protected all the same.
        armed_ = true;
        AttentionDownloaded->SetCurrentSection(1);
        AttentionDownloaded->show();
    }
}

void TQ08_02::CheckValid()
{
    // Rows without key cells are removed even when going back; the small-amount question is asked
    // only when going forward.
    DeleteRowsWithoutKeyCells(XGrid1, kFbName, kFbAmount);
    if (!GoingBack()) {
        // Only the first small amount is asked about, since Yes breaks out of the loop. Rows of
        // 100 and 200 therefore give one dialog, and No vetoes leaving with focus on the grid.
        for (int r = 1; r < XGrid1->RowCount(); ++r) {
            if (!SmallFringeBenefitsAmount(XGrid1->Cells(kFbAmount, r)))
                continue;
            if (!SmallAmountConfirmed()) {
                XGrid1->setFocus();
                Veto();
                return;
            }
            break;
        }
    }
    // The storing sort runs when going back and after confirmation, but not after a veto.
    SortGridStoringSources(XGrid1, kFbName, kFbSource);
}

// Before a save the grid is put back in source-showing order, the same sort FormShow applies.
void TQ08_02::BeforeSave() { SortGridShowingSources(XGrid1, kFbName, kFbSource); }

}  // namespace dulo
