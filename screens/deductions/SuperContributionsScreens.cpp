/*
 * Runs the personal superannuation pages: three yes/no questions, a grid of contributions, and a
 * page for a taxpayer who may not claim. The questions share TSuperQuestion. Its No offers to
 * clear the fields in kItemFields, then moves on or stays depending on staysWhenKept. The grid
 * page works out the age limit date from the birth date in field 27 each time it shows. It checks
 * row dates against the year and that limit on each click and on leave, and it copies the amount
 * total and the first row's fund details into single fields.
 */
#include "screens/deductions/SuperContributionsScreens.h"

#include "framework/FrameServices.h"
#include "framework/GridRules.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "platform/DateFormats.h"
#include "program/FrameWnd.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/IdentifierChecks.h"
#include "store/ReviewRegistrations.h"

#include <QLabel>
#include <QPushButton>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("D12 – Deductions – Personal superannuation contributions");
constexpr int kNextSection = 4901;
// The page shown when an answer rules the deduction out.
constexpr int kNotEntitled = 4805;
const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
// Emptied together when a question is answered No and the user agrees.
constexpr int kItemFields[] = {212, 213, 214, 574, 575, 1437, 1467};

// Table columns.
constexpr int kDate = 0;
constexpr int kFund = 1;
constexpr int kAccount = 2;
constexpr int kABN = 3;
constexpr int kTFN = 4;
constexpr int kAmount = 5;

const QString kOutsideYear = QStringLiteral("The date of your last contribution must be within the current year.");
const QString kPastLimit = QStringLiteral(
    "The deduction is limited to contributions made on or before the 28th day of the month\rfollowing the "
    "taxpayer's 75th birthday.");
const QString kSeeAttachments = QStringLiteral("See Attachments");

}  // namespace

QDate ContributionLimitDate(const QDate &birth)
{
    if (!birth.isValid())
        return {};
    // addYears and addMonths keep the day within the month reached.
    const QDate month = birth.addYears(75).addMonths(1);
    // The day is forced to 28, so only the month reached matters: a birthday on the 31st of
    // January gives the 28th of February of the 75th year after.
    return QDate(month.year(), month.month(), 28);
}

// ---- pages 4801 to 4803 -------------------------------------------------------------

TSuperQuestion::TSuperQuestion(QWidget *parent, const char *name, int helpContext, const QString &text,
                               int yesPage, int noPage, bool staysWhenKept)
    : TShownScreen(parent), yesPage_(yesPage), noPage_(noPage), staysWhenKept_(staysWhenKept)
{
    setObjectName(QString::fromLatin1(name));
    SetCaption(kCaption, helpContext);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200}, text)});
}

void TSuperQuestion::FormShow()
{
    // Yes always goes to yesPage_. On No, agreeing to clear moves to noPage_ and drops TQ28_01's
    // review mark, whichever question asked. Refusing moves on only when staysWhenKept_ is false,
    // so TQ28_01 moves on either way while the other two stay.
    RegisterAnswer([this](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(yesPage_, sender);
            return;
        }
        if (ConfirmClearFieldList(kItemFields, int(std::size(kItemFields)), true)) {
            ClearReviewMark(QStringLiteral("TQ28_01"));
            MoveTo(noPage_, sender);
        } else if (!staysWhenKept_) {
            MoveTo(noPage_, sender);
        }
    });
}

TQ28_01::TQ28_01(QWidget *parent)
    : TSuperQuestion(parent, "TQ28_01", 758,
                     QStringLiteral("<T1>Did you make personal superannuation contributions during the year to a "
                                    "complying superannuation fund or a retirement savings account (RSA)?"),
                     4802, kNextSection, false)
{
}

TQ28_04::TQ28_04(QWidget *parent)
    : TSuperQuestion(parent, "TQ28_04", 758,
                     QStringLiteral("<T1>Has your superannuation fund or retirement savings account provider given "
                                    "you an acknowledgement of your valid notice in relation to the amount you intend "
                                    "to claim as a deduction?"),
                     4803, kNotEntitled, true)
{
}

TQ28_02::TQ28_02(QWidget *parent)
    : TSuperQuestion(parent, "TQ28_02", 758,
                     QStringLiteral("<T1>Did any of the following situations apply to you?<.>\n"
                                    "<X10>- you were fully self-employed and were not working under a contract that "
                                    "is principally for your labour\n"
                                    "<X10>- less than 10% of your assessable income plus reportable fringe benefits "
                                    "was attributable to activities as an employee for superannuation guarantee "
                                    "purposes"),
                     4804, kNotEntitled, true)
{
}

// ---- page 4804 ------------------------------------------------------------------------

TQ28_05::TQ28_05(QWidget *parent) : TCheckedNextScreen(parent)
{
    setObjectName(QStringLiteral("TQ28_05"));
    SetCaption(kCaption, 1183);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 4, 610, 36},
                           "<T1>Personal superannuation contributions<.>\n"
                           "Enter each contribution you are claiming as a deduction.")});

    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 44, 610, 200);
    XGrid1->SetColCount(7);
    XGrid1->SetTitleLines(3);
    XGrid1->SetDisplay({
        QStringLiteral("Date of last\rcontribution|2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("Name of fund\ror RSA\r(Sent to Quarbel)|2|0|76|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("Account No.\r(Sent to Quarbel)|2|0|22|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("Fund ABN\r(Sent to Quarbel)|2|3|11|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("Fund TFN\r(Sent to Quarbel)|2|4|9|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("Amount\rpaid|2|1|8|0|F|F|0|F||||-1|0|F|F|F|"),
        QStringLiteral("Deduction\rclaimed|2|1|8|0|T|F|0|F||||-1|0|F|F|F|"),
    });
    XGrid1->SetRowCount(8);
    // The last column, Deduction claimed, is given no width.
    const int widths[] = {80, 150, 90, 95, 80, 80, 0};
    for (int c = 0; c < 7; ++c)
        XGrid1->SetColWidths(c, widths[c]);
    SetControlTag(XGrid1, 574);

    TextLbl2 = new TTextLbl(this);
    TextLbl2->setObjectName(QStringLiteral("TextLbl2"));
    TextLbl2->setGeometry(10, 252, 400, 20);
    // The <V1> tag in the label is filled from field 214, the total of the amounts paid.
    TextLbl2->OnScreenTag = [](TTextLbl *, int, QString &tag) { tag = FormatCurrency(GetFieldVal(214, false), 0); };
    TextLbl2->SetText(QStringLiteral("Total deduction claimed <V1>"));

    lblAllowableDeductionDateMessage = new QLabel(this);
    lblAllowableDeductionDateMessage->setObjectName(QStringLiteral("lblAllowableDeductionDateMessage"));
    lblAllowableDeductionDateMessage->setGeometry(10, 280, 610, 20);
    lblAllowableDeductionDateMessage->setText(
        QStringLiteral("Only contributions with contribution dates prior to #### are allowable deductions."));
    lblAllowableDeductionDateMessage->hide();

    XGrid1->OnClick = [this] { XGrid1Click(); };
    XGrid1->OnSetEditText = [this](int col, int row, const QString &) { XGrid1SetEditText(col, row); };
    XGrid1->OnExitCell = [this](int col, int row, int &, int &, bool &enter) { XGrid1ExitCell(col, row, enter); };
    XGrid1->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) { XGrid1KeyDown(key, shift); };
}

void TQ28_05::Recalculate()
{
    // Field 214 takes the total of the Amount paid column.
    SetFieldVal(214, XGrid1->ColumnTotal(kAmount));
    TextLbl2->SetText(QStringLiteral("Total deduction claimed <V1>"));
    // Only row 2's fund name is tested. When it holds a name, fields 212 and 213 get the See
    // Attachments text and the ABN and TFN fields are emptied. Otherwise row 1's fund, account,
    // ABN and TFN are copied as typed.
    if (!XGrid1->Cells(kFund, 2).trimmed().isEmpty()) {
        SetFieldStr(212, kSeeAttachments);
        SetFieldStr(213, kSeeAttachments);
        ClearField(1437);
        ClearField(1467);
    } else {
        SetFieldStr(212, XGrid1->Cells(kFund, 1));
        SetFieldStr(213, XGrid1->Cells(kAccount, 1));
        SetFieldStr(1437, XGrid1->Cells(kABN, 1));
        SetFieldStr(1467, XGrid1->Cells(kTFN, 1));
    }
}

bool TQ28_05::RowCheck(int row)
{
    const QDate date = ParseShortDate(XGrid1->Cells(kDate, row).trimmed());
    if (!date.isValid())
        return true;   // an empty or unreadable date passes
    // A date outside the year is replaced by the nearer bound, the year's start if earlier and the
    // year's end if later, and the row is refused.
    if (date < kYearStart || date > kYearEnd) {
        ShowInformation(kOutsideYear);
        XGrid1->SetCells(kDate, row, FormatShortDate(date < kYearStart ? kYearStart : kYearEnd));
        return false;
    }
    // A date after the age limit empties the whole row and puts the cursor on its date cell.
    // Without a valid birth date, limit_ is invalid and this test is skipped.
    if (limit_.isValid() && date > limit_) {
        ShowInformation(kPastLimit);
        for (int c = 0; c < XGrid1->ColCount(); ++c)
            XGrid1->SetCells(c, row, QString());
        XGrid1->FocusCell(kDate, row, true);
        return false;
    }
    return true;
}

void TQ28_05::XGrid1Click()
{
    // Moving the cursor after a refused row clicks again.
    if (checking_)
        return;
    checking_ = true;
    // Only a row whose date is accepted updates the total and the fund fields.
    if (RowCheck(XGrid1->Row()))
        Recalculate();
    checking_ = false;
}

void TQ28_05::XGrid1SetEditText(int col, int row)
{
    // A cell typed in a row whose date is empty is emptied at once, so the date must come first;
    // the date column itself is exempt.
    if (col != kDate && XGrid1->Cells(kDate, row).trimmed().isEmpty() && !XGrid1->Cells(col, row).isEmpty())
        XGrid1->SetCells(col, row, QString());
}

void TQ28_05::XGrid1ExitCell(int col, int row, bool &enter)
{
    // Only the ABN column is tested. exitCellOff_ turns the test off while LeaveCheck moves the
    // cursor, so the leave's own checks alone decide.
    if (exitCellOff_ || col != kABN || IsValidABN(XGrid1->Cells(col, row), true))
        return;
    ShowInformation(QStringLiteral("Invalid Australian business number (ABN)"));
    enter = false;
}

void TQ28_05::XGrid1KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // Shift+Tab from a date cell on row 2 or later jumps to the previous row's Amount paid,
    // passing over the zero-width last column; the key is then swallowed by setting it to 0.
    if (key == Qt::Key_Tab && shift == Qt::ShiftModifier && XGrid1->Col() == kDate && XGrid1->Row() >= 2) {
        FocusGridCellAndAbort(XGrid1, kAmount, XGrid1->Row() - 1);
        key = 0;
    }
}

void TQ28_05::FormShow()
{
    // Recomputed on every show from field 27 read as a short date.
    limit_ = ContributionLimitDate(ParseShortDate(GetFieldText(27).trimmed()));
    Recalculate();
    // The note shows only when the limit falls within the year. It names the day after the limit,
    // so a limit on the 28th reads as prior to the 29th.
    const bool inYear = limit_.isValid() && limit_ >= kYearStart && limit_ <= kYearEnd;
    if (inYear)
        lblAllowableDeductionDateMessage->setText(lblAllowableDeductionDateMessage->text().replace(
            QStringLiteral("####"), FormatShortDate(limit_.addDays(1))));
    lblAllowableDeductionDateMessage->setVisible(inYear);
    RegisterCheckedNext(kNextSection);
}

void TQ28_05::LeaveCheck()
{
    // Runs also when the user moves back: every row must be complete.
    Recalculate();
    // exitCellOff_ silences the ABN check, and checking_ keeps the click handler from running
    // RowCheck again while the cursor is moved.
    exitCellOff_ = true;
    const auto refuse = [this](int row) {
        XGrid1->PutOnCell(kDate, row);
        Veto();
        exitCellOff_ = false;
    };
    checking_ = true;
    // Row 1 is the first data row. The first refused date stops the leave with the cursor on that
    // row.
    for (int row = 1; row < XGrid1->RowCount(); ++row)
        if (!RowCheck(row)) {
            refuse(row);
            checking_ = false;
            return;
        }
    checking_ = false;
    const auto filled = [this](int col, int row) { return !XGrid1->Cells(col, row).trimmed().isEmpty(); };
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        const bool date = filled(kDate, row), fund = filled(kFund, row), account = filled(kAccount, row),
                   abn = filled(kABN, row), tfn = filled(kTFN, row), amount = filled(kAmount, row);
        QString fault;
        // Tested in order: the date, then an ABN or TFN, then a fund name or account, then an
        // amount. A fully empty row passes, and only the first fault of the first faulty row is
        // shown. For example, a row holding just a date and an account fails on the ABN or TFN
        // test.
        if ((fund || account || abn || tfn || amount) && !date)
            fault = QStringLiteral("'Date of last contribution' must be completed.");
        else if ((date || fund || amount) && !abn && !tfn)
            fault = QStringLiteral("'Fund ABN' or 'Fund TFN' must be completed.");
        else if ((date || abn || tfn || amount) && !fund && !account)
            fault = QStringLiteral("'Name of fund or RSA' or 'Account No.' must be completed.");
        else if ((date || fund || account || abn || tfn) && !amount)
            fault = QStringLiteral("'Amount paid' must be completed.");
        if (!fault.isEmpty()) {
            MessageDlg(fault, mtError, mbOKOnly, 0);
            XGrid1->setFocus(Qt::OtherFocusReason);
            Veto();
            break;
        }
    }
    exitCellOff_ = false;
}

// A forward pass drops this page's review mark.
void TQ28_05::NextPassed() { ClearReviewMark(objectName()); }

// ---- page 4805 ------------------------------------------------------------------------

TQ28_06::TQ28_06(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ28_06"));
    SetCaption(kCaption, 758);
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                           "<T1>You are not entitled to claim a deduction for personal superannuation contributions "
                           "this year.")});
}

void TQ28_06::FormShow()
{
    // The only way on is the next section; nothing is cleared here.
    RegisterAnswer([](QObject *sender) { MoveTo(kNextSection, sender); });
}

}  // namespace dulo
