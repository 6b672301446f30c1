/*
 * Drives item 2's two pages. The first is a Yes/No question that opens the payment table, or on No
 * offers to clear fields 405, 55 and 56 and moves to page 701. The second is the payment table
 * bound to field 405. Its entering, key, edit and mouse handlers go through the shared pre-fill
 * grid routines, with the flag and source columns marking downloaded rows. A remembered cell text
 * and two marks, cell entered and context menu, pass between those handlers. Leaving checks each
 * row, and NextPassed puts the gross and tax totals into fields 56 and 55.
 */
#include "screens/income/AllowancesScreens.h"

#include "framework/FrameServices.h"
#include "framework/GridRules.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"

#include <QMouseEvent>
#include <QPushButton>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("2 – Income – Allowances, earnings, tips, director's fees, etc.");

// Columns of the payment table, from 0.
constexpr int kDescription = 0, kGross = 1, kTax = 2, kFlag = 3, kSource = 4;

// Entry order must match the kDescription to kSource indices; the sixth entry has no named index,
// and the grid's column count is taken from this list's size.
const QStringList kAllowanceColumns = {
    QStringLiteral("Description\r(Not sent to the Quarbel)|2|0|30|1590|F|F|0|||||-1|0|F|F|T|"),
    QStringLiteral("Gross\rreceived|2|1|8|1591|F|F||F||||-1|0|F|F|T|"),
    QStringLiteral("Tax\rwithheld|2|1|10|1592|F|F||F|0|99999999||-1|0|F|F|F|"),
    QStringLiteral("Down-\rloaded|0|0|30|0|T|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|"),
    QStringLiteral("ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|"),
};

// The remembered cell text is shared by the handlers of every such table.
QString SavedCellText;

}  // namespace

// ---- page 601 ------------------------------------------------------------------------

TQ03_10::TQ03_10(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ03_10"));
    SetCaption(kCaption, 119);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380},
                           "<T1>Did you receive any income from working, whether or not it is shown on a PAYG payment "
                           "summary – individual non-business?<.>\n"
                           "For example:\n"
                           "<X10>- allowances, such as car, travel, tool or uniform allowances\n"
                           "<X10>- salary and wages from which no tax was withheld\n"
                           "<X10>- tips, gratuities and payments for your services\n"
                           "<X10>- consultation fees and honoraria\n"
                           "<X10>- jury attendance fees\n"
                           "<X10>- income protection payments from which no tax was withheld.")});
}

void TQ03_10::FormShow()
{
    // The three fields are cleared only when ConfirmClearFieldList returns true, but the move to
    // page 701 happens either way.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(602, sender);
            return;
        }
        static const int fields[] = {405, 55, 56};
        if (ConfirmClearFieldList(fields, 3, true))
            ClearReviewMark(QStringLiteral("TQ03_10"));
        MoveTo(701, sender);
    });
}

// ---- page 602 ------------------------------------------------------------------------

TQ03_11::TQ03_11(QWidget *parent) : TCheckedNextScreen(parent)
{
    setObjectName(QStringLiteral("TQ03_11"));
    SetCaption(kCaption, 119);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 45},
                           "<T1>Allowances, earnings, tips, director's fees, etc.<.>\n"
                           "Enter each payment on its own row: a description, the gross amount received and the tax "
                           "withheld.")});
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 60, 610, 200);
    XGrid1->SetColCount(int(kAllowanceColumns.size()));
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay(kAllowanceColumns);
    SetControlTag(XGrid1, 405);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    XGridTotals1->PlaceUnderGrid();

    // New rows get their flag and source through RowDefaults. The entered cell's text and mark are
    // then recorded in SavedCellText and cellEntered_, which OnSetEditText later hands to
    // PrefillGridRestoreCell.
    XGrid1->OnEnterCell = [this](int col, int row) {
        const GridEventResult result =
            PrefillGridEnterCell(XGrid1, kFlag, kDescription, [this](int r) { RowDefaults(r); }, row, col);
        PrefillGridRememberCell(XGrid1, col, row, SavedCellText, cellEntered_);
        return result;
    };
    XGrid1->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) {
        // Ctrl+Delete is noted before the routines run, because the key may be set to 0 below.
        // When it was pressed, the remembered text and both marks are reset even if the deletion
        // itself was refused.
        const bool ctrlDelete = key == Qt::Key_Delete && (shift & Qt::ControlModifier);
        if (PrefillGridKeyDown(XGrid1, kFlag, kDescription, shift, key, kSource) == GridEventResult::Abort ||
            PrefillGridBlockDelete(XGrid1, kFlag, kSource, shift, key) == GridEventResult::Abort)
            key = 0;
        if (ctrlDelete) {
            SavedCellText.clear();
            cellEntered_ = false;
            contextMenu_ = false;
        }
    };
    // A refused key press is turned into a null character.
    XGrid1->OnKeyPress = [this](QChar &key) {
        if (PrefillGridKeyPress(XGrid1, kFlag, kDescription, key) == GridEventResult::Abort ||
            PrefillGridBlockTyping(XGrid1, kFlag, kSource, key) == GridEventResult::Abort)
            key = QChar();
    };
    XGrid1->OnKeyUp = [this](int &key, Qt::KeyboardModifiers shift) {
        PrefillGridKeyUp(XGrid1, kFlag, kDescription, shift, key);
    };
    XGrid1->OnSetEditText = [this](int col, int row, const QString &value) {
        // cellRules_ is true only after FormShow has added a blank row below pre-filled rows.
        // Otherwise edits pass through untouched, including the clearing below.
        if (!cellRules_)
            return;
        PrefillGridClearNewCell(XGrid1, col, value, row, kSource);
        PrefillGridRestoreCell(XGrid1, kFlag, kSource, cellEntered_ || contextMenu_, value, SavedCellText, row, col,
                               kDescription);
        // The marks belong to the cell being edited; the commit of the cell
        // just left (which reaches here too) keeps them.
        if (col == XGrid1->Col() && row == XGrid1->Row()) {
            cellEntered_ = false;
            contextMenu_ = false;
        }
        // A row without a description keeps no amounts: typing 50 under Gross on such a row blanks
        // that cell. An empty Gross also empties Tax.
        if (XGrid1->Cells(kDescription, row).isEmpty() && col != kDescription)
            XGrid1->SetCells(col, row, QString());
        if (XGrid1->Cells(kGross, row).isEmpty())
            XGrid1->SetCells(kTax, row, QString());
    };
    // Mouse events on the grid reach eventFilter, which passes them to NoteGridMouse together with
    // contextMenu_ and SavedCellText.
    XGrid1->installEventFilter(this);
}

// The grid is put in source-storing order when the page is destroyed, as LeaveCheck does after
// every row passes.
TQ03_11::~TQ03_11() { SortGridStoringSources(XGrid1, kDescription, kSource); }

bool TQ03_11::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == XGrid1)
        NoteGridMouse(XGrid1, event, contextMenu_, SavedCellText);
    return TCheckedNextScreen::eventFilter(watched, event);
}

// Rows started through the enter handler are marked with flag N and source MANUAL.
void TQ03_11::RowDefaults(int row)
{
    XGrid1->SetCells(kFlag, row, QStringLiteral("N"));
    XGrid1->SetCells(kSource, row, QStringLiteral("MANUAL"));
}

void TQ03_11::FormShow()
{
    // cellRules_ is reset on each showing. It turns on only when the table has a pre-filled row
    // and its last row is not already blank. With a single row (last is 0), lastEmpty starts
    // false, so a row is always added.
    cellRules_ = false;
    SortGridShowingSources(XGrid1, kDescription, kSource);
    if (GridHasPrefilledRow(XGrid1, kFlag)) {
        const int last = XGrid1->RowCount() - 1;
        bool lastEmpty = last > 0;
        for (int c = 0; c < XGrid1->ColCount() && lastEmpty; ++c)
            lastEmpty = XGrid1->Cells(c, last).isEmpty();
        if (!lastEmpty) {
            XGrid1->InsertRow(XGrid1->RowCount());
            cellRules_ = true;
        }
    }
    // Next is checked through LeaveCheck and then goes to page 701.
    RegisterCheckedNext(701);
}

void TQ03_11::LeaveCheck()
{
    // Rows lacking key cells are removed first. The loop then skips blank rows and stops at the
    // first faulty row, vetoing the leave.
    DeleteRowsWithoutKeyCells(XGrid1, kDescription, kTax);
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        bool blank = true;
        for (int c = 0; c < XGrid1->ColCount() && blank; ++c)
            blank = XGrid1->Cells(c, r).isEmpty();
        if (blank)
            continue;
        const auto filled = [&](int c) { return !XGrid1->Cells(c, r).isEmpty(); };
        if (filled(kGross) && !filled(kTax)) {
            // The cursor is placed on the missing Tax cell before the message, so the user lands
            // where the entry is needed.
            XGrid1->PutOnCell(kTax, r);
            ShowInformation(QStringLiteral(
                "You have entered an amount in the 'Gross received' column without showing an amount of tax "
                "withheld. Enter the amount of tax withheld as shown on your payment summary. If no tax was "
                "withheld, enter '0' in the 'Tax withheld' column."));
            Veto();
            return;
        }
        if (filled(kDescription) && !filled(kGross)) {
            ShowInformation(QStringLiteral("All columns of the table must be completed if a description is entered."));
            XGrid1->setFocus();
            Veto();
            return;
        }
        // Both amounts are compared after ToTenThousandths. Gross 100 with Tax 100 passes because
        // the gross is not less, while Tax 100.01 is refused.
        if (ToTenThousandths(GridCellAmount(XGrid1, kGross, r)) < ToTenThousandths(GridCellAmount(XGrid1, kTax, r))) {
            MessageDlg(QStringLiteral("The amount you entered at 'Tax withheld' cannot exceed the amount of income "
                                      "shown.\r\nCheck your payment summary to ensure that you have entered the "
                                      "correct amounts,\r\nor check the amounts with the payer."),
                       mtWarning, mbOKOnly, 0);
            XGrid1->setFocus();
            Veto();
            return;
        }
    }
    // The storing sort is reached only when every row passed, since each fault returns first.
    SortGridStoringSources(XGrid1, kDescription, kSource);
}

void TQ03_11::NextPassed()
{
    // The review mark is cleared, then fields 56 and 55 are replaced by the gross and tax column
    // totals, so they follow the table as it was left.
    ClearReviewMark(QStringLiteral("TQ03_11"));
    SetFieldVal(56, XGrid1->ColumnTotal(kGross));
    SetFieldVal(55, XGrid1->ColumnTotal(kTax));
}

// Before a save the grid is put back in source-showing order, the same sort FormShow applies.
void TQ03_11::BeforeSave() { SortGridShowingSources(XGrid1, kDescription, kSource); }

}  // namespace dulo
