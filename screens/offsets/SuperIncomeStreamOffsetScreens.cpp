/*
 * Builds the screens that take the tax offset on each superannuation income stream and checks each
 * offset against a limit worked out from the date of birth and the stream's code. StreamAgeBand
 * puts the birth date into a band, MaximumStreamOffset turns the band, code and two elements into
 * a limit, and StreamRowRefusal applies those together with two age rules to one typed row. Page
 * 5707 holds one grid row per stream worksheet: leaving an offset cell writes it into that row's
 * worksheet at once, and leaving the page checks every row and can hold the screen. Answering No
 * at page 5706 instead clears the offset in every stream worksheet.
 */
#include "screens/offsets/SuperIncomeStreamOffsetScreens.h"

#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "platform/MessageDialogs.h"
#include "store/CommonUtilsUnit.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldRoutines.h"
#include "store/Recalc.h"
#include "store/Worksheets.h"

#include <cmath>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("T4 – Tax offsets – Australian superannuation income stream");
// Worksheet kind passed to HighestWorksheetNumber, LoadWorksheet and SaveWorksheet; grid row n is
// read and written as worksheet n of this kind.
constexpr int kStreams = 1675;
// Column indices of the grid; they must follow the order of the descriptors in kColumns.
constexpr int kDescription = 0, kTaxed = 1, kUntaxed = 2, kCode = 3, kOffset = 4;
const QString kUpdated = QStringLiteral(
    "You have changed the Tax offset amount that you entered at item 7. The Tax offset amount at item 7 has been "
    "updated.");

// One descriptor per grid column, read by TXGrid::SetDisplay, in the order of the column indices
// above; only the code column lists the choices A to D.
const QStringList kColumns = {
    QStringLiteral("Description|2|0|30|0|T|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Taxable component\rtaxed element|2|1|8|0|T|F|0|F|0|99999999||-1|0|F|F|F|"),
    QStringLiteral("Taxable component\runtaxed element|2|1|8|0|T|F|0|F|0|99999999||-1|0|F|F|F|"),
    QStringLiteral("Death or\rdisability|2|0|1|0|F|T|1|A..D|||5|1|4|"
                   "A - Not a death benefit or disability benefit|"
                   "B - Disability superannuation benefit|"
                   "C - Death benefit income stream where deceased was aged under 60 years|"
                   "D - Death benefit income stream where deceased was aged 60 years or over|T|F|F|"),
    QStringLiteral("Tax offset|2|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|"),
};

// A blank cell and a bare "0" count as empty, but "0.00" or " 5 " count as a value.
bool HasValue(const QString &cell)
{
    const QString t = cell.trimmed();
    return !t.isEmpty() && t != QLatin1String("0");
}

// Thousands separators are dropped before parsing, so "1,234.50" gives 1234.5; text that does not
// parse gives 0.
long double Amount(const QString &cell)
{
    QString t = cell.trimmed();
    t.remove(QLatin1Char(','));
    return t.toDouble();
}

void Box(const QString &message) { AppMessageDlg(message, mtCustom, mbOKOnly); }

}  // namespace

void RegisterSuperIncomeStreamOffsetScreens()
{
    RegisterScreen<TQ39_03>(QStringLiteral("TQ39_03"));
    RegisterScreen<TQ39_04a>(QStringLiteral("TQ39_04a"));
    RegisterScreen<TQ39_04b>(QStringLiteral("TQ39_04b"));
}

// Dates are compared on or before each cut-off, so a birth on 30/06/1947 is Over60 and one on
// 01/07/1953 is Under55. An invalid date falls into Over60, the band with the least restrictive
// limit.
TStreamAgeBand StreamAgeBand(const QDate &birth)
{
    if (!birth.isValid() || birth <= QDate(1947, 6, 30))
        return TStreamAgeBand::Over60;
    if (birth <= QDate(1948, 6, 30))
        return TStreamAgeBand::Turned60;
    if (birth <= QDate(1953, 6, 30))
        return TStreamAgeBand::From55To59;
    return TStreamAgeBand::Under55;
}

// Example: taxed 10000 and untaxed 2000 give 15% = 1500 and 10% = 200; Turned60 with code B allows
// 1700, From55To59 allows 1500, code D in any band allows 200, Under55 with code A allows 0.
// Over60 allows 200 whatever the code.
long double MaximumStreamOffset(TStreamAgeBand band, const QString &code, long double taxed, long double untaxed)
{
    const long double fifteen = taxed * 0.15L, ten = untaxed * 0.1L;
    const bool d = code == QLatin1String("D");
    switch (band) {
    case TStreamAgeBand::Under55:
        if (d)
            return ten;
        if (code == QLatin1String("B") || code == QLatin1String("C"))
            return fifteen;
        return 0;
    case TStreamAgeBand::From55To59: return d ? ten : fifteen;
    case TStreamAgeBand::Turned60: return d ? ten : fifteen + ten;
    case TStreamAgeBand::Over60: break;
    }
    return ten;
}

// The checks run in order and the first that fails gives the message, so a row breaking more than
// one rule shows only the first.
QString StreamRowRefusal(const QDate &birth, const TStreamRowCells &row)
{
    const TStreamAgeBand band = StreamAgeBand(birth);
    const QString code = row.code.trimmed();
    if (band == TStreamAgeBand::Under55 && HasValue(row.taxed) && HasValue(row.offset) &&
        (code.isEmpty() || code == QLatin1String("A")))
        return QStringLiteral("If you are less than 55 years of age, you cannot claim an offset for the taxed element "
                              "unless \ryou are in receipt of a disability benefit or a death benefit.");
    // The cut-off of 01/07/1948 leaves out Turned60, so this rule covers the Under55 and
    // From55To59 bands only; an invalid date is never under 60.
    const bool under60 = birth.isValid() && birth >= QDate(1948, 7, 1);
    if (under60 && HasValue(row.untaxed) && HasValue(row.offset) && !HasValue(row.taxed) && code != QLatin1String("D"))
        return QStringLiteral("If you are less than 60 years of age, you cannot claim an offset for the untaxed "
                              "element \runless you are in receipt of a death benefit income stream and the deceased "
                              "passed away \rafter their 60th birthday.");
    // A blank offset skips the limit; an offset of "0" always passes because the limit is never
    // negative.
    const long double limit = MaximumStreamOffset(band, code, Amount(row.taxed), Amount(row.untaxed));
    if (!row.offset.trimmed().isEmpty() && limit < Amount(row.offset))
        return QStringLiteral("The tax offset entered for ") + row.description +
            QStringLiteral(" exceeds the maximum tax offset allowed. Check that you have entered the correct "
                           "information.");
    return QString();
}

// ---- page 5706 -----------------------------------------------------------------------------

TQ39_03::TQ39_03(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ39_03"), kTitle, 0, "YNP")
{
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 220},
        "<T1>Does the income from the Australian superannuation income stream shown at item 7 qualify for the tax "
        "offset?<.>\n"
        "The offset is worked out on the taxable component of the stream, which has a taxed and an untaxed element. "
        "If you were under 55 on 30 June 2008 you are entitled to it only for a disability superannuation benefit "
        "or a death benefit income stream.")});
}

// Yes goes on to the table; No offers to clear field 408, the grid's field, and on agreement
// clears field 716 in every stream worksheet. The move to 5801 happens whether or not the user
// agrees; any other button does nothing.
void TQ39_03::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(5707, sender);
        if (!IsNo(sender))
            return;
        if (ConfirmClearFields({408}, true)) {
            const int highest = HighestWorksheetNumber(kStreams);
            {
                // The walk is held in its own block so it ends before the message box appears.
                const TWorksheetWalk walk(kStreams);
                for (int n = 1; n <= highest; ++n) {
                    LoadWorksheet(kStreams, n);
                    ClearField(716);
                    SaveWorksheet(kStreams, n);
                }
            }
            Box(kUpdated);
        }
        MoveTo(5801, sender);
    });
}

// ---- page 5707 -----------------------------------------------------------------------------

TQ39_04a::TQ39_04a(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ39_04a"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 40},
                           "<T1>Australian superannuation income stream<.>\n"
                           "Give the death or disability code where it applies and the tax offset of each stream.")});
    // Row 0 is the title row; every loop over the data rows starts at 1, and RowAutoInc off keeps
    // the user from adding rows beyond the streams.
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 55, 610, 170);
    XGrid1->SetColCount(int(kColumns.size()));
    XGrid1->SetRowCount(2);
    XGrid1->SetTitleLines(2);
    XGrid1->RowAutoInc = false;
    XGrid1->SetDisplay(kColumns);
    SetControlTag(XGrid1, 408);

    TextLbl2 = new TTextLbl(this);
    TextLbl2->setObjectName(QStringLiteral("TextLbl2"));
    TextLbl2->setGeometry(10, 235, 610, 20);
    TextLbl2->SetText(QStringLiteral("Your total tax offset: $<V1>"));
    // Tag 1 in the caption shows total_, refreshed by WorkOutTotal.
    TextLbl2->OnScreenTag = [this](TTextLbl *, int tag, QString &text) {
        if (tag == 1)
            text = QString::number(total_);
    };
    YellowBoxLbl = new TTextLbl(this);
    YellowBoxLbl->setObjectName(QStringLiteral("YellowBoxLbl"));
    YellowBoxLbl->setGeometry(10, 265, 610, 90);
    YellowBoxLbl->SetText(QStringLiteral("A - Not a death benefit or disability benefit\n"
                                         "B - Disability superannuation benefit\n"
                                         "C - Death benefit income stream where deceased was aged under 60 years\n"
                                         "D - Death benefit income stream where deceased was aged 60 years or over"));
    YellowBoxLbl->hide();

    // The code legend shows only while the code column has focus. The offset cell's text is kept
    // on entry so ExitCell can tell whether it was changed.
    XGrid1->OnEnterCell = [this](int col, int row) {
        YellowBoxLbl->setVisible(col == kCode);
        if (col == kOffset)
            entered_ = XGrid1->Cells(kOffset, row);
        return GridEventResult::Continue;
    };
    XGrid1->OnExitCell = [this](int col, int row, int &, int &, bool &enter) { ExitCell(col, row, enter); };
}

// Each offset is cut to whole dollars before adding, so "12.99" and "3.50" give 15; blank cells
// are skipped.
void TQ39_04a::WorkOutTotal()
{
    long total = 0;
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        const QString cell = XGrid1->Cells(kOffset, row).trimmed();
        if (!cell.isEmpty())
            total += long(std::truncl(Amount(cell)));
    }
    total_ = total;
    TextLbl2->update();
}

void TQ39_04a::ExitCell(int col, int row, bool &enter)
{
    // checking_ is set while LeaveCheck runs so that moving to a refused row does not run these
    // checks again; row 0 is the title row.
    if (checking_ || row < 1)
        return;
    const QString code = XGrid1->Cells(kCode, row).trimmed();
    const bool taxed = HasValue(XGrid1->Cells(kTaxed, row));
    // A code of B with no taxed element is refused; the flag stays set until the next exit from a
    // cell and stops LeaveCheck from letting the screen go.
    cellRefused_ = col == kCode && code == QLatin1String("B") && !taxed;
    if (cellRefused_) {
        Box(QStringLiteral("You cannot select 'B – Disability superannuation benefit' because you have not received "
                           "a \rtaxable component taxed element for this income stream."));
        enter = false;
        return;
    }
    // Code D with a taxed element only warns; the row is kept as it stands.
    if (col == kCode && code == QLatin1String("D") && taxed)
        AppMessageDlg(QStringLiteral("You have indicated that you received a death benefit income stream where the "
                                     "deceased \rwas aged 60 years or over and you have a Taxable component taxed "
                                     "element greater than \rzero for that payment. The Taxable component taxed "
                                     "element for this payment is non-\rassessable non-exempt income and should not "
                                     "be declared on your tax return. Go back to \ritem 7 and update the payment."),
                      mtWarning, mbOKOnly);
    // Only a changed offset is written back. A typed zero is stored as kEnteredZero so that it
    // stays apart from a blank, which clears field 716.
    if (col == kOffset && XGrid1->Cells(kOffset, row).trimmed() != entered_.trimmed()) {
        Box(kUpdated);
        const QString cell = XGrid1->Cells(kOffset, row).trimmed();
        {
            const TWorksheetWalk walk(kStreams);
            LoadWorksheet(kStreams, row);
            if (cell.isEmpty())
                ClearField(716);
            else if (Amount(cell) == 0)
                SetFieldVal(716, kEnteredZero);
            else
                SetFieldVal(716, Amount(cell));
            SaveWorksheet(kStreams, row);
        }
        // Storing the new text makes a second exit from the same unchanged cell skip the write and
        // the message.
        entered_ = cell;
    }
    // The total is refreshed on every exit, whether or not a value was written.
    WorkOutTotal();
}

void TQ39_04a::LeaveCheck()
{
    // Going back skips all checks, including a refused code.
    if (GoingBack())
        return;
    // A code refused at its cell keeps the screen even when a frame button
    // took the focus from the grid.
    if (cellRefused_)
        return Veto();
    // A missing birth date gives an invalid QDate, which StreamAgeBand treats as Over60.
    const QDate birth = GetFieldDate(27, QDate());
    checking_ = true;
    // Only the first row with a refusal is reported: the cursor goes to its code cell and the move
    // is vetoed.
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        const TStreamRowCells cells{XGrid1->Cells(kDescription, row), XGrid1->Cells(kTaxed, row),
                                    XGrid1->Cells(kUntaxed, row), XGrid1->Cells(kCode, row),
                                    XGrid1->Cells(kOffset, row)};
        const QString refusal = StreamRowRefusal(birth, cells);
        if (refusal.isEmpty())
            continue;
        Box(refusal);
        XGrid1->PutOnCell(kCode, row);
        Veto();
        break;
    }
    checking_ = false;
}

void TQ39_04a::FormShow()
{
    // The total is worked out on show because the grid may be filled from the worksheets before
    // any cell is left.
    WorkOutTotal();
    Handle(
        [](QObject *sender) {
            if (IsNext(sender))
                MoveTo(5801, sender);
        },
        [this] { LeaveCheck(); }, [] { RecalculateReturn(); });
}

// ---- page 5708 -----------------------------------------------------------------------------

TQ39_04b::TQ39_04b(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ39_04b"), kTitle, 0, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                           "<T1>Australian superannuation income stream<.>\n"
                           "No Australian superannuation income stream benefits are shown at item 7, so the tax "
                           "offset does not apply.")});
}

void TQ39_04b::FormShow()
{
    // Field 408 is cleared on show, since no stream at item 7 leaves nothing to claim on.
    ClearField(408);
    Handle([](QObject *sender) {
        RecalculateReturn();
        MoveTo(5801, sender);
    });
}

}  // namespace dulo
