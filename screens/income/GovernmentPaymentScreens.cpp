/*
 * Covers items 5 and 6, Australian Government payments: a yes/no question per item, a grid of
 * payments per item, a beneficiary tax offset page for item 5, and a reason page per item for
 * changed downloaded records. TGovtPaymentGrid holds the grid behaviour both items share, and
 * TQ01_03 and TQ02_02 supply their columns, row defaults and row checks. On Next a grid writes its
 * column totals to fields, then compares the saved pre-fill response with its rows. Each changed
 * or deleted record gets a six-entry row in the reasons field (2367 or 2368), the same field the
 * reason page's grid is tagged with. Any change sends Next to that reason page (804 or 903), which
 * then leads on to the item's following page.
 */
#include "screens/income/GovernmentPaymentScreens.h"

#include "framework/GridRules.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "platform/DateFormats.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "prefill/base/PaymentSummarySections.h"
#include "program/FrameWnd.h"
#include "screens/income/SalaryAndWagesScreens.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"

#include <QMouseEvent>
#include <QPushButton>


namespace dulo {

namespace {

const QString kItem5Caption = QStringLiteral("5 – Income – Australian Government allowances and payments");
const QString kItem6Caption = QStringLiteral("6 – Income – Australian Government pensions and allowances");

}  // namespace

// The field list names the grid field 401 and the fields the item's pages write: the tax and gross
// totals 64 and 65 and the offset 423.
TQ01_02::TQ01_02(QWidget *parent)
    : TItemQuestion(
          parent, kItem5Caption, 2,
          "<T1>Did you receive any of the following Australian Government payments in <@IncomeYear>?<.>\n"
          "<X10>- parenting payment (partnered), Newstart allowance, youth allowance, partner allowance,\n"
          "<X19>sickness allowance, special benefit, widow allowance, Austudy payment,\n"
          "<X19>mature age allowance\n"
          "<X10>- exceptional circumstances relief payment or farm help income support, interim\n"
          "<X19>income support payment, Cyclone Larry or Cyclone Monica income support payment\n"
          "<X10>- education payments (ABSTUDY living allowance, Veterans' Children Education Scheme,\n"
          "<X19>MRCA Education Allowance) when 16 years or older, training and education allowances\n"
          "<X10>- the CDEP income support component shown as 'CDEP Salary or Wages', the CDEP\n"
          "<X19>scheme participant supplement, the Northern Territory CDEP transition payment\n"
          "<X10>- the equine workers hardship wage supplement payment.",
          802, 901, {401, 64, 65, 423})
{
    setObjectName(QStringLiteral("TQ01_02"));
}

// The field list holds the grid field 402 and the totals 66 (tax) and 67 (gross) that TQ02_02
// writes, along with fields not written in this file.
TQ02_01::TQ02_01(QWidget *parent)
    : TItemQuestion(
          parent, kItem6Caption, 14,
          "<T1>Did you receive any of the following payments from Centrelink or the Department of\n"
          "<T1>Veterans' Affairs?<.>\n"
          "<X10>- age pension, bereavement allowance, carer payment, parenting payment (single)\n"
          "<X10>- disability support pension or invalidity service pension at age-pension age, education\n"
          "<X19>entry payment, wife pension when either partner is of age-pension age, widow B pension\n"
          "<X10>- income support supplement, age service pension, partner service pension\n"
          "<X10>- Defence Force income support allowance (DFISA) where the pension it relates to is\n"
          "<X19>taxable, and DFISA-like payments from the Department of Veterans' Affairs.\n"
          "\n"
          "Exempt pensions are not included: if you only received an exempt pension, answer No.\n"
          "Superannuation Act and Defence Forces Retirement Benefits Act pensions belong at item 7,\n"
          "employment termination payments at item 4 and foreign pensions at item 20.",
          902, 1001, {66, 67, 68, 402, 411, 1311})
{
    setObjectName(QStringLiteral("TQ02_01"));
}

// Takes 15% of the gross above 6000, plus a further 15% of the gross above 30000. For example,
// 10000 gives 4000 × 0.15 = 600, and 40000 gives 34000 × 0.15 + 10000 × 0.15 = 5100 + 1500 = 6600.
long double BeneficiaryOffset(long double gross)
{
    long double b = (gross - 6000) * 0.15L;
    if (gross > 30000)
        b += (gross - 30000) * 0.15L;
    // A gross of 6000 or less gives a zero or negative first term, e.g. 5000 gives -150, so the
    // offset is 0.
    if (b <= 0)
        return 0;
    return RoundDollarUp(b);
}

TQ01_04::TQ01_04(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ01_04"));
    SetCaption(kItem5Caption, 152);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>Beneficiary tax offset<.>\n"
                           "The beneficiary tax offset for the payments you entered is worked out automatically\n"
                           "and included in your tax estimate. It is not shown on your tax return form; your\n"
                           "notice of assessment will state the amount.")});
}

void TQ01_04::FormShow()
{
    // The offset is worked out again on every show from gross field 65, which TQ01_03's Next
    // writes, so it follows any later change to the grid.
    SetFieldVal(423, BeneficiaryOffset(GetFieldVal(65, false)));
    RegisterAnswer([](QObject *sender) {
        // The move to page 901 happens only when the sender is the frame's Next button.
        if (FrameWnd && sender == FrameWnd->BtnNext)
            MoveTo(901, sender);
    });
}

}  // namespace dulo

// ---- downloaded records against the payment tables --------------------------------

namespace dulo {

namespace {

// Each reason row is this many entries in a flat string list: description, gross, tax, reason,
// further information and record key. This matches the six columns of kReasonGridColumns.
constexpr int kReasonColumns = 6;

// One downloaded record as the download writes it into a table row.
struct TPrefilledRecord {
    QString key;
    QString description;
    QString gross;
    QString tax;
};

// The plain number of a downloaded amount is above 0 (a downloaded zero is
// no amount here).
bool PlainAmountAboveZero(const TRemotable &e, const char *member)
{
    const auto value = e.Wrapped(QLatin1String(member));
    long double v = 0;
    // Gives false when the member is missing, its trimmed text doesn't parse, or the number is 0
    // or negative.
    return value && TryStrToFloat(value->trimmed(), v) && v > 0;
}

// The government payment summaries of the item's label that reach its
// table, keyed "CL" + 1, 2, … in download order, with the texts the
// download writes.
QList<TPrefilledRecord> GovernmentRecords(const TRemotable &data, const QString &label)
{
    QList<TPrefilledRecord> out;
    for (const auto &e : data.Items(QStringLiteral("GovtPaymentSummary"))) {
        // All six members must be present. A summary that lacks any of them is skipped and uses up
        // no key number.
        bool complete = true;
        for (const char *member : {"BenefitTypeCode", "BenefitTypeDescription", "GroupTypeCode",
                                   "PaymentPeriodStartDate", "PaymentPeriodEndDate", "TaxableIncomeAmt"})
            complete = complete && e->Wrapped(QLatin1String(member)).has_value();
        // A missing label compares as an empty string, so that summary never matches the item's
        // label.
        if (!complete || e->Wrapped(QStringLiteral("TaxReturnLabel")).value_or(QString()) != label)
            continue;
        // A record is kept when either the taxable amount or the tax withheld is above zero.
        if (!PlainAmountAboveZero(*e, "TaxableIncomeAmt") && !PlainAmountAboveZero(*e, "TaxWithheldAmt"))
            continue;
        // The number comes from the count of records already kept. If the second of three
        // summaries is skipped, the third becomes "CL2". Keys therefore depend on download order
        // and on which summaries pass the checks above.
        out.append({QStringLiteral("CL%1").arg(out.size() + 1), TCLPrefill::PaymentDescription(*e),
                    TCLPrefill::TaxableAmountText(*e), TCLPrefill::TaxWithheldText(*e)});
    }
    return out;
}

// The CDEP payments of the individual non-business payment summaries,
// keyed "PAYG" + 1, 2, … in download order.
QList<TPrefilledRecord> CDEPRecords(const TRemotable &data)
{
    QList<TPrefilledRecord> out;
    for (const auto &e : data.Items(QStringLiteral("IndividualNonBusinessPaymentSummary"))) {
        // Only summaries with income type "S" that carry a CDEP amount become records.
        if (e->Wrapped(QStringLiteral("IncomeType")).value_or(QString()) != QLatin1String("S") ||
            !TDINBPrefill::HasCDEPAmount(*e))
            continue;
        out.append({QStringLiteral("PAYG%1").arg(out.size() + 1), TDINBPrefill::CDEPDescription(*e),
                    TDINBPrefill::CDEPAmountText(*e), TDINBPrefill::CDEPTaxWithheldText(*e)});
    }
    return out;
}

// The reason table's row of a record key; -1 when none.
int ReasonRowOf(const QStringList &reasons, const QString &key)
{
    // The result is the index of the row's first entry in the flat list, not a row number: a key
    // in the second row gives 6. Trailing entries fewer than a full row are never examined.
    for (int i = 0; i + kReasonColumns <= reasons.size(); i += kReasonColumns)
        if (reasons[i + kReasonColumns - 1] == key)
            return i;
    return -1;
}

// Compares one record with the table and keeps its reason row in step;
// true when the record is changed or deleted.
bool RecordChanged(const TPrefilledRecord &rec, TXGrid *grid, int indexColumn, int reasonsField)
{
    // The field is read again each time it is needed, because an earlier matching grid row in this
    // same pass may already have rewritten it.
    const auto reasons = [reasonsField] {
        const QStringList *list = GetFieldLst(reasonsField);
        return list ? *list : QStringList();
    };
    // The layout follows the reason grid's columns, with reason and further information left empty
    // and the key in the last, hidden index column.
    const QStringList newRow{rec.description, rec.gross, rec.tax, QString(), QString(), rec.key};
    bool keyShown = false;
    // Row 0 is the title row.
    for (int r = 1; r < grid->RowCount(); ++r) {
        if (grid->Cells(indexColumn, r) != rec.key)
            continue;
        keyShown = true;
        QStringList list = reasons();
        const int at = ReasonRowOf(list, rec.key);
        // The grid row matches the download again, so any old reason row is dropped. Scanning goes
        // on because another grid row may carry the same key.
        if (grid->Cells(0, r) == rec.description && grid->Cells(1, r) == rec.gross && grid->Cells(2, r) == rec.tax) {
            if (at >= 0) {
                list.remove(at, kReasonColumns);
                SetFieldLst(reasonsField, list);
            }
            continue;
        }
        // The user's reason and further information are kept, and only the three downloaded values
        // are brought up to date.
        if (at >= 0) {
            list[at] = rec.description;
            list[at + 1] = rec.gross;
            list[at + 2] = rec.tax;
        } else {
            list += newRow;
        }
        SetFieldLst(reasonsField, list);
        return true;
    }
    // No grid row shows the key, so the record counts as deleted; its reason row is added only if
    // it isn't already there.
    if (!keyShown) {
        QStringList list = reasons();
        if (ReasonRowOf(list, rec.key) < 0) {
            list += newRow;
            SetFieldLst(reasonsField, list);
        }
        return true;
    }
    // Reached only when at least one row shows the key and every row showing it matches the
    // download.
    return false;
}

std::unique_ptr<TRemotable> KeptResponse()
{
    try {
        return LoadPrefillResponseObject();
    } catch (const EPrefillXmlError &) {
        // An unreadable saved response gives nullptr, which PrefilledRecordsChanged treats as
        // nothing changed.
        return nullptr;
    }
}

const QString kTaxNotBelowGross = QStringLiteral(
    "The amount at 'Tax withheld' cannot be greater than or equal to the amount of income shown.\r\nCheck your "
    "payment summary to ensure that the amounts are correct, or check the amounts with the payer.");
const QString kAllColumns = QStringLiteral("All columns of the table must be completed if a description is entered.");

const QString kGridIntroduction = QStringLiteral(
    "Enter the details exactly as shown on your PAYG payment summary – individual non-business,\n"
    "or on the letter from the paying agency. Show the tax withheld in whole dollars (round cents\n"
    "to the nearest dollar).");
// The pre-fill paragraph: the download's date, where to ask, and amended
// payment summaries.
const QString kAttention = QStringLiteral(
    "The pre-filled data was downloaded on <V2212>. If you have any questions about it, refer to\n"
    "your payment summary or contact the payer. If you have received an amended payment\n"
    "summary for <@IncomeYear>, update the table above to show the correct details.");

}  // namespace

// ---- pages 802 and 902 ---------------------------------------------------------------

TGovtPaymentGrid::TGovtPaymentGrid(QWidget *parent, int item, int field, int reasonsField, int indexColumn,
                                   const QStringList &columns)
    : TShownScreen(parent), item_(item), reasonsField_(reasonsField), indexColumn_(indexColumn)
{
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 82, 610, 190);
    // The column count comes from the subclass's list, e.g. 8 for item 5 and 6 for item 6.
    XGrid1->SetColCount(int(columns.size()));
    XGrid1->SetDisplay(columns);
    // The flag, kind, key and ID columns are the program's, not shown.
    XGrid1->SetColWidths(kFlag, -1);
    for (int c = kSource + 1; c < XGrid1->ColCount(); ++c)
        XGrid1->SetColWidths(c, -1);
    XGrid1->SetColWidths(kDescription, 400);
    SetControlTag(XGrid1, field);
    // The totals row is attached to this grid and placed beneath it.
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    XGridTotals1->PlaceUnderGrid();

    AttentionTextLbl = new TTextLbl(this);
    AttentionTextLbl->setObjectName(QStringLiteral("AttentionTextLbl"));
    AttentionTextLbl->setGeometry(10, 312, 610, 100);
    // Stays hidden until a subclass's FormShow decides whether to show it.
    AttentionTextLbl->hide();
    AttentionTextLbl->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        // Each <Vnnn> tag in the label text is replaced with the text of field nnn.
        tag = GetFieldText(id);
        if (id == 2212) {
            const QDate date = ParseShortDate(tag.trimmed());
            // The download date in field 2212 is shown as d/M/yyyy when it parses. Otherwise it is
            // shown as stored.
            if (date.isValid())
                tag = date.toString(QStringLiteral("d/M/yyyy"));
        }
    };

    XGrid1->OnEnterCell = [this](int col, int row) {
        // The prefill helper gets RowDefaults so it can fill the program's columns of a row. The
        // cell's text is remembered afterwards so that OnSetEditText can restore it.
        const GridEventResult result =
            PrefillGridEnterCell(XGrid1, kFlag, kDescription, [this](int r) { RowDefaults(r); }, row, col);
        PrefillGridRememberCell(XGrid1, col, row, Remembered().text, Remembered().entered);
        return result;
    };
    XGrid1->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) {
        // Ctrl+Delete is noted before the handlers can zero the key, so the remembered cell is
        // cleared even when the deletion itself was blocked.
        const bool ctrlDelete = key == Qt::Key_Delete && (shift & Qt::ControlModifier);
        if (PrefillGridKeyDown(XGrid1, kFlag, kDescription, shift, key, kSource) == GridEventResult::Abort ||
            PrefillGridBlockDelete(XGrid1, kFlag, kSource, shift, key) == GridEventResult::Abort)
            key = 0;
        if (ctrlDelete)
            Remembered() = {};
    };
    XGrid1->OnKeyPress = [this](QChar &key) {
        if (PrefillGridKeyPress(XGrid1, kFlag, kDescription, key) == GridEventResult::Abort ||
            PrefillGridBlockTyping(XGrid1, kFlag, kSource, key) == GridEventResult::Abort)
            key = QChar();
    };
    XGrid1->OnKeyUp = [this](int &key, Qt::KeyboardModifiers shift) {
        PrefillGridKeyUp(XGrid1, kFlag, kDescription, shift, key);
    };
    XGrid1->OnSetEditText = [this](int col, int row, const QString &value) {
        // Cell rules are on only while the grid shows a downloaded row, which FormShow decides. A
        // grid of manual rows only is edited without them.
        if (!cellRules_)
            return;
        TRememberedCell &cell = Remembered();
        PrefillGridClearNewCell(XGrid1, col, value, row, kSource);
        PrefillGridRestoreCell(XGrid1, kFlag, kSource, cell.entered || cell.contextMenu, value, cell.text, row, col,
                               kDescription);
        // The marks belong to the cell being edited; the commit of the cell
        // just left (which reaches here too) keeps them.
        if (col == XGrid1->Col() && row == XGrid1->Row()) {
            cell.entered = false;
            cell.contextMenu = false;
        }
    };
    // Mouse events on the grid reach eventFilter, which records context-menu use for
    // OnSetEditText.
    XGrid1->installEventFilter(this);
}

// On destruction the rows are sorted with sources stored, the same step a passing CheckValid
// takes.
TGovtPaymentGrid::~TGovtPaymentGrid() { SortGridStoringSources(XGrid1, kDescription, kSource); }

TGovtPaymentGrid::TRememberedCell &TGovtPaymentGrid::Remembered()
{
    // The memory is static, so it is shared by every instance of the same item and survives
    // between visits. Any item other than 5 uses the item 6 memory.
    static TRememberedCell item5, item6;
    return item_ == 5 ? item5 : item6;
}

bool TGovtPaymentGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == XGrid1)
        NoteGridMouse(XGrid1, event, Remembered().contextMenu, Remembered().text);
    return TShownScreen::eventFilter(watched, event);
}

void TGovtPaymentGrid::FormShow()
{
    messages_ = true;
    cellRules_ = false;
    // The sort runs before the cell text is remembered, so the memory describes the cell as it is
    // now shown.
    SortGridShowingSources(XGrid1, kDescription, kSource);
    // What an earlier visit remembered belongs to rows no longer shown: start
    // from the cell the grid stands on.
    TRememberedCell &cell = Remembered();
    cell = {};
    cell.text = XGrid1->Cells(XGrid1->Col(), XGrid1->Row());
    if (GridHasPrefilledRow(XGrid1, kFlag)) {
        const int last = XGrid1->RowCount() - 1;
        // With only the title row (last = 0) the last row counts as not empty, so a row is
        // inserted after it.
        bool lastEmpty = last > 0;
        for (int c = 0; c < XGrid1->ColCount() && lastEmpty; ++c)
            lastEmpty = XGrid1->Cells(c, last).isEmpty();
        if (!lastEmpty)
            XGrid1->InsertRow(XGrid1->RowCount());
        // The grid keeps spare rows, so its last row may be empty already:
        // the downloaded rows are protected all the same.
        cellRules_ = true;
    }
    // Next runs NextPressed and leaving runs CheckValid; both are registered again on every show.
    RegisterAnswer([this](QObject *sender) { NextPressed(sender); });
    RegisterLeaveCheck([this] { CheckValid(); });
}

// Before a save the rows are sorted with sources showing, the same as on show.
void TGovtPaymentGrid::BeforeSave() { SortGridShowingSources(XGrid1, kDescription, kSource); }

bool TGovtPaymentGrid::RowBlank(int row) const
{
    // Every column counts, hidden ones included.
    for (int c = 0; c < XGrid1->ColCount(); ++c)
        if (!XGrid1->Cells(c, row).isEmpty())
            return false;
    return true;
}

bool TGovtPaymentGrid::Filled(int col, int row) const { return !XGrid1->Cells(col, row).isEmpty(); }

void TGovtPaymentGrid::Fault(const QString &text, bool warning, int col, int row)
{
    // The silent check only moves the cursor: the check with messages that
    // follows puts the user there.
    if (col >= 0) {
        if (messages_)
            XGrid1->PutOnCell(col, row);
        else
            XGrid1->FocusCell(col, row, true);
    }
    if (messages_ && !text.isEmpty()) {
        if (warning)
            MessageDlg(text, mtWarning, mbOKOnly, 0);
        else
            ShowInformation(text);
    }
    if (messages_ && col < 0)
        XGrid1->setFocus();
    // failed_ tells CheckValid the rows did not pass. Veto keeps the page, and CheckSilently reads
    // that back through LeaveAllowed.
    failed_ = true;
    Veto();
}

void TGovtPaymentGrid::CheckValid()
{
    // Going back skips the row checks altogether. It is refused only when a downloaded record has
    // changed.
    if (GoingBack()) {
        // The comparison also rewrites the reasons field as a side effect.
        if (PrefilledRecordsChanged()) {
            ShowInformation(QStringLiteral("For data integrity reasons this button has been disabled.\r\nYou must "
                                           "work forward to the next screen."));
            Veto();
            if (FrameWnd)
                FrameWnd->GoingBack = false;
        }
        return;
    }
    // Incomplete rows are removed before the rows are checked.
    DeleteRowsWithoutKeyCells(XGrid1, kDescription, kTax);
    failed_ = false;
    CheckRows();
    if (failed_) {
        // After a failed check NextPressed is registered again for the next press.
        RegisterAnswer([this](QObject *sender) { NextPressed(sender); });
        return;
    }
    // Sources are stored only after every row has passed.
    SortGridStoringSources(XGrid1, kDescription, kSource);
}

bool TGovtPaymentGrid::CheckSilently()
{
    // messages_ off makes Fault only move the grid's focus, with no dialog.
    messages_ = false;
    CheckValid();
    messages_ = true;
    const bool passed = LeaveAllowed;
    // LeaveAllowed is reset to true, so a failed silent check never keeps the page by itself; it
    // only decides the review mark.
    LeaveAllowed = true;
    return passed;
}

bool TGovtPaymentGrid::PrefilledRecordsChanged()
{
    const std::unique_ptr<TRemotable> response = KeptResponse();
    // The records are looked for under ITRResponse, then ITRData. A missing level gives nullptr
    // and so counts as no change.
    const TRemotable *itr = response ? response->Object(QStringLiteral("ITRResponse")) : nullptr;
    const TRemotable *data = itr ? itr->Object(QStringLiteral("ITRData")) : nullptr;
    if (!data)
        return false;
    // Item 6 has only government payments; without them nothing changed.
    if (item_ == 6 && !data->Has(QStringLiteral("GovtPaymentSummary")))
        return false;
    // The label is the item number as text, "5" or "6".
    QList<TPrefilledRecord> records = GovernmentRecords(*data, QString::number(item_));
    // Only item 5 also compares the CDEP records.
    if (item_ == 5)
        records += CDEPRecords(*data);
    bool changed = false;
    for (const TPrefilledRecord &rec : records)
        changed = RecordChanged(rec, XGrid1, indexColumn_, reasonsField_) || changed;
    return changed;
}

// ---- page 802 ---------------------------------------------------------------------

namespace {

// Besides the four columns both items share, item 5 has PAYG, Index (column 6, the index column
// given to the base) and ID (column 7, read by getLastID).
const QStringList kItem5Columns = {
    QStringLiteral("Description\r(Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|F|F|T|"),
    QStringLiteral("Gross\ramount|2|1|8|0|F|F||F||||-1|0|F|F|T|"),
    QStringLiteral("Tax\rwithheld|2|1|10|0|F|F||F|0|99999999||-1|0|F|F|F|"),
    QStringLiteral("Down- loaded|0|0|1|0|T|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|"),
    QStringLiteral("PAYG|0|0|30|0|T|F|0|||||-1|0|F|T|F|"),
    QStringLiteral("Index|0|0|30|0|T|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("ID|0|0|30|0|T|F|0|||||-1|0|F|F|F|"),
};

// Index is column 5 here, matching the index column TQ02_02 gives its base.
const QStringList kItem6Columns = {
    QStringLiteral("Description\r(Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|F|F|T|"),
    QStringLiteral("Gross\ramount|2|1|8|0|F|F||F||||-1|0|F|F|T|"),
    QStringLiteral("Tax\rwithheld|2|1|10|0|F|F||F|0|99999999||-1|0|F|F|F|"),
    QStringLiteral("Down-\rloaded|0|0|30|0|T|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Source|2|0|2|0|F|F|0|||||-1|0|F|F|T|"),
    QStringLiteral("Index|0|0|30|0|T|F|0|||||-1|0|F|F|F|"),
};

}  // namespace

// The arguments are item 5, grid field 401, reasons field 2367 (also TQ01_05's field) and index
// column 6.
TQ01_03::TQ01_03(QWidget *parent) : TGovtPaymentGrid(parent, 5, 401, 2367, 6, kItem5Columns)
{
    setObjectName(QStringLiteral("TQ01_03"));
    SetCaption(kItem5Caption, 2);
    XGrid1->SetTitleLines(3);
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 66},
                           "<T1>Australian Government allowances and payments<.>\n" + kGridIntroduction)});
    AttentionTextLbl->SetText(kAttention);
}

int TQ01_03::getLastID() const
{
    // IDs are the whole numbers in column 7; unparsable cells are ignored. With none the result is
    // -1, so the first new row gets ID 0. IDs 0 and 3 give 3, so the next row gets 4.
    int last = -1;
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        bool ok = false;
        const int id = XGrid1->Cells(7, r).trimmed().toInt(&ok);
        if (ok && id > last)
            last = id;
    }
    return last;
}

void TQ01_03::RowDefaults(int row)
{
    XGrid1->SetCells(kFlag, row, QStringLiteral("N"));
    XGrid1->SetCells(kSource, row, QStringLiteral("MANUAL"));
    XGrid1->SetCells(7, row, QString::number(getLastID() + 1));
}

void TQ01_03::FormShow()
{
    TGovtPaymentGrid::FormShow();
    // The download paragraph is shown only while at least one downloaded row is in the grid.
    AttentionTextLbl->setVisible(GridHasPrefilledRow(XGrid1, kFlag));
}

void TQ01_03::CheckRows()
{
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        if (RowBlank(r))
            continue;
        // A gross without tax withheld is reported with the gross column's title, with its line
        // break turned into a space, and the cursor is put on the tax cell.
        if (Filled(kGross, r) && !Filled(kTax, r)) {
            Fault(QStringLiteral("You have entered an amount in the '") + XGrid1->Cells(kGross, 0).replace(QLatin1Char('\r'), QLatin1Char(' ')) +
                      QStringLiteral("' column without showing an amount of tax withheld.\r\nEnter the amount of tax "
                                     "withheld as shown on your payment summary. If no tax was withheld,\r\nenter '0' "
                                     "in the 'Tax withheld' column."),
                  true, kTax, r);
            return;
        }
        // Item 5 does not require a description, unlike item 6.
        if (!Filled(kGross, r) || !Filled(kTax, r)) {
            Fault(kAllColumns, true);
            return;
        }
        // The amounts are compared in ten-thousandths, and an equal pair fails: a gross of 100
        // with tax of 100 is refused. The first fault found ends the check.
        if (ToTenThousandths(GridCellAmount(XGrid1, kGross, r)) <= ToTenThousandths(GridCellAmount(XGrid1, kTax, r))) {
            Fault(kTaxNotBelowGross, true);
            return;
        }
    }
}

void TQ01_03::NextPressed(QObject *sender)
{
    // The review mark is cleared only when the silent check passes. The totals below are written
    // either way.
    if (CheckSilently())
        ClearReviewMark(QStringLiteral("TQ01_03"));
    SetFieldVal(64, XGrid1->ColumnTotal(kTax), true);
    SetFieldVal(65, XGrid1->ColumnTotal(kGross), true);
    const bool changed = PrefilledRecordsChanged();
    if (FrameWnd && sender == FrameWnd->BtnNext)
        MoveTo(changed ? 804 : 803, sender);
}

// ---- page 902 ---------------------------------------------------------------------

TQ02_02::TQ02_02(QWidget *parent) : TGovtPaymentGrid(parent, 6, 402, 2368, 5, kItem6Columns)
{
    setObjectName(QStringLiteral("TQ02_02"));
    SetCaption(kItem6Caption, 14);
    XGrid1->SetTitleLines(2);
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 66},
                           "<T1>Australian Government pensions and allowances<.>\n" + kGridIntroduction)});
    // Section 1 adds the pre-fill paragraph to the note on items T2 and T3.
    const QString offsets = QStringLiteral(
        "If you are of age-pension age, see also items T2 (Senior Australians tax offset) and\n"
        "T3 (Pensioner tax offset).");
    // Section 1 is the offsets note followed by the download paragraph, line by line; section 2 is
    // the note alone.
    QStringList lines;
    for (const QString &line : (offsets + QStringLiteral("\n") + kAttention).split(QLatin1Char('\n')))
        lines << QStringLiteral("<s1>") + line;
    for (const QString &line : offsets.split(QLatin1Char('\n')))
        lines << QStringLiteral("<s2>") + line;
    AttentionTextLbl->SetText(lines);
}

void TQ02_02::RowDefaults(int row)
{
    XGrid1->SetCells(kFlag, row, QStringLiteral("N"));
    // Unlike item 5, item 6 rows get no ID.
    XGrid1->SetCells(kSource, row, QStringLiteral("MANUAL"));
}

void TQ02_02::FormShow()
{
    TGovtPaymentGrid::FormShow();
    // The gross warning can be shown once per visit.
    grossWarningShown_ = false;
    // Section 1 is shown when downloaded rows are present, otherwise section 2; the label itself
    // is always shown.
    AttentionTextLbl->SetCurrentSection(GridHasPrefilledRow(XGrid1, kFlag) ? 1 : 2);
    AttentionTextLbl->show();
}

void TQ02_02::CheckRows()
{
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        if (RowBlank(r))
            continue;
        // Description and gross are both required; their fault leaves the cursor where it is and
        // shows information rather than a warning.
        if (!Filled(kDescription, r) || !Filled(kGross, r)) {
            Fault(kAllColumns, false);
            return;
        }
        if (!Filled(kTax, r)) {
            Fault(QStringLiteral("Enter the amount of tax withheld.\r\nIf no tax was withheld from your pension or "
                                 "allowance, enter '0'."),
                  true, kTax, r);
            return;
        }
        if (ToTenThousandths(GridCellAmount(XGrid1, kGross, r)) <= ToTenThousandths(GridCellAmount(XGrid1, kTax, r))) {
            Fault(kTaxNotBelowGross, true);
            return;
        }
    }
    // This runs only when every row has passed. For example, rows of 9000 and 7000 total 16000, so
    // the first Next warns and keeps the page, and a second Next passes.
    if (XGrid1->ColumnTotal(kGross) > 15000 && !grossWarningShown_) {
        // The silent check fails without marking the warning as shown, so the review mark stays
        // until the user has seen the warning.
        if (!messages_) {
            Veto();
            failed_ = true;
            return;
        }
        Fault(QStringLiteral("The amounts you entered in the 'Gross amount' column add up to be\r"
                             "more than the maximum amount for any pension or allowance to be shown\r"
                             "at this item. Check that only amounts for Australian Government pensions \r"
                             "and allowances have been entered.\r"
                             "Do not include exempt income at this item.\r"
                             "Australian annuities and superannuation income streams should be shown at item 7."),
              true);
        // Set after the veto, so only the next press in this visit passes.
        grossWarningShown_ = true;
    }
}

void TQ02_02::NextPressed(QObject *sender)
{
    if (CheckSilently())
        ClearReviewMark(QStringLiteral("TQ02_02"));
    const long double tax = XGrid1->ColumnTotal(kTax), gross = XGrid1->ColumnTotal(kGross);
    SetFieldVal(66, tax, true);
    SetFieldVal(67, gross, true);
    // With no pension at all, the pensioner answers are cleared.
    if (tax == 0 && gross == 0)
        TFrameWnd::ClearPensionerAnswers();
    const bool changed = PrefilledRecordsChanged();
    if (FrameWnd && sender == FrameWnd->BtnNext)
        MoveTo(changed ? 903 : 1001, sender);
}

// ---- pages 804 and 903 --------------------------------------------------------------

namespace {

// The columns follow the layout of the six-entry rows that RecordChanged writes into the reasons
// field; the fourth column offers a choice of Incorrect, Duplicate or Other.
const QStringList kReasonGridColumns = {
    QStringLiteral("Description|2|0|30|0|F|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Pre-filled\rgross amount|2|1|8|0|F|F||F||||-1|0|T|F|F|"),
    QStringLiteral("Pre-filled tax\rwithheld amount|2|1|10|0|F|F||F|0|99999999||-1|0|T|F|F|"),
    QStringLiteral("Reason for\rchange|2|0|20|0|F|T|0||||3|1|3|Incorrect|Duplicate|Other|T|F|F|"),
    QStringLiteral("Further information|2|0|100|0|F|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Index|0|0|30|0|T|F|0|||||-1|0|F|F|F|"),
};

// Columns 0 to 2 hold the downloaded values, which the user may not change.
constexpr int kReasonCol = 3, kInformationCol = 4, kLastDownloadedCol = 2;

}  // namespace

TGovtPaymentReasons::TGovtPaymentReasons(QWidget *parent, const QString &caption, int helpContext, int field,
                                         int nextPage)
    : TShownScreen(parent), nextPage_(nextPage)
{
    SetCaption(caption, helpContext);
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 66},
                           "<T1>Reason for change<.>\n"
                           "Dulo has detected that you have either changed or deleted your pre-filled records.\n"
                           "You must provide a reason for change for each of the records displayed in the table\n"
                           "below.")});
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 82, 610, 200);
    XGrid1->SetColCount(int(kReasonGridColumns.size()));
    XGrid1->SetTitleLines(3);
    XGrid1->SetDisplay(kReasonGridColumns);
    // The -1 width hides the index column, which holds the record key.
    const int widths[] = {190, 70, 90, 90, 150, -1};
    for (int c = 0; c < XGrid1->ColCount(); ++c)
        XGrid1->SetColWidths(c, widths[c]);
    XGrid1->DoNotDelete = true;
    SetControlTag(XGrid1, field);

    XGrid1->OnEnterCell = [this](int col, int row) {
        enteredCell_ = {col, row};
        enteredText_ = XGrid1->Cells(col, row);
        return GridEventResult::Continue;
    };
    XGrid1->OnKeyPress = [this](QChar &key) {
        // In the downloaded columns every key except tab, line feed and carriage return is
        // dropped.
        if (XGrid1->Col() <= kLastDownloadedCol && key != QChar(9) && key != QChar(10) && key != QChar(13))
            key = QChar();
    };
    XGrid1->OnSetEditText = [this](int col, int row, const QString &) {
        // Only the cell whose text was remembered on entering it is put
        // back (the editor also commits a cell it was merely shown on).
        if (col <= kLastDownloadedCol && col == XGrid1->Col() && row == XGrid1->Row() &&
            enteredCell_ == QPoint(col, row))
            XGrid1->SetCells(col, row, enteredText_);
        // A row without a description stays empty in every column, so no reason can be entered for
        // a non-record.
        if (XGrid1->Cells(0, row).trimmed().isEmpty())
            XGrid1->SetCells(col, row, QString());
    };
}

void TGovtPaymentReasons::FormShow()
{
    // The interview button is switched off while a reason page is shown.
    if (FrameWnd && FrameWnd->MainButtons.enableInterviewButton)
        FrameWnd->MainButtons.enableInterviewButton(false);
    RegisterLeaveCheck([this] { CheckValid(); });
    RegisterAnswer([this](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnNext)
            MoveTo(nextPage_, sender);
    });
}

void TGovtPaymentReasons::CheckValid()
{
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        // Rows without a description are skipped. The first row that fails puts the cursor on its
        // cell and ends the check.
        if (XGrid1->Cells(0, r).trimmed().isEmpty())
            continue;
        const QString reason = XGrid1->Cells(kReasonCol, r).trimmed();
        if (reason.isEmpty()) {
            XGrid1->PutOnCell(kReasonCol, r);
            MessageDlg(QStringLiteral("You must provide a reason for each of the records displayed."), mtWarning,
                       mbOKOnly, 0);
            Veto();
            return;
        }
        // "Other" is matched without regard to case, and it requires further information.
        if (reason.compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0 &&
            XGrid1->Cells(kInformationCol, r).trimmed().isEmpty()) {
            XGrid1->PutOnCell(kInformationCol, r);
            MessageDlg(QStringLiteral("You must provide further information if you have chosen the reason Other"),
                       mtWarning, mbOKOnly, 0);
            Veto();
            return;
        }
    }
}

// The item 5 reason page shares reasons field 2367 with TQ01_03 and leads to page 803.
TQ01_05::TQ01_05(QWidget *parent) : TGovtPaymentReasons(parent, kItem5Caption, 152, 2367, 803)
{
    setObjectName(QStringLiteral("TQ01_05"));
}

// The item 6 reason page shares reasons field 2368 with TQ02_02 and leads to page 1001.
TQ02_03a::TQ02_03a(QWidget *parent) : TGovtPaymentReasons(parent, kItem6Caption, 14, 2368, 1001)
{
    setObjectName(QStringLiteral("TQ02_03a"));
}

}  // namespace dulo
