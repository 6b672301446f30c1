/*
 * Shows the net medical expenses offset pages: a yes/no question, a page for non-residents and a
 * table of expenses. In the table, net is gross less refundable for each described row, and the
 * offset is 20% of the net total above $1,500, kept in field 221. Table rows may be downloaded or
 * typed. The Downloaded and Source columns mark which is which, and key, cell and mouse handlers
 * pass through the shared prefill grid routines using state kept between events (savedText_,
 * cellEntered_, popup_, skip_, ready_). The rows are sorted for display on showing and saving, and
 * saved to field 500 when the page is destroyed.
 */
#include "screens/offsets/MedicalExpensesScreens.h"

#include "framework/GridRules.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "screens/FloatFormat.h"
#include "store/DuloFields.h"
#include "store/IdentifierChecks.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/TableLists.h"

#include <QMouseEvent>
#include <QPushButton>

namespace dulo {

namespace {

const QString kTitle =
    QStringLiteral("T9 – Tax offsets – 20% Tax offset on net medical expenses over the threshold amount");
constexpr int kThreshold = 1500;
// Column indices into kExpenseColumns, in the same order.
constexpr int kDescription = 0, kGross = 1, kRefundable = 2, kNet = 3, kFlag = 4, kSource = 5;

const QStringList kExpenseColumns = {
    QStringLiteral("Description\r(Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|F|F|T|"),
    QStringLiteral("Gross\ramount|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|T|"),
    QStringLiteral("Refundable\ramount|2|1|8|0|F|F||F|0|99999999||-1|0|F|F|F|"),
    QStringLiteral("Net medical\rexpense|2|1|8|0|T|F||F|0|99999999||-1|0|F|F|F|"),
    QStringLiteral("Down-\rloaded|2|0|8|0|T|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Source|2|0|8|0|F|F|0|||||-1|0|F|T|T|"),
};

// Trims the cell and removes commas before parsing. For example "1,200" gives 1200. Unparseable
// text gives 0.
long double CellNumber(TXGrid *grid, int col, int row)
{
    QString t = grid->Cells(col, row).trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const long double v = t.toDouble(&ok);
    return ok ? v : 0;
}

void OffsetTags(TTextLbl *label)
{
    label->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        // Only tag 221 is filled: the offset in whole dollars.
        if (tag == 221)
            text = FormatFloatPattern(GetFieldVal(221), QStringLiteral("$###,##0"));
    };
}

}  // namespace

void RegisterMedicalExpensesScreens()
{
    RegisterScreen<TQT8_01>(QStringLiteral("TQT8_01"));
    RegisterScreen<TQ40_02>(QStringLiteral("TQ40_02"));
    RegisterScreen<TQ40_01>(QStringLiteral("TQ40_01"));
}

long double MedicalExpensesOffset(long double netTotal)
{
    // The amount above the threshold, times 0.2, rounded with RoundEven. For example, 2,000 gives
    // 100. A total under 1,500, such as 1,000, gives -100, which becomes 0.
    const long double offset = RoundEven((netTotal - kThreshold) * 0.2L);
    return offset < 0 ? 0 : offset;
}

// ---- page 6301 ---------------------------------------------------------------------

TQT8_01::TQT8_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQT8_01"), kTitle, 0, "YNP")
{
    // The Decide button is turned on here, but FormShow hides the frame's Decide button whenever a
    // frame exists.
    ShowDecideButton = true;
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 250},
        "<T1>Did you have net medical expenses of more than $<V99990> in <@IncomeYear>?<.>\n"
        "Net medical expenses are the medical expenses you paid less any refunds from Medicare or a private health "
        "insurer. Your Medicare benefit tax statement shows them; if you have downloaded it, click the Pre-fill "
        "button to see it.")});
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        // Tag 99990 shows the threshold with thousands grouping, 1,500. Every other tag shows that
        // field's text.
        text = tag == 99990 ? GroupDigits(QString::number(kThreshold), QStringLiteral(",")) : GetFieldText(tag);
    };
}

void TQT8_01::FormShow()
{
    ShowYesNo();
    if (FrameWnd)
        FrameWnd->BtnDecide->hide();
    Handle([](QObject *sender) {
        // Yes sets field 2118 to 1 and goes to the table. Any other answer clears fields 221 and
        // 500, removes the review mark only if ClearItem reports a change, and goes to page 6401.
        if (IsYes(sender)) {
            SetFieldInt(2118, 1);
            return MoveTo(6302, sender);
        }
        if (ClearItem({221, 500}))
            ClearReviewMark(QStringLiteral("TQT8_01"));
        MoveTo(6401, sender);
    });
}

// ---- page 6301 for a non-resident -------------------------------------------------------

TQ40_02::TQ40_02(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ40_02"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                           "<T1>Net medical expenses<.>\n"
                           "As a non-resident you cannot claim a tax offset for net medical expenses.")});
}

void TQ40_02::FormShow()
{
    // Field 221 is cleared every time the page shows, so no offset stays set for a non-resident.
    ClearField(221);
    RegisterAnswer([](QObject *sender) { MoveTo(6401, sender); });
}

// ---- page 6302 ---------------------------------------------------------------------

TQ40_01::TQ40_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ40_01"), kTitle, 0, "XP")
{
    // If field 500 is still typed as currency, its value is cleared and the field becomes a list,
    // so the grid can store rows in it.
    if (GetFieldType(500) == dtCurrency) {
        ClearField(500);
        SetFieldType(500, dtList);
    }
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 40},
                           "<T1>Medical expenses<.>\n"
                           "Enter each medical expense you paid, with the amount refunded to you.")});
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 55, 610, 170);
    XGrid1->SetColCount(int(kExpenseColumns.size()));
    XGrid1->SetRowCount(6);
    XGrid1->SetTitleLines(2);
    XGrid1->ShowColHints = false;
    XGrid1->SetDisplay(kExpenseColumns);
    SetControlTag(XGrid1, 500);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    XGridTotals1->PlaceUnderGrid();

    TextLbl3 = new TTextLbl(this);
    TextLbl3->setObjectName(QStringLiteral("TextLbl3"));
    TextLbl3->setGeometry(10, 255, 610, 20);
    TextLbl3->SetText(QStringLiteral("Your tax offset: <V221>"));
    OffsetTags(TextLbl3);
    TextLbl2 = new TTextLbl(this);
    TextLbl2->setObjectName(QStringLiteral("TextLbl2"));
    TextLbl2->setGeometry(10, 280, 610, 40);
    TextLbl2->SetText(QStringLiteral("The offset of <V221> is 20% of your net medical expenses above $1,500."));
    OffsetTags(TextLbl2);
    AttentionBox = new TTextLbl(this);
    AttentionBox->setObjectName(QStringLiteral("AttentionBox"));
    AttentionBox->setGeometry(10, 325, 610, 60);
    AttentionBox->SetText(QStringLiteral("To view and print your Medicare benefit tax statement, click the Pre-fill "
                                         "button and choose the statement from the list of downloads."));
    AttentionBox->hide();

    XGrid1->OnEnterCell = [this](int col, int row) { return EnterCell(col, row); };
    XGrid1->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) {
        // Rows whose Downloaded cell is not "Y" get only the key-down routine, keyed on the net
        // column. Downloaded rows also go through the delete block. An Abort result swallows the
        // key by setting it to 0.
        if (XGrid1->Cells(kFlag, XGrid1->Row()) != QLatin1String("Y")) {
            if (PrefillGridKeyDown(XGrid1, kNet, kDescription, shift, key, kSource) == GridEventResult::Abort)
                key = 0;
            return;
        }
        if (PrefillGridKeyDown(XGrid1, kFlag, kDescription, shift, key, kSource) == GridEventResult::Abort ||
            PrefillGridBlockDelete(XGrid1, kFlag, kDescription, shift, key) == GridEventResult::Abort) {
            key = 0;
            return;
        }
        // Ctrl+Delete forgets the remembered cell text, so a deleted row's text is not restored on
        // the next edit.
        if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
            savedText_.clear();
            cellEntered_ = false;
        }
    };
    XGrid1->OnKeyPress = [this](QChar &key) {
        if (PrefillGridKeyPress(XGrid1, kFlag, kDescription, key) == GridEventResult::Abort ||
            PrefillGridBlockTyping(XGrid1, kFlag, kDescription, key) == GridEventResult::Abort)
            key = QChar();
    };
    XGrid1->OnKeyUp = [this](int &key, Qt::KeyboardModifiers shift) {
        // Only edits in the description, gross and refundable columns can change a net amount, so
        // the table is recomputed only then. The totals row is repainted after every key.
        if (XGrid1->Col() <= kRefundable)
            WorkOutTable();
        XGridTotals1->update();
        PrefillGridKeyUp(XGrid1, kFlag, kDescription, shift, key);
    };
    XGrid1->OnSetEditText = [this](int col, int row, const QString &value) {
        // ready_ is false while FormShow sorts the grid, so the prefill restore does not act on
        // the cell changes the sort makes. popup_ and cellEntered_ are reset after each use.
        if (ready_) {
            PrefillGridClearNewCell(XGrid1, col, value, row, kDescription);
            PrefillGridRestoreCell(XGrid1, kFlag, kSource, cellEntered_ || popup_, value, savedText_, row, col,
                                   kDescription);
            cellEntered_ = false;
            popup_ = false;
        }
        // A row with no description keeps no amounts. The edited cell and the net cell are
        // cleared.
        if (XGrid1->Cells(kDescription, row).isEmpty()) {
            XGrid1->SetCells(col, row, QString());
            XGrid1->SetCells(kNet, row, QString());
        }
    };
    XGrid1->installEventFilter(this);
}

TQ40_01::~TQ40_01()
{
    // The rows are sorted by description with their sources stored, then saved to field 500 when
    // the page is destroyed.
    SortGridStoringSources(XGrid1, kDescription, kSource);
    QStringList rows;
    XGrid1->SaveToList(rows);
    SetFieldLst(500, rows);
}

GridEventResult TQ40_01::EnterCell(int col, int row)
{
    // A row counts as downloaded when its Source cell shows the label of source "0".
    const bool downloaded = XGrid1->Cells(kSource, row) == DataSourceLabel(QStringLiteral("0"));
    // The net cell of a typed row cannot be entered. The cursor goes on to the description column,
    // and a row is added first when this is the last row.
    if (col == kNet && !downloaded) {
        if (row == XGrid1->RowCount() - 1)
            XGrid1->InsertRow(XGrid1->RowCount());
        XGrid1->SetCol(kDescription);
        return GridEventResult::Abort;
    }
    // On a downloaded row, entering the net cell sets skip_. The next entry into the Source column
    // is then refused once and skip_ is cleared.
    if (col == kNet && downloaded)
        skip_ = true;
    else if (col == kSource && skip_) {
        skip_ = false;
        return GridEventResult::Abort;
    }
    const GridEventResult result =
        PrefillGridEnterCell(XGrid1, kFlag, kDescription, [this](int r) { InsertNewRowDefaults(r); }, row, col);
    PrefillGridRememberCell(XGrid1, col, row, savedText_, cellEntered_);
    // The net cell is worked out, so no text is remembered for restoring it.
    if (col == kNet) {
        savedText_.clear();
        cellEntered_ = false;
    }
    // Any row that has a description or gross amount but no Downloaded flag is marked as a typed
    // row.
    for (int r = 1; r < XGrid1->RowCount(); ++r)
        if (XGrid1->Cells(kFlag, r).isEmpty() &&
            (!XGrid1->Cells(kDescription, r).isEmpty() || !XGrid1->Cells(kGross, r).isEmpty()))
            InsertNewRowDefaults(r);
    return result;
}

bool TQ40_01::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == XGrid1) {
        if (event->type() == QEvent::ContextMenu) {
            // A context menu sets popup_, which makes the next edit go through the prefill
            // restore.
            popup_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            int col = -1, row = -1;
            const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
            XGrid1->MouseToCell(p.x(), p.y(), col, row);
            // A click on the title row forgets the remembered cell text.
            if (row == 0)
                savedText_.clear();
            // A click in the net column goes on to the next row's
            // description; past the last row the current cell stays.
            if (col == kNet && row >= 1 && XGrid1->Row() + 1 < XGrid1->RowCount())
                XGrid1->FocusCell(kDescription, XGrid1->Row() + 1, true);
        }
    }
    return TQuestionScreen::eventFilter(watched, event);
}

void TQ40_01::InsertNewRowDefaults(int row)
{
    // Typed rows are flagged "N" and given the label of source "3".
    XGrid1->SetCells(kFlag, row, QStringLiteral("N"));
    XGrid1->SetCells(kSource, row, DataSourceLabel(QStringLiteral("3")));
}

void TQ40_01::WorkOutTable()
{
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        // Net is gross less refundable, and is written only for rows with a description. For
        // example, 2,400 less 600 gives 1,800. If that is the only row, the offset is (1,800 -
        // 1,500) × 0.2 = 60.
        const long double net = CellNumber(XGrid1, kGross, r) - CellNumber(XGrid1, kRefundable, r);
        if (!XGrid1->Cells(kDescription, r).isEmpty())
            XGrid1->SetCells(kNet, r, FloatToFixed(net, 8, 0));
    }
    // The offset is worked from the net column's total, stored in field 221, and both labels are
    // repainted to show it.
    SetFieldVal(221, MedicalExpensesOffset(XGrid1->ColumnTotal(kNet)));
    TextLbl3->update();
    TextLbl2->update();
}

void TQ40_01::FormShow()
{
    // ready_ stays false during the sort so that OnSetEditText skips its prefill handling.
    ready_ = false;
    SortGridShowingSources(XGrid1, kDescription, kSource);
    ready_ = true;
    // The note about viewing the statement is shown only when field 2455 is checked.
    AttentionBox->setVisible(FieldChecked(2455));
    WorkOutTable();
    RegisterAnswer([](QObject *sender) {
        // Leaving the table clears the review marks of both this page and the question page.
        ClearReviewMark(QStringLiteral("TQ40_01"));
        ClearReviewMark(QStringLiteral("TQT8_01"));
        MoveTo(6401, sender);
    });
}

// Sorts for display with sources shown before saving. The destructor sorts with sources stored
// before writing field 500.
void TQ40_01::BeforeSave() { SortGridShowingSources(XGrid1, kDescription, kSource); }

}  // namespace dulo
