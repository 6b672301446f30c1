/*
 * Runs the yes/no chain that decides whether a tax return must be lodged, the reason page, the
 * non-lodgment advice printout and the bank account pages. Each chain screen is a TLodgeQuestion
 * holding its text, a yes page and a no page; its answer handler calls the Answered hook, then
 * moves to one of the two pages. TLodge11 and TWelcome06K fill that hook to store the answer in
 * fields. TLodge10 keeps three reason lines in fields 702 to 704 and derives flags 700 and 701
 * from them, and TLodge13 prints the NonLodgment report through printed forms data it creates on
 * the first click. TQEFT_00 and TWelcome06l both end at the page PageAfterBankAccount picks.
 */
#include "screens/income/LodgmentNeedScreens.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "print/PrintedFormsData.h"
#include "program/FrameWnd.h"
#include "store/AgeAndUtility.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/PersonDetails.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"

#include <QDate>
#include <QGuiApplication>
#include <QPushButton>
#include <QSignalBlocker>

namespace dulo {

namespace {

const QString kLodgeCaption = QStringLiteral("Do you have to lodge a tax return?");

// The page after the bank account: the consent screen when a spouse is
// recorded, else the pre-fill start or the summary.
int PageAfterBankAccount()
{
    if (TFrameWnd::HasSpouse())
        return 228;
    // GoToPrefillOrSummary moves InterviewPosition itself, so the page is read back from it only
    // after the call; reading first would return the current page.
    GoToPrefillOrSummary();
    return InterviewPosition.pageIndex();
}

// Moves the focus back to a box once the focus change under way is done.
void RefocusQueued(QWidget *box)
{
    // The lambda runs with box as its context object, so Qt drops the queued call if the box is
    // destroyed before it runs.
    QMetaObject::invokeMethod(
        box,
        [box] {
            // By the time the queued call runs, the screen may have been hidden or the box
            // disabled, so focus is only taken back when the box can still hold it.
            if (box->isVisible() && box->isEnabled())
                box->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

}  // namespace

// ---- the chain ---------------------------------------------------------------------

TLodgeQuestion::TLodgeQuestion(QWidget *parent, int helpContext, const QString &text, int yesPage, int noPage)
    : TShownScreen(parent), yesPage_(yesPage), noPage_(noPage)
{
    // Every chain screen shares one caption and differs only in its help context, text and
    // targets.
    SetCaption(kLodgeCaption, helpContext);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380}, text)});
}

void TLodgeQuestion::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        // The No button, any other sender and a missing frame all count as no.
        const bool yes = FrameWnd && sender == FrameWnd->BtnYes;
        // Answered runs before MoveTo, so a screen's fields are written before the next page is
        // shown.
        Answered(yes);
        MoveTo(yes ? yesPage_ : noPage_, sender);
    });
}

// Yes sends the user to page 218, the same yes page most later questions of the chain use; no goes
// on to 206.
TLodge02::TLodge02(QWidget *parent)
    : TLodgeQuestion(parent, 6822,
                     "<T1>Do you have to lodge a tax return?<.>\n"
                     "Answer the questions on the following screens to find out whether you have to lodge a tax "
                     "return for <@IncomeYear>.\n"
                     "If you already know that you have to lodge, answer Yes.",
                     218, 206)
{
    setObjectName(QStringLiteral("TLodge02"));
}

TLodge05::TLodge05(QWidget *parent)
    : TLodgeQuestion(parent, 961,
                     "<T1>Did any of the following apply to you during <@IncomeYear>?<.>\n"
                     "<X10>- You had tax withheld from any income you received.\n"
                     "<X10>- You paid pay as you go instalments.\n"
                     "<X10>- You had tax withheld from interest or dividends because you did not quote your tax "
                     "file number or business number.\n"
                     "<X10>- You had tax withheld from interest in error and you did not apply for a refund before "
                     "21 July 2008.",
                     218, 207)
{
    setObjectName(QStringLiteral("TLodge05"));
}

TLodge11::TLodge11(QWidget *parent)
    : TLodgeQuestion(parent, 1330,
                     "<T1>Were you eligible for the senior Australians tax offset?<.>\n"
                     "You may be eligible if you were of age pension age, or of veteran pension age, at 30 June "
                     "2008 and met the other conditions of the offset.",
                     208, 209)
{
    setObjectName(QStringLiteral("TLodge11"));
}

// Field 922 holds 1 for yes and 2 for no; the leave check below tests for 1.
void TLodge11::Answered(bool yes) { SetFieldInt(922, yes ? 1 : 2); }

void TLodge11::FormShow()
{
    TLodgeQuestion::FormShow();
    RegisterLeaveCheck([this] {
        // Checks only a forward move with the offset answered yes; going back or answering no
        // never blocks.
        if (GoingBack() || GetFieldInt(922) != 1)
            return;
        // The age is taken at 30 June 2008 and may be fractional, which the 58.5 bound below
        // relies on.
        const long double age = TaxpayerAgeAt(QDate(2008, 6, 30));
        // Field 4 checked needs an age of at least 60, field 5 checked at least 58.5. For example,
        // age 59 passes with field 5 but is blocked with field 4; with neither field checked
        // nothing is tested.
        if ((FieldChecked(4) && age < 60) || (FieldChecked(5) && age < 58.5L)) {
            ShowInformation(QStringLiteral("Based on information entered you do not meet the minimum age "
                                              "requirements to qualify as a Senior Australian."));
            // Veto keeps the user on this screen after the message.
            Veto();
        }
    });
}

TLodge12::TLodge12(QWidget *parent)
    : TLodgeQuestion(parent, 1330,
                     "<T1>Did the following apply to you during <@IncomeYear>?<.>\n"
                     "You were eligible for the senior Australians tax offset and your taxable income was more "
                     "than:\n"
                     "<X10>- <@MaxTaxableIncomeToReceiveMaxSATOForCodeA> if you were single,\n"
                     "<X10>- <@MaxTaxableIncomeToReceiveMaxSATOForCodeBC> if you lived apart from your "
                     "spouse due to illness or because one of you was in a nursing home,\n"
                     "<X10>- <@MaxTaxableIncomeToReceiveMaxSATOForCodeDE> if you lived with your spouse for the full "
                     "year.",
                     218, 212)
{
    setObjectName(QStringLiteral("TLodge12"));
}

TLodge03::TLodge03(QWidget *parent)
    : TLodgeQuestion(parent, 962,
                     "<T1>Did you receive an Australian Government pension, allowance or payment listed at item 5 "
                     "or item 6?<.>",
                     210, 211)
{
    setObjectName(QStringLiteral("TLodge03"));
}

TLodge15::TLodge15(QWidget *parent)
    : TLodgeQuestion(parent, 962,
                     "<T1>Did any of the following apply to you during <@IncomeYear>?<.>\n"
                     "<X10>- You received an allowance or payment listed at item 5 and you had other income that "
                     "took your total income above <@ThresholdForLodgementFromAllowanceOrPayment>.\n"
                     "<X10>- You received a pension, allowance or payment listed at item 6 and your taxable income "
                     "was more than <@ThreshPETOForCodeSQJ> if you were single, "
                     "<@ThreshPETO> if you lived apart from your spouse due to "
                     "illness, or <@ThreshPETO2> if you lived with your spouse, in the "
                     "<V99998>–<V99999> income year.",
                     218, 212)
{
    setObjectName(QStringLiteral("TLodge15"));
    ShowDeleteButton = true;
    // Fills the <V99998> and <V99999> tags in the text with fixed years. Other tag ids leave tag
    // untouched.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int id, QString &tag) {
        if (id == 99998)
            tag = QStringLiteral("2007");
        else if (id == 99999)
            tag = QStringLiteral("2008");
    };
}

TLodge04::TLodge04(QWidget *parent)
    : TLodgeQuestion(parent, 963,
                     "<T1>Did you receive more than any of the following amounts of taxable income during "
                     "<@IncomeYear>?<.>\n"
                     "<X10>- $6,000 if you were an Australian resident for the full year,\n"
                     "<X10>- <@ResidentUnder18IncomeNotSalary> if you were under 18 years old at 30 June 2008 and "
                     "the income was not salary or wages,\n"
                     "<X10>- $1 if you were not an Australian resident,\n"
                     "<X10>- your part-year tax-free threshold if you became or stopped being an Australian "
                     "resident during the year.",
                     218, 212)
{
    setObjectName(QStringLiteral("TLodge04"));
}

TLodge06::TLodge06(QWidget *parent)
    : TLodgeQuestion(parent, 964,
                     "<T1>Did any of the following apply to you during <@IncomeYear>?<.>\n"
                     "<X10>- You were a parent liable to pay child support, unless your income was below "
                     "<@SelfSupportAmount> and you received government payments all year.\n"
                     "<X10>- You had a reportable fringe benefits amount.\n"
                     "<X10>- You are entitled to the private health insurance offset.\n"
                     "<X10>- You carried on a business.\n"
                     "<X10>- You made a loss or can claim a loss from a previous year.\n"
                     "<X10>- You received a superannuation lump sum with an untaxed element and you were 60 or "
                     "over, or any taxed or untaxed element and you were under 60.\n"
                     "<X10>- You were entitled to a distribution from a trust or partnership with primary "
                     "production income.\n"
                     "<X10>- You had exempt foreign employment income and other income.\n"
                     "<X10>- You were a special professional.",
                     218, 213)
{
    setObjectName(QStringLiteral("TLodge06"));
}

TLodge07::TLodge07(QWidget *parent)
    : TLodgeQuestion(parent, 32,
                     "<T1>Did any of the following apply to you during <@IncomeYear>?<.>\n"
                     "<X10>- You received dividends or distributions of more than $6,000, or more than $416 if "
                     "you were under 18, with franking credits or amounts withheld.\n"
                     "<X10>- You made personal superannuation contributions that give you a government "
                     "co-contribution.",
                     218, 214)
{
    setObjectName(QStringLiteral("TLodge07"));
}

TLodge14::TLodge14(QWidget *parent)
    : TLodgeQuestion(parent, 32,
                     "<T1>Do you have other entitlements?<.>\n"
                     "<X10>- A refund of franking credits or of amounts withheld.\n"
                     "<X10>- The baby bonus for a child born or adopted from <@BabyBonusEligibilityStartDate> to "
                     "before <@DayAfterBabyBonusEligibilityEndDate_Long>.\n"
                     "If you have other entitlements, you need to lodge a tax return: go back and check your "
                     "answers.",
                     218, 216)
{
    setObjectName(QStringLiteral("TLodge14"));
    // With the Yes button hidden, the forward answer is No, which leads to page 216, the reason
    // page.
    ShowYesButton = false;
    ShowDeleteButton = true;
}

TWelcome06K::TWelcome06K(QWidget *parent)
    : TLodgeQuestion(parent, 194, "<T1>Will you need to lodge an Australian tax return in the future?<.>", 230, 230)
{
    setObjectName(QStringLiteral("TWelcome06K"));
    SetCaption(QStringLiteral("Lodging in future years"));
}

void TWelcome06K::Answered(bool yes)
{
    // Fields 30 and 32 are kept exclusive: yes checks 30 and clears 32, no does the reverse.
    SetFieldChecked(yes ? 30 : 32);
    SetFieldUnchecked(yes ? 32 : 30);
}

// ---- page 216 ------------------------------------------------------------------------

TLodge10::TLodge10(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TLodge10"));
    SetCaption(kLodgeCaption, 984);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 110},
                      "<T1>From the answers you have just provided, you do not have to lodge a tax return for "
                      "<@IncomeYear>.<.>\n"
                      "If you will not need to lodge tax returns in future, tell us why below."),
        decl::Edit("TaxEdit1", {10, 130, 400, 21}, 702).Max(50),
        decl::Edit("TaxEdit2", {10, 156, 400, 21}, 703).Max(50),
        decl::Edit("TaxEdit3", {10, 182, 400, 21}, 704).Max(50),
    });
}

// Looks the box up by name on every call; n from 1 to 3 matches the three declared boxes.
TTaxEdit *TLodge10::line(int n) const { return Find<TTaxEdit>(QStringLiteral("TaxEdit%1").arg(n)); }

void TLodge10::TaxEdit2Change()
{
    if (!line(1)->text().trimmed().isEmpty())
        return;
    // The blockers stop the two clears from firing textChanged and calling this method again.
    const QSignalBlocker two(line(2));
    const QSignalBlocker three(line(3));
    line(2)->clear();
    line(3)->clear();
}

void TLodge10::FormShow()
{
    for (int n : {2, 3})
        connect(line(n), &QLineEdit::textChanged, this, [this] { TaxEdit2Change(); });
    RegisterAnswer([this](QObject *sender) {
        SetFieldUnchecked(701);
        if (!line(1)->text().trimmed().isEmpty())
            SetFieldChecked(701);
        SetFieldUnchecked(700);
        if (line(1)->text().trimmed().isEmpty() && line(2)->text().trimmed().isEmpty() &&
            line(3)->text().trimmed().isEmpty())
            SetFieldChecked(700);
        // On to page 217, the non-lodgment advice.
        MoveTo(217, sender);
    });
    RegisterLeaveCheck([this] { LeaveCheck(); });
}

void TLodge10::LeaveCheck()
{
    if (line(1)->text().trimmed().isEmpty() &&
        (!line(2)->text().trimmed().isEmpty() || !line(3)->text().trimmed().isEmpty())) {
        ShowInformation(QStringLiteral("First line of a reason must be entered"));
        line(1)->setFocus();
        Veto();
    }
}

// ---- page 217 ------------------------------------------------------------------------

TLodge13::TLodge13(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TLodge13"));
    SetCaption(QStringLiteral("Non-lodgment advice"), 983);
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 160},
                      "<T1>Thank you.<.>\n"
                      "Print the non-lodgment advice, then sign and date it and post it to us at the address shown "
                      "on the advice."),
        decl::Button("Button1", {10, 180, 200, 27}, "Print non-lodgment advice"),
    });
    Button1 = Find<QPushButton>(QStringLiteral("Button1"));
    // Button1 is cached from Find before connecting, so Button1Click and the Busy guard use the
    // same button.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TLodge13::~TLodge13() = default;

void TLodge13::Button1Click()
{
    // Hourglass and a disabled button until the end, also when the run fails.
    struct Busy {
        QPushButton *button;
        explicit Busy(QPushButton *b) : button(b)
        {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            button->setEnabled(false);
        }
        ~Busy()
        {
            button->setEnabled(true);
            QGuiApplication::restoreOverrideCursor();
        }
    } busy(Button1);
    // The forms data is created on the first click and reused on later clicks, being rebuilt from
    // BuildReturnData each time.
    if (!data_)
        data_ = std::make_unique<TPrintedFormsData>();
    data_->BuildReturnData();
    data_->SelectReportFile(0);
    // OnPrint is set before Execute, so the run can call back into DuloRvSystemPrint.
    data_->OnPrint = [this] { DuloRvSystemPrint(); };
    data_->BuildXMLDocument();
    data_->Execute();
}

void TLodge13::DuloRvSystemPrint()
{
    // Works on the project owned by data_, so it may only run after Button1Click has created
    // data_.
    TReportProject &project = data_->Project();
    project.SelectReport(QStringLiteral("NonLodgment"));
    project.BoxDataTexts(QStringLiteral("NonLodgment"));
    data_->RunSelectedReport();
}

// ---- page 226 ------------------------------------------------------------------------

TQEFT_00::TQEFT_00(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQEFT_00"));
    SetCaption(QStringLiteral("Electronic funds transfer"), 652);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 120},
                           "<T1>Do you want to use an electronic funds transfer (EFT) to receive your tax refund, "
                           "family tax benefit payment or baby bonus payment where applicable?<.>")});
}

void TQEFT_00::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        // Yes goes to page 227, the account details, and leaves the stored account fields alone.
        if (FrameWnd && sender == FrameWnd->BtnYes)
            return MoveTo(227, sender);
        ClearReviewMark(GetScreenName());
        // The five account fields are passed with their count. Field 33 is checked only when the
        // clear is confirmed, but the page moves on either way.
        static const int fields[] = {35, 36, 37, 34, 379};
        if (ConfirmClearFieldList(fields, 5, true))
            SetFieldChecked(33);
        MoveTo(PageAfterBankAccount(), sender);
    });
}

// ---- page 227 ------------------------------------------------------------------------

bool InvalidAccountNumber(const QString &number)
{
    // Blank numbers are not flagged here; LeaveCheck rejects empty boxes instead. A leading minus,
    // a double minus or all zeros is invalid: "-12", "12--3" and "000" fail, while "12-3" passes.
    const QString n = number.trimmed();
    if (n.isEmpty())
        return false;
    bool zeros = true;
    for (QChar c : n)
        zeros = zeros && c == QLatin1Char('0');
    return n.startsWith(QLatin1Char('-')) || n.contains(QLatin1String("--")) || zeros;
}

TWelcome06l::TWelcome06l(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TWelcome06l"));
    SetCaption(QStringLiteral("Electronic funds transfer"), 652);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    // In vision-impaired mode the tab order is set before the controls are declared.
    if (VisionImpairedMode)
        SetAccessibleTabOrder(false);
    Declare({
        decl::TextLbl("TextLbl1", {10, 8, 600, 50},
                      "<T1>Your bank account details<.>\n"
                      "Your refund will be paid into this account."),
        decl::Label("lblBSB", {10, 70, 160, 17}, "BSB number"),
        decl::Edit("TaxEdit1", {180, 68, 80, 21}, 35).Max(6).Chars("0..9"),
        decl::Label("lblAccount", {10, 98, 160, 17}, "Account number"),
        decl::Edit("TaxEdit2", {180, 96, 120, 21}, 36).Max(9).Chars("A..Z,a..z,0..9,-, ,'"),
        decl::Label("lblName", {10, 126, 160, 17}, "Account name"),
        decl::Edit("TaxEdit3", {180, 124, 300, 21}, 37).Max(32),
        decl::TextLbl("TextLbl2", {10, 160, 600, 60},
                      "<s1>The BSB number has six digits.\n"
                      "<s2>The account number has at most nine characters, without blanks or apostrophes.\n"
                      "<s3>The account name has at most 32 characters; enter it as it appears in your account "
                      "records.")
            .As(tlkAttention)
            .Hidden(),
    });
    TaxEdit1 = Find<TTaxEdit>(QStringLiteral("TaxEdit1"));
    TaxEdit2 = Find<TTaxEdit>(QStringLiteral("TaxEdit2"));
    TaxEdit3 = Find<TTaxEdit>(QStringLiteral("TaxEdit3"));
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    TextLbl2 = Find<TTextLbl>(QStringLiteral("TextLbl2"));
    for (TTaxEdit *box : {TaxEdit1, TaxEdit2, TaxEdit3})
        events::OnEnter(box, [this, box] { TaxEditEnter(box); });
    events::OnExit(TaxEdit1, [this] { TaxEdit1Exit(); });
    events::OnExit(TaxEdit2, [this] { TaxEdit2Exit(); });
    events::OnKeyPress(TaxEdit2, [](QChar &key) {
        // Replaced with QChar() at the keystroke, to match the hint that account numbers hold no
        // blanks or apostrophes.
        if (key == QLatin1Char('\'') || key == QLatin1Char(' '))
            key = QChar();
    });
    events::OnKeyPress(TaxEdit3, [](QChar &key) {
        // Punctuation outside this set, such as apostrophes, hyphens and full stops, stays allowed
        // in the account name.
        if (QStringLiteral("!#$%+,:;<=>?@[\\]^_{|}~").contains(key))
            key = QChar();
    });
}

void TWelcome06l::FormShow()
{
    if (VisionImpairedMode) {
        // The two text labels join the tab order only in vision-impaired mode, so they can be
        // reached from the keyboard.
        TextLbl1->setFocusPolicy(Qt::TabFocus);
        TextLbl2->setFocusPolicy(Qt::TabFocus);
    }
    RegisterAnswer([this](QObject *sender) {
        ClearReviewMark(GetScreenName());
        // Field 34 is checked when any box holds enough text: a BSB of at least three characters,
        // or an account number or name longer than two. For example, a BSB of "01" with the other
        // boxes empty checks 33 instead.
        if (TaxEdit1->text().size() >= 3 || TaxEdit2->text().size() > 2 || TaxEdit3->text().size() > 2)
            SetFieldChecked(34);
        else
            SetFieldChecked(33);
        MoveTo(PageAfterBankAccount(), sender);
    });
    RegisterLeaveCheck([this] { LeaveCheck(); });
}

void TWelcome06l::TaxEditEnter(QWidget *box)
{
    // Tags 35, 36 and 37 give hint sections 1 to 3, so the BSB box shows the <s1> text; any other
    // tag hides the hint.
    const int section = ControlTag(box) - 34;
    if (section < 1 || section > 3) {
        TextLbl2->hide();
        return;
    }
    TextLbl2->SetCurrentSection(section);
    TextLbl2->show();
}

void TWelcome06l::TaxEdit1Exit()
{
    const QString bsb = TaxEdit1->text();
    // An empty BSB is not checked here; LeaveCheck reports it.
    if (bsb.isEmpty())
        return;
    QString message;
    if (bsb.size() != 6)
        message = QStringLiteral("The Bank/State/Branch (BSB) number entered is invalid. Check the details you have "
                                 "entered. The BSB number must contain six digits.");
    else if (DigitsToInt(bsb) <= 12000)
        message = QStringLiteral("The Bank/State/Branch (BSB) number entered must be greater than 012000. Check and "
                                 "correct the number you have entered in this field. ");
    if (message.isEmpty())
        return;
    AppMessageDlg(message, mtCustom, mbOKOnly);
    // Focus returns to the box after the exit has finished, so the user is put back on the wrong
    // BSB.
    RefocusQueued(TaxEdit1);
}

void TWelcome06l::TaxEdit2Exit()
{
    if (!InvalidAccountNumber(TaxEdit2->text()))
        return;
    AppMessageDlg(QStringLiteral("The Account number entered is invalid. Check the details you have entered."),
                  mtCustom, mbOKOnly);
    RefocusQueued(TaxEdit2);
}

void TWelcome06l::LeaveCheck()
{
    // Going back skips the check, so unfinished account details never stop the user from leaving
    // backwards.
    if (GoingBack())
        return;
    // All three boxes must hold text to move forward, whatever the EFT answer field says.
    if (TaxEdit1->text().isEmpty() || TaxEdit2->text().isEmpty() || TaxEdit3->text().isEmpty()) {
        MessageDlg(QStringLiteral("BSB number, account number and account name must be present."), mtError, mbOKOnly, 0);
        TaxEdit1->setFocus();
        Veto();
    }
}

}  // namespace dulo
