/*
 * Drives the employment termination payment pages: a yes/no question, a worksheet for one payment
 * summary, and a question that loops back to the worksheet for each further payment. A No on the
 * question offers to clear every worksheet in the list and recompute the totals before moving on
 * to page 801. The worksheet copies the payer name into field 710, marked as pre-filled when field
 * 726 holds a lookup key. Its LeaveCheck refuses to leave until the boxes and the yes/no answers
 * agree with each other. Page 703 sends Yes back to page 702 and anything else on to page 801.
 */
#include "screens/income/TerminationPaymentScreens.h"

#include "framework/FrameOperations.h"
#include "framework/TaxEdit.h"
#include "program/FrameWnd.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/IdentifierChecks.h"
#include "store/IncomeItems.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/Worksheets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QPushButton>
#include <QRadioButton>

namespace dulo {

namespace {

// Shared by all three pages, so the caption stays the same across the item.
const QString kCaption = QStringLiteral("4 – Income – Employment termination payments (ETP)");
// Worksheet list number. The question page adds it to kWorksheetListBase to clear the list, while
// the worksheet page passes it as it stands to open the list and to look for downloads awaiting
// review.
constexpr int kEtpWorksheet = 1684;
// Prefix of the lookup keys of pre-filled worksheets; FormShow joins it with the text of field 726
// to form the full key.
const QString kLookupPrefix = QStringLiteral("TQ03_08a|");

}  // namespace

// ---- page 701 ------------------------------------------------------------------------

TQ03_08::TQ03_08(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ03_08"));
    SetCaption(kCaption, 1169);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380},
                           "<T1>Did you receive an employment termination payment (ETP)?<.>\n"
                           "An employment termination payment is a payment made to you because your employment "
                           "ended, such as a payment in lieu of notice or for unused sick leave, a genuine "
                           "redundancy or invalidity payment above the tax free amount, or a death benefit. "
                           "Your payer gives you a PAYG payment summary – employment termination payment for "
                           "each one.")});
}

void TQ03_08::FormShow()
{
    // Runs when the frame reports a button press. Only the frame's Yes button leads to the
    // worksheet; any other sender, or no frame at all, is handled as No.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(702, sender);
            return;
        }
        // ConfirmClearFields decides whether the worksheets are cleared, and the totals and review
        // mark are reset only then. Page 801 follows either way, so declining the clearing still
        // moves on.
        if (ConfirmClearFields({kWorksheetListBase + kEtpWorksheet}, true)) {
            ETPTotals();
            ClearReviewMark(QStringLiteral("TQ03_08"));
        }
        MoveTo(801, sender);
    });
}

// ---- page 702 ------------------------------------------------------------------------

TQ03_08a::TQ03_08a(QWidget *parent) : TCheckedNextScreen(parent)
{
    setObjectName(QStringLiteral("TQ03_08a"));
    SetCaption(kCaption, 1169);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    HideNavigator = true;
    SetAccessibleTabOrder(false);
    Declare({
        decl::TextLbl("TextLbl1", {10, 5, 600, 40},
                      "<T1>Employment termination payment worksheet<.>\n"
                      "Enter the details shown on your PAYG payment summary – employment termination payment."),
        decl::Label("lblPayersName", {10, 52, 250, 17}, "Payer's name"),
        decl::Edit("PayersNameEdit", {270, 50, 330, 21}, 725).Max(76),
        decl::Label("lblPayersABN", {10, 80, 250, 17}, "Payer's ABN"),
        decl::Edit("PayersABNEdit", {270, 78, 120, 21}, 720).Max(11).Chars("0..9"),
        decl::Label("lblDateOfPayment", {10, 108, 250, 17}, "Date of payment"),
        decl::Edit("DateOfPaymentEdit", {270, 106, 90, 21}, 717, ntDate).Chars("0..9,/").Hint("dd/mm/yyyy"),
        decl::Label("lblTaxableComponent", {10, 136, 250, 17}, "Taxable component"),
        decl::Edit("TaxableComponentEdit", {270, 134, 100, 21}, 712, ntCurrency).Max(8),
        decl::Label("lblTaxFreeComponent", {10, 164, 250, 17}, "Tax free component"),
        decl::Edit("TaxFreeComponentEdit", {270, 162, 100, 21}, 721, ntCurrency).Max(8),
        decl::Label("lblTotalTaxWithheld", {10, 192, 250, 17}, "Total tax withheld"),
        decl::Edit("TotalTaxWithheldEdit", {270, 190, 100, 21}, 711, ntCurrency).Max(8),
        decl::Label("lblTransitional", {10, 222, 400, 17}, "Is this payment a transitional termination payment?"),
        decl::Panel("pnlTransitional", {420, 218, 180, 22}),
        decl::Check("ChbYes1", {0, 2, 60, 17}, "Yes", 713).In("pnlTransitional"),
        decl::Check("ChbNo1", {80, 2, 60, 17}, "No", 718).In("pnlTransitional"),
        decl::Label("lblPrior", {10, 248, 400, 17}, "Is this payment related to a prior payment for the same termination?"),
        decl::Panel("pnlPrior", {420, 244, 180, 22}),
        decl::Check("ChbYes2", {0, 2, 60, 17}, "Yes", 722).In("pnlPrior"),
        decl::Check("ChbNo2", {80, 2, 60, 17}, "No", 719).In("pnlPrior"),
        decl::Label("lblDeathBenefit", {10, 274, 400, 17}, "Is this payment a death benefit?"),
        decl::Panel("pnlDeathBenefit", {420, 270, 180, 22}),
        decl::Check("ChbYes3", {0, 2, 60, 17}, "Yes", 714).In("pnlDeathBenefit"),
        decl::Check("ChbNo3", {80, 2, 60, 17}, "No", 723).In("pnlDeathBenefit"),
        decl::Group("grpDeathBenefitType", {10, 298, 590, 80}, "Type of death benefit"),
        decl::Radio("TrusteeofDeceasedRB", {10, 18, 300, 17}, "Trustee of deceased estate", 724).In("grpDeathBenefitType"),
        decl::Radio("DependantRB", {10, 38, 300, 17}, "Dependant", 715).In("grpDeathBenefitType"),
        decl::Radio("NonDependantRB", {10, 58, 300, 17}, "Non-dependant", 716).In("grpDeathBenefitType"),
    });
    // The transitional and prior-payment pairs pass each click to UncheckOtherCheckBoxes, so the
    // two boxes of a panel behave like a yes/no choice.
    for (const char *name : {"ChbYes1", "ChbNo1", "ChbYes2", "ChbNo2"}) {
        auto *box = Find<QCheckBox>(QLatin1String(name));
        connect(box, &QCheckBox::clicked, this, [box] { UncheckOtherCheckBoxes(box, false); });
    }
    // The death benefit pair also controls the benefit type group, so its clicks go through
    // DeathBenefitCheckboxClick instead.
    for (const char *name : {"ChbYes3", "ChbNo3"}) {
        auto *box = Find<QCheckBox>(QLatin1String(name));
        connect(box, &QCheckBox::clicked, this, [this, box] { DeathBenefitCheckboxClick(box); });
    }
    // Leaving the payer name box rewrites field 710 from the box's text.
    events::OnExit(FindTaxEditControl(TETPLabel::PayersName), [this] { PayersNameEditExit(); });
    // Without a frame window the worksheet list is not opened, but the page is still built.
    if (FrameWnd)
        FrameWnd->OpenWorksheetList(kEtpWorksheet);
}

QString TQ03_08a::GenerateControlName(TETPLabel label)
{
    // The names must stay in TETPLabel's order because the enum value indexes the array. For
    // example, DateOfPayment has value 2 and gives "DateOfPaymentEdit".
    static const char *const names[] = {"PayersName",       "PayersABN",        "DateOfPayment",
                                        "TaxableComponent", "TaxFreeComponent", "TotalTaxWithheld"};
    return QLatin1String(names[int(label)]) + QStringLiteral("Edit");
}

TTaxEdit *TQ03_08a::FindTaxEditControl(TETPLabel label) const { return Find<TTaxEdit>(GenerateControlName(label)); }

// True only when a box with the generated name exists on this page.
bool TQ03_08a::IsLabelDefined(TETPLabel label) const { return FindTaxEditControl(label) != nullptr; }

long long TQ03_08a::LabelValue(TETPLabel label) const
{
    TTaxEdit *box = FindTaxEditControl(label);
    if (!box)
        return 0;
    const long double v = box->NumValue();
    // The entered-zero marker is returned as 0 rather than being passed to ToTenThousandths.
    if (v == kEnteredZero)
        return 0;
    return ToTenThousandths(v);
}

void TQ03_08a::FormShow()
{
    // The action panel and info button belong to the frame, so they are shown again each time this
    // page appears.
    if (FrameWnd) {
        FrameWnd->ActionPanel->show();
        if (FrameWnd->MainButtons.showInfoButton)
            FrameWnd->MainButtons.showInfoButton(true);
    }
    // The type group follows the saved death benefit answer. Reopening a worksheet answered No
    // therefore leaves the radio buttons disabled.
    const bool deathBenefit = Find<QCheckBox>(QStringLiteral("ChbYes3"))->isChecked();
    Find<QWidget>(QStringLiteral("grpDeathBenefitType"))->setEnabled(deathBenefit);
    // Once field 710 holds a payer name, amount boxes whose stored value is the entered-zero
    // marker are given the text "0". The required-box checks in LeaveCheck then find text in them.
    if (!GetFieldText(710).isEmpty())
        for (TETPLabel label : {TETPLabel::TaxableComponent, TETPLabel::TaxFreeComponent, TETPLabel::TotalTaxWithheld})
            if (TTaxEdit *box = FindTaxEditControl(label); box && GetFieldVal(ControlTag(box), false) == kEnteredZero)
                box->setText(QStringLiteral("0"));
    // Next leads to page 703, the question about another payment.
    RegisterCheckedNext(703);
    // Field 726 holds a lookup key only on pre-filled worksheets. Opening one clears its save
    // requirement, and the item's review mark and label are cleared only when no downloaded
    // worksheet of this list still awaits review.
    if (!FieldIsEmpty(726)) {
        ClearLookupRequiresSave(kLookupPrefix + GetFieldText(726));
        if (!AnyWorksheetDownloadAwaitsReview(kEtpWorksheet, 726, kLookupPrefix)) {
            ClearReviewMark(QStringLiteral("TQ03_08"));
            ShowReviewLabel(false);
        }
    }
}

void TQ03_08a::PayersNameEditExit()
{
    // Example: payer "XYZ" is stored as "(PRE-FILL) XYZ" when field 726 is set, and as "XYZ"
    // otherwise.
    const QString name = FindTaxEditControl(TETPLabel::PayersName)->text();
    SetFieldStr(710, FieldIsEmpty(726) ? name : QStringLiteral("(PRE-FILL) ") + name);
}

void TQ03_08a::DeathBenefitCheckboxClick(QAbstractButton *box)
{
    UncheckOtherCheckBoxes(box, false);
    // The group's state is read from the Yes box after the pair has been updated, so unticking Yes
    // also disables the group.
    const bool yes = Find<QCheckBox>(QStringLiteral("ChbYes3"))->isChecked();
    Find<QWidget>(QStringLiteral("grpDeathBenefitType"))->setEnabled(yes);
    // Answering No also clears any benefit type already chosen.
    if (Find<QCheckBox>(QStringLiteral("ChbNo3"))->isChecked())
        for (const char *name : {"TrusteeofDeceasedRB", "DependantRB", "NonDependantRB"}) {
            auto *radio = Find<QRadioButton>(QLatin1String(name));
            // A checked auto-exclusive radio button ignores setChecked(false). Exclusivity is
            // therefore switched off for the unchecking and switched back on afterwards.
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(true);
        }
}

void TQ03_08a::LeaveCheck()
{
    // Every check ends through refuse, which shows the message, focuses the box if it exists and
    // vetoes leaving. Only the first rule that fails is reported.
    const auto refuse = [this](TETPLabel label, const QString &message) {
        AppShowMessage(message);
        if (TTaxEdit *box = FindTaxEditControl(label))
            box->setFocus();
        Veto();
    };
    // A missing box reads as empty text.
    const auto text = [this](TETPLabel label) {
        TTaxEdit *box = FindTaxEditControl(label);
        return box ? box->text().trimmed() : QString();
    };
    // The date box counts as empty when it holds only slashes and spaces, as in "  /  /    ".
    // Otherwise the text is returned whole, slashes included, so it can be parsed.
    const auto dateText = [&] {
        const QString t = text(TETPLabel::DateOfPayment);
        return QString(t).remove(QLatin1Char('/')).trimmed().isEmpty() ? QString() : t;
    };
    bool anyFilled = false;
    // Scans every TETPLabel from PayersName to TotalTaxWithheld. One filled box makes the required
    // boxes compulsory; a worksheet left untouched skips these checks.
    for (int i = 0; i <= int(TETPLabel::TotalTaxWithheld); ++i)
        anyFilled = anyFilled || !(TETPLabel(i) == TETPLabel::DateOfPayment ? dateText() : text(TETPLabel(i))).isEmpty();
    if (anyFilled) {
        if (text(TETPLabel::PayersName).isEmpty())
            return refuse(TETPLabel::PayersName,
                          QStringLiteral("You must enter the payer name as shown on your payment summary."));
        // Spaces are stripped first, so "12 345 678 901" is validated as eleven digits.
        const QString abn = QString(text(TETPLabel::PayersABN)).remove(QLatin1Char(' '));
        if (abn.isEmpty())
            return refuse(TETPLabel::PayersABN, QStringLiteral("You must enter your payer’s Australian business "
                                                               "number as shown on your payment summary."));
        if (!IsValidABN(abn, true))
            return refuse(TETPLabel::PayersABN, QStringLiteral("Invalid Australian business number (ABN)"));
        if (dateText().isEmpty())
            return refuse(TETPLabel::DateOfPayment,
                          QStringLiteral("You must enter the date of payment as shown on your payment summary."));
        // The text must match dd/MM/yyyy exactly. Text that does not parse gives an invalid date
        // and gets the same message as a date outside the range.
        const QDate paid = QDate::fromString(dateText(), QStringLiteral("dd/MM/yyyy"));
        if (!paid.isValid() || paid < QDate(2007, 7, 1) || paid > QDate(2008, 6, 30))
            return refuse(TETPLabel::DateOfPayment,
                          QStringLiteral("The date of payment must be within the current financial year. Check the "
                                         "date you\n\rhave entered. If the date shown on your PAYG payment summary – "
                                         "employment\n\rtermination payment is not within this current financial "
                                         "year, you should check with the\n\rpayer to determine the correct date."));
        if (text(TETPLabel::TaxableComponent).isEmpty())
            return refuse(TETPLabel::TaxableComponent,
                          QStringLiteral("You must enter the taxable component as shown on your payment summary."));
        if (text(TETPLabel::TotalTaxWithheld).isEmpty())
            return refuse(TETPLabel::TotalTaxWithheld,
                          QStringLiteral("You must enter the total tax withheld. If no tax was withheld, enter '0'. "));
    }
    // Tax withheld must stay below half the taxable component plus $100.
    if (LabelValue(TETPLabel::TotalTaxWithheld) >= LabelValue(TETPLabel::TaxableComponent) / 2 + 1000000)
        return refuse(TETPLabel::TotalTaxWithheld,
                      QStringLiteral("The amount at 'Total tax withheld' cannot be greater than the maximum "
                                     "withholding\n\ramount applicable. Check your payment summary to ensure that "
                                     "the amounts are\n\rcorrect, or check the amounts with the payer."));
    // The yes/no and benefit type answers are checked after the amounts. They have no box of their
    // own, so the focus goes to the payer name.
    const auto ticked = [this](const char *name) { return Find<QAbstractButton>(QLatin1String(name))->isChecked(); };
    if (ticked("ChbYes1") && ticked("ChbYes3"))
        return refuse(TETPLabel::PayersName,
                      QStringLiteral("The payment cannot be a transitional payment and a death benefit. Check the "
                                     "details\n\rshown on your payment summary."));
    if (ticked("ChbYes3") && !ticked("TrusteeofDeceasedRB") && !ticked("DependantRB") && !ticked("NonDependantRB"))
        return refuse(TETPLabel::PayersName,
                      QStringLiteral("You must select the type of death benefit if the payment is a death benefit. "
                                     "Check the\n\rdetails shown on your payment summary."));
    // A trustee of a deceased estate benefit is always refused, so such a worksheet cannot be left
    // forward. The message tells the user to delete it instead.
    if (ticked("ChbYes3") && ticked("TrusteeofDeceasedRB"))
        return refuse(TETPLabel::PayersName,
                      QStringLiteral("If the payment type is a 'Trustee of a deceased estate' you are not required to "
                                     "declare\n\rthis income on your tax return. This worksheet is not required. "
                                     "Click 'Delete' at the\n\rbottom of the Existing worksheets navigator."));
}

// Runs after LeaveCheck has let Next through, and passes the question page's name, the same name
// whose review mark FormShow clears.
void TQ03_08a::NextPassed() { ClearPrefilledBeforeReview(QStringLiteral("TQ03_08")); }

// ---- page 703 ------------------------------------------------------------------------

TQ03_09::TQ03_09(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ03_09"));
    SetCaption(kCaption, 1169);
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                           "<T1>Do you have another employment termination payment (ETP)?<.>\n"
                           "You need to complete a separate ETP worksheet for each ETP you received.")});
}

void TQ03_09::FormShow()
{
    // Yes starts another worksheet on page 702; any other answer, or no frame, continues at page
    // 801.
    RegisterAnswer([](QObject *sender) { MoveTo(FrameWnd && sender == FrameWnd->BtnYes ? 702 : 801, sender); });
}

}  // namespace dulo
