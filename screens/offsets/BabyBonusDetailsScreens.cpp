/*
 * Builds the detail pages of a baby bonus claim: the base year with its income and tax, the
 * eligible child, variation of the claim period, the transferring spouse's details, the completed
 * claim, the transfer question, and the confirmation of a zero amount. Each screen declares its
 * controls in its constructor and wires exit, change and click handlers that write boxes back into
 * numbered fields. In FormShow each screen passes HandleClaim a handler for the pressed button
 * and, on most pages, a leave check that refuses the move with a message. Pages chain by MoveTo,
 * either to CreatedPage() plus one or two or to fixed page numbers. The numbered fields are the
 * state the pages share: the birth date 714 and the event date 715 feed the claim period range and
 * the day counts read on later pages.
 */
#include "screens/offsets/BabyBonusDetailsScreens.h"

#include "calc/BabyBonus.h"
#include "calc/TaxRateScales.h"
#include "framework/FrameOperations.h"
#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "platform/DateFormats.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/PersonDetails.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/TaxYearConstants.h"
#include "store/VariableManager.h"
#include "store/Worksheets.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace dulo {

namespace {

// Field that receives a code just before a jump to page 7923: TQBB_08 writes 5 and TQBB_16 writes
// 10.
constexpr int kReason = 1214;
// Title of the deletion confirmation in TQBBConfirm.
const QString kWarning = QStringLiteral("Warning");

// Trims a stored date field and parses it; callers test isValid before they use the result, so an
// empty or unparsable field is treated as having no date.
QDate FieldDateOrNone(int field) { return ParseShortDate(GetFieldStr(field).trimmed()); }

// The amount of the claim loaded, in whole dollars.
long double ClaimAmount() { return std::round(CalcBB()); }

// std::llround rounds half away from zero, so 1234.5 becomes "1235" and -0.5 becomes "-1"; cents
// never appear in the text.
QString Dollars(long double v) { return QString::number(qint64(std::llround(v))); }

// Compared with the first 12 characters of a family name; "Worksheet No" is exactly 12 characters,
// so any numbered worksheet name matches.
const QString kDefaultName = QStringLiteral("Worksheet No");
// Entry filter for the name boxes: letters, digits, hyphen, blank and apostrophe, given as
// comma-separated ranges.
const QString kNameChars = QStringLiteral("A..Z,a..z,0..9,-, ,'");
// Entry filter for the date boxes: digits and the slash.
const QString kDateChars = QStringLiteral("0..9,/");

// A date text that is neither empty nor the blank mask, read as a date.
QDate FilledDate(const QString &text)
{
    // The blank mask is tested before parsing so that an untouched date box reads as no date, not
    // as a failed parse.
    return DateTextIsBlank(text) ? QDate() : ParseShortDate(text.trimmed());
}

// An amount box's value with the entered-zero marker read as 0.
long double Amount(TTaxEdit *box)
{
    // NumValue carries kEnteredZero for a typed zero, which keeps it apart from an empty box;
    // comparisons here need that marker read as the number 0.
    const long double v = box->NumValue();
    // For example, a typed 0 in the tax box and 500 in the income box compare as 0 against 500.
    return v == kEnteredZero ? 0 : v;
}

// A box holding only blanks counts as blank.
bool Blank(const QLineEdit *box) { return box->text().trimmed().isEmpty(); }

// A box open for entry (enabled and white) or closed (disabled and grey).
void SetOpen(TTaxEdit *box, bool open)
{
    // A closed box is also disabled, so it cannot take focus or typing, not just coloured grey.
    box->setEnabled(open);
    // The grey is the inactive window colour from the box's own palette.
    box->SetColor(open ? QColor(Qt::white) : box->palette().color(QPalette::Inactive, QPalette::Window));
}

// The parts that are not empty, trimmed and joined by a blank.
QString Joined(std::initializer_list<QString> parts)
{
    // Each part is trimmed before it is kept, so stray blanks never double the separator.
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    // For example {" Ann ", "", "Lee"} gives "Ann Lee", and all-empty parts give an empty string.
    return kept.join(QLatin1Char(' '));
}

// A base year box's text as a year; 0 when it is no number.
int YearOf(const QString &text)
{
    // For example "2003" gives 2003, while "" or " 20x3" gives 0, and 0 fails every year range
    // checked below.
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    return ok ? year : 0;
}

// A base year given as four digits within the years.
bool YearWithin(const QString &text, int first, int last)
{
    // Both sides are four-digit strings, so text comparison orders them like numbers: "2003" lies
    // within 2001..2004, "2005" does not, and "203" fails on its length.
    const QString t = text.trimmed();
    // This relies on first and last having four digits; with fewer, the string comparison would no
    // longer match numeric order.
    return t.size() == 4 && t >= QString::number(first) && t <= QString::number(last);
}

}  // namespace

// Each screen class is entered under its own class name, which is also the name its constructor
// gives TBabyBonusScreen.
void RegisterBabyBonusDetailsScreens()
{
    RegisterScreen<TQBB_08>(QStringLiteral("TQBB_08"));
    RegisterScreen<TQBB_03>(QStringLiteral("TQBB_03"));
    RegisterScreen<TQBB_07>(QStringLiteral("TQBB_07"));
    RegisterScreen<TQBB_18>(QStringLiteral("TQBB_18"));
    RegisterScreen<TQBB_11>(QStringLiteral("TQBB_11"));
    RegisterScreen<TQBB_16>(QStringLiteral("TQBB_16"));
    RegisterScreen<TQBB_17>(QStringLiteral("TQBB_17"));
    RegisterScreen<TQBB_17a>(QStringLiteral("TQBB_17a"));
    RegisterScreen<TQBBConfirm>(QStringLiteral("TQBBConfirm"));
}

// The range starts at the later of the income year start and the event date, or the birth date
// when there is no valid event date. It ends at the income year end, pulled back to the fifth
// birthday (birth plus 60 months) when that comes first. For example, a child who turns five three
// months before the year ends gets a range that stops on that birthday.
TDateRange VariationRange(const QDate &birth, const QDate &event)
{
    const QDate start = event.isValid() ? event : birth;
    TDateRange range{std::max(IncomeYearStart(), start), IncomeYearEnd()};
    const QDate fifth = birth.addMonths(60);
    // Without a valid birth there is no fifth birthday to apply, so the range runs to the income
    // year end.
    if (birth.isValid() && fifth < range.to)
        range.to = fifth;
    return range;
}

// Counts the claim period in days, both ends included: a period that starts and ends on the same
// day gives 1. A missing birth date or period end gives 0.
int UnadjustedClaimPeriod()
{
    const QDate birth = FieldDateOrNone(714);
    if (!birth.isValid())
        return 0;
    const QDate start = GetClaimPeriodStart(birth);
    const QDate end = GetClaimPeriodEnd(birth);
    if (!start.isValid() || !end.isValid())
        return 0;
    // An end that falls before the start would give a negative count; the max makes it 0.
    return int(std::max<qint64>(0, start.daysTo(end) + 1));
}

QString TransferResultText(const QString &kept, bool amountsGiven, long double amount)
{
    // The replacement works on a copy, so the caller's text keeps its placeholder for the next
    // calculation.
    QString text = kept;
    return text.replace(QStringLiteral("????"), amountsGiven ? Dollars(amount) : QStringLiteral("N/A"));
}

// ---- pages 7919 and 7933 ---------------------------------------------------------------------

namespace {

// The boxes whose exit reapplies BoxLeft.
const char *const kBaseYearBoxes[] = {"tedBaseYear", "tedBaseIncome", "tedBaseTax", "tedThisIncome", "tedSpouseBase"};

// The base year is text in the claim; a download may have stored it as a
// number.
void StoreBaseYear(const QString &text)
{
    // The field's stored type decides the write: a text field, or one with no type yet, takes the
    // text as typed.
    const TDataType type = GetFieldType(719);
    if (type == dtNone || type == dtString || type == dtSmallStr)
        SetFieldStr(719, text);
    else if (text.trimmed().isEmpty())
        ClearField(719);
    else
        SetFieldVal(719, YearOf(text));
}

}  // namespace

// Lays out the base year page and sets visibility by field 731 and field 2279. It wires the live
// storage of both base years, keeps the calculator button enabled only when it has its inputs, and
// ends with Enabling so the boxes open or close for the year already stored.
TQBB_08::TQBB_08(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_08"), 3029, 3029, "XP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 125},
                           "<s1><T1>Your base year<.>\n"
                           "<s1>As <V1> you choose your base year: the income year before you became legally "
                           "responsible for the child, or the year it started. Enter the base year and your taxable "
                           "income and gross tax of that year. Once chosen, the base year cannot be changed.\n"
                           "<s2><T1>Your base year as a transferee<.>\n"
                           "<s2>As <V1> your base year is the income year before eligibility was first transferred "
                           "for the child. Enter the base year and your taxable income and gross tax of that year. "
                           "Once chosen, the base year cannot be changed."),
             decl::Label("lblBaseYear", {10, 147, 380, 17}, "Base year"),
             decl::Edit("tedBaseYear", {400, 145, 100, 21}, 0).Max(8).Chars("0..9"),
             decl::Label("lblBaseIncome", {10, 175, 380, 17}, "Base year taxable income"),
             decl::Edit("tedBaseIncome", {400, 173, 100, 21}, 721, ntCurrency).Max(8).Dec(0),
             decl::Label("lblBaseTax", {10, 203, 380, 17}, "Base year gross tax. Do not show cents."),
             decl::Edit("tedBaseTax", {400, 201, 100, 21}, 722, ntCurrency).Max(8).Dec(0),
             decl::Button("BtnTaxCalc", {510, 199, 110, 25}, "&Tax calculator"),
             decl::Label("lblThisIncome", {10, 231, 380, 17}, "Taxable income for <@IncomeYear>").Hidden(),
             decl::Edit("tedThisIncome", {400, 229, 100, 21}, 723, ntCurrency).Max(8).Dec(0).Hidden(),
             FittedTextLbl("TextLbl5", {10, 255, 610, 20},
                           "Your taxable income for this year is the one your return shows.")
                 .Hidden(),
             FittedTextLbl("TextLbl7", {10, 231, 380, 40},
                           "Your spouse's base year election: the base year your spouse chose for the child."),
             decl::Edit("tedSpouseBase", {400, 231, 100, 21}, 2004).Max(4).Chars("0..9"),
             FittedTextLbl("TextLbl6", {10, 281, 610, 40},
                           "The base year choice calculator shows which base year gives you the higher baby bonus."),
             FittedTextLbl("YellowBoxLbl", {10, 327, 610, 40},
                           "The pre-filled fields, other than 'Base year', can be edited if required.")
                 .As(tlkAttention)});
    // With 731 checked the spouse's base year box and its label show and the calculator note
    // hides; with it unchecked the reverse holds.
    const bool transferee = FieldChecked(731);
    Find<TTextLbl>(QStringLiteral("TextLbl7"))->setVisible(transferee);
    Edit("tedSpouseBase")->setVisible(transferee);
    Find<TTextLbl>(QStringLiteral("TextLbl6"))->setVisible(!transferee);
    // The notice shows only when 2279 is checked, the same condition under which BoxLeft locks the
    // base year box.
    Find<TTextLbl>(QStringLiteral("YellowBoxLbl"))->setVisible(FieldChecked(2279));
    auto *calculator = Find<QPushButton>(QStringLiteral("BtnTaxCalc"));
    if (VisionImpairedMode) {
        // The longer caption takes two lines, two points smaller, in a
        // taller button (the room below it is free): a button never wraps.
        calculator->setText(QStringLiteral("Click here to start the\ntax calculator."));
        calculator->resize(calculator->width(), 48);
        QFont smaller = calculator->font();
        smaller.setPointSizeF(smaller.pointSizeF() - 2);
        calculator->setFont(smaller);
        // Tab focus lets the keyboard reach these text labels, so they can be read out one after
        // another.
        for (const char *name : {"TextLbl1", "TextLbl5", "TextLbl6", "TextLbl7"})
            Find<TTextLbl>(QLatin1String(name))->setFocusPolicy(Qt::TabFocus);
    }
    // Tag 1 is filled each time the label paints, so it follows the current state of 731; other
    // tags are left as they are.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        if (tag == 1)
            text = FieldChecked(731) ? QStringLiteral("a transferee") : QStringLiteral("the eligible person");
    };

    // The box is filled before textChanged is connected, so loading the stored year neither
    // rewrites field 719 nor runs Enabling twice.
    Edit("tedBaseYear")->setText(GetFieldText(719));
    // Every keystroke stores the year at once and reopens or closes the amount boxes; deleting the
    // year therefore clears them straight away.
    connect(Edit("tedBaseYear"), &QLineEdit::textChanged, this, [this](const QString &text) {
        StoreBaseYear(text);
        Enabling();
    });
    // The spouse's base year is written to field 735 as it is typed; TQBB_03 reads 735 through
    // Pick when it checks the base year.
    connect(Edit("tedSpouseBase"), &QLineEdit::textChanged, this,
            [](const QString &text) { SetFieldStr(735, text); });
    // The calculator needs an income: it follows the income box as well.
    connect(Edit("tedBaseIncome"), &QLineEdit::textChanged, this, [this, calculator] {
        // Clearing the income box, including the clearing done by Enabling, disables the
        // calculator again.
        calculator->setEnabled(!BaseYear().isEmpty() && !Blank(Edit("tedBaseIncome")));
    });
    for (const char *name : kBaseYearBoxes)
        events::OnExit(Edit(name), [this] { BoxLeft(); });
    connect(calculator, &QPushButton::clicked, this, [this] { CalculateTax(); });
    // Sets the opening state of the boxes and the button from the loaded year.
    Enabling();
}

// Trimmed, so a year typed with blanks still compares equal to "2008" and passes YearWithin.
QString TQBB_08::BaseYear() const { return Edit("tedBaseYear")->text().trimmed(); }

// Opens the four amount boxes only when a year is typed and it is not above HighestBaseYear;
// otherwise it closes and empties them. Entered amounts are therefore lost as soon as the year
// goes past the limit.
void TQBB_08::Enabling()
{
    const QString year = BaseYear();
    const bool open = !year.isEmpty() && YearOf(year) <= HighestBaseYear();
    for (const char *name : {"tedBaseIncome", "tedBaseTax", "tedThisIncome", "tedSpouseBase"}) {
        SetOpen(Edit(name), open);
        if (!open)
            Edit(name)->clear();
    }
    // The calculator needs a year and an income; the year's range is checked only when the button
    // is pressed.
    Find<QPushButton>(QStringLiteral("BtnTaxCalc"))->setEnabled(!year.isEmpty() && !Blank(Edit("tedBaseIncome")));
}

// Runs on leaving any base year box. With 2279 checked it locks the base year and opens income and
// tax. Otherwise any year text other than "2008", including an empty one, opens income, tax and
// this year's income, and shows the calculator note except on the spouse run. "2008" leaves the
// boxes as Enabling set them.
void TQBB_08::BoxLeft()
{
    if (FieldChecked(2279)) {
        SetOpen(Edit("tedBaseYear"), false);
        SetOpen(Edit("tedBaseIncome"), true);
        SetOpen(Edit("tedBaseTax"), true);
        Find<TTextLbl>(QStringLiteral("TextLbl6"))->hide();
    } else if (BaseYear() != QLatin1String("2008")) {
        for (const char *name : {"tedBaseIncome", "tedBaseTax", "tedThisIncome"})
            SetOpen(Edit(name), true);
        if (!SpouseRun())
            Find<TTextLbl>(QStringLiteral("TextLbl6"))->show();
    }
}

// Works out the base year gross tax from the base year income, in this order: a year of 2001 or
// lower (0 for no number) is refused; a tax already typed is kept and the user is told to delete
// it; a blank income does nothing.
void TQBB_08::CalculateTax()
{
    TTaxEdit *tax = Edit("tedBaseTax");
    const QString invalid = QStringLiteral("Invalid tax year for tax calculation: ") + BaseYear();
    const int year = YearOf(BaseYear());
    if (year <= 2001) {
        ShowInformation(invalid);
        tax->setFocus();
        return;
    }
    // Refusing here keeps the calculator from overwriting a value the user typed.
    if (!Blank(tax)) {
        ShowInformation(QStringLiteral(
            "Value has been entered manually.\rDelete base year gross tax value before using the tax calculator."));
        tax->setFocus();
        return;
    }
    if (Blank(Edit("tedBaseIncome")))
        return;
    double worked = 0;
    try {
        worked = TaxOnIncomeForYear(year, true, false, double(Edit("tedBaseIncome")->NumValue()), 6000);
    } catch (const ERangeError &) {
        // A year the rate scales do not hold is refused like the early ones.
        ShowInformation(invalid);
        tax->setFocus();
        return;
    }
    // Rounds half away from zero to whole dollars, for example 4321.5 to 4322. A zero result is
    // stored as the entered-zero marker so it counts as entered.
    const long double whole = std::round(static_cast<long double>(worked));
    tax->SetNumValue(whole == 0 ? kEnteredZero : whole);
}

// When a press lands on an amount box that is disabled (the box is found by childAt at the press
// point), it explains which base years open the boxes, unless 2279 is checked. The event then goes
// to the base class.
void TQBB_08::mousePressEvent(QMouseEvent *event)
{
    const QWidget *control = childAt(event->position().toPoint());
    if (qobject_cast<const TTaxEdit *>(control) && !control->isEnabled() && !FieldChecked(2279)) {
        const QString years = NumberRangeText(2001, HighestBaseYear(), QStringLiteral("or"));
        QString text = QStringLiteral("You must enter a base year of ") + years +
                       QStringLiteral(" before these fields can be accessed.");
        // The sentence about nominating a base year applies only to the user's own claim, not to
        // the spouse run.
        if (!SpouseRun())
            text += QStringLiteral(" You cannot claim the baby bonus unless you nominate ") + years +
                    QStringLiteral(" as your base year.");
        ShowInformation(text);
    }
    TBabyBonusScreen::mousePressEvent(event);
}

// Nothing is checked when going back. Otherwise the first failure refuses in this order: no year;
// the year's range for the run; the year against the event year; tax above income; the spouse's
// year; any blank box.
void TQBB_08::LeaveCheck()
{
    if (GoingBack())
        return;
    auto refuse = [this](const char *name, const QString &message) {
        // The box is enabled first because a disabled box cannot take the focus the refusal gives
        // it.
        Edit(name)->setEnabled(true);
        Refuse(Edit(name), message);
    };
    const QString year = BaseYear();
    if (year.isEmpty())
        return refuse("tedBaseYear", QStringLiteral("You must make a base year selection."));
    const int eventYear = GetEventIncomeYear();
    if (SpouseRun()) {
        // On the spouse run the base year must lie between 2001 and 2007; no event year test
        // applies.
        if (!YearWithin(year, 2001, 2007))
            return refuse("tedBaseYear", QStringLiteral("Your base year is the income year before eligibility was "
                                                         "first transferred for the child."));
    } else {
        const int b = YearOf(year);
        // The year must be the event income year or the one before it: an event year of 2003
        // accepts 2003 or 2002. An event year of 0 or less skips this test.
        if (eventYear > 0 && b != eventYear && b != eventYear - 1)
            return refuse("tedBaseYear", QStringLiteral("Your base year must be the year before legal "
                                                        "responsibility for your child started,\r\nunless you "
                                                        "choose the year that legal responsibility started."));
        if (!YearWithin(year, 2001, 2004)) {
            const QString years = NumberRangeText(2001, 2004, QStringLiteral("or"));
            return refuse("tedBaseYear", QStringLiteral("You must enter a base year of ") + years +
                                             QStringLiteral(" before these fields can be accessed.\r\nYou cannot "
                                                            "claim the baby ") +
                                             QStringLiteral("bonus unless you nominate ") + years +
                                             QStringLiteral(" as your base year."));
        }
    }
    // A typed zero counts as 0 here, so a tax of 5000 against an income of 4000 is refused at the
    // income box.
    if (Amount(Edit("tedBaseTax")) > Amount(Edit("tedBaseIncome")))
        return refuse("tedBaseIncome",
                      QStringLiteral("Base year gross tax cannot be greater than base year taxable income."));
    TTaxEdit *spouse = Edit("tedSpouseBase");
    // The spouse box is hidden by the constructor when 731 is unchecked, so these checks apply
    // only to a transferee.
    const bool spouseShown = !spouse->isHidden();
    if (spouseShown) {
        if (Blank(spouse))
            return refuse("tedSpouseBase", QStringLiteral("You must make a base year selection for your spouse."));
        const int s = YearOf(spouse->text());
        // For example, an event year of 2004 accepts 2004 or 2003, and the message lists them in
        // that order.
        if (eventYear >= 1 && s != eventYear && s != eventYear - 1)
            return refuse("tedSpouseBase", QStringLiteral("Your spouse's base year election must be %1 or %2.")
                                               .arg(eventYear)
                                               .arg(eventYear - 1));
        if (!YearWithin(spouse->text(), 2001, 2004))
            return refuse("tedSpouseBase", QStringLiteral("Your spouse's base year election can only be ") +
                                               NumberRangeText(2001, 2004, QStringLiteral("or")) +
                                               QStringLiteral("."));
    }
    // Last of all, a blank in any required box is refused, the hidden spouse box excepted; boxes
    // emptied by Enabling fail here.
    for (const char *name : {"tedBaseYear", "tedBaseIncome", "tedBaseTax", "tedSpouseBase"}) {
        if (QLatin1String(name) == QLatin1String("tedSpouseBase") && !spouseShown)
            continue;
        if (Blank(Edit(name)))
            return refuse(name, QStringLiteral("Ensure all fields are complete before moving on."));
    }
}

void TQBB_08::FormShow()
{
    // Section 2 is the transferee text, used on the spouse run.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(SpouseRun() ? 2 : 1);
    Enabling();
    // The first handler runs only for Next when not going back, and the second is the leave check.
    HandleClaim(
        [this](QObject *sender) {
            if (!IsNext(sender) || GoingBack())
                return;
            ClearReviewMark(QStringLiteral("TQBB_08"));
            const QString year = BaseYear();
            // A year within 2001..2007 continues to the next created page.
            if (YearWithin(year, 2001, 2007))
                return MoveTo(CreatedPage() + 1, sender);
            if (year == QLatin1String("2008") && !SpouseRun()) {
                // The leave check then refuses: a user's own base year lies
                // from 2001 to 2004.
                SetFieldInt(kReason, 5);
                // Any other year on either run also continues to the next page, leaving the leave
                // check to refuse it.
                return MoveTo(7923, sender);
            }
            MoveTo(CreatedPage() + 1, sender);
        },
        [this] { LeaveCheck(); });
}

// ---- pages 7920 and 7934 ---------------------------------------------------------------------

namespace {

// The child boxes locked or opened together by Locking; the death date boxes are not among them.
const char *const kLockedChildBoxes[] = {"tedFamily", "tedGiven", "tedOtherName", "tedDOB", "tedChildEventDate"};

// The list in field 1493 counts as held only when it exists and has at least one entry; a missing
// list counts as none.
bool RecordHeld()
{
    const QStringList *record = GetFieldLst(1493);
    return record && !record->isEmpty();
}

}  // namespace

// Lays out the eligible child page. The date boxes store and normalise their text on exit, the
// name boxes keep field 1109 composed, and every exit reapplies Locking.
TQBB_03::TQBB_03(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_03"), 3045, 3045, "XP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 40},
                           "<s1><T1>Details of your eligible child<.>\n"
                           "<s2><T1>Details of your spouse's eligible child<.>"),
             decl::Label("lblFamily", {10, 62, 300, 17}, "Family name"),
             decl::Edit("tedFamily", {320, 60, 250, 21}, 710).Max(30).Chars(kNameChars),
             decl::Label("lblGiven", {10, 90, 300, 17}, "Given name"),
             decl::Edit("tedGiven", {320, 88, 150, 21}, 712).Max(15).Chars(kNameChars),
             decl::Label("lblOtherName", {10, 118, 300, 17}, "Other given names"),
             decl::Edit("tedOtherName", {320, 116, 250, 21}, 713).Max(30).Chars(kNameChars),
             decl::Label("lblDOB", {10, 146, 300, 17}, "Date of birth"),
             decl::Edit("tedDOB", {320, 144, 90, 21}, 714, ntDate).Max(10).Chars(kDateChars),
             decl::Label("lblChildEventDate", {10, 174, 300, 34},
                         "Date legal responsibility for the child was gained, if not by birth"),
             decl::Edit("tedChildEventDate", {320, 172, 90, 21}, 715, ntDate).Max(10).Chars(kDateChars),
             decl::Label("lblDOD", {10, 214, 300, 17}, "Date the child died"),
             decl::Edit("tedDOD", {320, 212, 90, 21}, 716, ntDate).Max(10).Chars(kDateChars),
             FittedTextLbl("lblKidDead", {10, 238, 610, 40},
                           "If the child died before the fifth birthday, a bereavement payment may apply: enter "
                           "the date only when the child died during <@IncomeYear>."),
             decl::Label("lblOtherDOD", {10, 286, 300, 51},
                         "Date another eligible child died before <@IncomeYear>, before the fifth birthday, if "
                         "not yet advised to the Quarbel"),
             decl::Edit("TaxEditOtherDOD", {320, 284, 90, 21}, 2003, ntDate).Max(10).Chars(kDateChars),
             decl::Button("btnBaseYearChange", {430, 144, 150, 25}, "Change &Base Year"),
             FittedTextLbl("YellowBoxLbl", {10, 344, 610, 30}, "The pre-filled fields cannot be edited.")
                 .As(tlkAttention)});
    // The frame names an unnamed worksheet; that name is no family name.
    if (GetFieldStr(710).left(12) == kDefaultName || DateTextIsBlank(GetFieldText(714)))
        ClearField(710);
    // Shown only when 2279 is checked; Locking then closes the child boxes.
    Find<TTextLbl>(QStringLiteral("YellowBoxLbl"))->setVisible(FieldChecked(2279));
    // The button posts WM_PRESSPREV to the frame window, and does nothing when there is no frame;
    // it stays hidden until a base year conflict shows it.
    connect(Find<QPushButton>(QStringLiteral("btnBaseYearChange")), &QPushButton::clicked, this, [] {
        if (FrameWnd)
            PostWindowMessage(FrameWnd, WM_PRESSPREV);
    });
    // For each date box, a non-blank text is written to its field and then read back into the box,
    // so the box shows the field's stored form.
    for (auto [name, field] : {std::pair{"tedDOB", 714}, std::pair{"tedChildEventDate", 715}, std::pair{"tedDOD", 716}}) {
        TTaxEdit *box = Edit(name);
        events::OnExit(box, [this, box, field = field] {
            if (!Blank(box)) {
                SetFieldStr(field, box->text());
                box->setText(GetFieldStr(field));
            }
            // Blank boxes are not written, so clearing a box leaves the earlier field value in
            // place.
            Locking();
        });
    }
    for (const char *name : {"tedFamily", "tedGiven", "tedOtherName"})
        events::OnExit(Edit(name), [this] {
            // Field 1109 holds the given and other names joined by a blank; a blank given name
            // clears it, even when other names are typed.
            const QString given = Edit("tedGiven")->text().trimmed();
            SetFieldStr(1109, given.isEmpty() ? QString() : Joined({given, Edit("tedOtherName")->text()}));
            Locking();
        });
    events::OnExit(Edit("TaxEditOtherDOD"), [this] { Locking(); });
}

// With 2279 checked the child boxes are closed. Otherwise they open only when no record is held in
// 1493; when a record is held they stay as they were.
void TQBB_03::Locking()
{
    if (FieldChecked(2279)) {
        for (const char *name : kLockedChildBoxes)
            SetOpen(Edit(name), false);
    } else if (!RecordHeld()) {
        for (const char *name : kLockedChildBoxes)
            SetOpen(Edit(name), true);
    }
}

// Handles Next. Review marks are cleared and the controls stored first, so the copying and the day
// count below see the values just typed.
void TQBB_03::FollowNext(QObject *sender)
{
    ClearReviewMark(QStringLiteral("TQBB_03"));
    // The TQBB_01 mark is cleared only when field 1494 holds "Claimant".
    if (GetFieldStr(1494) == QLatin1String("Claimant"))
        ClearReviewMark(QStringLiteral("TQBB_01"));
    TFrameWnd::StoreControlsToFields(this);
    if (GetFieldText(725).isEmpty()) {
        // The spouse of the return is the claim's spouse until the user
        // gives another.
        SetFieldStr(725, GetFieldText(262));
        SetFieldStr(726, GetFieldText(580));
        SetFieldStr(727, GetFieldText(265));
        SetFieldStr(737, GetFieldText(581));
        // Joined drops empty parts, so a given name "Ann", no other names and family name "Lee"
        // give "Ann Lee" in field 733.
        SetFieldStr(734, Joined({GetFieldText(8), GetFieldText(7)}));
        SetFieldStr(732, Joined({GetFieldText(580), GetFieldText(262)}));
        SetFieldStr(733, Joined({GetFieldText(712), GetFieldText(713), GetFieldText(710)}));
        SetFieldStr(1109, Joined({GetFieldText(712), GetFieldText(713)}));
        SetFieldStr(1110, Joined({GetFieldText(726), GetFieldText(737)}));
        SetFieldStr(2180, Joined({GetFieldText(726), GetFieldText(737), GetFieldText(725)}));
    }
    // Any of the check boxes 746, 748 and 1102 leads to the variation page, unless the child died
    // under five.
    const bool varies = FieldChecked(746) || FieldChecked(748) || FieldChecked(1102);
    if (varies && !IsChildDeceasedUnderFive())
        return MoveTo(CreatedPage() + 1, sender);
    // No variation: the claim period page is passed over.
    ClearField(717);
    // The eligible day count is stored only when it is not negative, so a negative result leaves
    // 717 empty.
    const int days = GetEligibleDays();
    if (days >= 0)
        SetFieldInt(717, days);
    // The variation dates are cleared because their page is skipped; stale dates would otherwise
    // stay in the claim.
    for (int f = 1103; f <= 1108; ++f)
        ClearField(f);
    // Plus two passes over the variation page to the one after it.
    MoveTo(CreatedPage() + 2, sender);
}

void TQBB_03::LeaveCheck()
{
    if (GoingBack())
        return;
    // The controls are stored first so the field-based checks below, such as the base year read
    // through Pick, see the current entries.
    TFrameWnd::StoreControlsToFields(this);
    auto refuse = [this](const char *name, const QString &message) {
        Edit(name)->setEnabled(true);
        Refuse(Edit(name), message);
    };
    const QDate dob = FilledDate(Edit("tedDOB")->text());
    const QDate event = FilledDate(Edit("tedChildEventDate")->text());
    const QDate death = FilledDate(Edit("tedDOD")->text());
    const char *missingBox = nullptr;
    QString missing;
    // Only the first missing one of family name, given name and birth date is reported, in that
    // order.
    if (Blank(Edit("tedFamily")))
        missingBox = "tedFamily", missing = QStringLiteral("Family name");
    else if (Blank(Edit("tedGiven")))
        missingBox = "tedGiven", missing = QStringLiteral("Given name");
    else if (!dob.isValid())
        missingBox = "tedDOB", missing = QStringLiteral("Date of birth");
    // Runs before the missing-entry message: a child who was five or older on the day before the
    // income year started is refused even when names are still blank.
    if (dob.isValid() && YearsBetween(dob, IncomeYearStart().addDays(-1)) >= 5)
        return refuse("tedDOB", QStringLiteral("This child was older than five at the start of the tax year.\r\nAs "
                                               "the baby bonus only applies to children under the age of five,\r\n"
                                               "you must enter the details of a younger child or go back\r\nand "
                                               "click 'No' at the previous eligibility question."));
    // The event date is required only when nothing else is missing and the child was born before
    // the cut-off date in the test; a valid dob is assured here because missingBox is still null.
    if (!missingBox && !event.isValid() && dob < QDate(2001, 7, 1))
        missingBox = "tedChildEventDate", missing = QStringLiteral("Date legal responsibility gained");
    if (missingBox)
        return refuse(missingBox, QStringLiteral("You must complete '") + missing +
                                      QStringLiteral("' before moving on."));
    // A child event on or after the fifth birthday is refused.
    if (event.isValid() && YearsBetween(dob, event) >= 5)
        return refuse("tedChildEventDate", QStringLiteral("The child event must be prior to the child's fifth "
                                                          "birthday."));
    if (dob > BabyBonusEligibilityEndDate())
        return refuse("tedDOB", TVariableManager::ReplaceVariables(QStringLiteral(
                                    "To be eligible for the baby bonus the child must have been born before "
                                    "<@DayAfterBabyBonusEligibilityEndDate_Short>.")));
    // A death date outside the income year is refused, and so is one before the birth or the
    // event, in the order below.
    if (death.isValid() && (death < IncomeYearStart() || death > IncomeYearEnd()))
        return refuse("tedDOD", QStringLiteral("The bereavement date must be during the current tax year (") +
                                    IncomeYearStart().toString(QStringLiteral("d/M/yyyy")) + QStringLiteral(" to ") +
                                    IncomeYearEnd().toString(QStringLiteral("d/M/yyyy")) +
                                    QStringLiteral("); otherwise, leave this field blank."));
    if (death.isValid() && death < dob)
        return refuse("tedDOD", QStringLiteral("The bereavement date must be on or after the child's date of birth."));
    if (death.isValid() && event.isValid() && event > death)
        return refuse("tedDOD", QStringLiteral("The bereavement date must be on or after the date of the child "
                                               "event."));
    if (event.isValid() && (event < BabyBonusEligibilityStartDate() || event > BabyBonusEligibilityEndDate()))
        return refuse("tedChildEventDate",
                      TVariableManager::ReplaceVariables(QStringLiteral(
                          "The date you gained legal responsibility for the child\rmust be during the period "
                          "<@BabyBonusEligibilityStartDate_Short> to <@BabyBonusEligibilityEndDate_Short>.")));
    if (event.isValid() && event < dob)
        return refuse("tedChildEventDate", QStringLiteral("The date you gained legal responsibility for the child "
                                                          "cannot be earlier than the child's date of birth."));
    const QDate other = FilledDate(Edit("TaxEditOtherDOD")->text());
    // The other child's death must lie from the eligibility start up to the day before this income
    // year starts.
    if (other.isValid() && (other < BabyBonusEligibilityStartDate() || other >= IncomeYearStart()))
        return refuse("TaxEditOtherDOD", TVariableManager::ReplaceVariables(QStringLiteral(
                                             "The previous child's bereavement date must be within the range of "
                                             "<@BabyBonusEligibilityStartDate> and <@EndLastYear_Long>.")));
    // The base year is read from 719 or 735 through Pick and compared with the event income year:
    // an event year of 2004 accepts a base year of 2003 or 2004. A year of 0 on either side skips
    // the check.
    const int base = YearOf(GetFieldText(Pick(719, 735)));
    const int y = GetEventIncomeYear();
    if (base > 0 && y > 0 && base != y && base != y - 1) {
        const QString years = QStringLiteral("%1 or %2.").arg(y - 1).arg(y);
        const QString text =
            SpouseRun()
                ? QStringLiteral("Based on the eligible child details entered, your spouse's base year selection "
                                 "must be ") +
                      years +
                      QStringLiteral("\rEither check child's date of birth or legal responsibility date entered on "
                                     "this\rscreen, or click 'Change base year' to correct your spouse's base year.")
                : QStringLiteral("Based on the eligible child details entered, your base year selection must be ") +
                      years +
                      QStringLiteral("\rEither check child's date of birth or legal responsibility date entered on "
                                     "this\rscreen, or click 'Change base year' to correct your base year,\r"
                                     "taxable income and tax details.");
        // The change button is shown only with this message, giving a way back to correct the base
        // year.
        Find<QPushButton>(QStringLiteral("btnBaseYearChange"))->show();
        // The refusal goes to the birth date box when no event date was given, as the event year
        // then comes from the birth; otherwise it goes to the event date box.
        return refuse(Blank(Edit("tedChildEventDate")) || DateTextIsBlank(Edit("tedChildEventDate")->text())
                          ? "tedDOB"
                          : "tedChildEventDate",
                      text);
    }
}

void TQBB_03::FormShow()
{
    // Each showing starts with the change button hidden; LeaveCheck shows it again on a base year
    // conflict.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(SpouseRun() ? 2 : 1);
    Find<QPushButton>(QStringLiteral("btnBaseYearChange"))->hide();
    // The default worksheet name is cleared from the box again, in case it was loaded after
    // construction.
    if (Edit("tedFamily")->text().left(12) == kDefaultName)
        Edit("tedFamily")->clear();
    Locking();
    HandleClaim(
        [this](QObject *sender) {
            if (IsNext(sender))
                FollowNext(sender);
        },
        [this] { LeaveCheck(); });
}

// ---- pages 7921 and 7935 ---------------------------------------------------------------------

namespace {

// One row of From and To date boxes with the fields that store them.
struct TVariationPair {
    const char *from;
    const char *to;
    int fromField;
    int toField;
    int openWhen;   // the check box of the earlier answer
};
// Row order sets the page layout and the order of the boxes in the tab order and in DatesLeft.
const TVariationPair kPairs[] = {
    {"TaxEdit1", "TaxEdit2", 1103, 1104, 746},
    {"TaxEdit3", "TaxEdit4", 1105, 1106, 748},
    {"TaxEdit5", "TaxEdit6", 1107, 1108, 1102},
};

}  // namespace

TQBB_07::TQBB_07(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_07"), 3028, 3028, "XP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 80},
                           "<T1>Variation of the claim period<.>\n"
                           "<V1112> claim period for the child runs from <V2345> to <V1234>. Enter the dates of "
                           "any part of it during which <V1111> <V3333> not eligible as below.")});
    // The date boxes come first in the tab order, led by the first open From
    // box: the frame focuses it when the screen shows.
    const QRect bounds[] = {{400, 98, 90, 21},  {500, 98, 90, 21},  {400, 126, 90, 21},
                            {500, 126, 90, 21}, {400, 154, 90, 21}, {500, 154, 90, 21}};
    // The first open pair's From box leads, then the remaining boxes follow in order: with pair 0
    // closed and pair 1 open the order is 2, 0, 1, 3, 4, 5. With no pair open it is 0 to 5.
    QList<int> order;
    for (int pair = 0; pair < 3; ++pair)
        if (order.isEmpty() && PairOpen(pair))
            order << pair * 2;
    for (int box = 0; box < 6; ++box)
        if (!order.contains(box))
            order << box;
    for (int box : order) {
        const TVariationPair &p = kPairs[box / 2];
        // An even index is a From box and an odd one a To box, and box / 2 names the pair.
        Declare({decl::Edit(QLatin1String(box % 2 ? p.to : p.from), bounds[box], box % 2 ? p.toField : p.fromField,
                            ntDate)
                     .Max(10)
                     .Chars(kDateChars)});
    }
    Declare({decl::Label("lblPair1", {10, 100, 380, 17}, "Resident with legal responsibility and care"),
             decl::Label("lblPair2", {10, 128, 380, 17}, "The other person had no legal responsibility and care"),
             decl::Label("lblPair3", {10, 156, 380, 17}, "The eligible person"),
             FittedTextLbl("lblDays", {10, 190, 610, 36},
                           "<s1>Number of days you were eligible for the baby bonus: <V12345>\n"
                           "<s2>Number of days your spouse was eligible for the baby bonus: <V12345>"),
             decl::Label("lblClaimPeriod", {10, 234, 380, 17}, "Number of eligible days"),
             decl::Edit("tedClaimPeriod", {400, 232, 60, 21}, 717, ntNumeric).Max(3).Dec(0)});
    Find<QLabel>(QStringLiteral("lblPair1"))
        ->setText(Pick(QStringLiteral("You were resident and had legal responsibility and care"),
                       QStringLiteral("Your spouse was resident and had legal responsibility and care")));
    Find<QLabel>(QStringLiteral("lblPair3"))
        ->setText(Pick(QStringLiteral("You were the eligible person"), QStringLiteral("Your spouse was the eligible person")));
    const bool spouse = SpouseRun();
    // The spouse flag is captured once at construction, while birth and event dates are read each
    // time a label paints, so the dates follow later changes in 714 and 715.
    auto tags = [spouse](TTextLbl *, int tag, QString &text) {
        auto pick = [spouse](const char *you, const char *other) { return QLatin1String(spouse ? other : you); };
        const QDate birth = FieldDateOrNone(714);
        switch (tag) {
        // The period start shown falls back to the birth date when no event date is stored.
        case 715: text = GetFieldText(715).trimmed().isEmpty() ? GetFieldText(714) : GetFieldText(715); break;
        case 999: text = QStringLiteral("2008"); break;
        case 1111: case 7777: text = pick("you", "your spouse"); break;
        case 1112: text = pick("Your", "Your spouse's"); break;
        case 1113: text = pick("You", "Your spouse"); break;
        case 1115: text = pick("are", "is"); break;
        // Without a valid birth date, the period's start and end show as empty text.
        case 1234: text = birth.isValid() ? FormatShortDate(GetClaimPeriodEnd(birth)) : QString(); break;
        case 2222: text = pick("your spouse", "you"); break;
        case 2345: text = birth.isValid() ? FormatShortDate(GetClaimPeriodStart(birth)) : QString(); break;
        case 3333: text = pick("were", "was"); break;
        case 4444: text = pick("have", "had"); break;
        case 8888: text = pick("you", "they"); break;
        // The day count is shown unadjusted: the variation dates do not reduce it.
        case 12345: text = QString::number(UnadjustedClaimPeriod()); break;
        // Any tag not listed shows that numbered field's text.
        default: text = GetFieldText(tag);
        }
    };
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = tags;
    Find<TTextLbl>(QStringLiteral("lblDays"))->OnScreenTag = tags;
    // Every date box starts empty at construction. A closed pair is made read-only, unfocusable
    // and grey, and its two fields are cleared, so only open pairs can hold dates.
    for (int pair = 0; pair < 3; ++pair) {
        const TVariationPair &p = kPairs[pair];
        const bool open = PairOpen(pair);
        for (const char *name : {p.from, p.to}) {
            Edit(name)->setReadOnly(!open);
            if (!open)
                Edit(name)->setFocusPolicy(Qt::NoFocus);
            Edit(name)->SetColor(open ? QColor(Qt::white) : palette().color(QPalette::Inactive, QPalette::Window));
            Edit(name)->clear();
            events::OnExit(Edit(name), [this] { DatesLeft(); });
        }
        if (!open) {
            ClearField(p.fromField);
            ClearField(p.toField);
        }
    }
}

// A pair is open when its openWhen check box is checked.
bool TQBB_07::PairOpen(int pair) const { return FieldChecked(kPairs[pair].openWhen); }

// Repainting makes both labels run their tag callback again with the current field values.
void TQBB_07::ShowDays()
{
    for (auto *label : {Find<TTextLbl>(QStringLiteral("TextLbl1")), Find<TTextLbl>(QStringLiteral("lblDays"))})
        label->update();
}

// Rebuilds fields 1103 to 1108 from the boxes on every exit: all From boxes first, then all To
// boxes. Blank or unparsable boxes are skipped.
void TQBB_07::DatesLeft()
{
    for (int f = 1103; f <= 1108; ++f)
        ClearField(f);
    const TDateRange range = VariationRange(FieldDateOrNone(714), FieldDateOrNone(715));
    std::vector<std::pair<TTaxEdit *, int>> order;
    for (const TVariationPair &p : kPairs)
        order.emplace_back(Edit(p.from), p.fromField);
    for (const TVariationPair &p : kPairs)
        order.emplace_back(Edit(p.to), p.toField);
    for (auto [box, field] : order) {
        const QDate date = FilledDate(box->text());
        if (!date.isValid())
            continue;
        // The first date outside VariationRange clears its box and stops the pass, so boxes after
        // it stay unstored until the next exit.
        if (date < range.from || date > range.to) {
            box->clear();
            ShowInformation(QStringLiteral("The date from must be within the claim period range of ") +
                            FormatShortDate(range.from) + QStringLiteral(" to ") + FormatShortDate(range.to) +
                            QStringLiteral(". Correct before continuing."));
            box->setFocus();
            return;
        }
        // Written to the field and read back so the box shows the stored form.
        SetFieldStr(field, box->text());
        box->setText(GetFieldStr(field));
    }
    // Closed pairs are greyed again after the pass.
    for (int pair = 0; pair < 3; ++pair)
        if (!PairOpen(pair))
            for (const char *name : {kPairs[pair].from, kPairs[pair].to})
                Edit(name)->SetColor(palette().color(QPalette::Inactive, QPalette::Window));
    ShowDays();
}

// Unlike the other pages this check runs when going back too. The days box is shown again on
// refusal, since FormShow hides it.
void TQBB_07::LeaveCheck()
{
    TTaxEdit *days = Edit("tedClaimPeriod");
    auto refuseDays = [this, days](const QString &message) {
        days->show();
        Find<QLabel>(QStringLiteral("lblClaimPeriod"))->show();
        Refuse(days, message);
    };
    if (Blank(days))
        return refuseDays(QStringLiteral("You must enter the number of eligible days."));
    const int period = UnadjustedClaimPeriod();
    // For example, with a 365-day period an entry of 400 is refused, while a typed 0 passes as 0.
    if (std::llround(Amount(days)) > period)
        return refuseDays(QStringLiteral("The number of eligible days must be no more than the unadjusted claim "
                                         "period (%1 days).")
                              .arg(period));
    // An open pair is refused only when both dates are blank; one date alone passes.
    for (int pair = 0; pair < 3; ++pair)
        if (PairOpen(pair) && Blank(Edit(kPairs[pair].from)) && Blank(Edit(kPairs[pair].to)))
            return Refuse(Edit(kPairs[pair].from), QStringLiteral("Date From and Date To fields need to be completed."));
}

void TQBB_07::FormShow()
{
    // The days box starts hidden on each showing, and the Next handler fills it before the leave
    // check needs it.
    Edit("tedClaimPeriod")->hide();
    Find<QLabel>(QStringLiteral("lblClaimPeriod"))->hide();
    Find<TTextLbl>(QStringLiteral("lblDays"))->SetCurrentSection(SpouseRun() ? 2 : 1);
    HandleClaim(
        [this](QObject *sender) {
            if (!IsNext(sender))
                return;
            const int period = UnadjustedClaimPeriod();
            // A period of 0 is stored as the entered-zero marker so the days box does not read as
            // blank.
            Edit("tedClaimPeriod")->SetNumValue(period > 0 ? period : kEnteredZero);
            // Field 718 keeps the unadjusted period alongside the eligible days in 717.
            SetFieldInt(718, period);
            MoveTo(CreatedPage() + 1, sender);
        },
        [this] { LeaveCheck(); });
}

// ---- page 7936 -------------------------------------------------------------------------------

TQBB_18::TQBB_18(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_18"), 3032, 3032, "XP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 50},
                           "<T1>Your spouse's details<.>\n"
                           "Enter the details of your spouse who transfers eligibility for the baby bonus to you."),
             decl::Label("lblFamily", {10, 72, 300, 17}, "Family name"),
             decl::Edit("TaxEdit1", {320, 70, 250, 21}, 725).Max(30).Chars(kNameChars),
             decl::Label("lblGiven", {10, 100, 300, 17}, "Given name"),
             decl::Edit("TaxEdit2", {320, 98, 150, 21}, 726).Max(15).Chars(kNameChars),
             decl::Label("lblOther", {10, 128, 300, 17}, "Other given names"),
             decl::Edit("TaxEdit3", {320, 126, 250, 21}, 737).Max(30).Chars(kNameChars),
             decl::Label("lblDOB", {10, 156, 300, 17}, "Date of birth"),
             decl::Edit("edtSpouseDOB", {320, 154, 90, 21}, 727, ntDate).Max(10).Chars(kDateChars),
             decl::Panel("pnlNameChange", {0, 185, 620, 90}),
             decl::Label("lblNameChange", {10, 0, 600, 34},
                         "Has any part of your spouse's name changed since your spouse last notified the Quarbel?")
                 .In("pnlNameChange"),
             decl::Check("cbxYesNmChng", {10, 36, 80, 21}, "Yes", 728).In("pnlNameChange"),
             decl::Check("cbxNoNmChng", {100, 36, 80, 21}, "No", 730).In("pnlNameChange"),
             decl::Label("lblPrevNm", {10, 66, 300, 17}, "Previous surname").In("pnlNameChange"),
             decl::Edit("tedPrevNm", {320, 64, 250, 21}, 729).Max(30).Chars(kNameChars).In("pnlNameChange"),
             FittedTextLbl("YellowBoxLbl", {10, 285, 610, 30}, "The pre-filled fields can be edited, if required.")
                 .As(tlkAttention)});
    // Shown only when 2279 is checked.
    Find<TTextLbl>(QStringLiteral("YellowBoxLbl"))->setVisible(FieldChecked(2279));
    // Yes and No act as a pair: clicking one unchecks the other, and the previous surname box
    // follows the result.
    for (const char *name : {"cbxYesNmChng", "cbxNoNmChng"}) {
        QCheckBox *box = Box(name);
        connect(box, &QCheckBox::clicked, this, [this, box] {
            UncheckOtherCheckBoxes(box, false);
            FollowNameChange();
        });
    }
    TTaxEdit *birth = Edit("edtSpouseDOB");
    // A non-blank birth date is written to 727 and read back so the box shows the stored form; a
    // blank leaves 727 unchanged.
    events::OnExit(birth, [birth] {
        if (!Blank(birth)) {
            SetFieldStr(727, birth->text());
            birth->setText(GetFieldStr(727));
        }
    });
}

// The previous surname box can be typed in only when Yes is checked; No, or neither box, clears it
// and takes away its focus.
void TQBB_18::FollowNameChange()
{
    const bool changed = Box("cbxYesNmChng")->isChecked();
    TTaxEdit *previous = Edit("tedPrevNm");
    previous->setReadOnly(!changed);
    previous->SetColor(changed ? QColor(Qt::white) : palette().color(QPalette::Inactive, QPalette::Window));
    previous->setFocusPolicy(changed ? Qt::StrongFocus : Qt::NoFocus);
    if (!changed)
        previous->clear();
}

// Checks the birth date first, then the names, then that one name-change answer is given, then the
// previous surname when Yes is checked.
void TQBB_18::LeaveCheck()
{
    if (GoingBack())
        return;
    if (DateTextIsBlank(Edit("edtSpouseDOB")->text()))
        return Refuse(Edit("edtSpouseDOB"), QStringLiteral("Enter your spouse's date of birth."));
    if (Blank(Edit("TaxEdit1")))
        return Refuse(Edit("TaxEdit1"), QStringLiteral("Enter your spouse's family name."));
    if (Blank(Edit("TaxEdit2")))
        return Refuse(Edit("TaxEdit2"), QStringLiteral("Enter your spouse's given name."));
    if (!Box("cbxYesNmChng")->isChecked() && !Box("cbxNoNmChng")->isChecked())
        return Refuse(Box("cbxYesNmChng"),
                      QStringLiteral("Indicate whether your spouse's name has changed since their last tax return."));
    if (Box("cbxYesNmChng")->isChecked() && Blank(Edit("tedPrevNm")))
        return Refuse(Edit("tedPrevNm"), QStringLiteral("Enter your spouse's previous surname. This is required even "
                                                        "if your spouse's surname has not changed."));
}

void TQBB_18::FormShow()
{
    // Restores the previous surname box to the current Yes/No state before the page is used.
    FollowNameChange();
    HandleClaim(
        [this](QObject *sender) {
            if (!IsNext(sender))
                return;
            ClearReviewMark(QStringLiteral("TQBB_18"));
            ClearReviewMark(QStringLiteral("TQBB_01"));
            // Field 1109, the given names composed by TQBB_03, is cleared when leaving the
            // spouse's details.
            ClearField(1109);
            // A child who died under five skips one page, the one after this.
            MoveTo(CreatedPage() + (IsChildDeceasedUnderFive() ? 2 : 1), sender);
        },
        [this] { LeaveCheck(); });
}

// ---- pages 7922 and 7938 ---------------------------------------------------------------------

TQBB_11::TQBB_11(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_11"), 3030, 3030, "XP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>You have now completed your baby bonus claim.<.>\n"
                           "Your baby bonus: $<V1234>"),
             FittedTextLbl("TextLbl2", {10, 80, 610, 40},
                           "<s1>The amount is an estimate; the Quarbel works out the amount you receive."),
             FittedTextLbl("txtlblSpouseFill", {10, 130, 610, 60},
                           "<s1>As a transferee, print the baby bonus forms and keep them with your records.\n"
                           "<s2>Your spouse's entitlement could be more if you transfer your eligibility to your "
                           "spouse.")});
    // Tag 1234 shows the claim amount in whole dollars, worked out again each time the label
    // paints.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        if (tag == 1234)
            text = Dollars(ClaimAmount());
    };
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->SetCurrentSection(1);
}

void TQBB_11::FormShow()
{
    // Section 1, the transferee's note, shows on the spouse run; section 2, the note about
    // transferring, on the user's own run.
    Find<TTextLbl>(QStringLiteral("txtlblSpouseFill"))->SetCurrentSection(SpouseRun() ? 1 : 2);
    HandleClaim([this](QObject *sender) {
        if (!IsNext(sender))
            return;
        // The own run goes to the transfer question on 7924. The spouse run goes to 6101 when the
        // amount is not zero, or to the zero-amount confirmation on 7992.
        if (!GoingBack()) {
            if (!SpouseRun())
                MoveTo(7924, sender);
            else
                MoveTo(ClaimAmount() != 0 ? 6101 : 7992, sender);
        }
        // Field 711 is set to -1 on every Next, including when going back.
        SetFieldVal(711, -1);
    });
}

// ---- page 7924 -------------------------------------------------------------------------------

TQBB_16::TQBB_16(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_16"), 3031, 3031, "YNP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 70},
                           "<T1>Do you want to transfer your eligibility for the baby bonus to your spouse?<.>\n"
                           "A transfer deletes your claim; your spouse lodges the claim instead. The calculator "
                           "below shows your spouse's baby bonus after a transfer."),
             decl::Panel("Panel4", {0, 85, 620, 260}),
             decl::Label("lblWhole", {10, 0, 600, 17},
                         "Was your spouse your spouse for the whole claim period of <@BBDays> days?")
                 .In("Panel4"),
             decl::Check("chbYes", {10, 20, 80, 21}, "Yes", 739).In("Panel4"),
             decl::Check("chbNo", {100, 20, 80, 21}, "No", 740).In("Panel4"),
             decl::Label("lblBaseIncome", {10, 52, 380, 17}, "Enter your spouse's base year taxable income.")
                 .In("Panel4"),
             decl::Edit("tedBaseIncome", {400, 50, 100, 21}, 741, ntCurrency).Max(8).Dec(0).In("Panel4"),
             decl::Label("lblBaseTax", {10, 78, 380, 17},
                         "Enter your spouse's base year gross tax. Do not show cents.")
                 .In("Panel4"),
             decl::Edit("tedBaseTax", {400, 76, 100, 21}, 742, ntCurrency).Max(8).Dec(0).In("Panel4"),
             decl::Label("lblThisIncome", {10, 104, 380, 17}, "Enter your spouse's 2004 taxable income.")
                 .In("Panel4"),
             decl::Edit("tedThisIncome", {400, 102, 100, 21}, 743, ntCurrency).Max(8).Dec(0).In("Panel4"),
             decl::Button("btnCalculate", {400, 130, 100, 25}, "Calculate").In("Panel4"),
             FittedTextLbl("txtResult", {10, 165, 600, 80},
                           "<s1>Your baby bonus is $You?. If you transfer your eligibility, your spouse's baby "
                           "bonus would be $????.\n"
                           "<s2>There is not enough information to use the calculator. To use it, re-enter your "
                           "claim from the start.\n"
                           "<s3>You cannot transfer your eligibility unless your spouse was your spouse for the "
                           "whole claim period.")
                 .In("Panel4")});
    // The result label and the button are cached because FollowYes and WorkOutResult use them on
    // every change.
    txtResult = Find<TTextLbl>(QStringLiteral("txtResult"));
    btnCalculate = Find<QPushButton>(QStringLiteral("btnCalculate"));
    // The calculator works on the text with the user's own amount in it.
    keptText_ = txtResult->Text().join(QLatin1Char('\n'));
    keptText_.replace(QStringLiteral("You?"), Dollars(ClaimAmount()));
    for (const char *name : {"chbYes", "chbNo"}) {
        QCheckBox *box = Box(name);
        connect(box, &QCheckBox::clicked, this, [this, box] {
            UncheckOtherCheckBoxes(box, false);
            FollowYes();
        });
    }
    // With amounts missing the user is told so, yet WorkOutResult still runs and writes "N/A" in
    // place of the amount.
    connect(btnCalculate, &QPushButton::clicked, this, [this] {
        if (!AmountsGiven())
            ShowInformation(QStringLiteral("You must enter all income fields and tax fields before calculating."));
        WorkOutResult();
    });
    // The day count is clamped to 0, so a negative count shows as 0 days.
    Find<QLabel>(QStringLiteral("lblWhole"))
        ->setText(QStringLiteral("Was your spouse your spouse for the whole claim period of %1 days?")
                      .arg(std::max(GetEligibleDays(), 0)));
}

// True only when income, tax and this year's income are all non-blank; a blank-only text counts as
// missing.
bool TQBB_16::AmountsGiven() const
{
    for (const char *name : {"tedBaseIncome", "tedBaseTax", "tedThisIncome"})
        if (Edit(name)->text().trimmed().isEmpty())
            return false;
    return true;
}

void TQBB_16::WorkOutResult()
{
    const bool given = AmountsGiven();
    // Without all three amounts the spouse's amount is not worked out, and TransferResultText
    // writes "N/A" instead.
    const long double amount =
        given ? SimpleBBCalc(std::max(GetEligibleDays(), 0), Edit("tedBaseIncome")->NumValue(),
                             Edit("tedBaseTax")->NumValue(), Edit("tedThisIncome")->NumValue())
              : 0;
    txtResult->SetText(TransferResultText(keptText_, given, amount));
    txtResult->update();
}

void TQBB_16::FollowYes()
{
    // Yes opens the amount boxes and the button; No or neither closes them and empties the boxes.
    const bool yes = Box("chbYes")->isChecked();
    for (const char *name : {"tedBaseIncome", "tedBaseTax", "tedThisIncome"}) {
        Edit(name)->setEnabled(yes);
        if (!yes)
            Edit(name)->clear();
    }
    btnCalculate->setEnabled(yes);
    // Section 3, which refuses the transfer, shows for No; section 1 shows for Yes and also when
    // neither is checked.
    txtResult->SetCurrentSection(Box("chbNo")->isChecked() ? 3 : 1);
    WorkOutResult();
}

void TQBB_16::FormShow()
{
    ShowYesNo();
    // When both the clamped eligible days and CheckAge5EventYearDays come to 0, the calculator
    // cannot run, so section 2 shows and every control is cleared and disabled.
    if (std::max(GetEligibleDays(), 0) + CheckAge5EventYearDays() != 0) {
        FollowYes();
    } else {
        txtResult->SetCurrentSection(2);
        for (const char *name : {"tedBaseIncome", "tedBaseTax", "tedThisIncome"}) {
            Edit(name)->clear();
            Edit(name)->setEnabled(false);
        }
        for (const char *name : {"chbYes", "chbNo"}) {
            Box(name)->setChecked(false);
            Box(name)->setEnabled(false);
        }
        btnCalculate->setEnabled(false);
    }
    HandleClaim([this](QObject *sender) {
        // Only Yes and No are handled here; any other button is left alone.
        if (!IsYes(sender) && !IsNo(sender))
            return;
        // Tax above income is refused for both answers, before either answer is acted on.
        if (Edit("tedBaseIncome")->NumValue() < Edit("tedBaseTax")->NumValue()) {
            ShowInformation(QStringLiteral("Base year gross tax cannot be greater than base year taxable income."));
            Edit("tedBaseIncome")->setFocus();
            return;
        }
        if (IsYes(sender)) {
            // Yes to the transfer is refused while the whole-period answer is No.
            if (Box("chbNo")->isChecked()) {
                ShowInformation(QStringLiteral("If your spouse was not your spouse for the whole claim period you "
                                               "must click 'No' at this question."));
                return;
            }
            // A transfer records code 10 in kReason and goes to page 7923.
            SetFieldInt(kReason, 10);
            return MoveTo(7923, sender);
        }
        // Keeping the claim goes to 6101, or to the 7992 confirmation when the amount is zero.
        MoveTo(ClaimAmount() != 0 ? 6101 : 7992, sender);
    });
}

// ---- page 7937 -------------------------------------------------------------------------------

TQBB_17::TQBB_17(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_17"), 3032, 3032, "YNP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 100},
                           "<s1><T1>Was <V726> <V725> your spouse for the whole of the <V717> days of the claim "
                           "period?<.>\n"
                           "<s2><T1>Was <V726> <V725> your spouse for the whole period from <V111> to <V222>?<.>"),
             FittedTextLbl("YellowBoxLbl", {10, 120, 610, 40},
                           "Eligibility can be transferred only by a person who was your spouse for the whole claim "
                           "period.")
                 .As(tlkAttention)});
    // Tag 717 shows the eligible days clamped to 0, tag 111 the event date or else the birth date,
    // tag 222 a fixed end date; any other tag shows that field's text.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        if (tag == 717)
            text = QString::number(std::max(GetEligibleDays(), 0));
        else if (tag == 111)
            text = GetFieldStr(715).trimmed().isEmpty() ? GetFieldStr(714) : GetFieldStr(715);
        else if (tag == 222)
            text = QStringLiteral("30/06/2008");
        else
            text = GetFieldText(tag);
    };
}

void TQBB_17::FormShow()
{
    // Section 2, the question with start and end dates, shows when the child died under five.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(IsChildDeceasedUnderFive() ? 2 : 1);
    ShowYesNo();
    HandleClaim([this](QObject *sender) {
        // Yes goes to 7990 when IsChildFiveYearsOld holds, and to 7938 otherwise.
        if (IsYes(sender))
            return MoveTo(IsChildFiveYearsOld() ? 7990 : 7938, sender);
        // No ends the claim through NotEligible with 106 for both arguments.
        if (IsNo(sender))
            NotEligible(106, 106, sender);
    });
}

// ---- page 7990 -------------------------------------------------------------------------------

TQBB_17a::TQBB_17a(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBB_17a"), 3030, 3030, "YNP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 60},
                           "<T1>Did your spouse transfer their eligibility in their base year?<.>")});
}

void TQBB_17a::FormShow()
{
    ShowYesNo();
    HandleClaim([](QObject *sender) {
        const bool yes = IsYes(sender);
        if (!yes && !IsNo(sender))
            return;
        // Fields 2005 and 2021 are kept opposite: one checked and the other unchecked. Both
        // answers then go on to 7938.
        if (yes) {
            SetFieldChecked(2005);
            SetFieldUnchecked(2021);
        } else {
            SetFieldUnchecked(2005);
            SetFieldChecked(2021);
        }
        MoveTo(7938, sender);
    });
}

// ---- page 7992 -------------------------------------------------------------------------------

TQBBConfirm::TQBBConfirm(QWidget *parent) : TBabyBonusScreen(parent, QStringLiteral("TQBBConfirm"), 3030, 3030, "YNP")
{
    Declare({FittedTextLbl("TextLbl1", {10, 10, 610, 80},
                           "<T1>Based on the information you have provided, your baby bonus entitlement is $0.<.>\n"
                           "Do you still want to lodge your baby bonus claim? Once lodged, the base year cannot be "
                           "changed.")});
}

void TQBBConfirm::FormShow()
{
    ShowYesNo();
    HandleClaim([](QObject *sender) {
        // Going back does nothing on this page.
        if (GoingBack())
            return;
        if (IsYes(sender))
            return MoveTo(6101, sender);
        if (!IsNo(sender))
            return;
        // The warning is asked only when worksheet list 18 has entries; declining it leaves the
        // user on the page with nothing deleted.
        if (WorksheetListNotEmpty(18) &&
            !ConfirmWarning(QStringLiteral("Answering \"No\" to this question means your baby bonus application will "
                                           "not be lodged\r\nand baby bonus information already entered will be "
                                           "deleted.\r\n\r\nAre you sure you wish to continue with this deletion?"),
                            kWarning))
            return;
        // The worksheet is closed only when a frame window exists; the fields below are cleared
        // either way.
        if (FrameWnd)
            FrameWnd->CloseWorksheet();
        for (int f : {769, 1433, 1434, 1470, 2004, 2003, 2005, 2021})
            ClearField(f);
        MoveTo(6101, sender);
        // Field 1298 is unchecked after MoveTo has been called, not before.
        SetFieldUnchecked(1298);
    });
}

}  // namespace dulo
