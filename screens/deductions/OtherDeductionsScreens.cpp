/*
 * Builds the screens of deduction items D7, D8, D9, D10, D11 and D15, each opened by a Yes or No
 * question. Where the answer handling is shown here, No clears the item's fields and moves past
 * the item. Answers and Next are routed by page numbers given to MoveTo and RegisterCheckedNext.
 * Tables built on TDeductionTableScreen put their column total into the item's amount field when
 * Next is passed, while the D11 and D15 grids are built here with their own checks and totals. The
 * tax affairs and other deductions screens store their list at once and then recalculate the
 * return.
 */
#include "screens/deductions/OtherDeductionsScreens.h"

#include "framework/ControlRoutines.h"
#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/VariableManager.h"

#include <QPushButton>

namespace dulo {

namespace {

const QString kInterestCaption = QStringLiteral("D7 – Deductions – Interest and dividend deductions");
const QString kGiftsCaption = QStringLiteral("D8 – Deductions – Gifts or donations");
const QString kTaxAffairsCaption = QStringLiteral("D9 – Deductions – Cost of managing tax affairs");
const QString kFilmCaption = QStringLiteral("D10 – Deductions – Australian film industry incentives");
const QString kPensionCaption =
    QStringLiteral("D11 – Deductions – Deductible amount of UPP of a foreign pension or annuity");
const QString kOtherCaption = QStringLiteral("D15 – Deductions – Other deductions");

// Gross interest and the dividend amounts (an entered zero counting as none).
long double InterestAndDividends()
{
    return GetFieldVal(73, false) + GetFieldVal(75, false) + GetFieldVal(76, false);
}

QString AmountNotes()
{
    // Sections <s1> and <s2> match the table's OnClick mapping of column + 1: a click in the
    // description column shows section 1, a click in the amount column shows section 2.
    return QStringLiteral("<s1>Describe the expense.\n<s2>The amount you are claiming.");
}

// Sets up a question page: Yes and No take the place of Next, and Prev and Close are kept.
void ShowsQuestion(TChildForm *screen)
{
    screen->ShowPrevButton = true;
    screen->ShowYesButton = true;
    screen->ShowNoButton = true;
    screen->ShowCloseButton = true;
}

// Columns of the foreign pensions table.
enum { kPensionDescription, kPensionKind, kReceived, kDeductions, kForeignTax, kDeductible };

// Trims the text and returns its whole number, or 0 for anything toInt rejects, such as an empty
// cell, "1,200" or "12.50".
int WholeNumber(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Columns of the other deductions table.
enum { kClaimDescription, kExpenseType, kClaimAmount };

}  // namespace

// ---- D7 ------------------------------------------------------------------------------

TQ29_01::TQ29_01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ29_01"));
    SetCaption(kInterestCaption, 61);
    ShowsQuestion(this);
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<T1>Did you have any expenses that are deductible against assessable interest and "
                           "dividend income, or a listed investment company (LIC) capital gain amount included in a "
                           "dividend you received from a LIC?")});
}

void TQ29_01::FormShow()
{
    if (FrameWnd) {
        FrameWnd->BtnYes->show();
        FrameWnd->BtnNo->show();
    }
    // Yes goes to 4202 when interest and dividends total under 0.012, otherwise to 4203. No offers
    // to clear field 89 and list 830, which are TQ29_02's total and table. The review mark is
    // cleared only if the user agrees, but 4301 is reached either way.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(InterestAndDividends() < 0.012L ? 4202 : 4203, sender);
            return;
        }
        if (ConfirmClearFields({89, 830}, true))
            ClearReviewMark(QStringLiteral("TQ29_01"));
        MoveTo(4301, sender);
    });
}

TQ29_02a::TQ29_02a(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ29_02a"));
    SetCaption(kInterestCaption, 613);
    ShowsQuestion(this);
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<T1>Do you wish to insert a value of zero at item 11 – Gross interest and item 12 – "
                           "Dividends?")});
}

void TQ29_02a::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            // The zeros go into fields 75 and 73 only when the three fields sum below one cent.
            if (InterestAndDividends() < 0.01L) {
                SetFieldVal(75, kEnteredZero);
                SetFieldVal(73, kEnteredZero);
            }
            MoveTo(4203, sender);
            return;
        }
        // No deduction without the income it is claimed against.
        ClearField(830);
        ClearField(89);
        MoveTo(4301, sender);
    });
}

TQ29_02::TQ29_02(QWidget *parent)
    : TDeductionTableScreen(parent, "TQ29_02", kInterestCaption, 172, 830,
                            {DescriptionColumn(), AmountColumn(QStringLiteral("Amount\rclaimed"))}, 8,
                            {10, 60, 430, 190},
                            QStringLiteral("<s1>Describe the expense, such as account keeping fees or interest on "
                                           "money borrowed to buy shares.\n<s2>The amount you are claiming."))
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 40}, "<T1>Enter your interest and dividend deductions.")});
    // At Next the base class writes the rounded total of column 1, the amount, into this field.
    totalField_ = 89;
    nextPage_ = 4204;   // beyond the item: the frame moves on
}

// ---- D8 ------------------------------------------------------------------------------

TQ30_01::TQ30_01(QWidget *parent)
    : TItemQuestion(parent, kGiftsCaption, 62,
                    QStringLiteral("<T1>Did you make any of these gifts or contributions?<.>\n"
                                   "<X10>- gifts of $2 or more\n"
                                   "<X10>- contributions of more than $150 for fund-raising events\n"
                                   "<X10>- gifts of listed shares valued at $5,000 or less\n"
                                   "<X10>- political contributions of $2 or more\n"
                                   "<X10>- approved cultural bequests"),
                    4302, 4501, {459, 90})
{
}

TQ30_02::TQ30_02(QWidget *parent)
    : TDeductionTableScreen(parent, "TQ30_02", kGiftsCaption, 62, 459,
                            {DescriptionColumn(), AmountColumn(QStringLiteral("Amount\rclaimed")), SourceColumn()},
                            8, {10, 60, 430, 190},
                            QStringLiteral("<s1>Name the organisation you gave to.\n<s2>The amount you are "
                                           "claiming."))
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 40}, "<T1>Enter your gifts or donations.")});
    // The Source column is hidden by the base constructor and is not totalled. List 459 and field
    // 90 are the two fields named in TQ30_01's question.
    totalField_ = 90;
    nextPage_ = 4501;
}

// ---- D9 ------------------------------------------------------------------------------

TQ32_01::TQ32_01(QWidget *parent)
    : TItemQuestion(parent, kTaxAffairsCaption, 63,
                    QStringLiteral("<T1>Did you have any expenses of managing your tax affairs?<.>\n"
                                   "<X10>- managing your own tax affairs\n"
                                   "<X10>- advice about family tax benefit\n"
                                   "<X10>- interest charges\n"
                                   "<X10>- interest on underestimated instalments\n"
                                   "<X10>- managing another person's tax affairs"),
                    4502, 4601, {93, 461})
{
}

TQ32_02::TQ32_02(QWidget *parent)
    : TDeductionTableScreen(parent, "TQ32_02", kTaxAffairsCaption, 63, 461,
                            {DescriptionColumn(), AmountColumn(QStringLiteral("Amount of\rdeduction"))}, 8,
                            {10, 60, 430, 198}, AmountNotes())
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 40}, "<T1>Enter the cost of managing your tax affairs.")});
    totalField_ = 93;
    nextPage_ = 4503;   // beyond the item: the frame moves on
}

void TQ32_02::NextPassed()
{
    // The order is needed: the base writes total 93 first, then StoreTable puts the grid into list
    // 461 at once, and only then is the return recalculated. This way the recalculation sees both
    // the new total and the new rows.
    TDeductionTableScreen::NextPassed();
    StoreTable();
    RecalculateReturnToFixedPoint();
}

// ---- D10 -----------------------------------------------------------------------------

TQ27_01::TQ27_01(QWidget *parent)
    : TItemQuestion(parent, kFilmCaption, 65,
                    QStringLiteral("<T1>Are you entitled to a deduction for investing in the Australian film "
                                   "industry?"),
                    4602, 4701, {210, 510})
{
}

TQ27_02::TQ27_02(QWidget *parent)
    : TDeductionTableScreen(parent, "TQ27_02", kFilmCaption, 65, 510,
                            {DescriptionColumn(), AmountColumn(QStringLiteral("Amount\rclaimed"))}, 8,
                            {10, 60, 430, 190}, AmountNotes())
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 40},
                           "<T1>Enter your Australian film industry incentive deductions.")});
    totalField_ = 210;
    // The film incentive total is stored unrounded, whereas the other TDeductionTableScreen tables
    // in this file round to whole dollars, a half to even.
    roundTotal_ = false;
    nextPage_ = 4701;
}

// ---- D11 -----------------------------------------------------------------------------

TQ31_03::TQ31_03(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ31_03"));
    SetCaption(kPensionCaption, 264);
    ShowsQuestion(this);
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<T1>Did you receive a foreign pension or annuity which has a deductible amount of "
                           "undeducted purchase price (UPP)?")});
}

void TQ31_03::FormShow()
{
    // If Yes is chosen while field 189 is under one cent, field 211 is cleared and the screen
    // moves to 4703; otherwise Yes goes to 4702. No offers to clear 211 and goes to 4801 whether
    // or not the user agrees.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            if (GetFieldVal(189, false) < 0.01L) {
                ClearField(211);
                MoveTo(4703, sender);
            } else {
                MoveTo(4702, sender);
            }
            return;
        }
        ConfirmClearFields({211}, true);
        MoveTo(4801, sender);
    });
}

TQ31_04::TQ31_04(QWidget *parent) : TCheckedNextScreen(parent)
{
    setObjectName(QStringLiteral("TQ31_04"));
    SetCaption(kPensionCaption, 264);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 40},
                           "<T1>Enter the deductible amount of undeducted purchase price of each foreign pension or "
                           "annuity.")});
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->SetColCount(6);
    XGrid1->SetTitleLines(3);
    XGrid1->SetDisplay({
        QStringLiteral("Description of foreign\rpension or annuity\r(Not sent to the Quarbel)|2|0|30|0|T|F|0|||||-1|0|"
                       "F|F|F|"),
        QStringLiteral("Annuity\ror\rpension|2|0|1|0|T|F|1||||2|1|2|A|P|F|F|F|"),
        QStringLiteral("Amount\rreceived\rbefore tax|2|1|8|0|T|F|0|F||||-1|0|F|F|F|"),
        QStringLiteral("Deductions\rclaimed|2|1|8|0|T|F|0|F||||-1|0|F|F|F|"),
        QStringLiteral("Foreign\rtax\rwithheld|2|1|11|0|T|F|2|F|0|99999999||-1|0|T|F|F|"),
        QStringLiteral("Undeducted purchase price|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
    });
    XGrid1->SetColWidths(kForeignTax, 0);
    XGrid1->RowAutoInc = false;
    // The grid starts with 2 rows and a height of 109. When list 442 holds more than 5 entries,
    // the rows become (size + 5) / 5 in integer division and the height is capped at 130. For
    // example, 8 entries give 2 rows and 109, while 12 entries give 3 rows and min(131, 130) =
    // 130.
    int rows = 2;
    int height = rows * 22 + 65;
    const QStringList *pensions = GetFieldLst(442);
    if (pensions && pensions->size() > 5) {
        rows = int((pensions->size() + 5) / 5);
        height = std::min(rows * 22 + 65, 130);
    }
    XGrid1->SetRowCount(rows);
    XGrid1->setGeometry(10, 60, 600, height);
    SetControlTag(XGrid1, 442);
    // The deductible amount is checked after every key release in the grid, not only on leaving
    // the cell.
    XGrid1->OnKeyUp = [this](int &, Qt::KeyboardModifiers) { XGrid1KeyUp(); };
}

void TQ31_04::XGrid1KeyUp()
{
    const int row = XGrid1->Row();
    if (row < 1)
        return;
    // Blanks and non-numbers count as 0. For example, received 10000 less deductions 2000 leaves
    // 8000, so a deductible of 9000 brings the message and is emptied. Because a blank received
    // amount is 0, a positive deductible typed before the received amount is emptied as well.
    const int received = WholeNumber(XGrid1->Cells(kReceived, row));
    const int deductions = WholeNumber(XGrid1->Cells(kDeductions, row));
    const int deductible = WholeNumber(XGrid1->Cells(kDeductible, row));
    if (received - deductions < deductible) {
        ShowInformation(QStringLiteral("Deductible amount cannot be greater than the amount received less deductions."));
        XGrid1->SetCells(kDeductible, row, QString());
    }
    XGrid1->update();
}

void TQ31_04::FormShow() { RegisterCheckedNext(4801); }

// Field 211 takes the deductible column's total as it stands, unrounded, and the list is not
// stored here.
void TQ31_04::NextPassed() { SetFieldVal(211, XGrid1->ColumnTotal(kDeductible)); }

TQ31_05::TQ31_05(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ31_05"));
    SetCaption(kPensionCaption, 264);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 80},
                           "<T1>No deduction can be claimed at this item<.>\n"
                           "You have not shown any foreign pension or annuity income at item 20, so you cannot claim "
                           "a deductible amount of undeducted purchase price.")});
}

void TQ31_05::FormShow()
{
    RegisterAnswer([](QObject *sender) { MoveTo(4704, sender); });   // beyond the item
}

// ---- D15 -----------------------------------------------------------------------------

TQ33_01::TQ33_01(QWidget *parent)
    : TItemQuestion(parent, kOtherCaption, 66,
                    QStringLiteral("<T1>Did you have any other expenses (excluding item L1) that you have not been "
                                   "able to claim at items D1 to D14 or elsewhere on your tax return?"),
                    5002, 5101, {462, 215, 216, 217, 2061, 2062, 2063, 2064, 2053})
{
}

TQ33_02::TQ33_02(QWidget *parent) : TCheckedNextScreen(parent)
{
    // Unlike the TDeductionTableScreen tables, this grid has an expense type column and its own
    // attention box and completeness check. The edit below it is bound to field 216 for election
    // expenses, taking up to 8 digits.
    setObjectName(QStringLiteral("TQ33_02"));
    SetCaption(kOtherCaption, 794);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 40}, "<T1>Enter your other deductions."),
        decl::Label("Label1", {10, 275, 350, 17}, "If you have any election expenses, enter them here"),
        decl::Edit("TaxEdit1", {370, 273, 100, 21}, 216, ntCurrency).Max(8).Chars("0..9"),
    });
    TaxEdit1 = Find<TTaxEdit>(QStringLiteral("TaxEdit1"));
    ExpensesXGrid = new TXGrid(this);
    ExpensesXGrid->setObjectName(QStringLiteral("ExpensesXGrid"));
    ExpensesXGrid->setGeometry(10, 60, 430, 200);
    ExpensesXGrid->SetColCount(3);
    ExpensesXGrid->SetTitleLines(2);
    ExpensesXGrid->SetDisplay({
        QStringLiteral("Description of claim\r(sent to the Quarbel)|2|0|36|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("Expense type|2|0|1|0|F|F|1||||6|1|6||"
                       "I – income protection, sickness and accident insurance premiums|"
                       "S – section 40-880 deductions|"
                       "P – net personal services income loss of a personal services entity that relates to your "
                       "personal services income|"
                       "D – debt deductions incurred in earning your assessable income.|"
                       "O – other deductions|F|F|F|"),
        QStringLiteral("Amount|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
    });
    ExpensesXGrid->SetRowCount(8);
    // The description column is widened into whatever room the type and amount columns leave.
    WidenFirstColumn(ExpensesXGrid);
    SetControlTag(ExpensesXGrid, 462);
    AttentionTextLbl = new TTextLbl(this);
    AttentionTextLbl->setObjectName(QStringLiteral("AttentionTextLbl"));
    AttentionTextLbl->setGeometry(450, 60, 160, 200);
    AttentionTextLbl->SetText(FitOverlongLines(
        QStringLiteral("<s1>Describe the claim; the description is sent to the Quarbel.\n<s2>Choose the type of the "
                       "expense from the list.\n<s3>The amount you are claiming."),
        AttentionTextLbl->width()));
    ExpensesXGrid->OnClick = [this] { AttentionTextLbl->SetCurrentSection(ExpensesXGrid->Col() + 1); };
    // Leaving the description column while it is empty blanks that row's type and amount, so no
    // row keeps values without a description.
    ExpensesXGrid->OnExitCell = [this](int col, int row, int &, int &, bool &) {
        if (col == kClaimDescription && ExpensesXGrid->Cells(kClaimDescription, row).isEmpty()) {
            ExpensesXGrid->SetCells(kExpenseType, row, QString());
            ExpensesXGrid->SetCells(kClaimAmount, row, QString());
        }
    };
}

void TQ33_02::FormShow()
{
    // The tooltip is rebuilt on each show, with <@IncomeYear> replaced by the variable manager.
    TaxEdit1->setToolTip(TVariableManager::ReplaceVariables(
        QStringLiteral("Enter the total of your allowable election expenses. Any reimbursement or refund in "
                       "<@IncomeYear> of any election expenses must be shown at item 24 – Other income.")));
    AttentionTextLbl->SetCurrentSection(1);
    RegisterCheckedNext(5003);   // beyond the item: the frame moves on
}

void TQ33_02::LeaveCheck()
{
    // The messages are indexed by the empty column that RowIsPartlyFilled reports, so their order
    // must follow kClaimDescription, kExpenseType, kClaimAmount. The first partly filled row from
    // row 1 down shows its message, puts the cursor on the empty cell and vetoes Next.
    static const char *const kMissing[3] = {"Description of claim for other deductions required.",
                                            "Expense type for other deductions required.",
                                            "Amount of other deductions required."};
    for (int r = 1; r < ExpensesXGrid->RowCount(); ++r) {
        int empty = -1, filled = -1;
        if (!ExpensesXGrid->RowIsPartlyFilled(r, empty, filled))
            continue;
        ShowInformation(QString::fromLatin1(kMissing[empty]));
        ExpensesXGrid->PutOnCell(empty, r);
        Veto();
        return;
    }
}

void TQ33_02::NextPassed()
{
    ClearReviewMark(QStringLiteral("TQ33_02"));
    // Field 215 gets row 1's description when row 2 has none, and "See Attachments" otherwise. So
    // a single claim "Union fees" is sent as "Union fees", while two claims are sent as "See
    // Attachments".
    SetFieldVal(217, ExpensesXGrid->ColumnTotal(kClaimAmount), true);
    const QString claims = ExpensesXGrid->Cells(kClaimDescription, 2).isEmpty()
                               ? ExpensesXGrid->Cells(kClaimDescription, 1)
                               : QStringLiteral("See Attachments");
    SetFieldStr(215, claims, true);
    // As in TQ32_02, list 462 is stored before RecalculateReturnToFixedPoint so that the
    // recalculation works on the rows just entered.
    QStringList rows;
    ExpensesXGrid->SaveToList(rows);
    SetFieldLst(462, rows);
    RecalculateReturnToFixedPoint();
}

}  // namespace dulo
