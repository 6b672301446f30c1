/*
 * Builds the dependant tax-offset question pages for a spouse, a child-housekeeper and a
 * housekeeper, and registers each one under its class name. Every page derives from
 * TDependantScreen, which supplies the title and the question label. Each FormShow installs
 * callbacks: the first moves to a numbered page according to the answer, and a second checks the
 * entries before leaving. On the spouse details page a third callback saves the entries. Answers
 * go straight into numbered fields, and fields 819, 818 and 817 are set along the spouse,
 * child-housekeeper and housekeeper paths. Result pages recalculate and show computed fields
 * through label tags.
 */
#include "screens/offsets/DependantOffsetScreens.h"

#include "framework/ControlRoutines.h"
#include "framework/Textlbl.h"
#include "platform/DateFormats.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "program/ScreenRegistry.h"
#include "screens/FloatFormat.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/VariableManager.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <cmath>

namespace dulo {

namespace {

// Allowed-character spec passed to .Chars() on the three spouse name boxes in TQR1_02. It lists
// ranges and single characters separated by commas, including the space.
const QString kNameChars = QStringLiteral("A..Z,a..z,0..9,-, ,'");
// Separate net income limits in whole dollars. The spouse limit drives routing in TQR1_02 and is
// shown on TQ36_09a. The two child limits pick between pages 5517, 5518 and 5514 in TQ36_11a and
// are shown in TQ36_10's text.
constexpr int kSpouseLimit = 8681, kChildLimit = 7125, kChildLimitWithOthers = 8485;

// None, and any value not listed, falls to the general dependant title. The constructor uses this
// only when no fixed title is given and the current page is outside 6200–6299.
QString KindTitle(TDependantKind kind)
{
    switch (kind) {
    case TDependantKind::Spouse: return QStringLiteral("T1 – Tax offsets – Spouse");
    case TDependantKind::ChildHousekeeper: return QStringLiteral("T1 – Tax offsets – Child-housekeeper");
    case TDependantKind::Housekeeper: return QStringLiteral("T1 – Tax offsets – Housekeeper");
    default: return QStringLiteral("T1 – Tax offsets – Dependant tax offsets");
    }
}

// Whole dollars with thousands separators, for example 8681 shows as $8,681.
QString Currency(long double value) { return FormatFloatPattern(value, QStringLiteral("$###,##0")); }

// Recalculation of the return, used by the result pages and the yes/no pages before or after they
// move.
void Recalc() { RecalculateReturnToFixedPoint(); }

// Only exactly one is singular: Days(1) gives "1 day", while Days(0) and Days(2) add the s.
QString Days(int days) { return QString::asprintf("%d day", days) + (days == 1 ? QString() : QStringLiteral("s")); }

// The spouse, child-housekeeper and housekeeper fields of the item.
const int kSpouseFields[] = {97, 99, 100, 273, 464, 465, 467, 468, 469};
// Passed to ConfirmClearFieldList when page 5501 is answered No. It holds the child-housekeeper
// group and then the housekeeper group, each starting again with 97, 99 and 100.
const int kOtherFields[] = {97, 99, 100, 470, 471, 472, 473, 816, 97, 99, 100, 475, 476, 477, 553, 829};

// The day boxes limited to a year (pages 5514 and 5526): above 366 the box is
// set to 366 before the refusal.
bool CheckYearDays(TQuestionScreen *screen, TTaxEdit *box, const QString &emptyMessage)
{
    // A blank box is refused rather than read as zero, so the user must type '0' to mean none.
    if (box->text().trimmed().isEmpty()) {
        screen->ShowInformation(emptyMessage);
        box->setFocus();
        return false;
    }
    // An amount over 366 is clamped before returning false: 400 becomes 366, so the next attempt
    // passes unless the box is edited again.
    if (box->NumValue() > 366) {
        screen->ShowInformation(QStringLiteral("You entered a number of days greater than 366.\rThe value will be reset "
                                               "to 366."));
        box->SetNumValue(366);
        box->setFocus();
        return false;
    }
    return true;
}

// Falls back both when the field holds a blank date and when its text does not parse. A missing or
// malformed date therefore widens the period to the year boundary passed in.
QDate FieldDateOr(int field, const QDate &fallback)
{
    const QString text = GetFieldStr(field);
    if (BlankDateText(text))
        return fallback;
    const QDate d = ParseShortDate(text.trimmed());
    return d.isValid() ? d : fallback;
}

}  // namespace

// Intersects the spouse period (fields 268 and 269) with the residency dates (fields 467 and 468),
// and counts the days inclusively. Each end defaults to the year boundary. Day 10 to day 19 gives
// 10.
int SpousePeriodDays()
{
    const QDate start = std::max(FieldDateOr(467, IncomeYearStart()), FieldDateOr(268, IncomeYearStart()));
    const QDate end = std::min(FieldDateOr(468, IncomeYearEnd()), FieldDateOr(269, IncomeYearEnd()));
    // abs means a reversed pair still gives a positive count: start day 20 and end day 10 give
    // daysTo −10, plus 1 is −9, so 9.
    return int(std::abs(start.daysTo(end) + 1));
}

// Maps each page class to a name so pages can be created by name. Each name is the class name and
// the same name its constructor gives the page.
void RegisterDependantOffsetScreens()
{
    RegisterScreen<TQ36_00>(QStringLiteral("TQ36_00"));
    RegisterScreen<TQ36_NON>(QStringLiteral("TQ36_NON"));
    RegisterScreen<TQ36_01>(QStringLiteral("TQ36_01"));
    RegisterScreen<TQR1_02>(QStringLiteral("TQR1_02"));
    RegisterScreen<TQ36_07>(QStringLiteral("TQ36_07"));
    RegisterScreen<TQ36_08>(QStringLiteral("TQ36_08"));
    RegisterScreen<TQ36_04>(QStringLiteral("TQ36_04"));
    RegisterScreen<TQ36_06>(QStringLiteral("TQ36_06"));
    RegisterScreen<TQ36_09a>(QStringLiteral("TQ36_09a"));
    RegisterScreen<TQ36_09>(QStringLiteral("TQ36_09"));
    RegisterScreen<TQ36_10>(QStringLiteral("TQ36_10"));
    RegisterScreen<TQ36_11>(QStringLiteral("TQ36_11"));
    RegisterScreen<TQ36_11a>(QStringLiteral("TQ36_11a"));
    RegisterScreen<TQ36_12>(QStringLiteral("TQ36_12"));
    RegisterScreen<TQ36_04a>(QStringLiteral("TQ36_04a"));
    RegisterScreen<TQ36_06a>(QStringLiteral("TQ36_06a"));
    RegisterScreen<TQ36_12a>(QStringLiteral("TQ36_12a"));
    RegisterScreen<TQ36_12b>(QStringLiteral("TQ36_12b"));
    RegisterScreen<TQ36_13a>(QStringLiteral("TQ36_13a"));
    RegisterScreen<TQ36_13>(QStringLiteral("TQ36_13"));
    RegisterScreen<TQ36_14>(QStringLiteral("TQ36_14"));
    RegisterScreen<TQ36_15>(QStringLiteral("TQ36_15"));
    RegisterScreen<TQ36_16a>(QStringLiteral("TQ36_16a"));
    RegisterScreen<TQ36_17b>(QStringLiteral("TQ36_17b"));
    RegisterScreen<TQ36_04b>(QStringLiteral("TQ36_04b"));
    RegisterScreen<TQ36_06b>(QStringLiteral("TQ36_06b"));
    RegisterScreen<TQ36_17a>(QStringLiteral("TQ36_17a"));
    RegisterScreen<TQ36_17>(QStringLiteral("TQ36_17"));
}

// Title precedence: an explicit fixedTitle first, then the zone or overseas forces title whenever
// CurrentPage lies in 6200–6299, then the kind's title. Only TQ36_07 passes a fixed title.
TDependantScreen::TDependantScreen(QWidget *parent, const QString &name, TDependantKind kind, const char *buttons,
                                   const QString &text, const QString &fixedTitle)
    : TQuestionScreen(parent, name,
                      !fixedTitle.isEmpty()  ? fixedTitle
                      : CurrentPage / 100 == 62 ? QStringLiteral("T8 – Tax offsets – Zone or overseas forces")
                                              : KindTitle(kind),
                      0, buttons)
{
    // Every page gets its question text in TextLbl1. Pages with inputs shrink this label through
    // Label() before declaring their own controls below it.
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 160}, text)});
}

// Looks the label up by object name on each call; nothing is cached.
TTextLbl *TDependantScreen::Label() const { return Find<TTextLbl>(QStringLiteral("TextLbl1")); }

// ---- 5501 and its non-resident page --------------------------------------------------

TQ36_00::TQ36_00(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_00"), TDependantKind::None, "YNP",
                       "<T1>Did you maintain a dependant?<.>\n"
                       "Only Australian residents can claim a dependant tax offset. If you or your spouse were entitled "
                       "to family tax benefit Part B, your claim may be limited.")
{
}

void TQ36_00::FormShow()
{
    ShowYesNo();
    Recalc();
    Handle([](QObject *sender) {
        // Yes goes to 5502 only when the frame reports a spouse, otherwise to 5511.
        if (IsYes(sender))
            return MoveTo(TFrameWnd::HasSpouse() ? 5502 : 5511, sender);
        // The flag writes run only when ClearItem on the spouse fields returns true. Either way
        // the page then moves to 5601.
        if (ClearItem(kSpouseFields, int(std::size(kSpouseFields)))) {
            // Writes the same values that each kind's own No branch writes: 819 to 6, then 817 and
            // 818 to 4 after clearing the other two kinds' fields with false passed to
            // ConfirmClearFieldList.
            SetFieldInt(819, 6);
            ConfirmClearFieldList(kOtherFields, int(std::size(kOtherFields)), false);
            SetFieldInt(817, 4);
            SetFieldInt(818, 4);
        }
        MoveTo(5601, sender);
    });
}

TQ36_NON::TQ36_NON(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_NON"), TDependantKind::None, "XP",
                       "<T1>Dependant tax offsets<.>\n"
                       "As a non-resident you cannot claim a dependant tax offset.")
{
}

void TQ36_NON::FormShow()
{
    ClearField(99);
    RegisterAnswer([](QObject *sender) { MoveTo(5601, sender); });
}

// ---- the spouse ---------------------------------------------------------------------

TQ36_01::TQ36_01(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_01"), TDependantKind::Spouse, "YNP",
                       "<T1>Did you have a dependent spouse, married or de facto?<.>\n"
                       "You can claim if you maintained your spouse, your spouse was an Australian resident and you "
                       "were one. If you or your spouse were entitled to family tax benefit Part B, your claim may be "
                       "limited.")
{
}

void TQ36_01::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender)) {
            SetFieldInt(819, 1);
            MoveTo(5503, sender);
        } else {
            // With field 888 checked, fields 464, 467 and 468 survive. Otherwise they are cleared
            // along with 273, 465 and 469.
            const bool cleared = FieldChecked(888) ? ClearItem({273, 465, 469})
                                                   : ClearItem({273, 464, 465, 467, 468, 469});
            // If the clear does not go through, the handler returns without setting 819, moving or
            // recalculating.
            if (!cleared)
                return;
            SetFieldInt(819, 6);
            MoveTo(5511, sender);
        }
        // Recalc runs after MoveTo on the Yes path and on a completed No.
        Recalc();
    });
}

TQR1_02::TQR1_02(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQR1_02"), TDependantKind::Spouse, "XP",
                       "<T1>Your spouse<.>\nEnter your spouse's name, the period you had a spouse and your spouse's "
                       "incomes.")
{
    Label()->setGeometry(10, 10, 600, 40);
    Declare({
        decl::Label("lblFamily", {10, 60, 200, 17}, "Family name"),
        decl::Edit("TaxEdit1", {220, 58, 250, 21}, 262).Max(30).Chars(kNameChars),
        decl::Label("lblGiven", {10, 88, 200, 17}, "First given name"),
        decl::Edit("TaxEdit2", {220, 86, 150, 21}, 580).Max(15).Chars(kNameChars),
        decl::Label("lblOther", {10, 116, 200, 17}, "Other given names"),
        decl::Edit("TaxEdit3", {220, 114, 250, 21}, 581).Max(30).Chars(kNameChars),
        decl::Check("CheckBox1", {10, 146, 560, 21}, ""),
        decl::Label("lblFrom", {10, 178, 200, 17}, "Date from"),
        decl::Edit("TaxEdit4", {220, 176, 90, 21}, 268, ntDate),
        decl::Label("lblTo", {330, 178, 60, 17}, "Date to"),
        decl::Edit("TaxEdit5", {390, 176, 90, 21}, 269, ntDate),
        decl::Label("lblTaxable", {10, 210, 200, 17}, "Spouse's taxable income"),
        decl::Edit("TaxEdit6", {220, 208, 100, 21}, 270, ntCurrency).Max(8),
        decl::Label("lblSni", {10, 240, 200, 17}, "Spouse's separate net income"),
        decl::Edit("TaxEdit7", {220, 238, 100, 21}, 464, ntCurrency).Max(8),
    });
    // Cached because CheckBoxClicked, FormShow and LeaveCheck all read it.
    CheckBox1 = Find<QCheckBox>(QStringLiteral("CheckBox1"));
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBoxClicked(); });
    // When a date box is left, its text is stored in its field and read back, so the box shows the
    // field's own form of the date. A blank box is skipped, so leaving it writes nothing.
    for (auto [name, field] : {std::pair{"TaxEdit4", 268}, std::pair{"TaxEdit5", 269}}) {
        TTaxEdit *box = Edit(name);
        // Structured bindings cannot be captured by a lambda before C++20, hence the init-capture
        // of field.
        events::OnExit(box, [box, field = field] {
            if (box->text().trimmed().isEmpty())
                return;
            SetFieldStr(field, box->text());
            box->setText(GetFieldStr(field));
        });
    }
}

// Ticking the box sets 266, unsets 267 and blanks both date fields and boxes. Unticking only
// unsets both flags. The date boxes are enabled exactly when the box is unticked.
void TQR1_02::CheckBoxClicked()
{
    const bool full = CheckBox1->isChecked();
    if (full) {
        SetFieldChecked(266);
        SetFieldUnchecked(267);
        SetFieldStr(268, QString());
        SetFieldStr(269, QString());
        Edit("TaxEdit4")->clear();
        Edit("TaxEdit5")->clear();
    } else {
        SetFieldUnchecked(266);
        SetFieldUnchecked(267);
    }
    Edit("TaxEdit4")->setEnabled(!full);
    Edit("TaxEdit5")->setEnabled(!full);
}

void TQR1_02::FormShow()
{
    CheckBox1->setText(QStringLiteral("Tick the box if you had a spouse for the full year – 01/07/") +
                       QStringLiteral("2007") + QStringLiteral(" to ") + QStringLiteral("30/06/") +
                       QStringLiteral("2008"));
    CheckBox1->setChecked(FieldChecked(266));
    // Applies the stored tick to the date boxes. With 266 already checked this also blanks fields
    // 268 and 269 on every show.
    CheckBoxClicked();
    // A box already showing exactly '0' counts as warned. The zero reminder in LeaveCheck then
    // appears only if the amount becomes zero on this visit.
    zeroWarned_ = Edit("TaxEdit7")->text().trimmed() == QLatin1String("0");
    // The info-button hook is optional and is called only when both the frame and the callback
    // exist.
    if (FrameWnd && FrameWnd->MainButtons.showInfoButton)
        FrameWnd->MainButtons.showInfoButton(true);
    Handle(
        [this](QObject *sender) {
            // In zone mode the spouse path goes to 6223 whatever the income.
            if (Zone())
                return MoveTo(6223, sender);
            // Truncates before comparing: 8681.99 becomes 8681 and goes to 5504, while 8682 goes
            // to 5508.
            MoveTo(std::truncl(Edit("TaxEdit7")->NumValue()) > kSpouseLimit ? 5508 : 5504, sender);
        },
        [this] { LeaveCheck(); },
        [this] {
            if (CheckBox1->isChecked())
                SetFieldChecked(266);
            else
                SetFieldUnchecked(266);
            // Field 267 follows whether a Date To was typed, not the full-year tick.
            if (!DateTextIsBlank(Edit("TaxEdit5")->text()))
                SetFieldChecked(267);
            else
                SetFieldUnchecked(267);
            const QString first = Edit("TaxEdit2")->text().trimmed();
            const QString others = Edit("TaxEdit3")->text().trimmed();
            // Field 263 gets the given names joined by one space, or just the first name when the
            // other names box is blank.
            SetFieldStr(263, others.isEmpty() ? first : first + QLatin1Char(' ') + others);
            const long double sni = Edit("TaxEdit7")->NumValue();
            // Field 273 keeps the untruncated amount. Field 819 is chosen on the truncated value,
            // the same test as the routing above. In zone mode 819 is left alone.
            SetFieldVal(273, sni);
            if (!Zone())
                SetFieldInt(819, std::truncl(sni) > kSpouseLimit ? 2 : 1);
        });
}

void TQR1_02::LeaveCheck()
{
    // Runs also when going back.
    TTaxEdit *from = Edit("TaxEdit4");
    TTaxEdit *to = Edit("TaxEdit5");
    // Only a date that parses can be outside the year; text that does not parse is not refused by
    // these checks.
    const auto outside = [](TTaxEdit *box) {
        const QDate d = ParseShortDate(box->text().trimmed());
        return d.isValid() && (d < IncomeYearStart() || d > IncomeYearEnd());
    };
    // The checks run in a fixed order and stop at the first Refuse, so each attempt shows one
    // message. With From filled and To blank, the missing To is reported before From's range is
    // checked.
    if (Edit("TaxEdit1")->text().trimmed().isEmpty())
        return Refuse(Edit("TaxEdit1"), QStringLiteral("Enter your spouse's family name."));
    const bool noFrom = DateTextIsBlank(from->text());
    const bool noTo = DateTextIsBlank(to->text());
    // With the full-year box ticked, both dates may be blank.
    if (!CheckBox1->isChecked() && noFrom && noTo)
        return Refuse(CheckBox1, QStringLiteral("No period has been entered."));
    if (!noFrom && noTo)
        return Refuse(to, QStringLiteral("If Date From is entered then Date To must also be entered.\r\rIf Date To is "
                                         "the end of the year, enter 30/06/2008."));
    if (!noFrom && outside(from))
        return Refuse(from, QStringLiteral("If Date From is entered then it must be within the current year."));
    if (!noTo && noFrom)
        return Refuse(from, QStringLiteral("If Date To is entered then Date From must also be entered.\r\rIf Date From "
                                           "is the start of the year, enter 01/07/2007."));
    if (!noTo && outside(to))
        return Refuse(to, QStringLiteral("If Date To is entered then it must be within the current year."));
    if (Edit("TaxEdit6")->text().trimmed().isEmpty())
        return Refuse(Edit("TaxEdit6"), QStringLiteral("Enter your spouse's taxable income. If it is zero, enter '0'."));
    if (Edit("TaxEdit7")->text().trimmed().isEmpty())
        return Refuse(Edit("TaxEdit7"),
                      QStringLiteral("Enter your spouse's separate net income. If it is zero, enter '0'."));
    // Anything below half a cent counts as zero. zeroWarned_ is set before the refusal, so leaving
    // again with the same zero passes.
    if (!zeroWarned_ && Edit("TaxEdit7")->NumValue() < 0.005L) {
        zeroWarned_ = true;
        Refuse(Edit("TaxEdit7"), QStringLiteral("You have entered '0' as your spouse's separate net income. Check to "
                                                "ensure this is correct.\rClick on the separate net income hyperlink to "
                                                "find out what amounts should be included here."));
    }
}

TQ36_07::TQ36_07(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_07"), TDependantKind::Spouse, "YNP",
                       "<T1>Did your spouse become, or cease to be, an Australian resident for tax purposes during the "
                       "year?",
                       QStringLiteral("T1 - Tax Offsets - Spouse"))
{
}

void TQ36_07::FormShow()
{
    ShowYesNo();
    Handle([this](QObject *sender) {
        // Ahead(n) moves relative to this page. No skips a page and clears 467 and 468, so
        // SpousePeriodDays falls back to the year bounds instead of stale residency dates.
        if (IsYes(sender))
            return MoveTo(Ahead(1), sender);
        ClearField(467);
        ClearField(468);
        MoveTo(Ahead(2), sender);
    });
}

TQ36_08::TQ36_08(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_08"), TDependantKind::Spouse, "XP",
                       "<T1>Your spouse's residency<.>\nEnter the date your spouse became an Australian resident, the "
                       "date your spouse ceased to be one, or both.")
{
    Label()->setGeometry(10, 10, 600, 60);
    Declare({decl::Label("lblBecame", {10, 80, 300, 17}, "Date your spouse became a resident"),
             decl::Edit("TaxEdit1", {320, 78, 90, 21}, 467, ntDate),
             decl::Label("lblCeased", {10, 110, 300, 17}, "Date your spouse ceased to be a resident"),
             decl::Edit("TaxEdit2", {320, 108, 90, 21}, 468, ntDate)});
    // Same store-and-read-back on exit as the spouse date boxes in TQR1_02.
    for (auto [name, field] : {std::pair{"TaxEdit1", 467}, std::pair{"TaxEdit2", 468}}) {
        TTaxEdit *box = Edit(name);
        events::OnExit(box, [box, field = field] {
            if (box->text().trimmed().isEmpty())
                return;
            SetFieldStr(field, box->text());
            box->setText(GetFieldStr(field));
        });
    }
}

void TQ36_08::FormShow()
{
    Handle([this](QObject *sender) { MoveTo(Ahead(1), sender); },
           [this] {
               // Going back skips every range check, so out-of-year dates can be carried back.
               if (GoingBack())
                   return;
               const auto date = [this](const char *name) {
                   const QString t = Edit(name)->text();
                   // Blank date text yields an invalid QDate, which every check below ignores, so
                   // either or both dates may stay empty.
                   return BlankDateText(t) ? QDate() : ParseShortDate(t.trimmed());
               };
               const QDate became = date("TaxEdit1");
               const QDate ceased = date("TaxEdit2");
               // Each date must lie within the income year. The became date is checked before the
               // ceased date, low bound first for became and high bound first for ceased.
               if (became.isValid() && became < IncomeYearStart())
                   return Refuse(Edit("TaxEdit1"), QStringLiteral("The date your spouse became a dependant cannot be "
                                                                  "before 01/07/2007."));
               if (became.isValid() && became > IncomeYearEnd())
                   return Refuse(Edit("TaxEdit1"), QStringLiteral("The date your spouse became a dependant cannot be "
                                                                  "after 30/06/2008."));
               if (ceased.isValid() && ceased > IncomeYearEnd())
                   return Refuse(Edit("TaxEdit2"), QStringLiteral("The date your spouse ceased to be a dependant "
                                                                  "cannot be after 30/06/2008."));
               if (ceased.isValid() && ceased < IncomeYearStart())
                   return Refuse(Edit("TaxEdit2"), QStringLiteral("The date your spouse ceased to be a dependant "
                                                                  "cannot be before 01/07/2007."));
           });
}

TQ36_04::TQ36_04(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_04"), TDependantKind::Spouse, "YNP",
                       "<T1>Having a dependent child, were you or your spouse entitled to family tax benefit Part B at "
                       "any time while you had your spouse?")
{
}

void TQ36_04::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(5507, sender);
        // No clears the FTB days field 465 and sets 819 to 1 before going to 5510.
        ClearField(465);
        SetFieldInt(819, 1);
        MoveTo(5510, sender);
    });
}

// The FTB Part B days pages: the days against the period.
namespace {

// Shared by the three FTB Part B days pages. The three-digit box is further capped at 366 by
// SetMaxVal. Each page compares the value against its own period.
void DeclareFtbDays(TQuestionScreen *screen, int field)
{
    screen->Declare({decl::Label("lblDays", {10, 180, 300, 17}, "Days entitled to family tax benefit Part B"),
                     decl::Edit("FTBPartBDaysEdit", {320, 178, 60, 21}, field, ntNumeric).Max(3)});
    screen->Find<TTaxEdit>(QStringLiteral("FTBPartBDaysEdit"))->SetMaxVal(366);
}

// Tag 1 shows the period's day count through Days(); any other tag shows that field's text. The
// period is read each time a tag is rendered, so it reflects the field's value at that moment.
void DayTags(TTextLbl *label, std::function<int()> period)
{
    label->OnScreenTag = [period = std::move(period)](TTextLbl *, int tag, QString &text) {
        text = tag == 1 ? Days(period()) : GetFieldText(tag);
    };
}

}  // namespace

TQ36_06::TQ36_06(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_06"), TDependantKind::Spouse, "XP",
                       "<T1>Family tax benefit Part B<.>\nYou had your spouse for <V1>. Enter the number of days you or "
                       "your spouse were entitled to family tax benefit Part B in that period.")
{
    DeclareFtbDays(this, 465);
    // Reads field 927 rather than recomputing, so FormShow must store SpousePeriodDays in 927
    // before the label shows.
    DayTags(Label(), [] { return GetFieldInt(927); });
}

void TQ36_06::FormShow()
{
    // Computed once per show, then stored for the label tag and captured for the answer.
    const int period = SpousePeriodDays();
    SetFieldInt(927, period);
    Handle([this, period](QObject *sender) {
        // With fewer FTB days than the period, for example 60 against 100, 819 becomes 1 and the
        // page moves to 5510. With 100 or more, 819 becomes 3 and the page moves to 5509.
        if (Edit("FTBPartBDaysEdit")->NumValue() < period) {
            SetFieldInt(819, 1);
            return MoveTo(5510, sender);
        }
        SetFieldInt(819, 3);
        MoveTo(5509, sender);
    });
}

TQ36_09a::TQ36_09a(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_09a"), TDependantKind::Spouse, "XP", "<T1>Spouse tax offset<.>")
{
    Label()->setGeometry(10, 10, 600, 30);
    auto *label = new TTextLbl(this);
    label->setObjectName(QStringLiteral("IneligibleLbl"));
    label->setGeometry(10, 50, 600, 120);
    // One label holds two sections, and FormShow picks which is current.
    label->SetText(FitOverlongLines(QStringLiteral(
        "<s1>You are not eligible for the spouse tax offset: your spouse's separate net income was more than <V1>.\n"
        "<s2>You are not eligible for the spouse tax offset: you or your spouse were entitled to family tax benefit "
        "Part B for the whole period you had your spouse."),
        label->width()));
    // Ignores the tag number and always shows the spouse limit, so <V1> reads $8,681.
    label->OnScreenTag = [](TTextLbl *, int, QString &text) { text = Currency(kSpouseLimit); };
}

void TQ36_09a::FormShow()
{
    auto *label = Find<TTextLbl>(QStringLiteral("IneligibleLbl"));
    // Shows section 1 (income over the limit) when the page was created as 5508 or 819 is 2.
    // Otherwise it shows section 2 (FTB for the whole period).
    label->SetCurrentSection(CreatedPage() == 5508 || GetFieldInt(819) == 2 ? 1 : 2);
    Recalc();
    // Recalc runs when the page shows and again after moving on.
    RegisterAnswer([](QObject *sender) {
        MoveTo(5511, sender);
        Recalc();
    });
}

TQ36_09::TQ36_09(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_09"), TDependantKind::Spouse, "XP",
                       "<T1>Spouse tax offset<.>\nYour spouse tax offset is <V469>.")
{
    // The tag number is itself the field number, so <V469> shows field 469 as whole dollars.
    Label()->OnScreenTag = [](TTextLbl *, int tag, QString &text) { text = Currency(GetFieldVal(tag)); };
}

void TQ36_09::FormShow()
{
    Recalc();
    RegisterAnswer([](QObject *sender) {
        MoveTo(5511, sender);
        Recalc();
    });
}

// ---- the child-housekeeper --------------------------------------------------------------

TQ36_10::TQ36_10(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_10"), TDependantKind::ChildHousekeeper, "YNP",
                       "<T1>Did you have a dependent child-housekeeper?<.>\n"
                       "A child-housekeeper's separate net income must be below $<V99980>, or below $<V99981> if you "
                       "had another dependent child or student.")
{
    // Only tags 99980 and 99981 are filled, with the two child limits and no dollar sign because
    // the text supplies it. Any other tag is left as given.
    Label()->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        if (tag == 99980)
            text = FormatFloatPattern(kChildLimit, QStringLiteral("#,##0"));
        else if (tag == 99981)
            text = FormatFloatPattern(kChildLimitWithOthers, QStringLiteral("#,##0"));
    };
}

void TQ36_10::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender)) {
            SetFieldInt(818, 1);
            MoveTo(5512, sender);
        } else {
            // With field 889 checked, 470–472 are kept and only 473 and 816 are cleared. Field 818
            // becomes 4 only when the clear goes through, but the page moves to 5521 either way.
            if (FieldChecked(889) ? ClearItem({473, 816}) : ClearItem({470, 471, 472, 473, 816}))
                SetFieldInt(818, 4);
            MoveTo(5521, sender);
        }
        Recalc();
    });
}

TQ36_11::TQ36_11(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_11"), TDependantKind::ChildHousekeeper, "XP",
                       "<T1>Your child-housekeeper's separate net income<.>")
{
    Label()->setGeometry(10, 10, 600, 40);
    Declare({decl::Label("lblSni", {10, 60, 300, 17}, "Separate net income"),
             decl::Edit("TaxEdit1", {320, 58, 100, 21}, 470, ntCurrency).Max(8)});
}

void TQ36_11::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        // Outside zone mode, 818 is set to 1 here, and TQ36_11a overwrites it after the income
        // test.
        if (!Zone())
            SetFieldInt(818, 1);
        MoveTo(Ahead(1), sender);
    });
}

TQ36_11a::TQ36_11a(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_11a"), TDependantKind::ChildHousekeeper, "YNP",
                       "<T1>Did you have another dependent child under <@DependentChildAgeLimit> or student under <@DependentStudentAgeLimit> whose "
                       "separate net income was below the limit?")
{
}

void TQ36_11a::FormShow()
{
    ShowYesNo();
    Handle([this](QObject *sender) {
        const bool other = IsYes(sender);
        if (other)
            SetFieldChecked(471);
        else
            SetFieldUnchecked(471);
        // In zone mode the answer is stored in 471, but the income tests are skipped and 818 is
        // untouched.
        if (Zone())
            return MoveTo(6229, sender);
        const long double sni = GetFieldVal(470);
        // The limit depends on the answer and is tested on the untruncated amount. With no other
        // dependant, 7125.50 exceeds 7125 and goes to 5517. With another dependant, 8000 passes
        // and goes to 5514, and only amounts above 8485 go to 5518.
        if (!other && sni > kChildLimit) {
            SetFieldInt(818, 2);
            return MoveTo(5517, sender);
        }
        if (other && sni > kChildLimitWithOthers) {
            SetFieldInt(818, 3);
            return MoveTo(5518, sender);
        }
        SetFieldInt(818, 1);
        MoveTo(5514, sender);
    });
}

TQ36_12::TQ36_12(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_12"), TDependantKind::ChildHousekeeper, "XP",
                       "<T1>Days with a child-housekeeper<.>")
{
    Label()->setGeometry(10, 10, 600, 40);
    Declare({decl::Label("lblDays", {10, 60, 300, 17}, "Number of days"),
             decl::Edit("TaxEdit1", {320, 58, 60, 21}, 472, ntNumeric).Max(3)});
    Edit("TaxEdit1")->SetMaxVal(366);
}

void TQ36_12::FormShow()
{
    // One day or more goes to the next page; zero jumps six pages ahead.
    Handle([this](QObject *sender) { MoveTo(Edit("TaxEdit1")->NumValue() >= 1 ? Ahead(1) : Ahead(6), sender); },
           [this] {
               if (GoingBack())
                   return;
               // Veto follows only after CheckYearDays has shown its message and returned focus to
               // the box.
               if (!CheckYearDays(this, Edit("TaxEdit1"),
                                  QStringLiteral("You must enter the number of days you had a dependant "
                                                 "child-housekeeper.\rIf it was zero, enter '0'. If it was for the full "
                                                 "year, enter '366'.")))
                   Veto();
           });
}

TQ36_04a::TQ36_04a(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_04a"), TDependantKind::ChildHousekeeper, "YNP",
                       "<T1>Were you entitled to family tax benefit Part B at any time while you had your "
                       "child-housekeeper?")
{
}

void TQ36_04a::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(5516, sender);
        // No clears the FTB days field 816 before going to 5520.
        ClearField(816);
        MoveTo(5520, sender);
    });
}

TQ36_06a::TQ36_06a(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_06a"), TDependantKind::ChildHousekeeper, "XP",
                       "<T1>Family tax benefit Part B<.>\nYou had your child-housekeeper for <V1>. Enter the number of "
                       "days you were entitled to family tax benefit Part B in that period.")
{
    DeclareFtbDays(this, 816);
    DayTags(Label(), [] { return GetFieldInt(472); });
}

void TQ36_06a::FormShow()
{
    Handle([this](QObject *sender) {
        // Compared with field 472, the days typed on TQ36_12. Fewer FTB days set 818 to 1 and go
        // to 5520. As many or more set 818 to 4 and go to 5519.
        if (Edit("FTBPartBDaysEdit")->NumValue() < GetFieldInt(472)) {
            SetFieldInt(818, 1);
            return MoveTo(5520, sender);
        }
        SetFieldInt(818, 4);
        MoveTo(5519, sender);
    });
}

TQ36_12a::TQ36_12a(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_12a"), TDependantKind::ChildHousekeeper, "XP",
                       "<T1>Child-housekeeper tax offset<.>")
{
    Label()->setGeometry(10, 10, 600, 30);
    auto *label = new TTextLbl(this);
    label->setObjectName(QStringLiteral("IneligibleLbl2"));
    label->setGeometry(10, 50, 600, 120);
    label->SetText(FitOverlongLines(QStringLiteral(
        "<s1>You are not eligible: your child-housekeeper's separate net income was more than $7,125 and you had no "
        "other dependent child or student.\n"
        "<s2>You are not eligible: your child-housekeeper's separate net income was more than $8,485.\n"
        "<s3>You are not eligible: you were entitled to family tax benefit Part B for the whole period you had your "
        "child-housekeeper."),
        label->width()));
    auto *note = new TTextLbl(this);
    note->setObjectName(QStringLiteral("NoteLbl"));
    note->hide();
}

void TQ36_12a::FormShow()
{
    // The section number is CreatedPage() − 5516, so 5517, 5518 and 5519 show sections 1, 2 and 3.
    // These are the pages TQ36_11a and TQ36_06a route to for each reason.
    Find<TTextLbl>(QStringLiteral("IneligibleLbl2"))->SetCurrentSection(CreatedPage() - 5516);
    RegisterAnswer([](QObject *sender) {
        // Recalculates before moving on to 5521.
        Recalc();
        MoveTo(5521, sender);
    });
}

TQ36_12b::TQ36_12b(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_12b"), TDependantKind::ChildHousekeeper, "XP",
                       "<T1>Child-housekeeper tax offset<.>\nYour child-housekeeper tax offset is <V473>.")
{
    // The tag number is the field number, so <V473> shows field 473 as whole dollars.
    Label()->OnScreenTag = [](TTextLbl *, int tag, QString &text) { text = Currency(GetFieldVal(tag)); };
}

void TQ36_12b::FormShow()
{
    Recalc();
    RegisterAnswer([](QObject *sender) { MoveTo(5521, sender); });
}

// ---- the housekeeper ---------------------------------------------------------------------

TQ36_13a::TQ36_13a(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_13a"), TDependantKind::Housekeeper, "YNP",
                       "<T1>Did you have a full-time housekeeper?")
{
}

void TQ36_13a::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender)) {
            MoveTo(5522, sender);
        } else {
            // With field 890 checked, the days field 476 is kept. Otherwise 476 is cleared too.
            // Field 817 becomes 4 only when the clear goes through.
            if (FieldChecked(890) ? ClearItem({475, 477, 553, 829}) : ClearItem({475, 476, 477, 553, 829}))
                SetFieldInt(817, 4);
            MoveTo(5601, sender);
        }
        Recalc();
    });
}

TQ36_13::TQ36_13(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_13"), TDependantKind::Housekeeper, "YNP",
                       "<T1>Did your housekeeper care for a qualifying person?<.>\n"
                       "A qualifying person is a child under the age limit, another dependent child or student whose "
                       "separate net income was below the limit, a dependent invalid relative, or your spouse receiving "
                       "a disability support pension.")
{
}

void TQ36_13::FormShow()
{
    ShowYesNo();
    Handle([this](QObject *sender) {
        const bool yes = IsYes(sender);
        // In zone mode the answer is kept in 890, which later decides whether TQ36_13a keeps 476,
        // and the page moves to 6233 or 6234.
        if (Zone()) {
            if (yes)
                SetFieldChecked(890);
            else
                SetFieldUnchecked(890);
            return MoveTo(yes ? 6233 : 6234, sender);
        }
        if (yes)
            return MoveTo(5523, sender);
        // No resets the housekeeper fields directly: 475 is unchecked, 476 and 477 are set to 0
        // rather than cleared, and 817 is set to 2.
        SetFieldUnchecked(475);
        SetFieldVal(476, 0);
        SetFieldVal(477, 0);
        SetFieldStr(100, QString());
        ClearField(553);
        ClearField(829);
        SetFieldInt(817, 2);
        MoveTo(5601, sender);
    });
}

TQ36_14::TQ36_14(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_14"), TDependantKind::Housekeeper, "YNP",
                       "<T1>Do you need special circumstances considered?<.>\n"
                       "For example, you had a housekeeper while you had a spouse.")
{
}

void TQ36_14::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        // Both answers set 817 to 1. Only Yes visits 5524.
        SetFieldInt(817, 1);
        MoveTo(IsYes(sender) ? 5524 : 5525, sender);
    });
}

TQ36_15::TQ36_15(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_15"), TDependantKind::Housekeeper, "XP",
                       "<T1>Special circumstances<.>\nDescribe the special circumstances that apply to you.")
{
    Label()->setGeometry(10, 10, 600, 50);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(10, 70, 600, 200);
    Memo1->installEventFilter(this);
    events::OnExit(Memo1, [this] {
        // Newlines are removed before the check because line breaks are allowed. The check is
        // skipped while the memo is hidden, and on failure focus returns to the memo.
        if (!Memo1->isVisible() || !HasInvalidTextChar(Memo1->toPlainText().remove(QLatin1Char('\n'))))
            return;
        MessageDlg(QStringLiteral("The text you have entered contains invalid characters. Valid characters are: \r"
                                  "A...Z a...z 0...9 ! @ $ % & ( ) - = [ ] ; : ' \" . ? / * , and the space character."),
                   mtError, mbOKOnly, 0);
        Memo1->setFocus();
    });
}

bool TQ36_15::eventFilter(QObject *watched, QEvent *event)
{
    // A single typed character from 32 to 127 that HasInvalidTextChar rejects is swallowed before
    // the memo sees it. Other keys pass through, and text inserted any other way is left to the
    // exit check.
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() == 1) {
            const QChar c = text.at(0);
            if (c.unicode() >= 32 && c.unicode() <= 127 && HasInvalidTextChar(QString(c)))
                return true;   // dropped
        }
    }
    return TDependantScreen::eventFilter(watched, event);
}

void TQ36_15::FormShow()
{
    // The memo is filled from 553 only when that field already has the list type, with an empty
    // list created first if none exists. Any other type shows an empty memo.
    if (GetFieldType(553) == dtList) {
        if (!GetFieldLst(553))
            SetFieldLst(553, QStringList());
        const QStringList *lines = GetFieldLst(553);
        Memo1->setPlainText(lines ? lines->join(QLatin1Char('\n')) : QString());
    } else {
        Memo1->clear();
    }
    Handle([](QObject *sender) { MoveTo(5525, sender); },
           [this] {
               // A field of another type is cleared and converted to a list before the memo is
               // stored, one entry per line.
               if (GetFieldType(553) != dtList) {
                   ClearField(553);
                   SetFieldType(553, dtList);
               }
               // Saving comes before the GoingBack test, so the text is kept even when the user
               // goes back with it empty.
               SetFieldLst(553, Memo1->toPlainText().split(QLatin1Char('\n')));
               if (GoingBack())
                   return;
               // Text made only of newlines and spaces counts as empty.
               if (Memo1->toPlainText().remove(QLatin1Char('\n')).trimmed().isEmpty())
                   Refuse(Memo1, QStringLiteral("Enter the details of the special circumstances that apply to you."));
           });
}

TQ36_16a::TQ36_16a(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_16a"), TDependantKind::Housekeeper, "YNP",
                       "<T1>Did you have a dependent child under <@DependentChildAgeLimit> or student under <@DependentStudentAgeLimit> whose "
                       "separate net income was below the limit?")
{
}

void TQ36_16a::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        // Field 817 is set to 1 whatever the answer, and field 475 mirrors the answer.
        SetFieldInt(817, 1);
        if (IsYes(sender))
            SetFieldChecked(475);
        else
            SetFieldUnchecked(475);
        MoveTo(5526, sender);
    });
}

TQ36_17b::TQ36_17b(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_17b"), TDependantKind::Housekeeper, "XP",
                       "<T1>Days with a full-time housekeeper<.>")
{
    Label()->setGeometry(10, 10, 600, 40);
    Declare({decl::Label("lblDays", {10, 60, 300, 17}, "Number of days"),
             decl::Edit("TaxEdit1", {320, 58, 60, 21}, 476, ntNumeric).Max(3)});
    Edit("TaxEdit1")->SetMaxVal(366);
}

void TQ36_17b::FormShow()
{
    Handle(
        [this](QObject *sender) {
            // Outside zone mode, zero days goes straight to 5531. In zone mode the next page
            // follows even for zero.
            MoveTo(!Zone() && Edit("TaxEdit1")->NumValue() < 1 ? 5531 : Ahead(1), sender);
        },
        [this] {
            if (GoingBack())
                return;
            if (!CheckYearDays(this, Edit("TaxEdit1"),
                               QStringLiteral("You must enter the number of days you had a housekeeper.\rIf it was "
                                              "zero, enter '0'. If it was for the full year, enter '366'.")))
                Veto();
        });
}

TQ36_04b::TQ36_04b(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_04b"), TDependantKind::Housekeeper, "YNP",
                       "<T1>Were you entitled to family tax benefit Part B at any time while you had your "
                       "housekeeper?")
{
}

void TQ36_04b::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(5528, sender);
        // No clears the FTB days field 829 before going to 5531.
        ClearField(829);
        MoveTo(5531, sender);
    });
}

TQ36_06b::TQ36_06b(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_06b"), TDependantKind::Housekeeper, "XP",
                       "<T1>Family tax benefit Part B<.>\nYou had your housekeeper for <V1>. Enter the number of days "
                       "you were entitled to family tax benefit Part B in that period.")
{
    DeclareFtbDays(this, 829);
    // Tag 1 in both labels shows field 476, the housekeeper days typed on TQ36_17b.
    DayTags(Label(), [] { return GetFieldInt(476); });
    auto *label = new TTextLbl(this);
    label->setObjectName(QStringLiteral("TextLbl2"));
    label->setGeometry(10, 220, 600, 60);
    label->SetText(QStringLiteral("Do not count the <V1> on which your spouse received a disability support "
                                  "pension."));
    DayTags(label, [] { return GetFieldInt(476); });
}

void TQ36_06b::FormShow()
{
    Handle([this](QObject *sender) {
        // With 200 housekeeper days and 150 FTB days, 817 becomes 1 and the page moves to 5531.
        // With 200 or more FTB days, 817 becomes 3 and the page moves to 5529, where TQ36_17a
        // shows its FTB section.
        if (Edit("FTBPartBDaysEdit")->NumValue() < GetFieldInt(476)) {
            SetFieldInt(817, 1);
            return MoveTo(5531, sender);
        }
        SetFieldInt(817, 3);
        MoveTo(5529, sender);
    });
}

TQ36_17a::TQ36_17a(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_17a"), TDependantKind::Housekeeper, "XP",
                       "<T1>Housekeeper tax offset<.>")
{
    Label()->setGeometry(10, 10, 600, 30);
    auto *label = new TTextLbl(this);
    label->setObjectName(QStringLiteral("IneligibleLbl2"));
    label->setGeometry(10, 50, 600, 120);
    label->SetText(FitOverlongLines(QStringLiteral(
        "<s1>You are not eligible for the housekeeper tax offset.\n"
        "<s2>You are not eligible: you were entitled to family tax benefit Part B for the whole period you had your "
        "housekeeper."),
        label->width()));
}

void TQ36_17a::FormShow()
{
    // Created as 5529, the page shows section 2 (FTB for the whole period). Any other page number
    // shows the general section 1.
    Find<TTextLbl>(QStringLiteral("IneligibleLbl2"))->SetCurrentSection(CreatedPage() == 5529 ? 2 : 1);
    RegisterAnswer([](QObject *sender) { MoveTo(5601, sender); });
}

TQ36_17::TQ36_17(QWidget *parent)
    : TDependantScreen(parent, QStringLiteral("TQ36_17"), TDependantKind::Housekeeper, "XP",
                       "<T1>Housekeeper tax offset<.>\nYour housekeeper tax offset is <V477>.")
{
    // The tag number is the field number, so <V477> shows field 477 as whole dollars.
    Label()->OnScreenTag = [](TTextLbl *, int tag, QString &text) { text = Currency(GetFieldVal(tag)); };
}

void TQ36_17::FormShow()
{
    // Recalculates on each show, and the <V477> tag reads field 477 whenever it is rendered.
    Recalc();
    RegisterAnswer([](QObject *sender) { MoveTo(5601, sender); });
}

}  // namespace dulo
