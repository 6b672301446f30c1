/*
 * Three pages of the superannuation lump sum item: a yes/no question (2901), a worksheet for one
 * payment summary (2902) and a question asking whether there is another (2903). Yes on 2901 opens
 * the worksheet. No offers to clear the lump sum list and then moves on to page 1101. The
 * worksheet checks its boxes in LeaveCheck and, once Next passes, goes to 2903, whose Yes returns
 * to 2902 for a further worksheet. State carried between visits sits in numbered fields: the
 * age-notice flag, the payer name in 710 and field 726, which marks a pre-filled worksheet.
 */
#include "screens/income/SuperLumpSumScreens.h"

#include "framework/FrameOperations.h"
#include "framework/TaxEdit.h"
#include "program/FrameWnd.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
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

const QString kCaption = QStringLiteral("8 – Income – Australian superannuation lump sum payments");
// Worksheet number opened in the navigator and searched for downloads still awaiting review.
constexpr int kLumpSumWorksheet = 1682;
constexpr int kLumpSumList = 2433;
constexpr int kDateOfBirth = 27;
// Checked once the age notice has been given on this visit of the worksheet.
constexpr int kAgeNoticeGiven = 2457;
// Joined with field 726's text to form the lookup key of a pre-filled worksheet.
const QString kLookupPrefix = QStringLiteral("TQSuperLumpSum02|");

}  // namespace

// ---- page 2901 -----------------------------------------------------------------------

TQSuperLumpSum01::TQSuperLumpSum01(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQSuperLumpSum01"));
    SetCaption(kCaption, 857);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380},
                           "<T1>Did you receive an Australian superannuation lump sum payment?<.>\n"
                           "Superannuation lump sums are paid to you from a superannuation fund, an approved "
                           "deposit fund, a retirement savings account or the Government. They include:\n"
                           "<X10>- lump sums paid when you retire or reach your preservation age,\n"
                           "<X10>- lump sums paid on the grounds of permanent incapacity, and\n"
                           "<X10>- superannuation death benefits paid to you as a non-dependant.\n"
                           "Your payer gives you a PAYG payment summary – superannuation lump sum for each one.")});
}

// The answer handler is registered on every show; a Yes press goes straight to the worksheet, and
// any other sender falls through to the clearing path.
void TQSuperLumpSum01::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            MoveTo(2902, sender);
            return;
        }
        // Totals are recomputed and the review mark removed only when the user agrees to clear the
        // list; page 1101 follows either way.
        if (ConfirmClearFields({kLumpSumList}, true)) {
            SuperLumpSumTotals();
            ClearReviewMark(QStringLiteral("TQSuperLumpSum01"));
        }
        MoveTo(1101, sender);
    });
}

// ---- page 2902 -----------------------------------------------------------------------

TQSuperLumpSum02::TQSuperLumpSum02(QWidget *parent) : TCheckedNextScreen(parent)
{
    setObjectName(QStringLiteral("TQSuperLumpSum02"));
    SetCaption(kCaption, 873);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    HideNavigator = true;
    SetAccessibleTabOrder(false);
    Declare({
        decl::TextLbl("TextLbl1", {10, 5, 600, 40},
                      "<T1>Superannuation lump sum worksheet<.>\n"
                      "Enter the details shown on your PAYG payment summary – superannuation lump sum."),
        decl::Label("lblPayersName", {10, 52, 250, 17}, "Payer's name"),
        decl::Edit("PayersNameEdit", {270, 50, 330, 21}, 721).Max(76),
        decl::Label("lblPayersABN", {10, 80, 250, 17}, "Payer's ABN"),
        decl::Edit("PayersABNEdit", {270, 78, 120, 21}, 715).Max(11).Chars("0..9"),
        decl::Label("lblDateOfPayment", {10, 108, 250, 17}, "Date of payment"),
        decl::Edit("DateOfPaymentEdit", {270, 106, 90, 21}, 716, ntDate).Chars("0..9,/").Hint("dd/mm/yyyy"),
        decl::Label("lblTaxedElement", {10, 136, 250, 17}, "Taxable component – taxed element"),
        decl::Edit("TaxedElementEdit", {270, 134, 100, 21}, 712, ntCurrency).Max(8),
        decl::Label("lblUntaxedElement", {10, 164, 250, 17}, "Taxable component – untaxed element"),
        decl::Edit("UntaxedElementEdit", {270, 162, 100, 21}, 713, ntCurrency).Max(8),
        decl::Label("lblTaxFreeComponent", {10, 192, 250, 17}, "Tax free component"),
        decl::Edit("TaxFreeComponentEdit", {270, 190, 100, 21}, 717, ntCurrency).Max(8),
        decl::Label("lblTotalTaxWithheld", {10, 220, 250, 17}, "Total tax withheld"),
        decl::Edit("TotalTaxWithheldEdit", {270, 218, 100, 21}, 711, ntCurrency).Max(8),
        decl::Label("lblDeathBenefit", {10, 250, 400, 17}, "Is this payment a death benefit?"),
        decl::Panel("pnlDeathBenefit", {420, 246, 180, 22}),
        decl::Check("ChbYes", {0, 2, 60, 17}, "Yes", 714).In("pnlDeathBenefit"),
        decl::Check("ChbNo", {80, 2, 60, 17}, "No", 718).In("pnlDeathBenefit"),
        decl::Group("grpDeathBenefitType", {10, 276, 590, 60}, "Type of death benefit"),
        decl::Radio("NonDependantRB", {10, 18, 300, 17}, "Non-dependant", 719).In("grpDeathBenefitType"),
        decl::Radio("TrusteeofDeceasedRB", {10, 38, 300, 17}, "Trustee of deceased estate", 720)
            .In("grpDeathBenefitType"),
    });
    // Both boxes route clicks through CheckboxClick, which keeps Yes and No mutually exclusive and
    // resets the death benefit type.
    for (const char *name : {"ChbYes", "ChbNo"}) {
        auto *box = Find<QCheckBox>(QLatin1String(name));
        connect(box, &QCheckBox::clicked, this, [this, box] { CheckboxClick(box); });
    }
    // Leaving the payer name box copies it into field 710, which FormShow then reads as the sign
    // that a worksheet holds data.
    events::OnExit(FindTaxEditControl(TSLSLabel::PayersName), [this] { PayersNameEditExit(); });
    if (FrameWnd)
        FrameWnd->OpenWorksheetList(kLumpSumWorksheet);
}

// The array is indexed by the enumerator's value, so its order must follow TSLSLabel's; for
// example a label of value 3 yields "TaxedElement" + "Edit" = "TaxedElementEdit".
QString TQSuperLumpSum02::GenerateControlName(TSLSLabel label)
{
    static const char *const names[] = {"PayersName",     "PayersABN",        "DateOfPayment",   "TaxedElement",
                                        "UntaxedElement", "TaxFreeComponent", "TotalTaxWithheld"};
    return QLatin1String(names[int(label)]) + QStringLiteral("Edit");
}

TTaxEdit *TQSuperLumpSum02::FindTaxEditControl(TSLSLabel label) const
{
    return Find<TTaxEdit>(GenerateControlName(label));
}

bool TQSuperLumpSum02::IsLabelDefined(TSLSLabel label) const { return FindTaxEditControl(label) != nullptr; }

// Missing boxes and the entered-zero marker both give 0, so a typed 0 and a blank box weigh the
// same in the sums of LeaveCheck.
long long TQSuperLumpSum02::LabelValue(TSLSLabel label) const
{
    TTaxEdit *box = FindTaxEditControl(label);
    if (!box)
        return 0;
    const long double v = box->NumValue();
    if (v == kEnteredZero)
        return 0;
    return ToTenThousandths(v);
}

// The type group can be used only while the Yes box is ticked.
void TQSuperLumpSum02::EnableDeathBenefitTypes()
{
    Find<QWidget>(QStringLiteral("grpDeathBenefitType"))
        ->setEnabled(Find<QCheckBox>(QStringLiteral("ChbYes"))->isChecked());
}

void TQSuperLumpSum02::FormShow()
{
    // Cleared on every show, so the age notice in LeaveCheck is given at most once per visit of
    // the worksheet.
    SetFieldUnchecked(kAgeNoticeGiven);
    if (FrameWnd) {
        FrameWnd->ActionPanel->show();
        if (FrameWnd->MainButtons.showInfoButton)
            FrameWnd->MainButtons.showInfoButton(true);
    }
    EnableDeathBenefitTypes();
    // For a worksheet that already has a payer name, currency boxes whose stored field holds the
    // entered-zero marker are set to show "0" explicitly.
    if (!GetFieldText(710).isEmpty())
        for (TSLSLabel label : {TSLSLabel::TaxedElement, TSLSLabel::UntaxedElement, TSLSLabel::TaxFreeComponent,
                                TSLSLabel::TotalTaxWithheld})
            if (TTaxEdit *box = FindTaxEditControl(label); box && GetFieldVal(ControlTag(box), false) == kEnteredZero)
                box->setText(QStringLiteral("0"));
    // Next moves to page 2903, but only after LeaveCheck lets the page go.
    RegisterCheckedNext(2903);
    // For a pre-filled worksheet its lookup key no longer needs saving; once no download of this
    // worksheet list awaits review, the review mark on page 2901 and the review label are cleared.
    if (!FieldIsEmpty(726)) {
        ClearLookupRequiresSave(kLookupPrefix + GetFieldText(726));
        if (!AnyWorksheetDownloadAwaitsReview(kLumpSumWorksheet, 726, kLookupPrefix)) {
            ClearReviewMark(QStringLiteral("TQSuperLumpSum01"));
            ShowReviewLabel(false);
        }
    }
}

void TQSuperLumpSum02::PayersNameEditExit()
{
    const QString name = FindTaxEditControl(TSLSLabel::PayersName)->text();
    // A pre-filled worksheet stores the name with a marker, e.g. "ABC Super" becomes "(PRE-FILL)
    // ABC Super" when field 726 is set.
    SetFieldStr(710, FieldIsEmpty(726) ? name : QStringLiteral("(PRE-FILL) ") + name);
}

void TQSuperLumpSum02::CheckboxClick(QAbstractButton *box)
{
    // Unticks the other box, so at most one of Yes and No is ticked.
    UncheckOtherCheckBoxes(box, false);
    EnableDeathBenefitTypes();
    if (Find<QCheckBox>(QStringLiteral("ChbNo"))->isChecked())
        for (const char *name : {"NonDependantRB", "TrusteeofDeceasedRB"}) {
            auto *radio = Find<QRadioButton>(QLatin1String(name));
            // Auto-exclusive radio buttons cannot be unchecked through setChecked(false), so
            // exclusivity is switched off around the reset and restored afterwards.
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(true);
        }
}

void TQSuperLumpSum02::LeaveCheck()
{
    // Shows the message, focuses the offending box and vetoes leaving; each check returns through
    // this, so only the first failure is reported.
    const auto refuse = [this](TSLSLabel label, const QString &message) {
        AppShowMessage(message);
        if (TTaxEdit *box = FindTaxEditControl(label))
            box->setFocus();
        Veto();
    };
    const auto text = [this](TSLSLabel label) {
        TTaxEdit *box = FindTaxEditControl(label);
        return box ? box->text().trimmed() : QString();
    };
    // The date box shows its separators when empty.
    const auto dateText = [&] {
        const QString t = text(TSLSLabel::DateOfPayment);
        return QString(t).remove(QLatin1Char('/')).trimmed().isEmpty() ? QString() : t;
    };
    bool anyFilled = false;
    // Scans every box up to TotalTaxWithheld; a worksheet with all boxes blank skips the
    // required-field checks but still meets the checks below.
    for (int i = 0; i <= int(TSLSLabel::TotalTaxWithheld); ++i)
        anyFilled = anyFilled || !(TSLSLabel(i) == TSLSLabel::DateOfPayment ? dateText() : text(TSLSLabel(i))).isEmpty();
    // An empty or malformed date gives an invalid QDate, which the age check below treats as no
    // date.
    const QDate paid = QDate::fromString(dateText(), QStringLiteral("dd/MM/yyyy"));
    if (anyFilled) {
        if (text(TSLSLabel::PayersName).isEmpty())
            return refuse(TSLSLabel::PayersName,
                          QStringLiteral("You must enter the payer name as shown on your payment summary."));
        // Spaces are removed before the ABN is tested, so a grouped entry such as "12 345 678 901"
        // is checked as eleven digits.
        const QString abn = QString(text(TSLSLabel::PayersABN)).remove(QLatin1Char(' '));
        if (abn.isEmpty())
            return refuse(TSLSLabel::PayersABN, QStringLiteral("You must enter your payer's Australian business "
                                                               "number as shown on your payment summary."));
        if (!IsValidABN(abn, true))
            return refuse(TSLSLabel::PayersABN, QStringLiteral("Invalid Australian business number (ABN)"));
        if (dateText().isEmpty())
            return refuse(TSLSLabel::DateOfPayment,
                          QStringLiteral("You must enter the date of payment as shown on your payment summary."));
        // Both ends of the range are included: 1 July 2007 and 30 June 2008 are accepted.
        if (!paid.isValid() || paid < QDate(2007, 7, 1) || paid > QDate(2008, 6, 30))
            return refuse(TSLSLabel::DateOfPayment,
                          QStringLiteral("The date of payment must be within the current financial year. Check the "
                                         "date you\n\rhave entered. If the date shown on your PAYG payment summary –"
                                         "\n\rsuperannuation lump sum is not within this current financial year, you "
                                         "should check\n\rwith the payer to determine the correct date."));
        // Either element is enough; only both blank is refused.
        if (text(TSLSLabel::TaxedElement).isEmpty() && text(TSLSLabel::UntaxedElement).isEmpty())
            return refuse(TSLSLabel::TaxedElement,
                          QStringLiteral("You must enter the taxable component as shown on your payment summary."));
        if (text(TSLSLabel::TotalTaxWithheld).isEmpty())
            return refuse(TSLSLabel::TotalTaxWithheld,
                          QStringLiteral("You must enter the total tax withheld. If no tax was withheld, enter '0'."));
    }
    // Tax withheld must stay below half the taxable component plus $100.
    const long long taxable = LabelValue(TSLSLabel::TaxedElement) + LabelValue(TSLSLabel::UntaxedElement);
    // Amounts are in ten-thousandths, so 2000000 is twice $100. With a taxable component of
    // $10,000 (100000000), tax of $5,100 gives 102000000 >= 102000000 and is refused, while
    // $5,099.99 passes.
    if (2 * LabelValue(TSLSLabel::TotalTaxWithheld) >= taxable + 2000000)
        return refuse(TSLSLabel::TotalTaxWithheld,
                      QStringLiteral("The amount at ‘Total tax withheld’ cannot be greater than the maximum "
                                     "withholding amount applicable. Check your payment summary to ensure that the "
                                     "amounts are correct, or check the amounts with the payer."));
    const auto ticked = [this](const char *name) { return Find<QAbstractButton>(QLatin1String(name))->isChecked(); };
    // A death benefit must carry one of the two types.
    if (ticked("ChbYes") && !ticked("NonDependantRB") && !ticked("TrusteeofDeceasedRB"))
        return refuse(TSLSLabel::PayersName,
                      QStringLiteral("You must select the type of death benefit if the payment is a death benefit. "
                                     "Check the details shown on your payment summary."));
    // A trustee payment is always refused, so the worksheet cannot be left in that state.
    if (ticked("ChbYes") && ticked("TrusteeofDeceasedRB"))
        return refuse(TSLSLabel::PayersName,
                      QStringLiteral("If the payment type is a ‘Trustee of a deceased estate’ you are not required to "
                                     "declare this income on your tax return. This income should be declared on the "
                                     "Trust tax return. This worksheet is not required. Click ‘Delete’ at the bottom "
                                     "of the Existing worksheets navigator."));
    // From the 60th birthday on, the taxed element is not assessable; the
    // notice is given once per visit, so a second Next leaves. A missing date
    // of birth reads as day 0 of the calendar (30/12/1899), as everywhere ages
    // are worked out, so it gives the notice.
    const QDate born = GetFieldDate(kDateOfBirth, QDate(1899, 12, 30));
    // The comparison is strict: born 15/03/1947, a payment on 01/04/2008 is after 15/03/2007 and
    // gives the notice, while a payment on the 60th birthday itself does not. Non-dependant death
    // benefits never give it.
    if (paid.isValid() && LabelValue(TSLSLabel::TaxedElement) > 0 &&
        FieldNotChecked(kAgeNoticeGiven) && paid > born.addYears(60) &&
        !(ticked("ChbYes") && ticked("NonDependantRB"))) {
        MessageDlg(QStringLiteral("As you are aged 60 years or older, the Taxable component Taxed element is "
                                  "non-assessable non-exempt income. You are not required to declare this income on "
                                  "your tax return."),
                   mtWarning, mbOKOnly, 0);
        SetFieldChecked(kAgeNoticeGiven);
        Veto();
    }
}

// Runs only once Next has passed every check.
void TQSuperLumpSum02::NextPassed() { ClearPrefilledBeforeReview(QStringLiteral("TQSuperLumpSum01")); }

// ---- page 2903 -----------------------------------------------------------------------

TQSuperLumpSum03::TQSuperLumpSum03(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQSuperLumpSum03"));
    SetCaption(kCaption, 873);
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                           "<T1>Do you have another Australian superannuation lump sum payment?<.>\n"
                           "You need to complete a separate worksheet for each PAYG payment summary – "
                           "superannuation lump sum you received.")});
}

void TQSuperLumpSum03::FormShow()
{
    // Yes starts another worksheet at 2902; any other answer continues at page 1101.
    RegisterAnswer([](QObject *sender) { MoveTo(FrameWnd && sender == FrameWnd->BtnYes ? 2902 : 1101, sender); });
}

}  // namespace dulo
