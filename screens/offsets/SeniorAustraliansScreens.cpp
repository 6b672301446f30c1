/*
 * Runs the senior Australians offset questions, from page 5601 through the condition pages, the
 * spouse details, the veteran age question, the veteran code and the offset code letter, and ends
 * at page 5610 when eligible or 5611 when not. TSeniorAges is rebuilt from the sex ticks (fields 4
 * and 5) and the birth dates (fields 27 and 265) each time a page needs it. Free functions turn
 * those ages and the screen contents into decisions: which note and Yes button the veteran page
 * shows, whether letters B and D may be ticked, the code letter, and the first failing spouse
 * check. The pages share state through fields: 815 holds 1 on the eligible path and 2 after a
 * reset, 853 the ticked code flags, 103 the code letter and 1311 the veteran code. TQ41_07 also
 * serves the pensioner page, storing its code in field 2319.
 */
#include "screens/offsets/SeniorAustraliansScreens.h"

#include "framework/FrameServices.h"
#include "framework/SharedUIRoutines.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "platform/DateFormats.h"
#include "platform/Settings.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "screens/FloatFormat.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/OffsetItems.h"
#include "store/PensionAgeTests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSettings>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("T2 – Tax offsets – Senior Australians");
const QString kPensionerTitle = QStringLiteral("T3 – Tax offsets – Pensioner");
constexpr int kHelp = 282;
constexpr int kPensionerHelp = 328;

// Fields 853 and 103 emptied, 815 := 2, 1311 emptied.
void SeniorReset()
{
    ClearField(853);
    ClearField(103);
    SetFieldInt(815, 2);
    ClearField(1311);
}

// Eligible without a spouse to test: code A, the pensioner answers cleared.
void ClaimSingleCodeA()
{
    TFrameWnd::ClearPensionerAnswers();
    SetFieldInt(853, 1);
    SetFieldStr(103, QStringLiteral("A"));
}

// Returns -1 for a blank date or one that does not parse. Only the first ten characters are
// parsed. The result can be fractional, which is why it is compared with 58.5 and 63.5.
long double AgeAtYearEnd(int dateField)
{
    const QString text = GetFieldText(dateField);
    if (DateTextIsBlank(text))
        return -1;
    const QDate birth = ParseShortDate(text.trimmed().left(10));
    if (!birth.isValid())
        return -1;
    return YearsAndMonthsBetween(birth, IncomeYearEnd());
}

void OpenVeteransSite(TTextLbl *label, int link)
{
    // Link number 99999 is the <G99999> tag in the page texts.
    if (link == 99999 && FrameWnd)
        FrameWnd->LabelJumpClick(label, 0, VeteransWebAddress());
}

bool OutsideYear(const QString &text)
{
    const QDate d = ParseShortDate(text.trimmed());
    // A date that does not parse also counts as outside the year.
    return !d.isValid() || d < IncomeYearStart() || d > IncomeYearEnd();
}

}  // namespace

void RegisterSeniorAustraliansScreens()
{
    RegisterScreen<TQ41_01>(QStringLiteral("TQ41_01"));
    RegisterScreen<TQ41_03>(QStringLiteral("TQ41_03"));
    RegisterScreen<TQ41_02>(QStringLiteral("TQ41_02"));
    RegisterScreen<TQ41_04>(QStringLiteral("TQ41_04"));
    RegisterScreen<TQSen_01>(QStringLiteral("TQSen_01"));
    RegisterScreen<TQ41_02B>(QStringLiteral("TQ41_02B"));
    RegisterScreen<TQ41_07>(QStringLiteral("TQ41_07"));
    RegisterScreen<TQSen_02>(QStringLiteral("TQSen_02"));
    RegisterScreen<TQSen_03>(QStringLiteral("TQSen_03"));
    RegisterScreen<TQ41_05>(QStringLiteral("TQ41_05"));
    RegisterScreen<TQ41_06>(QStringLiteral("TQ41_06"));
}

// ---- the age rules ---------------------------------------------------------------------

TSeniorAges TSeniorAges::FromFields()
{
    // Spouse stays empty when field 265 is blank or cannot be parsed. Both sex ticks may be false,
    // and then every user age test below is false.
    TSeniorAges a;
    a.male = FieldChecked(4);
    a.female = FieldChecked(5);
    a.user = AgeAtYearEnd(27);
    const long double s = AgeAtYearEnd(265);
    if (s >= 0)
        a.spouse = s;
    return a;
}

// The bands are half-open: a man is under veteran age below 60, in the band from 60 to below 65,
// and of pension age from 65; for a woman the limits are 58.5 and 63.5.
bool TSeniorAges::UserUnderVeteranAge() const { return (male && user < 60) || (female && user < 58.5L); }
bool TSeniorAges::UserOfPensionAge() const { return (male && user >= 65) || (female && user >= 63.5L); }
bool TSeniorAges::UserInVeteranBand() const
{
    return (male && user >= 60 && user < 65) || (female && user >= 58.5L && user < 63.5L);
}

bool TSeniorAges::SpouseUnderVeteranAge() const
{
    // With no spouse age, -1 is used, so this is true whenever a sex is ticked. The spouse is
    // tested against the other sex's limits: a male user's spouse is compared with 58.5.
    const long double s = spouse.value_or(-1);
    return (male && s < 58.5L) || (female && s < 60);
}

bool TSeniorAges::SpouseInVeteranBand() const
{
    if (!spouse)
        return false;
    const long double s = *spouse;
    return (male && s >= 58.5L && s < 63.5L) || (female && s >= 60 && s < 65);
}

bool TSeniorAges::SpouseOfPensionAge() const
{
    if (!spouse)
        return false;
    return (male && *spouse >= 63.5L) || (female && *spouse >= 65);
}

TVeteranQuestion VeteranQuestionRow(const TSeniorAges &a, bool pensionerPage)
{
    // Without a spouse age the user's band alone decides; a user in the veteran band gets note 5
    // with Yes enabled.
    if (!a.spouse) {
        if (a.UserUnderVeteranAge())
            return {1, false};
        if (a.UserInVeteranBand())
            return {5, true};
        if (a.UserOfPensionAge())
            return {3, false};
    }
    if (a.UserUnderVeteranAge() && a.SpouseUnderVeteranAge())
        return {2, false};
    if (a.UserOfPensionAge() && a.SpouseOfPensionAge())
        return {4, false};
    // For example, a man aged 55 whose spouse is 64 gets note 5, with Yes disabled only on the
    // pensioner page.
    if (a.UserUnderVeteranAge() && a.SpouseOfPensionAge())
        return {5, !pensionerPage};
    if (a.UserOfPensionAge() && a.SpouseUnderVeteranAge())
        return {5, false};
    // Cases not matched above, such as a man of 62 whose spouse is 66, get note 5 with Yes
    // enabled.
    return {5, true};
}

bool CodeLettersBAndDEnabled(const TSeniorAges &a, const QString &veteranCode)
{
    // Disabled when the spouse is under veteran age, or when a sex is ticked but there is no
    // spouse age. Otherwise they are disabled only when the spouse is in the veteran band and the
    // code is empty or V; code W, for example, keeps them enabled.
    if (a.SpouseUnderVeteranAge() || ((a.male || a.female) && !a.spouse))
        return false;
    const bool codeAllowsUser = veteranCode.isEmpty() || veteranCode == QLatin1String("V");
    return !(a.SpouseInVeteranBand() && codeAllowsUser);
}

QString SeniorCodeLetter(int flags)
{
    const bool a = flags & 1, b = flags & 2, c = flags & 4, d = flags & 8, e = flags & 16;
    // Without A, the first of B, C, D and E that is ticked wins with no income test, and no tick
    // gives an empty letter.
    if (!a) {
        if (b)
            return QStringLiteral("B");
        if (c)
            return QStringLiteral("C");
        if (d)
            return QStringLiteral("D");
        if (e)
            return QStringLiteral("E");
        return QString();
    }
    // With A ticked, field 270 (plus 809 when B or D is ticked) is compared with each letter's
    // limit in the order B, C, D, E, and A is the fallback. For example, flags 5 with 270 at 15000
    // and 271 at 200 give C.
    long double x = GetFieldVal(270, false);
    if (b || d)
        x += GetFieldVal(809, false);
    const bool pensions = GetFieldVal(271, false) >= 1;
    if (b && x < 18334 && SpousePensionAgeTest(1311))
        return QStringLiteral("B");
    if (c && x < 17947 && pensions)
        return QStringLiteral("C");
    if (d && x < 12494 && SpousePensionAgeTest(1311))
        return QStringLiteral("D");
    if (e && x < 12547 && pensions)
        return QStringLiteral("E");
    return QStringLiteral("A");
}

// ---- the spouse-details checks ------------------------------------------------------------

std::optional<std::pair<QString, QWidget *>> FirstSpouseRefusal(const TSpouseBoxes &boxes,
                                                                const QList<TSpouseCheck> &checks)
{
    // The checks run in list order and the first failing one returns its message and the widget to
    // focus; std::nullopt means every check passed.
    const bool fromFilled = !BlankDateText(boxes.from);
    const bool toFilled = !BlankDateText(boxes.to);
    const auto amount = [&boxes](const char *name) -> QWidget * {
        for (const auto &[boxName, box] : boxes.amounts)
            if (boxName == QLatin1String(name))
                return box;
        return nullptr;
    };
    // A box name not on the page gives nullptr, which is never counted as empty, so checks on that
    // box pass.
    const auto empty = [](QWidget *box) {
        auto *edit = qobject_cast<TTaxEdit *>(box);
        return edit && edit->text().trimmed().isEmpty();
    };
    for (const TSpouseCheck &check : checks) {
        QWidget *focus = nullptr;
        bool fails = false;
        switch (check.kind) {
        case TSpouseCheck::NoPeriod:
            // Fails only when the full-year box is unticked and both dates are blank.
            fails = !boxes.fullYearTicked && DateTextIsBlank(boxes.from) && DateTextIsBlank(boxes.to);
            focus = boxes.fullYear;
            break;
        case TSpouseCheck::NamedNeedsAmount:
            focus = amount(check.box);
            // Amounts are required only once a family name is typed.
            fails = !boxes.familyName.trimmed().isEmpty() && empty(focus);
            break;
        case TSpouseCheck::PeriodNeedsAmount:
            focus = amount(check.box);
            // A From date alone does not make these amounts required; the full-year tick or a To
            // date does.
            fails = (boxes.fullYearTicked || !DateTextIsBlank(boxes.to)) && empty(focus);
            break;
        case TSpouseCheck::FromNeedsTo:
            fails = fromFilled && !toFilled;
            focus = boxes.toBox;
            break;
        case TSpouseCheck::FromInYear:
            // The year range is checked only when both dates are filled; a missing partner date is
            // caught by FromNeedsTo or ToNeedsFrom, which come earlier in the list.
            fails = fromFilled && toFilled && OutsideYear(boxes.from);
            focus = boxes.fromBox;
            break;
        case TSpouseCheck::ToNeedsFrom:
            fails = toFilled && !fromFilled;
            focus = boxes.fromBox;
            break;
        case TSpouseCheck::ToInYear:
            fails = fromFilled && toFilled && OutsideYear(boxes.to);
            focus = boxes.toBox;
            break;
        }
        if (fails)
            return std::pair{check.message, focus};
    }
    return std::nullopt;
}

const QList<TSpouseCheck> &SeniorSpouseChecks()
{
    // The order sets which message wins when several checks fail; the birth date check uses the
    // NamedNeedsAmount kind with box TaxEdit9.
    static const QList<TSpouseCheck> checks = {
        {TSpouseCheck::NoPeriod, nullptr, QStringLiteral("No period has been entered.")},
        {TSpouseCheck::NamedNeedsAmount, "TaxEdit6",
         QStringLiteral("Enter your spouse's taxable income. If it is zero, enter '0'.")},
        {TSpouseCheck::NamedNeedsAmount, "TaxEdit9", QStringLiteral("Enter your spouse's date of birth.")},
        {TSpouseCheck::NamedNeedsAmount, "TaxEdit8",
         QStringLiteral("Enter your spouse's share of trust income. If it is zero, enter '0'.")},
        {TSpouseCheck::PeriodNeedsAmount, "TaxEdit7",
         QStringLiteral("Enter your spouse's exempt pension income. If it is zero, enter '0'.")},
        {TSpouseCheck::PeriodNeedsAmount, "TaxEdit10",
         QStringLiteral("Enter the amount of Australian government pensions received by your spouse. If it is zero, "
                        "enter '0'.")},
        {TSpouseCheck::FromNeedsTo, nullptr,
         QStringLiteral("If Date From is entered then Date To must also be entered.\r\r    If Date To is the end of "
                        "the year, enter 30/06/2008.")},
        {TSpouseCheck::FromInYear, nullptr,
         QStringLiteral("If Date From is entered then it must\r      be within the current year.")},
        {TSpouseCheck::ToNeedsFrom, nullptr,
         QStringLiteral("If Date To is entered then Date From must also be entered.\r\r    If Date From is the start "
                        "of the year, enter 01/07/2007.")},
        {TSpouseCheck::ToInYear, nullptr,
         QStringLiteral("If Date To is entered then it must\r      be within the current year.     ")},
    };
    return checks;
}

QString VeteransWebAddress()
{
    const auto settings = OpenSettings();
    const QString key = SettingsKeyOf(*settings, RegistryRoot::LocalMachine, QStringLiteral("Software\\Dulo\\Client"),
                                      QStringLiteral("VeteransWebAddress"));
    const QString address = settings->value(key).toString().trimmed();
    return address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        ? address
        : QStringLiteral("https://www.veterans.example/");
}

// ---- page 5601 ------------------------------------------------------------------------

TQ41_01::TQ41_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ41_01"), kTitle, kHelp, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                           "<T1>Senior Australians tax offset<.>\n"
                           "To be eligible for the senior Australians tax offset you must meet four conditions. "
                           "The following questions will take you through them.")});
}

void TQ41_01::FormShow()
{
    Handle([](QObject *sender) {
        // Field 815 is set to 1 before the age test; a user under veteran age, or with neither sex
        // ticked, is reset and sent to page 5611.
        SetFieldInt(815, 1);
        const TSeniorAges ages = TSeniorAges::FromFields();
        if (ages.UserUnderVeteranAge() || (!ages.male && !ages.female)) {
            SeniorReset();
            return MoveTo(5611, sender);
        }
        MoveTo(5602, sender);
    });
}

// ---- pages 5602 to 5605 ---------------------------------------------------------------------

TSeniorCondition::TSeniorCondition(QWidget *parent, const QString &name, const QString &text)
    : TQuestionScreen(parent, name, kTitle, kHelp, "YNP")
{
    // This is the shared base of the Yes or No condition pages; subclasses change only their text,
    // Showing and YesPage.
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 300}, text)});
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    TextLbl1->OnScreenClick = [this](TTextLbl *, int link) { OpenVeteransSite(TextLbl1, link); };
}

void TSeniorCondition::FormShow()
{
    // Showing runs after ShowYesNo, so a subclass can adjust the buttons just shown.
    ShowYesNo();
    Showing();
    Handle([this](QObject *sender) {
        // TQ41_03 disables No for users of pension age, so it is enabled again before any page
        // change.
        if (FrameWnd)
            FrameWnd->BtnNo->setEnabled(true);
        if (IsYes(sender)) {
            // Only the first two condition pages set field 815 to 1 on Yes.
            if (CreatedPage() == 5602 || CreatedPage() == 5603)
                SetFieldInt(815, 1);
            return MoveTo(YesPage(), sender);
        }
        if (IsNo(sender)) {
            // On No, when ClearItem returns true the same reset as SeniorReset is applied and the
            // user goes to page 5611; otherwise the page moves to 5701.
            if (ClearItem({853, 103})) {
                ClearField(1311);
                SetFieldInt(815, 2);
                return MoveTo(5611, sender);
            }
            return MoveTo(5701, sender);
        }
    });
}

TQ41_03::TQ41_03(QWidget *parent)
    : TSeniorCondition(
          parent, QStringLiteral("TQ41_03"),
          "<T1>Condition 1: age<.>\n"
          "Do you meet the age condition? You meet it if on 30 June 2008 you were:\n"
          "- a male aged 65 years or older, or a male veteran or war widower aged "
          "60 years or older who met the veteran pension age test, or\n"
          "- a female aged 63½ years or older, or a female veteran or war widow aged "
          "58½ years or older who met the veteran pension age test.\n"
          "You met the veteran pension age test if you had eligible war service or were a war widow or widower "
          "receiving a pension from Veterans' Affairs. See the <G99999>Veterans' Affairs web site<.> for more.")
{}

void TQ41_03::Showing()
{
    // A user of pension age meets the age condition, so No is not offered.
    if (FrameWnd && TSeniorAges::FromFields().UserOfPensionAge())
        FrameWnd->BtnNo->setEnabled(false);
}

TQ41_02::TQ41_02(QWidget *parent)
    : TSeniorCondition(parent, QStringLiteral("TQ41_02"),
                       "<T1>Condition 2: eligibility for a pension<.>\n"
                       "Did you receive, or were you eligible for, an Australian Government age pension or a pension, "
                       "allowance or benefit from Veterans' Affairs? You were eligible if you met the age, residence "
                       "and other conditions of the pension, even if the income or assets test meant none was paid.")
{}

TQ41_04::TQ41_04(QWidget *parent)
    : TSeniorCondition(parent, QStringLiteral("TQ41_04"),
                       "<T1>Condition 3: taxable income threshold<.>\n"
                       "<s1>Was the combined taxable income of you and your spouse (including your spouse's share "
                       "of trust income assessed to the trustee under section 98) less than $<V99992>? If you and "
                       "your spouse lived apart due to illness or because one of you was in a nursing home, the "
                       "threshold is $<V99993>.\n"
                       "<s2>Was your taxable income less than $<V99991>?")
{
    TextLbl1->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        // Tags 99991 to 99993 are replaced by fixed amounts; any other tag keeps its text.
        const int amount = tag == 99991 ? 43707 : tag == 99992 ? 68992 : tag == 99993 ? 81840 : -1;
        if (amount >= 0)
            text = FormatFloatPattern(amount, QStringLiteral("0,"));
    };
}

// Section 1 asks the combined test with a spouse; section 2 asks the user's own test.
void TQ41_04::Showing() { TextLbl1->SetCurrentSection(TFrameWnd::HasSpouse() ? 1 : 2); }

TQSen_01::TQSen_01(QWidget *parent)
    : TSeniorCondition(parent, QStringLiteral("TQSen_01"),
                       "<T1>Condition 4<.>\n"
                       "Do you satisfy condition 4? If you were in jail for the whole of the income year, answer No.")
{
    ContextStop = 103;
    ShowDeleteButton = true;
}

// With a spouse the spouse details page 5606 follows; without one, the veteran page 5607.
int TQSen_01::YesPage() const { return TFrameWnd::HasSpouse() ? 5606 : 5607; }

// ---- page 5606 ------------------------------------------------------------------------------

TSpouseDetailsScreen::TSpouseDetailsScreen(QWidget *parent, const QString &name, const QString &title, int helpContext,
                                           const QList<TSpouseAmountBox> &amounts, bool birthBox, int fullYearField)
    : TQuestionScreen(parent, name, title, helpContext, "XP")
{
    const QString nameChars = QStringLiteral("A..Z,a..z,0..9,-, ,'");
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 40},
                      "<T1>Your spouse's details<.>\nEnter your spouse's details for <V99998>–<V99999>."),
        decl::Label("lblFamily", {10, 60, 220, 17}, "Family name"),
        decl::Edit("TaxEdit1", {240, 58, 250, 21}, 262).Max(30).Chars(nameChars),
        decl::Label("lblGiven", {10, 86, 220, 17}, "First given name"),
        decl::Edit("TaxEdit2", {240, 84, 150, 21}, 580).Max(15).Chars(nameChars),
        decl::Label("lblOther", {10, 112, 220, 17}, "Other given names"),
        decl::Edit("TaxEdit3", {240, 110, 250, 21}, 581).Max(30).Chars(nameChars),
        decl::Check("spouseFullYearCheckBox", {10, 138, 580, 21}, "", fullYearField),
        decl::Label("lblFrom", {10, 166, 220, 17}, "Date from"),
        decl::Edit("fromTaxEdit", {240, 164, 90, 21}, 268, ntDate),
        decl::Label("lblTo", {350, 166, 60, 17}, "Date to"),
        decl::Edit("toTaxEdit", {410, 164, 90, 21}, 269, ntDate),
    });
    // The optional birth box and then the amount boxes are stacked 26 pixels apart, starting at y
    // = 190.
    int y = 190;
    if (birthBox) {
        Declare({decl::Label("lblBirth", {10, y + 2, 220, 17}, "Spouse's date of birth"),
                 decl::Edit("TaxEdit9", {240, y, 90, 21}, 265, ntDate)});
        y += 26;
    }
    for (const TSpouseAmountBox &box : amounts) {
        Declare({decl::Label(QStringLiteral("lbl") + QLatin1String(box.name), {10, y + 2, 220, 17}, box.caption),
                 decl::Edit(QLatin1String(box.name), {240, y, 100, 21}, box.field, ntCurrency).Max(8).Dec(0)});
        // amountNames_ is what Boxes() searches by name for the spouse checks; the birth box is
        // added last when present.
        amountNames_.append(QLatin1String(box.name));
        y += 26;
    }
    if (birthBox)
        amountNames_.append(QStringLiteral("TaxEdit9"));
    YearTags(Find<TTextLbl>(QStringLiteral("TextLbl1")));
    spouseFullYearCheckBox = Find<QCheckBox>(QStringLiteral("spouseFullYearCheckBox"));
    connect(spouseFullYearCheckBox, &QCheckBox::clicked, this, [this] { FullYearClicked(); });
    for (const auto &date : {std::pair{Edit("fromTaxEdit"), 268}, std::pair{Edit("toTaxEdit"), 269}}) {
        TTaxEdit *const box = date.first;
        events::OnExit(box, [box, field = date.second] {
            // A blank date is left as it is and does not clear the field; otherwise the text is
            // stored and read back, so the box shows the field's form of the date.
            if (BlankDateText(box->text()))
                return;
            SetFieldStr(field, box->text());
            box->setText(GetFieldStr(field));
        });
    }
}

void TSpouseDetailsScreen::ShowFullYearCaption()
{
    spouseFullYearCheckBox->setText(
        QStringLiteral("Tick the box if you had a spouse for the full year – 1/7/2007 to 30/06/2008"));
    // The birth box exists only when the page was built with one.
    if (TTaxEdit *birth = TryFind<TTaxEdit>(QStringLiteral("TaxEdit9")))
        birth->SetValueText(GetFieldStr(265));
}

void TSpouseDetailsScreen::FullYearClicked()
{
    const bool full = spouseFullYearCheckBox->isChecked();
    // Field 267 is unticked on every click; StorePeriodAndNames sets it again from the To date.
    SetFieldUnchecked(267);
    // Ticking the full year clears both dates in the boxes and in fields 268 and 269. The boxes
    // stay disabled while the tick is on, and FormShow calls this so the enabled state matches the
    // tick when shown.
    if (full) {
        SetFieldStr(268, QString());
        SetFieldStr(269, QString());
        Edit("fromTaxEdit")->clear();
        Edit("toTaxEdit")->clear();
    }
    Edit("fromTaxEdit")->setEnabled(!full);
    Edit("toTaxEdit")->setEnabled(!full);
}

TSpouseBoxes TSpouseDetailsScreen::Boxes() const
{
    // A snapshot of the screen's current text, so the checks judge what is typed rather than what
    // is stored.
    TSpouseBoxes boxes;
    boxes.fullYear = spouseFullYearCheckBox;
    boxes.fullYearTicked = spouseFullYearCheckBox->isChecked();
    boxes.familyName = Edit("TaxEdit1")->text();
    boxes.from = Edit("fromTaxEdit")->text();
    boxes.to = Edit("toTaxEdit")->text();
    boxes.fromBox = Edit("fromTaxEdit");
    boxes.toBox = Edit("toTaxEdit");
    for (const QString &name : amountNames_)
        boxes.amounts.append({name, Find<TTaxEdit>(name)});
    return boxes;
}

void TSpouseDetailsScreen::StorePeriodAndNames()
{
    if (spouseFullYearCheckBox->isChecked())
        SetFieldChecked(266);
    else
        SetFieldUnchecked(266);
    if (!DateTextIsBlank(Edit("toTaxEdit")->text()))
        SetFieldChecked(267);
    else
        SetFieldUnchecked(267);
    const QString first = Edit("TaxEdit2")->text().trimmed();
    const QString others = Edit("TaxEdit3")->text().trimmed();
    // Field 263 joins the first and other given names with one space, or holds the first name
    // alone when there are no others.
    SetFieldStr(263, others.isEmpty() ? first : first + QLatin1Char(' ') + others);
}

TQ41_02B::TQ41_02B(QWidget *parent)
    : TSpouseDetailsScreen(parent, QStringLiteral("TQ41_02B"), kTitle, kHelp,
                           {{"TaxEdit6", 270, "Spouse's taxable income"},
                            {"TaxEdit7", 272, "Spouse's exempt pension income"},
                            {"TaxEdit10", 271, "Australian Government pensions"},
                            {"TaxEdit8", 809, "Share of trust income (section 98)"}},
                           true, 266)
{
    Declare({decl::Check("CheckBox2", {10, 322, 580, 21}, "Live apart", 463)});
    CheckBox2 = Find<QCheckBox>(QStringLiteral("CheckBox2"));
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { FullYearClicked(); });
}

void TQ41_02B::StoreAnswers()
{
    StorePeriodAndNames();
    if (CheckBox2->isChecked())
        SetFieldChecked(463);
    else
        SetFieldUnchecked(463);
    SetFieldStr(262, Edit("TaxEdit1")->text());
    // A blank amount clears its field rather than storing 0.
    for (auto [name, field] : {std::pair{"TaxEdit6", 270}, std::pair{"TaxEdit7", 272}, std::pair{"TaxEdit10", 271},
                               std::pair{"TaxEdit8", 809}}) {
        TTaxEdit *box = Edit(name);
        if (box->text().trimmed().isEmpty())
            ClearField(field);
        else
            SetFieldVal(field, box->NumValue());
    }
}

void TQ41_02B::FormShow()
{
    ShowFullYearCaption();
    FullYearClicked();
    Handle(
        [this](QObject *sender) {
            // Only Next stores the answers and moves on; the income test decides between pages
            // 5607 and 5611.
            if (!IsNext(sender))
                return;
            StoreAnswers();
            const bool passes = SeniorOffsetIncomeTest();
            MoveTo(passes ? 5607 : 5611, sender);
        },
        [this] {
            // Going back skips the spouse checks, so the user can leave with unfinished details.
            if (GoingBack())
                return;
            if (const auto refusal = FirstSpouseRefusal(Boxes(), SeniorSpouseChecks()))
                Refuse(refusal->second, refusal->first);
        },
        [] {
            // When the test passes, field 815 is set to 1; otherwise SeniorReset empties the code
            // fields.
            if (SeniorOffsetIncomeTest())
                SetFieldInt(815, 1);
            else
                SeniorReset();
        });
}

// ---- pages 5607 and 5305 ----------------------------------------------------------------------

TQ41_07::TQ41_07(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ41_07"), kTitle, kHelp, "YNP")
{
    // On the pensioner page the title and help change and the code goes to field 2319; otherwise
    // codeField_ keeps its default.
    if (Pensioner()) {
        SetCaption(kPensionerTitle, kPensionerHelp);
        codeField_ = 2319;
    }
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 200},
                      "<T1>Veteran pension age<.>\n"
                      "On 30 June 2008, were you or your spouse:\n"
                      "- a male veteran or war widower aged 60 years or older but under "
                      "65 years, or\n"
                      "- a female veteran or war widow aged 58½ years or older but under "
                      "63½ years,\n"
                      "who met the veteran pension age test? See the <G99999>Veterans' Affairs web site<.>."),
        decl::TextLbl("YellowLbl", {10, 220, 600, 80},
                      "<s1>You are not of veteran pension age and you had no spouse: answer No.\n"
                      "<s2>Neither you nor your spouse is of veteran pension age: answer No.\n"
                      "<s3>You are of pension age and you had no spouse: answer No.\n"
                      "<s4>Both you and your spouse are of pension age: answer No.\n"
                      "<s5>You need to answer the above question."),
    });
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    YellowLbl = Find<TTextLbl>(QStringLiteral("YellowLbl"));
    TextLbl1->OnScreenClick = [this](TTextLbl *, int link) { OpenVeteransSite(TextLbl1, link); };
}

void TQ41_07::FormShow()
{
    ShowYesNo();
    const TVeteranQuestion row = VeteranQuestionRow(TSeniorAges::FromFields(), Pensioner());
    // The section picks one note of YellowLbl, and yesEnabled decides whether Yes can be pressed.
    YellowLbl->SetCurrentSection(row.section);
    YellowLbl->update();
    if (FrameWnd)
        FrameWnd->BtnYes->setEnabled(row.yesEnabled);
    Handle([this](QObject *sender) {
        if (IsYes(sender)) {
            // Without a spouse, Yes stores code V: the pensioner page continues at 5307, and
            // otherwise code A is claimed and page 5610 follows.
            if (!TFrameWnd::HasSpouse()) {
                SetFieldStr(codeField_, QStringLiteral("V"));
                if (Pensioner())
                    return MoveTo(5307, sender);
                ClaimSingleCodeA();
                return MoveTo(5610, sender);
            }
            const bool user = TaxpayerVeteranAgeBand();
            const bool spouse = SpouseVeteranAgeBand();
            // When the user and spouse are both in the veteran band, or neither is, the next page
            // asks for the code.
            if (user == spouse)
                return MoveTo(CreatedPage() + 1, sender);
            const QString code = user ? QStringLiteral("V") : QStringLiteral("W");
            if (Pensioner()) {
                SetFieldStr(2319, code);
                return MoveTo(5307, sender);
            }
            // SeniorEligibilityCode returns a page offset, for example 9 for page 5609; 11 means
            // page 5611, and then field 1311 is not stored.
            const int screen = SeniorEligibilityCode(code);
            if (screen != 11)
                SetFieldStr(1311, code);
            return MoveTo(5600 + screen, sender);
        }
        if (!IsNo(sender))
            return;
        // No clears the veteran code on both variants.
        ClearField(codeField_);
        if (Pensioner())
            return MoveTo(5307, sender);
        const TSeniorAges ages = TSeniorAges::FromFields();
        // A user below pension age who is not of veteran pension age is not eligible, so the code
        // fields are reset.
        if ((ages.male && ages.user < 65) || (ages.female && ages.user < 63.5L)) {
            SeniorReset();
            return MoveTo(5611, sender);
        }
        if (TFrameWnd::HasSpouse())
            return MoveTo(5609, sender);
        ClaimSingleCodeA();
        MoveTo(5610, sender);
    });
}

// ---- page 5608 ------------------------------------------------------------------------------

TQSen_02::TQSen_02(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQSen_02"), kTitle, kHelp, "XP")
{
    ContextStop = 103;
    ShowDeleteButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 60},
                           "<T1>Veteran code<.>\nSelect the veteran code that applies to you.")});
    VeteranCodeCombobox = new QComboBox(this);
    VeteranCodeCombobox->setObjectName(QStringLiteral("VeteranCodeCombobox"));
    VeteranCodeCombobox->setGeometry(10, 80, 450, 22);
    VeteranCodeCombobox->addItems({QStringLiteral("V – you are a veteran, war widow or war widower"),
                                   QStringLiteral("W – your spouse is a veteran, war widow or war widower"),
                                   QStringLiteral("X – both V and W apply to you")});
    // No item is selected at first; the combo box is tagged with field 1311.
    VeteranCodeCombobox->setCurrentIndex(-1);
    VeteranCodeCombobox->setProperty("MaxLength", 1);
    SetControlTag(VeteranCodeCombobox, 1311);
    // The typed search text starts again each time the box is entered.
    events::OnEnter(VeteranCodeCombobox, [this] { search_.clear(); });
    events::OnKeyPress(VeteranCodeCombobox, [this](QChar &key) { ComboKeySearch(VeteranCodeCombobox, key, search_); });
}

void TQSen_02::FormShow()
{
    Handle([this](QObject *sender) {
        if (!IsNext(sender))
            return;
        // The code is the first letter of the chosen item; with nothing chosen it is an empty
        // string.
        const QString code = VeteranCodeCombobox->currentText().left(1);
        const int screen = SeniorEligibilityCode(code);
        // The reset has emptied field 1311: the choice must not be stored back.
        if (screen == 11)
            SetControlTag(VeteranCodeCombobox, 0);
        MoveTo(5600 + screen, sender);
    });
}

// ---- page 5609 ------------------------------------------------------------------------------

TQSen_03::TQSen_03(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQSen_03"), kTitle, kHelp, "XP")
{
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 40},
                      "<T1>Tax offset code<.>\nTick each statement that applied to you in the income year."),
        decl::Check("cbxA", {10, 60, 600, 34}, "A – you were single, separated or widowed at any time in the year"),
        decl::Check("cbxB", {10, 100, 600, 34},
                    "B – you lived apart from your spouse due to illness or because one of you was in a nursing "
                    "home, and you were both eligible"),
        decl::Check("cbxC", {10, 140, 600, 34},
                    "C – you lived apart from your spouse due to illness or because one of you was in a nursing "
                    "home, and your spouse was not eligible"),
        decl::Check("cbxD", {10, 180, 600, 34}, "D – you lived together and you were both eligible"),
        decl::Check("cbxE", {10, 220, 600, 34}, "E – you lived together and your spouse was not eligible"),
    });
    cbxA = Find<QCheckBox>(QStringLiteral("cbxA"));
    cbxB = Find<QCheckBox>(QStringLiteral("cbxB"));
    cbxC = Find<QCheckBox>(QStringLiteral("cbxC"));
    cbxD = Find<QCheckBox>(QStringLiteral("cbxD"));
    cbxE = Find<QCheckBox>(QStringLiteral("cbxE"));
}

void TQSen_03::FormShow()
{
    // B and D are disabled and unticked when not allowed, even if field 853 has their bits set.
    const bool bd = CodeLettersBAndDEnabled(TSeniorAges::FromFields(), GetFieldText(1311).trimmed());
    cbxB->setEnabled(bd);
    cbxD->setEnabled(bd);
    const int flags = GetFieldInt(853);
    cbxA->setChecked(flags & 1);
    cbxB->setChecked(bd && (flags & 2));
    cbxC->setChecked(flags & 4);
    cbxD->setChecked(bd && (flags & 8));
    cbxE->setChecked(flags & 16);
    Handle([](QObject *sender) { MoveTo(5610, sender); },
           [this] {
               // The ticks become bits 1, 2, 4, 8 and 16 for A to E; field 853 is stored even when
               // no letter results, but the page is refused only when the user is not going back.
               const int flags = (cbxA->isChecked() ? 1 : 0) | (cbxB->isChecked() ? 2 : 0) |
                   (cbxC->isChecked() ? 4 : 0) | (cbxD->isChecked() ? 8 : 0) | (cbxE->isChecked() ? 16 : 0);
               const QString letter = SeniorCodeLetter(flags);
               SetFieldInt(853, flags);
               if (letter.isEmpty())
                   ClearField(103);
               else
                   SetFieldStr(103, letter);
               TFrameWnd::ClearPensionerAnswers();
               if (!GoingBack() && letter.isEmpty())
                   Refuse(cbxA, QStringLiteral("You must select the offset code that applies to you from the list."));
           });
}

// ---- pages 5610 and 5611 ----------------------------------------------------------------------

TQ41_05::TQ41_05(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ41_05"), kTitle, kHelp, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                           "<T1>Senior Australians tax offset<.>\n"
                           "You are eligible for the senior Australians tax offset. The tax estimate works the amount "
                           "of your offset out.")});
}

void TQ41_05::FormShow()
{
    // The eligible end page continues to page 5301.
    Handle([](QObject *sender) { MoveTo(5301, sender); });
}

TQ41_06::TQ41_06(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ41_06"), kTitle, kHelp, "XP")
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 100},
                           "<T1>Senior Australians tax offset<.>\n"
                           "You are not entitled to the senior Australians tax offset.")});
}

void TQ41_06::FormShow()
{
    // The not-eligible end page continues to page 5302.
    Handle([](QObject *sender) { MoveTo(5302, sender); });
}

}  // namespace dulo
