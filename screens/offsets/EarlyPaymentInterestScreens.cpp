/*
 * Works out the C1 credit for interest on payments made well before their due date. Page 6901 asks
 * whether the item applies, and either moves on to 6902 or clears the credit and payment fields.
 * Page 6902 keeps the payments in a grid bound to field 509. Each cell exit and each button press
 * reads every grid row and passes the rows to EarlyPaymentInterest, which splits each payment's
 * days across the quarter table; the rounded total goes into field 226, and two labels show it
 * through their <V226> tags. The leave check stops the page from being left with half-filled rows.
 */
#include "screens/offsets/EarlyPaymentInterestScreens.h"

#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "platform/DateFormats.h"
#include "program/ScreenRegistry.h"
#include "screens/FloatFormat.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/TaxYearConstants.h"

#include <cmath>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("C1 – Other items – Credit for interest on early payments");
constexpr int kHelp = 39;
constexpr int kPayments = 509;
constexpr int kCredit = 226;
// Column indexes of the grid, in the same order as kColumns.
constexpr int kPaid = 0, kDue = 1, kAmount = 2;

const QStringList kColumns = {
    QStringLiteral("Date of payment or\rassessment issue|2|2|10|0|F|F|||||-1|0|F|F|F|"),
    QStringLiteral("Due date\rfor payment|2|2|10|0|F|F|||||-1|0|F|F|F|"),
    QStringLiteral("Amount of\rpayment|2|1|8|0|F|F|2|F|0|99999999||-1|0|F|F|F|"),
};

// The quarters' first days (the fifth is the last quarter a due date may
// fall in) and their rates in per cent a year.
struct TQuarter {
    QDate first;
    long double rate;
};

// The table is built once, on the first call, from the year's date texts. It holds six starts, so
// quarter i always ends the day before entry i+1 starts, and the last entry closes the fifth
// quarter.
const TQuarter *Quarters()
{
    static const TQuarter quarters[] = {
        {ParseShortDate(IncomeYearStartText()), 6.37L},
        {ParseShortDate(IncomeYearQuarter2StartText()), 6.75L},
        {ParseShortDate(IncomeYearQuarter3StartText()), 7.15L},
        {ParseShortDate(IncomeYearQuarter4StartText()), 7.69L},
        {ParseShortDate(NextIncomeYearStartText()), 7.75L},
        {ParseShortDate(NextIncomeYearQuarter1EndText()).addDays(1), 0},  // end of the fifth
    };
    return quarters;
}
// Counts quarters only; the sixth entry is a boundary and has no rate of its own.
constexpr int kQuarterCount = 5;

// The last day of the fifth quarter. ExitCell refuses any later due date, and
// EarlyPaymentRowInterest earns nothing on one.
QDate LastDueDate() { return Quarters()[kQuarterCount].first.addDays(-1); }

// A text that does not convert gives day 0.
QDate DateOrZero(const QString &text)
{
    const QDate d = ParseShortDate(text.trimmed());
    return d.isValid() ? d : DayZero();
}

// Gives the index of the quarter holding d, where start <= d < next start. It gives -1 for a date
// before the first start or on or after the closing boundary.
int QuarterOf(const QDate &d)
{
    const TQuarter *q = Quarters();
    for (int i = 0; i < kQuarterCount; ++i)
        if (d >= q[i].first && d < q[i + 1].first)
            return i;
    return -1;
}

}  // namespace

void RegisterEarlyPaymentInterestScreens()
{
    RegisterScreen<TQ45_01>(QStringLiteral("TQ45_01"));
    RegisterScreen<TQ45_02>(QStringLiteral("TQ45_02"));
}

long double EarlyPaymentRowInterest(const TEarlyPayment &payment)
{
    const QDate paid = DateOrZero(payment.paid);
    const QDate due = DateOrZero(payment.due);
    QString amountText = payment.amount.trimmed();
    amountText.remove(QLatin1Char(','));
    // Commas are removed first, so "1,500.00" reads as 1500. An amount that still does not convert
    // earns on 0.
    const long double amount = StrToFloatOrDefault(amountText, 0);
    // Only payments more than 14 days early earn anything. With a due date on the 30th, a payment
    // on the 16th (14 days early) gives 0, while one on the 15th goes on.
    if (due > LastDueDate() || paid >= due.addDays(-14))
        return 0;
    const int from = QuarterOf(paid);
    const int to = QuarterOf(due);
    // A payment in the fifth quarter, or dates outside the table, earn nothing; the fifth quarter
    // serves only as a period for due dates.
    if (from < 0 || from == kQuarterCount - 1 || to < 0)
        return 0;
    const TQuarter *q = Quarters();
    // Simple interest over a 366-day year: 1000 at 6.37 per cent for 20 days gives 1000 × 6.37 ×
    // 20 / 36600 ≈ 3.48.
    const auto earn = [amount](long double rate, qint64 days) { return amount * rate * days / (366 * 100.0L); };
    if (from == to)
        return earn(q[from].rate, paid.daysTo(due) + 1);
    // The paying quarter's share runs from the payment day up to, but not including, the next
    // quarter's start. Full middle quarters follow, and the due quarter counts up to and including
    // the due date, so the days add up to the same inclusive span as in the one-quarter case.
    long double interest = earn(q[from].rate, paid.daysTo(q[from + 1].first));
    for (int i = from + 1; i < to; ++i)
        interest += earn(q[i].rate, q[i].first.daysTo(q[i + 1].first));
    interest += earn(q[to].rate, q[to].first.daysTo(due) + 1);
    return interest;
}

long double EarlyPaymentInterest(const QList<TEarlyPayment> &payments)
{
    long double total = 0;
    for (const TEarlyPayment &p : payments)
        if (!p.paid.trimmed().isEmpty())
            total += EarlyPaymentRowInterest(p);
    // Rounded to cents before the test: 0.496 becomes 0.50 and is kept, while 0.494 becomes 0.49
    // and gives 0.
    total = std::round(total * 100) / 100;
    return total < 0.5L ? 0 : total;
}

// ---- page 6901 -------------------------------------------------------------------------------

TQ45_01::TQ45_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ45_01"), kTitle, kHelp, "YNP")
{
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 610, 260},
        "<T1>Credit for interest on early payments<.>\n"
        "During <@IncomeYear>, did you pay any of the following amounts to the Quarbel more than 14 days before "
        "the due date?\n"
        "   •  income tax, including Medicare levy, shown on your notice of assessment\n"
        "   •  compulsory study-loan repayments\n"
        "   •  interest on distributions from non-resident trust estates\n"
        "   •  penalties and interest charges for income years up to "
        "<@LatestIncomeYearThatCreditForInterestOnEarlyPaymentsIsAllowed>\n"
        "Do not claim here interest for which you have already asked for a direct payment.")});
}

void TQ45_01::FormShow()
{
    ShowYesNo();
    // Only Yes and No act here; No passes fields 226 and 509 to ClearItem before moving on.
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(6902, sender);
        if (IsNo(sender)) {
            // A declined deletion keeps the payments; the interview goes on.
            ClearItem({kCredit, kPayments});
            MoveTo(7001, sender);
        }
    });
}

// ---- page 6902 -------------------------------------------------------------------------------

TQ45_02::TQ45_02(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ45_02"), kTitle, kHelp, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 80},
                           "<T1>Early payments<.>\n"
                           "Enter each payment made more than 14 days before its due date. PAYG withholding and "
                           "PAYG instalments are not early payments. Interest runs from the day of payment (or the "
                           "day the assessment issued, when later) to the due date; it is income of the year in "
                           "which it is paid.")});
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 95, 480, 190);
    XGrid1->SetColCount(int(kColumns.size()));
    XGrid1->SetRowCount(8);
    XGrid1->SetTitleLines(2);
    XGrid1->ShowColHints = false;
    XGrid1->SetDisplay(kColumns);
    // SetControlTag ties the grid to field 509, where its rows are kept.
    SetControlTag(XGrid1, kPayments);

    // Shared by both labels. It fills the <V226> tag from field 226, writing zero as 0.00 and
    // other values with thousands separators and two decimals.
    const auto creditTag = [](TTextLbl *, int tag, QString &text) {
        if (tag != kCredit)
            return;
        const long double v = GetFieldVal(kCredit, false);
        text = v == 0 ? QStringLiteral("0.00") : FormatFloatPattern(v, QStringLiteral("###,###,###.00"));
    };
    TextLbl2 = new TTextLbl(this);
    TextLbl2->setObjectName(QStringLiteral("TextLbl2"));
    TextLbl2->setGeometry(10, 295, 480, 20);
    TextLbl2->SetText(QStringLiteral("Credit for interest on early payments: $<V226>"));
    TextLbl2->OnScreenTag = creditTag;
    TextLbl3 = new TTextLbl(this);
    TextLbl3->setObjectName(QStringLiteral("TextLbl3"));
    TextLbl3->setGeometry(10, 320, 610, 40);
    TextLbl3->SetText(QStringLiteral("Show <V226> at C1 of your return."));
    TextLbl3->OnScreenTag = creditTag;

    XGrid1->OnExitCell = [this](int col, int row, int &, int &, bool &enter) { ExitCell(col, row, enter); };

}

void TQ45_02::CalcEarlyPaymentInterest()
{
    QList<TEarlyPayment> payments;
    // Every row below the fixed title rows is read, blank ones included; EarlyPaymentInterest
    // ignores rows without a payment date.
    for (int row = XGrid1->FixedRows(); row < XGrid1->RowCount(); ++row)
        payments.append({XGrid1->Cells(kPaid, row), XGrid1->Cells(kDue, row), XGrid1->Cells(kAmount, row)});
    SetFieldVal(kCredit, EarlyPaymentInterest(payments), true);
    // The labels are repainted so their <V226> tags pick up the new credit.
    TextLbl2->update();
    TextLbl3->update();
}

void TQ45_02::ExitCell(int col, int row, bool &enter)
{
    // True when this row's cell in column c is not blank; it does not test whether the date itself
    // converts.
    const auto validDate = [this, row](int c) { return !DateTextIsBlank(XGrid1->Cells(c, row)); };
    const auto refuse = [this, &enter](const QString &message) {
        MessageDlg(message, mtError, mbOKOnly, 0);
        enter = false;
    };
    // Each check runs only for the column being left, and a blank date is not checked here;
    // LeaveCheck catches rows left partly filled.
    if (col == kPaid && validDate(kPaid)) {
        const QDate paid = ParseShortDate(XGrid1->Cells(kPaid, row).trimmed());
        if (paid < IncomeYearStart() || paid > IncomeYearEnd())
            refuse(QStringLiteral("Date of payment (or issue) must have been during the income year."));
    } else if (col == kDue && validDate(kDue)) {
        if (ParseShortDate(XGrid1->Cells(kDue, row).trimmed()) > LastDueDate())
            refuse(QStringLiteral("Due date cannot be later than ") + FormatShortDate(LastDueDate()) +
                   QStringLiteral("."));
    } else if (col == kAmount && validDate(kPaid) && validDate(kDue) &&
               XGrid1->Cells(kAmount, row).trimmed().isEmpty()) {
        refuse(QStringLiteral("Enter a payment amount."));
    }
    // The credit is worked out again after every exit, whether the cell was refused or not.
    CalcEarlyPaymentInterest();
}

void TQ45_02::LeaveCheck()
{
    for (int row = XGrid1->FixedRows(); row < XGrid1->RowCount(); ++row) {
        int filled = 0;
        int firstEmpty = -1;
        for (int col = kPaid; col <= kAmount; ++col) {
            if (!XGrid1->Cells(col, row).trimmed().isEmpty())
                ++filled;
            else if (firstEmpty < 0)
                firstEmpty = col;
        }
        // A row passes when all three cells are blank or all three are filled.
        if (filled == 0 || filled == 3)
            continue;
        // Only the first partly filled row is reported, with the cursor put on its first blank
        // cell; Veto keeps the screen.
        XGrid1->PutOnCell(firstEmpty, row);
        MessageDlg(QStringLiteral("Every row must be completed."), mtError, mbOKOnly, 0);
        Veto();
        return;
    }
}

void TQ45_02::FormShow()
{
    Handle(
        [this](QObject *sender) {
            // Every button press recalculates first, so field 226 is current whichever way the
            // page is left.
            CalcEarlyPaymentInterest();
            if (IsNext(sender))
                MoveTo(7001, sender);
        },
        [this] { LeaveCheck(); });
    // The credit is also worked out on showing, so the labels match the rows loaded from field
    // 509.
    CalcEarlyPaymentInterest();
}

}  // namespace dulo
