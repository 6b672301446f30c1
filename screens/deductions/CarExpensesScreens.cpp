/*
 * Runs the work-related car expense section: a yes/no entry page, a page for choosing methods, one
 * grid page per claim method with explanation pages between them, and the balancing adjustment
 * pages. The file-wide gMethodChosen flags are shared by every page. They are set from the stored
 * method ticks and from the selection boxes, and ClearUnchosenCarMethods erases the table, claim
 * and review mark of each method whose flag is off. Each table page copies its grid into TCarRows
 * and has the matching CarExpenseClaims function work out the claim. It then writes capped cells
 * back and stores the claim in its method's field. Moves follow the ticked methods in order, and
 * CarClaimTotals rebuilds the section total and claim code.
 */
#include "screens/deductions/CarExpensesScreens.h"

#include "framework/ControlRoutines.h"
#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "screens/deductions/DeductionTables.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/IncomeItems.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"

#include <QCheckBox>
#include <QPushButton>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("D1 – Deductions – Work-related car expenses");
// The page every path out of the car section moves to.
constexpr int kNextSection = 3701;
// These four arrays are indexed by method minus one, so index 0 is cents per kilometre and index 3
// is logbook; they must stay in the same order.
constexpr int kCheckFields[4] = {831, 832, 833, 834};
constexpr int kTableFields[4] = {554, 556, 558, 560};
constexpr int kClaimFields[4] = {555, 557, 559, 561};
const char *const kTableScreens[4] = {"TQ21_03", "TQ21_05", "TQ21_07", "TQ21_09"};
const char *const kMethodNames[4] = {"Cents per kilometre method", "12 per cent of original value method",
                                     "One third of actual expenses method", "Logbook method"};

// Shared by every car page and kept between page visits. It is cleared only by
// ClearCarMethodFlags, by unticking on the method page, or by the No answer on the first page.
bool gMethodChosen[4] = {};

bool Ticked(int field) { return FieldChecked(field); }

// The page of the first ticked method from `from` (0-based) on, else `otherwise`.
int FirstTickedFrom(int from, int otherwise)
{
    // Entry pages indexed like the other arrays; for the table pages, `from` is their own method's
    // index, so the search starts after them.
    constexpr int pages[4] = {3603, 3604, 3606, 3608};
    for (int m = from; m < 4; ++m)
        if (Ticked(kCheckFields[m]))
            return pages[m];
    return otherwise;
}

const QString kTitle = QStringLiteral("Description\r(Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|F|F|F|");

QString Column(const char *title, int maxLength, int decimals = 0, int lo = -1, int hi = -1)
{
    // With no lower bound the range part is one empty field; otherwise it becomes "lo|hi", so
    // Column("No. of\rdays", 3, 0, 0, 366) puts "0|366" there.
    QString range = lo < 0 ? QStringLiteral("|") : QStringLiteral("%1|%2").arg(lo).arg(hi);
    return QStringLiteral("%1|2|1|%2|0|F|F|%3|T|%4||-1|0|F|F|F|")
        .arg(QString::fromUtf8(title))
        .arg(maxLength)
        .arg(decimals)
        .arg(range);
}

}  // namespace

// Takes the 1-based method number; anything outside 1 to 4 gives false.
bool CarMethodChosen(int method) { return method >= 1 && method <= 4 && gMethodChosen[method - 1]; }

void ClearCarMethodFlags()
{
    for (bool &f : gMethodChosen)
        f = false;
}

void CarClaimTotals()
{
    const long double m1 = GetFieldVal(555, false), m2 = GetFieldVal(557, false), m3 = GetFieldVal(559, false),
                      m4 = GetFieldVal(561, false);
    // The section total is the four method claims plus the balancing deduction in 562. The
    // balancing income in 563 is not part of it.
    SetFieldVal(81, m1 + m2 + m3 + m4 + GetFieldVal(562, false));
    SetFieldStr(82, CarClaimCode(m1, m2, m3, m4));
    OtherIncomeCategoryTotals();
}

void ClearUnchosenCarMethods()
{
    // Ticks only set flags here and never clear them, so a method unticked on the method page
    // stays chosen until its flag is cleared there.
    for (int m = 0; m < 4; ++m)
        if (Ticked(kCheckFields[m]))
            gMethodChosen[m] = true;
    // The total and code are cleared here. The callers that need them afterwards run
    // CarClaimTotals to rebuild them.
    ClearField(81);
    ClearField(82);
    for (int m = 0; m < 4; ++m)
        if (!gMethodChosen[m]) {
            ClearField(kTableFields[m]);
            ClearField(kClaimFields[m]);
            ClearReviewMark(QString::fromLatin1(kTableScreens[m]));
        }
    // The balancing fields are kept only while method 3 or 4 is chosen.
    if (!gMethodChosen[2] && !gMethodChosen[3]) {
        ClearField(562);
        ClearField(563);
    }
}

// ---- page 3601 -----------------------------------------------------------------------

TQ21_01::TQ21_01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ21_01"));
    SetCaption(kCaption, 51);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                           "<T1>Did you have any car expenses relating to your work as an employee?")});
    OccupationLbl = new TTextLbl(this);
    OccupationLbl->setObjectName(QStringLiteral("OccupationLbl"));
    OccupationLbl->setGeometry(10, 80, 600, 120);
    OccupationLbl->OnScreenClick = [this](TTextLbl *, int link) { OccupationHelpLinkClick(OccupationLbl, link); };
}

void TQ21_01::FormShow()
{
    RecalculateReturnToFixedPoint();
    ShowOccupationHelp(OccupationLbl);
    // Yes goes to the method page. Any other answer drops every method flag and offers to clear
    // all the section's fields; the review mark is removed only if the user agrees.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(3602, sender);
            return;
        }
        ClearCarMethodFlags();
        if (ConfirmClearFields({81, 82, 554, 555, 556, 557, 558, 559, 560, 561, 562, 563, 831, 832, 833, 834}, true))
            ClearReviewMark(QStringLiteral("TQ21_01"));
        MoveTo(kNextSection, sender);
    });
}

// ---- page 3602 -----------------------------------------------------------------------

TQ21_02::TQ21_02(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ21_02"));
    SetCaption(kCaption, 15);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 40}, "<T1>Select the method or methods you will use for your cars."),
        decl::Check("CheckBox1", {20, 60, 400, 20}, "METHOD 1 – Cents per kilometre ", 831),
        decl::Check("CheckBox2", {20, 90, 400, 20}, "METHOD 2 – 12% of original value", 832),
        decl::Check("CheckBox3", {20, 120, 400, 20}, "METHOD 3 – One-third of actual expenses ", 833),
        decl::Check("CheckBox4", {20, 150, 400, 20}, "METHOD 4 – Logbook", 834),
    });
    for (int m = 0; m < 4; ++m) {
        // CheckBox[m] lines up with method m, so each click handler knows which method it serves.
        CheckBox[m] = Find<QCheckBox>(QStringLiteral("CheckBox%1").arg(m + 1));
        connect(CheckBox[m], &QCheckBox::clicked, this, [this, m] { CheckBoxesClick(m); });
    }
}

void TQ21_02::CheckBoxesClick(int m)
{
    QCheckBox *box = CheckBox[m];
    // Unticking a method whose table already holds data asks first. A No re-ticks the box with its
    // signals blocked, so the data survives. An empty table is unticked without asking.
    if (!box->isChecked() && !FieldIsEmpty(kTableFields[m])) {
        const QString text = QStringLiteral("You have already entered information for the '%1'.\r\nAre you sure you "
                                            "wish to delete this information?")
                                 .arg(QString::fromLatin1(kMethodNames[m]));
        if (MessageDlg(text, mtWarning, mbYesNo, 0) == mrYes) {
            SetFieldUnchecked(kCheckFields[m]);
        } else {
            QSignalBlocker block(box);
            box->setChecked(true);
        }
    }
    // The flag follows the box's final state, so ClearUnchosenCarMethods at once erases an
    // unticked method's table and claim.
    gMethodChosen[m] = box->isChecked();
    ClearUnchosenCarMethods();
}

void TQ21_02::FormShow()
{
    // The flags are set again from the stored ticks on each visit, because the Previous button can
    // lead back here from later pages.
    for (int m = 0; m < 4; ++m)
        if (Ticked(kCheckFields[m]))
            gMethodChosen[m] = true;
    CarClaimTotals();
    RegisterAnswer([this](QObject *sender) {
        bool any = false;
        for (QCheckBox *box : CheckBox)
            any = any || box->isChecked();
        // Staying on the page, the frame runs no leave check: refuse here.
        if (!any) {
            MessageDlg(QStringLiteral("Select the method you wish to use."), mtError, mbOKOnly, 0);
            return;
        }
        ClearReviewMark(QStringLiteral("TQ21_02"));
        // The stored ticks are written only when leaving with at least one method chosen.
        for (int m = 0; m < 4; ++m)
            if (CheckBox[m]->isChecked())
                SetFieldChecked(kCheckFields[m]);
            else
                SetFieldUnchecked(kCheckFields[m]);
        ClearUnchosenCarMethods();
        CarClaimTotals();
        // Goes to the first ticked method's page, or past the section if somehow none is ticked.
        MoveTo(FirstTickedFrom(0, kNextSection), sender);
    });
}

// ---- explanation pages ---------------------------------------------------------------

TCarTextScreen::TCarTextScreen(QWidget *parent, const char *name, int helpContext, const QString &text)
    : TShownScreen(parent)
{
    setObjectName(QString::fromLatin1(name));
    SetCaption(kCaption, helpContext);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380}, text)});
}

TQ21_04::TQ21_04(QWidget *parent)
    : TCarTextScreen(parent, "TQ21_04", 266,
                     QStringLiteral("<T1>12% of original value<.>\n"
                                    "You can use this method when you travelled more than 5,000 business kilometres "
                                    "in the car during the year (or would have in a full year). Your claim is 12% of "
                                    "the car's cost, reduced for the days you did not hold it."))
{
}

TQ21_06::TQ21_06(QWidget *parent)
    : TCarTextScreen(parent, "TQ21_06", 267,
                     QStringLiteral("<T1>One-third of actual expenses<.>\n"
                                    "You can use this method when you travelled more than 5,000 business kilometres "
                                    "in the car during the year (or would have in a full year). Your claim is "
                                    "one-third of each of the car's expenses."))
{
}

TQ21_08::TQ21_08(QWidget *parent)
    : TCarTextScreen(parent, "TQ21_08", 268,
                     QStringLiteral("<T1>Logbook<.>\n"
                                    "You can use this method when you kept a logbook. Your claim is the business use "
                                    "percentage of each of the car's expenses."))
{
}

// ---- the method tables ---------------------------------------------------------------

TCarTableScreen::TCarTableScreen(QWidget *parent, const char *name, int method, int helpContext,
                                 const QStringList &columns, const char *claimLabel, const QString &notes)
    : TCheckedNextScreen(parent), method_(method)
{
    setObjectName(QString::fromLatin1(name));
    SetCaption(kCaption, helpContext);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    // Tall enough for the three-line titles and all five cars' rows.
    XGrid1->setGeometry(10, 10, 430, 184);
    XGrid1->SetColCount(int(columns.size()));
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay(columns);
    // Row 0 holds the titles, so rows 1 to 5 take up to five cars.
    XGrid1->SetRowCount(6);
    WidenFirstColumn(XGrid1);
    // The tag links the grid to the method's table field.
    SetControlTag(XGrid1, kTableFields[method - 1]);
    ClaimLbl = new TTextLbl(this);
    ClaimLbl->setObjectName(QString::fromLatin1(claimLabel));
    ClaimLbl->setGeometry(10, 202, 430, 20);
    // Supplies the label's tag text: the current Claim as currency with no decimals.
    ClaimLbl->OnScreenTag = [this](TTextLbl *, int, QString &tag) { tag = FormatCurrency(Claim, 0); };
    YellowBoxLbl = new TTextLbl(this);
    YellowBoxLbl->setObjectName(QStringLiteral("YellowBoxLbl"));
    YellowBoxLbl->setGeometry(450, 10, 170, 250);
    YellowBoxLbl->SetText(FitOverlongLines(notes, YellowBoxLbl->width()));

    // The column number plus one picks the matching <sN> section of the notes: column 0 shows
    // <s1>.
    XGrid1->OnClick = [this] { YellowBoxLbl->SetCurrentSection(XGrid1->Col() + 1); };
    // Base rule: a value typed in a row with no description is wiped at once. The subclasses wrap
    // this rule and must keep calling it.
    XGrid1->OnSetEditText = [this](int col, int row, const QString &value) {
        if (!value.isEmpty() && col != 0 && XGrid1->Cells(0, row).isEmpty())
            XGrid1->SetCells(col, row, QString());
    };
}

TCarRows TCarTableScreen::Rows() const
{
    TCarRows rows;
    // Row 0 is skipped, so rows[i] is grid row i + 1. PutRows adds the 1 back.
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < XGrid1->ColCount(); ++c)
            cells << XGrid1->Cells(c, r);
        rows << cells;
    }
    return rows;
}

void TCarTableScreen::PutRows(const TCarRows &rows)
{
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (XGrid1->Cells(c, r + 1) != rows[r][c])
                XGrid1->SetCells(c, r + 1, rows[r][c]);
}

void TCarTableScreen::ShowClaim()
{
    // The claim is stored in the method's field on every recompute, not only when leaving the
    // page.
    SetFieldVal(kClaimFields[method_ - 1], Claim);
    ClaimLbl->SetText(QStringLiteral("Dulo has worked out your claim to be: <V1>"));
}

void TCarTableScreen::FormShow()
{
    YellowBoxLbl->SetCurrentSection(1);
    Recompute();
    // The registered next page is worked out from the ticks when the page is shown.
    RegisterCheckedNext(NextPage());
}

void TCarTableScreen::LeaveCheck()
{
    // Going back is never blocked, even with a half-filled row.
    if (GoingBack())
        return;
    for (int r = 1; r < XGrid1->RowCount(); ++r) {
        bool any = false, all = true;
        for (int c = 0; c < XGrid1->ColCount(); ++c) {
            const QString cell = XGrid1->Cells(c, r);
            // When blanksAreEmpty_ is set, a cell holding only spaces counts as unfilled but still
            // marks the row as started. So a row whose description is one space is refused.
            const bool filled = blanksAreEmpty_ ? !cell.trimmed().isEmpty() : !cell.isEmpty();
            any = any || !cell.isEmpty();
            all = all && filled;
        }
        if (any && !all) {
            MessageDlg(incompleteText_, mtError, mbOKOnly, 0);
            Veto();
            return;
        }
    }
}

void TCarTableScreen::NextPassed()
{
    ClearReviewMark(objectName());
    // Recomputing first makes sure the stored claim matches the grid that is about to be saved.
    Recompute();
    QStringList rows;
    XGrid1->SaveToList(rows);
    SetFieldLst(kTableFields[method_ - 1], rows);
    CarClaimTotals();
}

// Method 1.
TQ21_03::TQ21_03(QWidget *parent)
    : TCarTableScreen(parent, "TQ21_03", 1, 265,
                      {kTitle, Column("Business\rKMs", 4, 0, 0, 5000),
                       QStringLiteral("Engine\rtype|2|0|1|0|F|F|1|O,R|||-1|0|F|F|F|"),
                       Column("Engine capacity", 1, 0, 1, 3)},
                      "TextLbl2",
                      QStringLiteral("<s1>Describe the car.\n<s2>The business kilometres, at most 5,000.\n<s3>The engine "
                                     "type: O ordinary or R rotary.\n<s4>The engine capacity: 1 up to 1,600cc, 2 from "
                                     "1,601cc to 2,600cc, 3 over 2,600cc."))
{
    XGrid1->OnKeyPress = [this](QChar &key) {
        // In column 3 only 1, 2, 3 and backspace (character 8) get through; any other key is
        // replaced by a null character.
        if (XGrid1->Col() == 3 && key != QChar(8) && key != QLatin1Char('1') && key != QLatin1Char('2') &&
            key != QLatin1Char('3'))
            key = QChar();
    };
    // Chains the base rule so descriptionless rows are still wiped before the claim is worked out.
    auto recompute = XGrid1->OnSetEditText;
    XGrid1->OnSetEditText = [this, recompute](int col, int row, const QString &value) {
        recompute(col, row, value);
        if (col >= 1 && col <= 3)
            Recompute();
    };
}

void TQ21_03::Recompute()
{
    TCarRows rows = Rows();
    Claim = CentsPerKmClaim(rows);
    // Writes back any kilometres cut to 5000, so the grid shows what was claimed.
    PutRows(rows);
    ShowClaim();
}

// The next ticked method after cents per kilometre, else past the section.
int TQ21_03::NextPage() const { return FirstTickedFrom(1, kNextSection); }

// Method 2.
TQ21_05::TQ21_05(QWidget *parent)
    : TCarTableScreen(parent, "TQ21_05", 2, 133,
                      {kTitle, Column("Cost\rprice", 6, 0, 0, kCarCostCap), Column("No. of\rdays", 3, 0, 0, 366),
                       Column("Business\rKMs", 6)},
                      "TextLbl6",
                      QStringLiteral("<s1>Describe the car.\n<s2>The car's cost price, at most $57,123.\n<s3>The number "
                                     "of days you held the car in the year.\n<s4>The business kilometres you "
                                     "travelled."))
{
    auto rule = XGrid1->OnSetEditText;
    XGrid1->OnSetEditText = [this, rule](int col, int row, const QString &value) {
        rule(col, row, value);
        if (col >= 1 && col <= 3)
            Recompute();
    };
}

void TQ21_05::Recompute()
{
    TCarRows rows = Rows();
    bool capped = false;
    Claim = TwelvePercentClaim(rows, &capped);
    PutRows(rows);
    // PutRows has already cut the cell to the cap, so the next recompute does not raise the
    // message again.
    if (capped)
        ShowInformation(QStringLiteral("Cost price cannot be more than $%1.").arg(kCarCostCap));
    ShowClaim();
}

// The next ticked method after 12% of original value, else past the section.
int TQ21_05::NextPage() const { return FirstTickedFrom(2, kNextSection); }

// Method 3.
TQ21_07::TQ21_07(QWidget *parent)
    : TCarTableScreen(parent, "TQ21_07", 3, 267,
                      {kTitle, Column("Business\rKMs", 6), Column("Total\rexpense", 6), Column("Start\rodom.", 6),
                       Column("End\rodom.", 6), Column("No. of\rdays", 3, 0, 0, 366)},
                      "TextLbl8",
                      QStringLiteral("<s1>Describe the car.\n<s2>The business kilometres you travelled.\n<s3>The "
                                     "car's total expenses.\n<s4>The odometer at the start of the year or when you "
                                     "got the car.\n<s5>The odometer at the end of the year or when you disposed of "
                                     "the car.\n<s6>The number of days you held the car in the year."))
{
    incompleteText_ = QStringLiteral("Table must be completed before going to the Next screen");
    auto rule = XGrid1->OnSetEditText;
    XGrid1->OnSetEditText = [this, rule](int col, int row, const QString &value) {
        rule(col, row, value);
        if (col != 0)
            Recompute();
    };
    // Each click resets the notice and checks the odometers, so the notice can show once per
    // click.
    auto click = XGrid1->OnClick;
    XGrid1->OnClick = [this, click] {
        click();
        noticeShown_ = false;
        OdometerCheck();
    };
}

void TQ21_07::FormShow()
{
    // A fresh visit lets the notice appear again.
    noticeShown_ = false;
    TCarTableScreen::FormShow();
}

void TQ21_07::NextPassed()
{
    noticeShown_ = false;
    TCarTableScreen::NextPassed();
}

void TQ21_07::Recompute()
{
    bool below = false;
    Claim = OneThirdClaim(Rows(), &below);
    // The notice shows only while the cursor is in the days column, and only once until the next
    // click, visit or Next.
    if (below && XGrid1->Col() == 5 && !noticeShown_) {
        noticeShown_ = true;
        ShowInformation(QStringLiteral(
            "The amount is $0 because the data entered shows you\rhave or would have travelled less than 5000 "
            "business\rkilometres in a full year and you cannot use this method\rto claim a deduction for this car"));
    }
    ShowClaim();
}

void TQ21_07::OdometerCheck()
{
    // The +1 turns the data row into a grid row; when no row is found, -1 becomes 0 and the check
    // stops.
    const int row = OdometerExceededRow(Rows()) + 1;
    // resetting_ blocks a second reset while the cell is being zeroed and focused.
    if (row < 1 || resetting_)
        return;
    resetting_ = true;
    ShowInformation(QStringLiteral("Business KMs are greater than odometer difference\r      Business KMs are being "
                                   "reset to zero.      \r  Please check and enter the correct kilometres. "));
    // Only the first offending row is reset on each call; any later one waits for the next click.
    XGrid1->SetCells(1, row, QStringLiteral("0"));
    XGrid1->FocusCell(1, row, true);
    resetting_ = false;
    Recompute();
}

// Logbook if it is ticked, else page 3610.
int TQ21_07::NextPage() const { return FirstTickedFrom(3, 3610); }

// Method 4.
TQ21_09::TQ21_09(QWidget *parent)
    : TCarTableScreen(parent, "TQ21_09", 4, 268,
                      {kTitle, QStringLiteral("Total\rexpenses|2|1|6|0|F|F|0|F||||-1|0|F|F|F|"),
                       Column("Business\ruse percentage", 6, 2, 0, 100)},
                      "TextLbl2",
                      QStringLiteral("<s1>Describe the car.\n<s2>The car's total expenses.\n<s3>The business use "
                                     "percentage from your logbook."))
{
    // Spaces count as a filled cell on this page.
    blanksAreEmpty_ = false;
    auto rule = XGrid1->OnSetEditText;
    XGrid1->OnSetEditText = [this, rule](int col, int row, const QString &value) {
        rule(col, row, value);
        if (col != 0)
            Recompute();
    };
}

void TQ21_09::Recompute()
{
    Claim = LogbookClaim(Rows());
    ShowClaim();
}

// Logbook is the last method, so it always continues to page 3610.
int TQ21_09::NextPage() const { return 3610; }

// ---- balancing adjustment ------------------------------------------------------------

TCarBalancingQuestion::TCarBalancingQuestion(QWidget *parent, const char *name, const QString &text, int yesPage)
    : TShownScreen(parent), yesPage_(yesPage)
{
    setObjectName(QString::fromLatin1(name));
    SetCaption(kCaption, 153);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 120}, text)});
}

void TCarBalancingQuestion::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        // Yes goes to this question's own next page: 3611 from TQ21_10 and 3612 from TQ21_11.
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(yesPage_, sender);
            return;
        }
        // A No drops both balancing amounts. Totals are rebuilt because 562 is part of the section
        // total.
        ClearField(562);
        ClearField(563);
        CarClaimTotals();
        MoveTo(kNextSection, sender);
    });
}

TQ21_10::TQ21_10(QWidget *parent)
    : TCarBalancingQuestion(parent, "TQ21_10", QStringLiteral("<T1>Was your car disposed of, lost or destroyed?"),
                            3611)
{
}

TQ21_11::TQ21_11(QWidget *parent)
    : TCarBalancingQuestion(parent, "TQ21_11",
                            QStringLiteral("<T1>Do you have a balancing adjustment?<.>\n"
                                           "No balancing adjustment is required when only the cents per kilometre "
                                           "or the 12% of original value method was used for the car."),
                            3612)
{
}

TQ21_12::TQ21_12(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ21_12"));
    SetCaption(kCaption, 153);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 40}, "<T1>Balancing adjustment"),
        decl::Label("Label1", {20, 62, 150, 17}, "Deduction"),
        decl::Edit("TaxEdit1", {180, 60, 100, 21}, 562, ntNumeric)
            .Max(8)
            .Chars("0..9")
            .Hint("Enter the amount you have calculated if it is a loss. This amount will be included in your "
                  "deduction for this item. Refer to the More button below for how to make this calculation."),
        decl::Label("Label2", {20, 92, 150, 17}, "Income"),
        decl::Edit("TaxEdit2", {180, 90, 100, 21}, 563, ntNumeric)
            .Max(8)
            .Chars("0..9")
            .Hint("Enter the amount you have calculated if it is a profit. This amount will be automatically "
                  "included in the Other Income total. Refer to the More button below for how to make this "
                  "calculation."),
    });
}

void TQ21_12::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        const auto value = [this](const char *name) {
            // Reads the edits directly and strips commas; text that is not a number stores 0.
            return QString(Find<TTaxEdit>(QString::fromLatin1(name))->text()).remove(QLatin1Char(',')).toDouble();
        };
        SetFieldVal(562, value("TaxEdit1"));
        SetFieldVal(563, value("TaxEdit2"));
        // Rebuilds the totals so the new deduction in 562 reaches the section total.
        CarClaimTotals();
        MoveTo(kNextSection, sender);
    });
}

}  // namespace dulo
