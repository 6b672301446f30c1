/*
 * Builds item 7's screens for Australian annuities and superannuation income streams. Yes/no
 * questions route between pages and clear the item's lists on No, and around them sit a stream
 * worksheet (page 1003), an annuity worksheet (page 1006) and a summary grid (page 1008). The
 * question screens share TSuperStreamQuestion, which turns the pressed button into a UserYesNo
 * call. The worksheets bind edits to fields, check them in LeaveCheck before Next is let through,
 * and take the review mark away in NextPassed. Amounts are compared as whole ten-thousandths from
 * BoxValue, and the summary loads each numbered worksheet of both types in turn to fill its rows.
 */
#include "screens/income/SuperIncomeStreamScreens.h"

#include "framework/FrameOperations.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldRoutines.h"
#include "store/IncomeItems.h"
#include "store/ProgramState.h"
#include "store/ReturnQuestions.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/TaxYearConstants.h"
#include "store/Worksheets.h"

#include <algorithm>
#include <QDate>
#include <QPushButton>

#include <cmath>

namespace dulo {

namespace {

const QString kCaption = QStringLiteral("7 – Income – Australian annuities and superannuation income streams");
constexpr int kStreamWorksheet = 1675;
constexpr int kAnnuityWorksheet = 1680;
constexpr int kStreamList = 2426;
constexpr int kAnnuityList = 2431;
constexpr int kStreamTotalsList = 408;
constexpr int kAdditionalInformation = 926;
constexpr int kDateOfBirth = 27;
const QString kLookupPrefix = QStringLiteral("TQ06_03|");

const QString kTaxWithheldMissing =
    QStringLiteral("You must enter the total tax withheld. If no tax was withheld, enter '0'.");
const QString kAboveMaximum = QStringLiteral(
    "The amount at 'Total tax withheld' cannot be greater than the maximum withholding amount applicable. Check your "
    "payment summary to ensure that the amounts are correct, or check the amounts with the payer.");
const QString kNameMissing = QStringLiteral("You must enter the payer name as shown on your payment summary.");

bool ItemHasData() { return TaxQuestionHasData(StrToTaxQuestion(QStringLiteral("otherpensions"))); }

// The totals list, the recalculated totals and TQ06_01's review mark are touched only when the
// user agrees to clear the given lists; a refusal leaves everything as it was.
void ClearStreams(std::initializer_list<int> lists)
{
    if (ConfirmClearFields(lists, true)) {
        ClearField(kStreamTotalsList);
        SuperIncomeStreamTotals();
        ClearReviewMark(QStringLiteral("TQ06_01"));
    }
}


// "#.00": no leading zero before the point.
QString CentsText(long double v)
{
    // Examples: 0.5 gives "0.50" and then ".50"; -0.25 gives "-0.25" and then "-.25"; 12.3 stays
    // "12.30".
    QString t = QString::number(double(v), 'f', 2);
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

// Up to 15 significant digits with no padding: 1234 gives "1234" and 12.5 gives "12.5".
QString PlainNumber(long double v) { return QString::number(double(v), 'g', 15); }

long long BoxValue(TTaxEdit *box)
{
    // A missing or blank box counts 0. A box holding the kEnteredZero mark also counts 0, so a
    // typed zero and a blank compare alike in the checks.
    if (!box || box->text().trimmed().isEmpty())
        return 0;
    const long double v = box->NumValue();
    return v == kEnteredZero ? 0 : ToTenThousandths(v);
}

}  // namespace

// ---- questions -----------------------------------------------------------------------

TSuperStreamQuestion::TSuperStreamQuestion(QWidget *parent, const char *name, int helpContext, bool withPrev,
                                           const QString &lines)
    : TShownScreen(parent)
{
    setObjectName(QLatin1String(name));
    SetCaption(kCaption, helpContext);
    ShowPrevButton = withPrev;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 380}, lines)});
}

void TSuperStreamQuestion::FormShow()
{
    // Any sender other than Yes, including the No and decide buttons, is handled as No.
    RegisterAnswer([this](QObject *sender) { UserYesNo(FrameWnd && sender == FrameWnd->BtnYes); });
}

TQ06_01::TQ06_01(QWidget *parent)
    : TSuperStreamQuestion(parent, "TQ06_01", 667, true,
                           QStringLiteral("<T1>Did you receive an Australian annuity or superannuation income "
                                          "stream payment?<.>\n"
                                          "This includes pensions paid from a superannuation fund, a retirement "
                                          "savings account or an approved deposit fund, and annuities bought "
                                          "from a life insurance company or friendly society."))
{
}

void TQ06_01::UserYesNo(bool yes)
{
    // Yes goes to the stream question on page 1002. No clears both worksheet lists and skips to
    // page 2901.
    if (yes)
        return MoveTo(1002, FrameWnd->BtnYes);
    ClearStreams({kStreamList, kAnnuityList});
    MoveTo(2901, FrameWnd ? FrameWnd->BtnNo : nullptr);
}

TQ06_02::TQ06_02(QWidget *parent)
    : TSuperStreamQuestion(parent, "TQ06_02", 9143, true,
                           QStringLiteral("<T1>Did you have income from a superannuation income stream?<.>\n"
                                          "Superannuation income streams are paid by superannuation funds, "
                                          "retirement savings account providers, approved deposit funds and life "
                                          "insurance companies. Your payer gives you a PAYG payment summary – "
                                          "superannuation income stream for each one."))
{
}

void TQ06_02::UserYesNo(bool yes)
{
    if (yes)
        return MoveTo(1003, FrameWnd->BtnYes);
    // Only the stream list is cleared here. The annuity question on page 1005 still follows,
    // whatever the user answered to the clear prompt.
    ClearStreams({kStreamList});
    MoveTo(1005, FrameWnd ? FrameWnd->BtnNo : nullptr);
}

TQ06_04::TQ06_04(QWidget *parent)
    : TSuperStreamQuestion(parent, "TQ06_04", 944, false,
                           QStringLiteral("<T1>Do you have another payment from a superannuation income stream?<.>\n"
                                          "You need to complete a separate worksheet for each PAYG payment summary "
                                          "– superannuation income stream you received."))
{
}

// Another stream returns to the worksheet on page 1003; otherwise the interview moves on to the
// annuity question on page 1005.
void TQ06_04::UserYesNo(bool yes) { MoveTo(yes ? 1003 : 1005, yes ? FrameWnd->BtnYes : FrameWnd->BtnNo); }

TQ06_05::TQ06_05(QWidget *parent)
    : TSuperStreamQuestion(parent, "TQ06_05", 1005, true,
                           QStringLiteral("<T1>Did you have income from an Australian annuity (also referred to as a "
                                          "non-superannuation annuity)?<.>\n"
                                          "A non-superannuation annuity is one you bought yourself from a life "
                                          "insurance company or friendly society, not from a superannuation "
                                          "fund."))
{
}

void TQ06_05::UserYesNo(bool yes)
{
    if (yes)
        return MoveTo(1006, FrameWnd->BtnYes);
    // The summary on page 1008 is shown only while the item still holds data after the clear
    // prompt. With nothing left, the interview skips to page 2901.
    if (ItemHasData()) {
        if (ConfirmClearFields({kAnnuityList}, true))
            SuperIncomeStreamTotals();
        MoveTo(1008, FrameWnd->BtnNo);
        return;
    }
    MoveTo(2901, FrameWnd->BtnNo);
}

TQ06_07::TQ06_07(QWidget *parent)
    : TSuperStreamQuestion(parent, "TQ06_07", 1005, false,
                           QStringLiteral("<T1>Do you have another payment from an Australian annuity (also referred "
                                          "to as a non-superannuation annuity)?<.>\n"
                                          "You need to complete a separate worksheet for each annuity."))
{
}

void TQ06_07::UserYesNo(bool yes)
{
    if (yes)
        return MoveTo(1006, FrameWnd->BtnYes);
    // The same routing as TQ06_05's No answer, but the annuity list is not cleared, since it holds
    // the worksheets just entered.
    MoveTo(ItemHasData() ? 1008 : 2901, FrameWnd->BtnNo);
}

// ---- page 1003 -----------------------------------------------------------------------

TQ06_03::TQ06_03(QWidget *parent) : TCheckedNextScreen(parent)
{
    setObjectName(QStringLiteral("TQ06_03"));
    SetCaption(kCaption, 944);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    HideNavigator = true;
    SetAccessibleTabOrder(false);
    // Each amount is a currency edit of at most 8 characters. Labels sit 2 pixels lower than their
    // edits so the text lines up.
    const auto amount = [](const char *name, int y, int field) {
        return decl::Edit(QLatin1String(name), {420, y, 100, 21}, field, ntCurrency).Max(8);
    };
    const auto label = [](const char *name, int y, const char *caption) {
        return decl::Label(QLatin1String(name), {10, y + 2, 400, 17}, QString::fromUtf8(caption));
    };
    Declare({
        decl::TextLbl("TextLbl1", {10, 5, 600, 40},
                      "<T1>Superannuation income stream worksheet<.>\n"
                      "Enter the details shown on your PAYG payment summary – superannuation income stream."),
        label("lblPayersName", 50, "Payer's name"),
        decl::Edit("PayersNameEdit", {270, 50, 250, 21}, 720).Max(76),
        label("lblABN", 76, "Payer's ABN"),
        decl::Edit("AustralianBusinessNumberEdit", {420, 76, 100, 21}, 711).Max(11).Chars("0..9"),
        label("lblTaxWithheld", 102, "Total tax withheld"),
        amount("TotalTaxWithheldEdit", 102, 712),
        label("lblTaxed", 128, "Taxable component – taxed element"),
        amount("TaxableTaxedElementEdit", 128, 713),
        label("lblUntaxed", 154, "Taxable component – untaxed element"),
        amount("TaxableUntaxedElementEdit", 154, 714),
        label("lblTaxFree", 180, "Tax free component"),
        amount("TaxFreeComponentEdit", 180, 715),
        label("lblOffset", 206, "Tax offset amount"),
        amount("TaxOffsetAmountEdit", 206, 716),
        label("lblLumpTaxed", 232, "Lump sum in arrears – taxable component – taxed element"),
        amount("LumpSumTaxedElementEdit", 232, 717),
        label("lblLumpUntaxed", 258, "Lump sum in arrears – taxable component – untaxed element"),
        amount("LumpSumUntaxedElementEdit", 258, 718),
        label("lblLumpTaxFree", 284, "Lump sum in arrears – tax free component"),
        amount("LumpSumInArrearsTaxFreeComponentEdit", 284, 719),
    });
    // The payer's name is copied into field 710 whenever the name box loses focus; see
    // PayersNameEditExit.
    events::OnExit(FindTaxEditControl(TSuperLabel::PayersName), [this] { PayersNameEditExit(); });
    if (FrameWnd) {
        // The frame's worksheet list for this screen is opened once, when the screen is built.
        FrameWnd->OpenWorksheetList(kStreamWorksheet);
        if (FrameWnd->MainButtons.showInfoButton)
            FrameWnd->MainButtons.showInfoButton(true);
    }
}

QString TQ06_03::GenerateControlName(TSuperLabel label)
{
    static const char *const names[] = {"PayersName",           "AustralianBusinessNumber",
                                        "TotalTaxWithheld",     "TaxableTaxedElement",
                                        "TaxableUntaxedElement", "TaxFreeComponent",
                                        "TaxOffsetAmount",      "LumpSumTaxedElement",
                                        "LumpSumUntaxedElement", "LumpSumInArrearsTaxFreeComponent"};
    // The enumerator's value indexes the array, so the array order must follow the enum's order.
    // For example, TaxFreeComponent becomes "TaxFreeComponentEdit".
    return QLatin1String(names[int(label)]) + QStringLiteral("Edit");
}

TTaxEdit *TQ06_03::FindTaxEditControl(TSuperLabel label) const { return Find<TTaxEdit>(GenerateControlName(label)); }

long long TQ06_03::LabelValue(TSuperLabel label) const { return BoxValue(FindTaxEditControl(label)); }

void TQ06_03::RemoveReviewLabel()
{
    ClearReviewMark(QStringLiteral("TQ06_01"));
    ShowReviewLabel(false);
    update();
}

void TQ06_03::FormShow()
{
    // Resetting the flag lets the age notice show again after this point.
    ageNoticeGiven_ = false;
    if (FrameWnd)
        FrameWnd->ActionPanel->show();
    // Once field 710 holds a name, an amount box whose field holds the kEnteredZero mark is shown
    // as "0" rather than blank. This covers the tax withheld box through the last lump sum box.
    if (!GetFieldText(710).isEmpty())
        for (int i = int(TSuperLabel::TotalTaxWithheld); i <= int(TSuperLabel::LumpSumInArrearsTaxFreeComponent); ++i)
            if (TTaxEdit *box = FindTaxEditControl(TSuperLabel(i));
                box && GetFieldVal(ControlTag(box), false) == kEnteredZero)
                box->setText(QStringLiteral("0"));
    RegisterCheckedNext(1004);
    // A name in field 725 means this worksheet came from a download. Opening it drops its own save
    // registration, and the review label goes only when no other stream worksheet is still
    // waiting.
    if (!FieldIsEmpty(725)) {
        ClearLookupRequiresSave(kLookupPrefix + GetFieldText(725));
        if (!AnyWorksheetDownloadAwaitsReview(kStreamWorksheet, 725, kLookupPrefix))
            RemoveReviewLabel();
    }
}

void TQ06_03::PayersNameEditExit()
{
    const QString name = FindTaxEditControl(TSuperLabel::PayersName)->text();
    // Field 710 is the name the summary shows. For a downloaded worksheet (field 725 set) it gets
    // the "(PRE-FILL) " prefix, for example "(PRE-FILL) Fund Co".
    SetFieldStr(710, FieldIsEmpty(725) ? name : QStringLiteral("(PRE-FILL) ") + name);
}

void TQ06_03::LeaveCheck()
{
    // The first failed check shows its message, puts the focus on the box at fault and vetoes
    // leaving. Every later check is skipped by the return.
    const auto refuse = [this](TSuperLabel label, const QString &message) {
        AppShowMessage(message);
        if (TTaxEdit *box = FindTaxEditControl(label))
            box->setFocus();
        Veto();
    };
    const auto filled = [this](TSuperLabel label) {
        TTaxEdit *box = FindTaxEditControl(label);
        return box && !box->text().trimmed().isEmpty();
    };
    bool anyFilled = false;
    // The loop runs over every box, the name and ABN included. A worksheet left wholly blank
    // passes with no checks.
    for (int i = 0; i <= int(TSuperLabel::LumpSumInArrearsTaxFreeComponent); ++i)
        anyFilled = anyFilled || filled(TSuperLabel(i));
    if (!anyFilled)
        return;
    if (!filled(TSuperLabel::PayersName))
        return refuse(TSuperLabel::PayersName, kNameMissing);
    // At least one of the four taxable boxes must hold something; the focus goes to the taxed
    // element box.
    if (!filled(TSuperLabel::TaxableTaxedElement) && !filled(TSuperLabel::TaxableUntaxedElement) &&
        !filled(TSuperLabel::LumpSumTaxedElement) && !filled(TSuperLabel::LumpSumUntaxedElement))
        return refuse(TSuperLabel::TaxableTaxedElement,
                      QStringLiteral("You must enter a taxable component or lump sum in arrears taxable component "
                                     "for this superannuation income stream, as shown on your payment summary."));
    if (!filled(TSuperLabel::TotalTaxWithheld))
        return refuse(TSuperLabel::TotalTaxWithheld, kTaxWithheldMissing);
    // Tax withheld must stay below half the taxable amounts plus $100.
    const long long taxable = LabelValue(TSuperLabel::TaxableUntaxedElement) +
                              LabelValue(TSuperLabel::TaxableTaxedElement) +
                              LabelValue(TSuperLabel::LumpSumTaxedElement) +
                              LabelValue(TSuperLabel::LumpSumUntaxedElement);
    // The total is in ten-thousandths, so 1000000 is $100. For example, taxable amounts of $1,000
    // make 10,000,000; half of that plus 1,000,000 is 6,000,000, so withholding of $600 or more is
    // refused.
    if (LabelValue(TSuperLabel::TotalTaxWithheld) >= std::llround(double(taxable) * 0.5 + 1000000))
        return refuse(TSuperLabel::TotalTaxWithheld, kAboveMaximum);
    // A lump sum in arrears needs a non-empty additional information list in field
    // kAdditionalInformation. A missing list counts as empty.
    if (LabelValue(TSuperLabel::LumpSumTaxedElement) > 0 || LabelValue(TSuperLabel::LumpSumUntaxedElement) > 0) {
        const QStringList *schedule = GetFieldLst(kAdditionalInformation);
        if (!schedule || schedule->isEmpty())
            return refuse(TSuperLabel::LumpSumTaxedElement,
                          QStringLiteral("As you have received lump sum in arrears payments, an additional "
                                         "information schedule is required. Click 'Additional information' above "
                                         "and enter the amount of the payment in arrears for each income year "
                                         "involved."));
    }
    // Taxed elements are not assessable for a taxpayer 60 or older; told once
    // per visit. A missing date of birth reads as day 0 of the calendar
    // (30/12/1899), as everywhere ages are worked out, so it gives the notice.
    const QDate born = GetFieldDate(kDateOfBirth, QDate(1899, 12, 30));
    // Only a positive taxed element or lump sum taxed element can give the notice. Its veto holds
    // the user on the screen once; on the next Next the flag lets the check pass.
    if ((LabelValue(TSuperLabel::TaxableTaxedElement) > 0 || LabelValue(TSuperLabel::LumpSumTaxedElement) > 0) &&
        born <= Age60PriorYearLastBirthDate() && !ageNoticeGiven_) {
        AppShowMessage(QStringLiteral("As you are aged 60 years or older, the taxed elements of superannuation "
                                      "income streams and lump sum in arrears amounts are non-assessable non-exempt "
                                      "income. You are not required to declare this income on your tax return."));
        ageNoticeGiven_ = true;
        Veto();
    }
}

// Runs only after LeaveCheck has passed on a Next press.
void TQ06_03::NextPassed() { ClearPrefilledBeforeReview(QStringLiteral("TQ06_01")); }

// ---- page 1006 -----------------------------------------------------------------------

TQ06_06::TQ06_06(QWidget *parent) : TCheckedNextScreen(parent)
{
    setObjectName(QStringLiteral("TQ06_06"));
    SetCaption(kCaption, 1005);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    HideNavigator = true;
    SetAccessibleTabOrder(false);
    Declare({
        decl::TextLbl("TextLbl1", {10, 5, 600, 40},
                      "<T1>Australian annuity worksheet<.>\n"
                      "Enter the details shown on your statement from the annuity's payer."),
        decl::Label("lblPayersName", {10, 52, 250, 17}, "Payer's name"),
        decl::Edit("PayersNameEdit", {270, 50, 250, 21}, 710).Max(76),
        decl::Label("lblABN", {10, 78, 250, 17}, "Payer's ABN"),
        decl::Edit("PayersAustralianBusinessNumberEdit", {420, 76, 100, 21}, 711).Max(11).Chars("0..9"),
        decl::Label("lblGross", {10, 104, 400, 17}, "Gross amount of annuity"),
        decl::Edit("GrossAmountOfAnnuityEdit", {420, 102, 100, 21}, 712, ntCurrency).Max(8),
        decl::Label("lblUPP", {10, 130, 400, 17}, "Deductible amount of the undeducted purchase price (UPP)"),
        decl::Edit("DeductibleAmountOfUPPEdit", {420, 128, 100, 21}, 713, ntCurrency).Max(8),
        decl::Label("lblAssessable", {10, 156, 400, 17}, "Assessable amount"),
        decl::Edit("AssessableAmount", {420, 154, 100, 21}, 0, ntCurrency).Max(9),
        decl::Label("lblTaxWithheld", {10, 182, 400, 17}, "Total tax withheld"),
        decl::Edit("TotalTaxWithheldEdit", {420, 180, 100, 21}, 715, ntCurrency).Max(9).Chars("-,0..9"),
    });
    // The assessable amount has no bound field (tag 0) and is read-only. It is filled by
    // edtGrossChange and by FormShow from field 714.
    Find<TTaxEdit>(QStringLiteral("AssessableAmount"))->setReadOnly(true);
    // Leaving either input box works the assessable amount out again.
    for (TAnnuityLable label : {TAnnuityLable::GrossAmountOfAnnuity, TAnnuityLable::DeductibleAmountOfUPP})
        events::OnExit(FindTaxEditControl(label), [this] { edtGrossChange(); });
    if (FrameWnd)
        FrameWnd->OpenWorksheetList(kAnnuityWorksheet);
}

QString TQ06_06::GenerateControlName(TAnnuityLable label)
{
    static const char *const names[] = {"PayersName", "PayersAustralianBusinessNumber", "GrossAmountOfAnnuity",
                                        "DeductibleAmountOfUPP", "TotalTaxWithheld"};
    return QLatin1String(names[int(label)]) + QStringLiteral("Edit");
}

TTaxEdit *TQ06_06::FindTaxEditControl(TAnnuityLable label) const { return Find<TTaxEdit>(GenerateControlName(label)); }

long long TQ06_06::LabelValue(TAnnuityLable label) const { return BoxValue(FindTaxEditControl(label)); }

void TQ06_06::FormShow()
{
    if (FrameWnd)
        FrameWnd->ActionPanel->show();
    // The assessable amount is the screen's own: shown from its field.
    if (!FieldIsEmpty(714))
        Find<TTaxEdit>(QStringLiteral("AssessableAmount"))->SetNumValue(GetFieldVal(714, true));
    RegisterCheckedNext(1007);
}

void TQ06_06::edtGrossChange()
{
    auto *assessable = Find<TTaxEdit>(QStringLiteral("AssessableAmount"));
    // Both amounts turn from ten-thousandths back into dollars. For example, a gross of $1,200 and
    // a UPP of $200 give an assessable amount of 1000.
    const long double gross = LabelValue(TAnnuityLable::GrossAmountOfAnnuity) / 10000.0L;
    const long double upp = LabelValue(TAnnuityLable::DeductibleAmountOfUPP) / 10000.0L;
    assessable->SetNumValue(gross - upp);
    // With both boxes blank the box still shows the difference, but field 714 keeps its old value.
    const bool bothEmpty = FindTaxEditControl(TAnnuityLable::GrossAmountOfAnnuity)->text().trimmed().isEmpty() &&
                           FindTaxEditControl(TAnnuityLable::DeductibleAmountOfUPP)->text().trimmed().isEmpty();
    if (!bothEmpty) {
        SetFieldVal(714, gross - upp);
        // A difference of zero is written out as "0", so the box does not look blank.
        if (GetFieldVal(714, false) == 0)
            assessable->setText(QStringLiteral("0"));
    }
}

void TQ06_06::LeaveCheck()
{
    const auto refuse = [this](TAnnuityLable label, const QString &message) {
        AppShowMessage(message);
        if (TTaxEdit *box = FindTaxEditControl(label))
            box->setFocus();
        Veto();
    };
    const auto text = [this](TAnnuityLable label) {
        TTaxEdit *box = FindTaxEditControl(label);
        return box ? box->text().trimmed() : QString();
    };
    // A typed zero alone leaves the worksheet empty.
    bool anyFilled = false;
    // The loop covers every box from the name through tax withheld; the assessable box is not
    // among them.
    for (int i = 0; i <= int(TAnnuityLable::TotalTaxWithheld); ++i) {
        const QString t = text(TAnnuityLable(i));
        anyFilled = anyFilled || (!t.isEmpty() && t != QLatin1String("0"));
    }
    if (!anyFilled)
        return;
    if (text(TAnnuityLable::PayersName).isEmpty())
        return refuse(TAnnuityLable::PayersName, kNameMissing);
    if (text(TAnnuityLable::TotalTaxWithheld).isEmpty())
        return refuse(TAnnuityLable::TotalTaxWithheld, kTaxWithheldMissing);
    const long long gross = LabelValue(TAnnuityLable::GrossAmountOfAnnuity);
    const long long upp = LabelValue(TAnnuityLable::DeductibleAmountOfUPP);
    // Below half the assessable amount (whole dollars) plus $100.
    const long double assessableDollars = std::trunc((gross - upp) / 10000.0L);
    if (LabelValue(TAnnuityLable::TotalTaxWithheld) >= ToTenThousandths(assessableDollars * 0.5L + 100))
        return refuse(TAnnuityLable::TotalTaxWithheld, kAboveMaximum);
    // This check runs after the withholding limit, so a UPP above the gross reaches it only when
    // the withholding passes that limit first.
    if (gross < upp)
        return refuse(TAnnuityLable::TotalTaxWithheld,
                      QStringLiteral("The deductible amount of UPP cannot be greater than the gross amount of "
                                     "annuity. Check your statement to ensure the correct value is shown."));
}

// ---- page 1008 -----------------------------------------------------------------------

namespace {

// One display spec per column. The list's length sets the grid's column count, and each row built
// in FormShow fills all 7 of them in this order.
const QStringList kSummaryColumns = {
    QStringLiteral("Payer's name|0|0|76|0|F|F|0|||||-1|0|F|T|F|"),
    QStringLiteral("Income source|0|0|30|0|F|F|0|||||-1|0|F|T|F|"),
    QStringLiteral("Taxable component Taxed element|0|1|8|0|F|F||F||||-1|0|F|T|F|"),
    QStringLiteral("Taxable component Untaxed element|0|1|8|0|F|F||F||||-1|0|F|T|F|"),
    QStringLiteral("Lump sum in arrears - taxable component Taxed element|0|1|8|0|F|F||F||||-1|0|F|T|F|"),
    QStringLiteral("Lump sum in arrears - taxable component Untaxed element|0|1|8|0|F|F||F||||-1|0|F|T|F|"),
    QStringLiteral("Tax withheld|0|1|11|0|F|F|2|F||||-1|0|F|T|F|"),
};

}  // namespace

TQ06_08::TQ06_08(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ06_08"));
    SetCaption(kCaption, 9143);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 40},
                           "<T1>Based on the details entered within this item, the following summary is provided "
                           "for your review.<.>")});
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 60, 610, 200);
    XGrid1->SetColCount(int(kSummaryColumns.size()));
    // Three title lines leave room for the long column headings.
    XGrid1->SetTitleLines(3);
    XGrid1->SetDisplay(kSummaryColumns);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(XGrid1);
    // The totals strip is tied to XGrid1 and placed under it, so it sums the grid's rows.
    XGridTotals1->PlaceUnderGrid();
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(10, 300, 610, 60);
    AttentionLbl->SetText(QStringList{QStringLiteral("The codes for Income Source column are:"),
                                      QStringLiteral("SIS – Superannuation income stream payments"),
                                      QStringLiteral("INB – Non-superannuation annuity payments")});
}

void TQ06_08::FormShow()
{
    QList<QStringList> rows;
    {
        // The walk object stays alive for the whole loop over the stream worksheets.
        TWorksheetWalk walk(kStreamWorksheet);
        for (int n = 1, last = HighestWorksheetNumber(kStreamWorksheet); n <= last; ++n) {
            // Each worksheet is loaded so its fields can be read and then saved back before the
            // next number is loaded.
            LoadWorksheet(kStreamWorksheet, n);
            // Stream rows take the taxed element, untaxed element and both lump sum elements, as
            // plain numbers, and the tax withheld in cents form.
            rows << QStringList{GetFieldText(710), QStringLiteral("SIS"), PlainNumber(GetFieldVal(713, true)),
                                PlainNumber(GetFieldVal(714, true)), PlainNumber(GetFieldVal(717, true)),
                                PlainNumber(GetFieldVal(718, true)), CentsText(GetFieldVal(712, true))};
            SaveWorksheet(kStreamWorksheet, n);
        }
    }
    {
        TWorksheetWalk walk(kAnnuityWorksheet);
        for (int n = 1, last = HighestWorksheetNumber(kAnnuityWorksheet); n <= last; ++n) {
            LoadWorksheet(kAnnuityWorksheet, n);
            // Annuity rows put the assessable amount (field 714) in the untaxed element column and
            // leave the taxed and lump sum columns empty.
            rows << QStringList{GetFieldText(710), QStringLiteral("INB"), QString(),
                                PlainNumber(GetFieldVal(714, true)), QString(), QString(),
                                CentsText(GetFieldVal(715, true))};
            SaveWorksheet(kAnnuityWorksheet, n);
        }
    }
    // The title row stays a fixed row: with nothing to sum up one empty row lies below it.
    XGrid1->SetRowCount(std::max(int(rows.size()), 1) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            XGrid1->SetCells(c, r + 1, rows[r][c]);
    // The totals strip is redrawn after all the cells are filled, so it shows the new rows.
    XGridTotals1->update();
    // Any answer from the summary moves on to page 2901.
    RegisterAnswer([](QObject *sender) { MoveTo(2901, sender); });
}

}  // namespace dulo
