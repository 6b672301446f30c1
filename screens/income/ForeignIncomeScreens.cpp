/*
 * Builds the foreign-income interview screens: yes/no questions, entry tables, and single-entry
 * pages for the net foreign capital gain, excess foreign tax credits, gifts and the foreign-assets
 * question. A question's Yes moves straight to its table page. Its No offers to clear the part's
 * fields and review marks, then recalculates and moves to the no page. A table checks its rows
 * when leaving forwards, and its Next clears the part's review marks, writes column totals into
 * fields through StoreTotals, recalculates and moves on. All screens share state only through the
 * field store and review marks, and each store is followed by CalcForeignIncome so derived values
 * track what was entered.
 */
#include "screens/income/ForeignIncomeScreens.h"

#include "calc/TaxCalcUnit.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "screens/income/ItemGrids.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/WorksheetTotals.h"

#include <QPushButton>

#include <algorithm>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("20 – Income – Foreign source income and foreign assets or property’");
constexpr int kNextSection = 2401;
const QString kDeductionsAboveIncome = QStringLiteral("Deductions claimed cannot be greater than income received.");

// Without a frame window nothing counts as Yes, so a question screen then takes its No path.
bool YesPressed(QObject *sender) { return FrameWnd && sender == FrameWnd->BtnYes; }

void ShowInfoButton()
{
    // The info button is shown only when the frame has a callback for it.
    if (FrameWnd && FrameWnd->MainButtons.showInfoButton)
        FrameWnd->MainButtons.showInfoButton(true);
}

// The entered-zero marker is found by the value's ten-thousandths form, not by comparing the raw
// long double.
bool IsEnteredZero(long double v) { return ToTenThousandths(v) == 11; }
// An amount with the entered-zero marker counting as 0.
long double Amount(long double v) { return IsEnteredZero(v) ? 0 : v; }

// Inclusive on both ends, so Range(861, 868) gives eight numbers, and from > to gives an empty
// list.
QList<int> Range(int from, int to)
{
    QList<int> out;
    for (int n = from; n <= to; ++n)
        out << n;
    return out;
}

const QString kDescription = QStringLiteral("Description\r(Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|F|F|F|");
// The title is put in front of a fixed column spec, with length filling its one placeholder.
QString Money(const char *title, int length = 8)
{
    return QString::fromUtf8(title) + QStringLiteral("|2|1|%1|0|F|F||F|0|99999999||-1|0|F|F|F|").arg(length);
}
// Like Money, but the spec's second placeholder takes T or F from readOnly; the Cents columns add
// a read-only UPP column and a read-only employment tax column.
QString Cents(const char *title, int length, bool readOnly = false)
{
    return QString::fromUtf8(title) +
           QStringLiteral("|2|1|%1|0|%2|F|2|F|0|99999999||-1|0|F|F|F|").arg(length).arg(readOnly ? "T" : "F");
}

}  // namespace

// ---- the questions ----------------------------------------------------------------

TForeignIncomeQuestion::TForeignIncomeQuestion(QWidget *parent, const TPart &part) : TShownScreen(parent), part_(part)
{
    // The same caption serves every page of the item; only the help context changes per part.
    SetCaption(kCaption, part.helpContext);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    // The label is named TextLbl1 so subclasses can find it by that name, as TQ15_09 does.
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 320}, part.text)});
}

void TForeignIncomeQuestion::FormShow()
{
    if (FrameWnd) {
        // The frame's Yes and No buttons are shown explicitly each time the screen is shown.
        FrameWnd->BtnYes->show();
        FrameWnd->BtnNo->show();
    }
    RegisterAnswer([this](QObject *sender) {
        // Yes changes no fields and does not recalculate; the table it leads to stores its own
        // totals.
        if (YesPressed(sender)) {
            MoveTo(part_.yesPage, sender);
            return;
        }
        // The review marks are dropped only when ConfirmClearFieldList returns true; the
        // recalculation and the move to noPage follow either way.
        if (ConfirmClearFieldList(part_.clears.constData(), int(part_.clears.size()), true))
            for (const QString &mark : part_.marks)
                ClearReviewMark(mark);
        // Field 2006 is kept as 2070 plus 2071, the same sum TQ15_23A writes, so a No after
        // clearing 2071 leaves it consistent.
        if (part_.field2006)
            SetFieldVal(2006, GetFieldVal(2070) + GetFieldVal(2071));
        // Runs before the move so the next page sees recalculated values.
        CalcForeignIncome();
        MoveTo(part_.noPage, sender);
    });
}

namespace {

QString OpeningQuestion()
{
    // The question text depends on managed-fund foreign income at construction time, so both the
    // opening and the closing sentence change together.
    const bool funds = ManagedFundsHaveForeignIncome();
    QString text = funds ? QStringLiteral("<T1>Other than the foreign income entered in the Managed Funds section, did "
                                          "you receive:<.>\n")
                         : QStringLiteral("<T1>Did you receive:<.>\n");
    text += QStringLiteral(
        "<X10>- a foreign pension or annuity,\n"
        "<X10>- foreign employment income, or income for work in the Joint Petroleum Development Area,\n"
        "<X10>- foreign trust or managed fund income,\n"
        "<X10>- a lump sum or a transfer from a foreign superannuation fund, or\n"
        "<X10>- any other foreign income?\n\n");
    text += funds ? QStringLiteral("The foreign income from your managed funds is already included; do not enter it "
                                   "again here.")
                  : QStringLiteral("If your only foreign income is from managed funds, you may find the Managed "
                                   "Funds section easier to use.");
    return text;
}

}  // namespace

// The clear list is the union of the fields of every later part of the item, so a No here empties
// the whole item.
TQ15_09::TQ15_09(QWidget *parent)
    : TForeignIncomeQuestion(
          parent, {271, OpeningQuestion(), 2302, 2320,
                   QList<int>{187, 188, 189, 191, 211, 417, 434, 435, 436, 437, 439, 441, 442, 443, 444, 493, 494,
                              495, 807, 835, 836, 837, 843, 844, 845} +
                       Range(861, 868) + Range(964, 968) + QList<int>{1394, 1398, 1395, 1396, 1397} +
                       Range(1314, 1317) + QList<int>{1399} + Range(1324, 1329) +
                       QList<int>{1421, 1422, 1423, 1425, 1426, 2006, 2022, 2071, 2179},
                   {QStringLiteral("TQ15_09")}})
{
    setObjectName(QStringLiteral("TQ15_09"));
    // The attention styling only marks the managed-funds wording chosen by OpeningQuestion.
    if (ManagedFundsHaveForeignIncome())
        Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetKind(tlkAttention);
}

TQ15_10::TQ15_10(QWidget *parent)
    : TForeignIncomeQuestion(parent, {271,
                                      "<T1>Did you receive a foreign pension or annuity that never had an undeducted\n"
                                      "<T1>purchase price?<.>",
                                      2303, 2304, {434, 435, 436, 441},
                                      {QStringLiteral("TQ15_10"), QStringLiteral("TQ15_12")}})
{
    setObjectName(QStringLiteral("TQ15_10"));
}

TQ15_10a::TQ15_10a(QWidget *parent)
    : TForeignIncomeQuestion(parent, {271,
                                      "<T1>Did you receive a foreign pension or annuity that has or had a deductible\n"
                                      "<T1>amount of undeducted purchase price (UPP)?<.>",
                                      2305, 2306, {189, 835, 836, 837, 442},
                                      {QStringLiteral("TQ15_10a"), QStringLiteral("TQ15_12a")}})
{
    setObjectName(QStringLiteral("TQ15_10a"));
}

TQ15_13::TQ15_13(QWidget *parent)
    : TForeignIncomeQuestion(parent, {271,
                                      "<T1>Did you receive foreign employment income, or income for work in the\n"
                                      "<T1>Joint Petroleum Development Area?<.>",
                                      2307, 2311, {444, 1394, 1395, 437, 439, 964},
                                      {QStringLiteral("TQ15_13"), QStringLiteral("TQ15_16"), QStringLiteral("TQ15_14")}})
{
    setObjectName(QStringLiteral("TQ15_13"));
}

// The trailing true sets field2006, so a No here also rebuilds field 2006 after 2022 and 2071 are
// cleared.
TQ15_21::TQ15_21(QWidget *parent)
    : TForeignIncomeQuestion(
          parent, {748,
                   "<T1>Did you receive any other foreign income:<.>\n"
                   "<X10>- a lump sum or a transfer from a foreign superannuation fund,\n"
                   "<X10>- foreign interest,\n"
                   "<X10>- modified passive income,\n"
                   "<X10>- offshore banking income,\n"
                   "<X10>- foreign trust income, or\n"
                   "<X10>- other foreign income?",
                   2312, 2317,
                   QList<int>{443, 843, 844, 845} + Range(861, 868) + QList<int>{494, 495, 493} + Range(965, 968) +
                       QList<int>{2022, 2071},
                   {QStringLiteral("TQ15_21")}, true})
{
    setObjectName(QStringLiteral("TQ15_21"));
}

// ---- the tables -------------------------------------------------------------------

TForeignIncomeGrid::TForeignIncomeGrid(QWidget *parent, const TTable &table) : TShownScreen(parent), table_(table)
{
    // Tables show Next instead of Yes and No; Next drives the answer handler registered in
    // FormShow.
    SetCaption(kCaption, table.helpContext);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 50}, table.text)});
    // Tall enough that its last row shows whole below the titles.
    XGrid1 = MakeItemGrid(this, table.columns, table.titleLines, table.field, {10, 66, 610, 212}, table.widths);
    // A row starts with its description: other cells typed before it are
    // emptied again.
    XGrid1->OnSetEditText = [this](int col, int row, const QString &) {
        // Example: typing an amount in column 2 of a row with no description is undone at once, so
        // every row with data has column 0 filled.
        if (col > 0 && !CellFilled(XGrid1, 0, row) && !XGrid1->Cells(col, row).isEmpty())
            XGrid1->SetCells(col, row, QString());
    };
}

void TForeignIncomeGrid::FormShow()
{
    // Going back skips the row check, so Prev always works even with a faulty row.
    RegisterLeaveCheck([this] {
        if (!GoingBack())
            CheckRows();
    });
    RegisterAnswer([this](QObject *sender) {
        // Review marks are cleared before the totals are stored, then CalcForeignIncome runs on
        // the new totals, then the page moves.
        for (const QString &mark : table_.marks)
            ClearReviewMark(mark);
        StoreTotals();
        CalcForeignIncome();
        MoveTo(table_.nextPage, sender);
    });
}

QString TForeignIncomeGrid::RowFault(int row) const
{
    // A negative deductionColumn_ turns the check off. Both sides are compared in ten-thousandths,
    // so deductions of 150 against income of 100 in the same row give the message.
    if (deductionColumn_ >= 0 &&
        ToTenThousandths(CellAmount(XGrid1, deductionColumn_, row)) > ToTenThousandths(CellAmount(XGrid1, incomeColumn_, row)))
        return kDeductionsAboveIncome;
    return QString();
}

void TForeignIncomeGrid::CheckRows()
{
    // Rows before index 1 are never checked, and empty rows are skipped.
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        if (XGrid1->RowIsEmpty(r))
            continue;
        const QString fault = RowFault(r);
        // Only the first faulty row is reported: the message is shown, the grid takes focus and
        // leaving is vetoed.
        if (!fault.isEmpty()) {
            ShowInformation(fault);
            XGrid1->setFocus();
            Veto();
            return;
        }
    }
}

// Pensions and annuities: description, type, amount, deductions, tax (and UPP).
TForeignPensionGrid::TForeignPensionGrid(QWidget *parent, const TTable &table) : TForeignIncomeGrid(parent, table)
{
    // Column 2 is the amount and column 3 the deductions, matching PensionColumns.
    incomeColumn_ = 2;
    deductionColumn_ = 3;
}

QString TForeignPensionGrid::RowFault(int row) const
{
    const QString type = XGrid1->Cells(1, row).trimmed();
    // A row with a description and an amount needs exactly A or P in the type column after
    // trimming; only then are deductions compared with the amount.
    if (CellFilled(XGrid1, 0, row) && CellFilled(XGrid1, 2, row) && type != QLatin1String("A") &&
        type != QLatin1String("P"))
        return QStringLiteral("You must advise whether income received was an annuity or a pension.");
    return TForeignIncomeGrid::RowFault(row);
}

namespace {

QStringList PensionColumns(bool upp)
{
    QStringList c = {
        QStringLiteral("Description of foreign\rpension or annuity\r(Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("Annuity or\rpension|2|0|1|0|F|T|1|A,P|||2|1|2|A|P|T|F|F|"),
        Money("Amount\rreceived\rbefore tax"),
        Money("Deductions\rclaimed"),
        Cents("Foreign\rtax\rwithheld", 11),
    };
    // The UPP column becomes column 5, which only TQ15_12a totals, and its widths list has a sixth
    // entry to match.
    if (upp)
        c << Cents("UPP", 11, true);
    return c;
}

}  // namespace

TQ15_12::TQ15_12(QWidget *parent)
    : TForeignPensionGrid(parent, {271,
                                   "<T1>Foreign pensions and annuities without an undeducted purchase price<.>\n"
                                   "Enter each pension or annuity, and show whether it is an annuity (A) or a pension (P).",
                                   PensionColumns(false), 3, 441, {220, 80, 100, 100, 100},
                                   {QStringLiteral("TQ15_12"), QStringLiteral("TQ15_10")}, 2304})
{
    setObjectName(QStringLiteral("TQ15_12"));
}

void TQ15_12::StoreTotals()
{
    // Columns map to fields out of order: tax in column 4 goes to 435 and deductions in column 3
    // go to 436.
    SetFieldVal(434, XGrid1->ColumnTotal(2));
    SetFieldVal(436, XGrid1->ColumnTotal(3));
    SetFieldVal(435, XGrid1->ColumnTotal(4));
}

TQ15_12a::TQ15_12a(QWidget *parent)
    : TForeignPensionGrid(parent, {271,
                                   "<T1>Foreign pensions and annuities with an undeducted purchase price<.>\n"
                                   "Enter each pension or annuity, and show whether it is an annuity (A) or a pension (P).",
                                   PensionColumns(true), 3, 442, {180, 70, 90, 90, 90, 80},
                                   {QStringLiteral("TQ15_12a"), QStringLiteral("TQ15_10a")}, 2306})
{
    setObjectName(QStringLiteral("TQ15_12a"));
}

void TQ15_12a::StoreTotals()
{
    // Same mapping as TQ15_12 on other fields, plus the UPP column 5 totalled into 211.
    SetFieldVal(835, XGrid1->ColumnTotal(2));
    SetFieldVal(837, XGrid1->ColumnTotal(3));
    SetFieldVal(836, XGrid1->ColumnTotal(4));
    SetFieldVal(211, XGrid1->ColumnTotal(5));
}

namespace {

QStringList EmploymentColumns(bool taxReadOnly)
{
    // The tax column is read-only when taxReadOnly is true, which TQ15_14 asks for and TQ15_16
    // does not.
    return {QStringLiteral("Name of foreign\remployer\r(Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|F|F|F|"),
            Money("Foreign\remployment\rincome"), Money("Deductible\rexpenses"),
            Cents("Foreign\rtax\rwithheld", 11, taxReadOnly)};
}

}  // namespace

TQ15_14::TQ15_14(QWidget *parent)
    : TForeignIncomeGrid(parent, {271,
                                  "<T1>Exempt foreign employment income<.>\n"
                                  "Income from 91 days or more of continuous foreign service.",
                                  EmploymentColumns(true), 3, 1394, {250, 120, 120, 110},
                                  {QStringLiteral("TQ15_14"), QStringLiteral("TQ15_13")}, 2308})
{
    setObjectName(QStringLiteral("TQ15_14"));
    // Deductible expenses are checked against income per row by the base RowFault.
    incomeColumn_ = 1;
    deductionColumn_ = 2;
}

void TQ15_14::FormShow()
{
    // The base FormShow registers the leave check and the answer; the info button is added after
    // it.
    TForeignIncomeGrid::FormShow();
    ShowInfoButton();
}

void TQ15_14::StoreTotals()
{
    // Entered-zero markers count as 0. The result is floored at 0: income 5000 and expenses 7000
    // store 0, not -2000.
    const long double income = Amount(XGrid1->ColumnTotal(1));
    const long double expenses = Amount(XGrid1->ColumnTotal(2));
    SetFieldVal(1395, std::max(0.0L, income - expenses));
}

TQ15_16::TQ15_16(QWidget *parent)
    : TForeignIncomeGrid(parent, {271,
                                  "<T1>Assessable foreign employment income<.>\n"
                                  "Enter each foreign employer, the income, the deductible expenses and the foreign tax.",
                                  EmploymentColumns(false), 3, 444, {250, 120, 120, 110},
                                  {QStringLiteral("TQ15_16"), QStringLiteral("TQ15_13")}, 2311})
{
    setObjectName(QStringLiteral("TQ15_16"));
    incomeColumn_ = 1;
    deductionColumn_ = 2;
}

void TQ15_16::StoreTotals()
{
    // Each of the three amount columns goes to its own field, so the net is left to
    // CalcForeignIncome.
    SetFieldVal(437, XGrid1->ColumnTotal(1));
    SetFieldVal(964, XGrid1->ColumnTotal(2));
    SetFieldVal(439, XGrid1->ColumnTotal(3));
}

TQ15_24::TQ15_24(QWidget *parent)
    : TForeignIncomeGrid(parent, {748,
                                  "<T1>Lump sums and transfers from foreign superannuation funds<.>",
                                  {kDescription, Money("Gross amount\rreceived"), Cents("Foreign\rtax paid", 10)}, 2,
                                  844, {330, 140, 130}, {QStringLiteral("TQ15_24"), QStringLiteral("TQ15_21")}, 2313})
{
    setObjectName(QStringLiteral("TQ15_24"));
}

void TQ15_24::StoreTotals()
{
    // No deduction column here, and deductionColumn_ is not set, so only the description rule
    // applies to rows.
    SetFieldVal(865, XGrid1->ColumnTotal(1));
    SetFieldVal(866, XGrid1->ColumnTotal(2));
}

namespace {

// One of three income kinds sharing the TQ15_23 table: totals holds the fields for columns 1, 2
// and 3.
struct TIncomeClass {
    int field;
    int section;
    const char *reviewKey;
    int totals[3];   // gross, deductions, tax
};

TIncomeClass IncomeClassOf(int screen)
{
    // Screen 15 is offshore banking, 16 other foreign income, and any other screen falls to
    // foreign interest.
    if (screen == 15)
        return {493, 3, "Q19.ForeignOffshoreBanking", {494, 967, 495}};
    if (screen == 16)
        return {845, 4, "Q19.OtherForeignIncomeReceived", {867, 968, 868}};
    return {443, 1, "Q19.ForeignInterestReceived", {861, 965, 862}};
}

// Read both in the base initialiser and in the body, so the table's field and the screen_ kind
// come from the same interview position.
int ShownScreen() { return InterviewPosition.screen; }

}  // namespace

TQ15_23::TQ15_23(QWidget *parent)
    : TForeignIncomeGrid(parent, {748,
                                  "<s1><T1>Foreign interest<.>\n"
                                  "<s3><T1>Offshore banking income<.>\n"
                                  "<s4><T1>Other foreign income<.>\n"
                                  "<s1>Enter each amount of foreign interest you received.\n"
                                  "<s3>Enter each amount of offshore banking income you received.\n"
                                  "<s4>Enter each amount of other foreign income you received.",
                                  {kDescription, Money("Gross amount\rreceived"), Money("Allowable deductions"),
                                   Cents("Foreign\rtax paid", 10)},
                                  2, IncomeClassOf(ShownScreen()).field, {250, 120, 120, 110},
                                  {QStringLiteral("TQ15_23"), QStringLiteral("TQ15_21")}, 0})
{
    setObjectName(QStringLiteral("TQ15_23"));
    // The kind is fixed when the screen is built; the same object does not switch kinds later.
    screen_ = ShownScreen();
    const TIncomeClass kind = IncomeClassOf(screen_);
    reviewKey_ = QString::fromLatin1(kind.reviewKey);
    // For screen 15 this gives page 2316, for screen 16 page 2317; the base table's nextPage of 0
    // is always replaced.
    table_.nextPage = 2300 + screen_ + 1;
    incomeColumn_ = 1;
    deductionColumn_ = 2;
    // Shows only the heading and instruction lines tagged with the kind's section in the label
    // text.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(kind.section);

    ColumnHelpLbl = new TTextLbl(this);
    ColumnHelpLbl->setObjectName(QStringLiteral("ColumnHelpLbl"));
    ColumnHelpLbl->setGeometry(10, 300, 610, 60);
    ColumnHelpLbl->SetText(QStringLiteral(
        "<s1>Show the gross amount of foreign interest, before any foreign tax was taken out.\n"
        "<s2>Show the deductions you can claim against the foreign interest.\n"
        "<s3>Show the foreign tax paid on the interest, in dollars and cents.\n"
        "<s4>Show the gross amount of the other foreign income, before any foreign tax was taken out.\n"
        "<s5>Show the deductions you can claim against the other foreign income.\n"
        "<s6>Show the foreign tax paid on the other foreign income, in dollars and cents.\n"
        "<s7>Offshore banking income is income of an offshore banking unit that is taxed at a\n"
        "<s7>concessional rate; show its gross amount, its deductions and the foreign tax paid."));
    ColumnHelpLbl->hide();
    // Only offshore banking (section 3) shows the help label at once, with its section 7 text; it
    // stays fixed there.
    if (kind.section == 3) {
        ColumnHelpLbl->SetCurrentSection(7);
        ColumnHelpLbl->show();
    }
    // Screen 15 keeps its section 7 help regardless of the cell. Otherwise column 0 hides the
    // help, and columns 1 to 3 show sections 1 to 3 for interest or 4 to 6 for screen 16: column 2
    // on screen 16 shows section 5.
    XGrid1->OnEnterCell = [this](int col, int) {
        if (screen_ == 15)
            return GridEventResult::Continue;
        if (col == 0) {
            ColumnHelpLbl->hide();
        } else {
            ColumnHelpLbl->SetCurrentSection(screen_ == 16 ? col + 3 : col);
            ColumnHelpLbl->show();
        }
        return GridEventResult::Continue;
    };
}

void TQ15_23::FormShow()
{
    TForeignIncomeGrid::FormShow();
    // The review label appears only while the kind's review key is still marked.
    if (NeedsReview(reviewKey_))
        ShowReviewLabel(true);
    // Adding the key here lets the base answer handler clear this kind's review mark on Next.
    table_.marks << reviewKey_;
}

void TQ15_23::StoreTotals()
{
    // Gross, deductions and tax columns 1 to 3 go to the kind's totals in order; for screen 16
    // that is 867, 968 and 868.
    const TIncomeClass kind = IncomeClassOf(screen_);
    for (int i = 0; i < 3; ++i)
        SetFieldVal(kind.totals[i], XGrid1->ColumnTotal(i + 1));
}

TQ15_23A::TQ15_23A(QWidget *parent)
    : TForeignIncomeGrid(parent, {748,
                                  "<T1>Modified passive income<.>\n"
                                  "Enter each amount, its deductions, the foreign tax paid and any franking credits "
                                  "from a New Zealand company.",
                                  {kDescription, Money("Amount\rreceived"), Money("Allowable deductions"),
                                   Cents("Foreign\rtax paid", 10), Cents("Franking credits\rfrom a NZ company", 11)},
                                  2, 843, {190, 100, 110, 100, 110},
                                  {QStringLiteral("TQ15_23A"), QStringLiteral("TQ15_21")}, 2315})
{
    setObjectName(QStringLiteral("TQ15_23A"));
    incomeColumn_ = 1;
    deductionColumn_ = 2;
    // A franking credit left as a bare "0" means none.
    XGrid1->OnExitCell = [this](int col, int row, int &, int &, bool &) {
        if (col == 4 && XGrid1->Cells(col, row).trimmed() == QLatin1String("0"))
            XGrid1->SetCells(col, row, QString());
    };
}

void TQ15_23A::StoreTotals()
{
    // Repeats the blanking over every row, so a 0 typed in a cell never left through OnExitCell is
    // also removed before totalling.
    for (int r = 1; r < XGrid1->RowCount(); ++r)
        if (XGrid1->Cells(4, r).trimmed() == QLatin1String("0"))
            XGrid1->SetCells(4, r, QString());
    SetFieldVal(863, XGrid1->ColumnTotal(1));
    SetFieldVal(966, XGrid1->ColumnTotal(2));
    SetFieldVal(864, XGrid1->ColumnTotal(3));
    // If field 2022 holds another type it is cleared before its type becomes currency with cents,
    // so no earlier value carries over.
    if (GetFieldType(2022) != dtCurrencyCnt) {
        ClearField(2022);
        SetFieldType(2022, dtCurrencyCnt);
    }
    // The credits go to both 2022 and 2071, and 2006 is rebuilt as 2070 plus 2071, as the TQ15_21
    // No path does.
    const long double credits = XGrid1->ColumnTotal(4);
    SetFieldVal(2022, credits);
    SetFieldVal(2071, credits);
    SetFieldVal(2006, GetFieldVal(2070) + GetFieldVal(2071));
}

// ---- page 2317 --------------------------------------------------------------------

TQ15_26::TQ15_26(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ15_26"));
    SetCaption(kCaption, 748);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    // Both boxes are bound to fields 1396 and 1397, which NextPressed reads after storing the
    // controls.
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>Net foreign capital gain<.>\n"
                           "Show the amount of net foreign capital gain on which foreign tax has been paid, and the\n"
                           "foreign tax paid on it."),
             decl::Label("lblGain", {10, 84, 400, 17}, "Net foreign capital gain amount"),
             decl::Edit("edtGain", {420, 82, 120, 21}, 1396, ntCurrency).Max(8),
             decl::Label("lblTax", {10, 112, 400, 17}, "Foreign tax paid on net foreign capital gain amount"),
             decl::Edit("edtTax", {420, 110, 120, 21}, 1397, ntCurrencyCnt).Max(11)});
}

void TQ15_26::FormShow()
{
    RegisterLeaveCheck([this] {
        if (!GoingBack())
            CheckGain();
    });
    // NextPressed runs only after the leave check has passed.
    RegisterAnswer([this](QObject *sender) { NextPressed(sender); });
}

void TQ15_26::CheckGain()
{
    auto *gainBox = Find<TTaxEdit>(QStringLiteral("edtGain"));
    // Entered-zero markers count as 0 in both checks.
    const long double gain = Amount(gainBox->NumValue());
    const long double tax = Amount(Find<TTaxEdit>(QStringLiteral("edtTax"))->NumValue());
    QString fault;
    // Example: gain 1000 and tax 1200 give the first message; gain 1000 and tax 0 give the second;
    // both empty or both 0 pass.
    if (ToTenThousandths(tax) > ToTenThousandths(gain))
        fault = QStringLiteral("Check net foreign capital gain amount. Foreign tax paid on\r\nnet foreign capital gain "
                               "amount cannot be greater than the\r\nnet foreign capital gain amount.");
    else if (gain > 0 && tax == 0)
        fault = QStringLiteral("Check foreign tax paid on net foreign capital gain.\r\nNet foreign capital gain amount "
                               "is not required if\r\nthere is no foreign tax paid on that amount.");
    if (fault.isEmpty())
        return;
    // The error is shown, focus goes to the gain box and leaving is vetoed.
    MessageDlg(fault, mtError, mbOKOnly, 0);
    gainBox->setFocus();
    Veto();
}

void TQ15_26::NextPressed(QObject *sender)
{
    // Controls are stored first so the field reads below see the values just typed.
    TFrameWnd::StoreControlsToFields(this);
    const long double gain = GetFieldVal(1396, false);
    const long double tax = GetFieldVal(1397, false);
    // The 2179 list is filled only when both fields have data and is emptied otherwise, before the
    // recalculation.
    if (FieldHasData(1396) && FieldHasData(1397))
        SetFieldLst(2179, QStringList{QStringLiteral("Net foreign capital gain amount:"), FormatCurrency(gain, 0),
                                      QStringLiteral("Foreign tax paid on net foreign capital gain amount:"),
                                      QString::number(double(tax), 'f', 2)});
    else
        SetFieldLst(2179, QStringList());
    CalcForeignIncome();
    QStringList row;
    // Field 1398 gets a row only when both amounts are above 0. Gain is rounded with RoundEven to
    // whole dollars and tax shown to two places; a marked entered zero is written as 0 or 0.00
    // instead.
    if (gain > 0 && tax > 0)
        row = {QStringLiteral("Amount of net foreign capital gain on which foreign tax has been paid. The allowable FTC "
                              "attaching to the net capital gain is included in the amount shown at item 20 label O"),
               IsEnteredZero(gain) ? QStringLiteral("0") : QString::number(double(RoundEven(gain)), 'f', 0),
               IsEnteredZero(tax) ? QStringLiteral("0.00") : QString::number(double(tax), 'f', 2)};
    SetFieldLst(1398, row);
    // Any value in these fields sends the interview to page 2318; otherwise the excess-credit page
    // is skipped for 2319.
    if (AnyFieldNotEmpty({186, 970, 1396, 1314, 1315, 1316, 1317})) {
        MoveTo(2318, sender);
        return;
    }
    // On the skip path the excess-credit page's review mark and its fields 1314 to 1317 are
    // cleared.
    ClearReviewMark(QStringLiteral("TQ15_27"));
    for (int f = 1314; f <= 1317; ++f)
        ClearField(f);
    MoveTo(2319, sender);
}

// ---- pages 2318 to 2320 -----------------------------------------------------------

TQ15_27::TQ15_27(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ15_27"));
    SetCaption(kCaption, 748);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>Excess foreign tax credits<.>\n"
                           "Show the excess foreign tax credits from earlier income years that you can use this year,\n"
                           "by class of foreign income."),
             decl::Label("lblPassive", {10, 84, 400, 17}, "Passive foreign income"),
             decl::Edit("edt1314", {420, 82, 120, 21}, 1314, ntCurrencyCnt).Max(8),
             decl::Label("lblOffshore", {10, 112, 400, 17}, "Offshore banking income"),
             decl::Edit("edt1315", {420, 110, 120, 21}, 1315, ntCurrencyCnt).Max(8),
             decl::Label("lblLumpSums", {10, 140, 400, 17}, "Lump sums from foreign superannuation funds"),
             decl::Edit("edt1316", {420, 138, 120, 21}, 1316, ntCurrencyCnt).Max(8),
             decl::Label("lblOther", {10, 168, 400, 17}, "Other foreign income"),
             decl::Edit("edt1317", {420, 166, 120, 21}, 1317, ntCurrencyCnt).Max(8)});
}

void TQ15_27::FormShow()
{
    ShowInfoButton();
    RegisterAnswer([](QObject *sender) {
        // The screen current in the frame is stored rather than this one; with no frame a null
        // screen is passed.
        TFrameWnd::StoreControlsToFields(FrameWnd ? FrameWnd->CurrentScreen() : nullptr);
        CalcForeignIncome();
        MoveTo(2319, sender);
    });
}

TQ15_28::TQ15_28(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ15_28"));
    SetCaption(kCaption, 748);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>Gifts and donations<.>\n"
                           "Show your gifts and donations so that the foreign tax credit can be worked out. This\n"
                           "amount is not lodged; claim your gifts at item D8 as well."),
             decl::Label("lblGifts", {10, 84, 400, 17}, "Gifts and donations"),
             decl::Edit("edtGifts", {420, 82, 120, 21}, 1399, ntCurrencyCnt).Max(8)});
}

void TQ15_28::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        TFrameWnd::StoreControlsToFields(FrameWnd ? FrameWnd->CurrentScreen() : nullptr);
        // Stores the gift amount into field 1399 before recalculating, then goes to page 2320.
        CalcForeignIncome();
        MoveTo(2320, sender);
    });
}

TQ15_25::TQ15_25(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ15_25"));
    SetCaption(kCaption, 751);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 120},
                           "<T1>During the income year, did you own or have an interest in assets located outside\n"
                           "<T1>Australia which had a total value of A$50,000 or more?<.>\n"
                           "\n"
                           "Do not include interests you have already shown at item 19.")});
}

void TQ15_25::FormShow()
{
    if (FrameWnd) {
        FrameWnd->BtnYes->show();
        FrameWnd->BtnNo->show();
    }
    RegisterAnswer([](QObject *sender) {
        // The recalculation runs before the tick fields are set, so it sees their earlier state.
        CalcForeignIncome();
        if (YesPressed(sender)) {
            // Exactly one of fields 193 and 194 ends up ticked; both answers then leave for the
            // next section, page 2401.
            SetFieldChecked(194);
            SetFieldUnchecked(193);
        } else {
            SetFieldChecked(193);
            SetFieldUnchecked(194);
        }
        MoveTo(kNextSection, sender);
    });
}

}  // namespace dulo
