/*
 * Builds the Medicare levy reduction and exemption pages 7401 to 7417 and drives their Next steps.
 * TMedicareLevyScreen is the shared base: it lays out numbered day boxes, sums them, resets them
 * and applies a route by emptying fields and then moving or staying. Each page's FormShow installs
 * a Handle with a Next handler and sometimes a leave check. Most day handlers check the box total
 * against a limit, store the boxes, write totals such as 531, 532, 114 and 116, then ask the
 * MedicareDays route functions for the page. Fields 927 and 928 are filled on show for the label
 * tags.
 */
#include "screens/offsets/MedicareReductionScreens.h"

#include "framework/FrameOperations.h"
#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "framework/WindowMessages.h"
#include "platform/DateFormats.h"
#include "program/FrameWnd.h"
#include "program/GoingBack.h"
#include "program/ScreenRegistry.h"
#include "screens/offsets/MedicareDays.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/VariableManager.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("M1 – Medicare items – Medicare levy reduction or exemption");
const QString kNameChars = QStringLiteral("A..Z,a..z,0..9,-, ,'");

// The item's fields; the exemption list is the same without 113.
const int kItemFields[] = {113, 406, 407, 517, 518, 519, 520, 521, 522, 531, 532,
                           871, 872, 873, 874, 875, 876, 877, 878, 879, 880};

// Shown when the full or half exemption boxes add up to more than the category 1 and 2 days they
// share out; \r breaks the line in the message.
const QString kOverCategories12 = QStringLiteral(
    "Days entered are greater than days entered for Category\r1 and 2. Please correct days entered before continuing");
// Shown by the category 3 to 6 pages when their two boxes exceed the days held in 519 to 522.
const QString kOverCategories3To6 = QStringLiteral(
    "Days entered are greater than days entered for Category 3 and 4 \rand Category 5 and 6. Please correct days "
    "entered before continuing");

// Expands the <@...> variables in a caption through the variable manager.
QString Replaced(const QString &text) { return TVariableManager::ReplaceVariables(text); }

void SetDays(int field, long double days) { SetFieldVal(field, days); }

// The label tags of the day pages: a field's display text.
void FieldTags(TTextLbl *label, bool zeroWhenEmpty)
{
    // A <Vnnn> tag in the label shows field nnn's display text. With zeroWhenEmpty, an empty 927
    // or 928 reads 0 instead of a blank. Only the category 3 to 6 pages pass true.
    label->OnScreenTag = [zeroWhenEmpty](TTextLbl *, int tag, QString &text) {
        text = GetFieldText(tag);
        if (zeroWhenEmpty && text.isEmpty() && (tag == 927 || tag == 928))
            text = QStringLiteral("0");
    };
}

// 114 := 531 + 532.
void TotalFullExemption() { SetFieldVal(114, GetFieldVal(531, false) + GetFieldVal(532, false)); }

}  // namespace

// Makes each page class of the section creatable by its class-name string.
void RegisterMedicareReductionScreens()
{
    RegisterScreen<TQ48_01>(QStringLiteral("TQ48_01"));
    RegisterScreen<TQ48_02>(QStringLiteral("TQ48_02"));
    RegisterScreen<TQ48_02a>(QStringLiteral("TQ48_02a"));
    RegisterScreen<TQ48_03a>(QStringLiteral("TQ48_03a"));
    RegisterScreen<TQ48_03>(QStringLiteral("TQ48_03"));
    RegisterScreen<TQ48_04>(QStringLiteral("TQ48_04"));
    RegisterScreen<TQ48_04a>(QStringLiteral("TQ48_04a"));
    RegisterScreen<TQ48_04b>(QStringLiteral("TQ48_04b"));
    RegisterScreen<TQ48_06>(QStringLiteral("TQ48_06"));
    RegisterScreen<TQ48_06a>(QStringLiteral("TQ48_06a"));
    RegisterScreen<TQ48_06b>(QStringLiteral("TQ48_06b"));
    RegisterScreen<TQ48_06c>(QStringLiteral("TQ48_06c"));
    RegisterScreen<TQ48_06d>(QStringLiteral("TQ48_06d"));
    RegisterScreen<TQ48_07>(QStringLiteral("TQ48_07"));
    RegisterScreen<TQ48_05>(QStringLiteral("TQ48_05"));
    RegisterScreen<TQ48_05a>(QStringLiteral("TQ48_05a"));
    RegisterScreen<TQ48_05b>(QStringLiteral("TQ48_05b"));
}

// ---- shared ------------------------------------------------------------------------

TMedicareLevyScreen::TMedicareLevyScreen(QWidget *parent, const QString &name, int helpContext, const char *buttons,
                                         bool plainTabOrder)
    : TQuestionScreen(parent, name, kTitle, helpContext, buttons), plainTabOrder_(plainTabOrder)
{
}

// Disables the frame's interview button while these pages show. Pages built with plainTabOrder, in
// vision-impaired mode, drop the accessible tab order and make labels tab stops, so Tab also
// reaches a box's caption.
void TMedicareLevyScreen::FormShow()
{
    if (FrameWnd && FrameWnd->MainButtons.enableInterviewButton)
        FrameWnd->MainButtons.enableInterviewButton(false);
    if (plainTabOrder_ && VisionImpairedMode) {
        SetAccessibleTabOrder(false);
        SetLabelsTabStop(this, true);
    }
}

// Declares one caption and one numeric box per pair, numbered from 1 (lblDays1 and TaxEdit1, and
// so on). Each box is limited to 3 characters and 0 to 366 and is bound to its field. Rows step 40
// pixels, so three pairs at top 90 sit at 90, 130 and 170. The boxes are appended to boxes_ in
// list order, the order BoxDays and ResetBoxes walk.
void TMedicareLevyScreen::AddDayBoxes(const QList<std::pair<int, QString>> &fieldsAndCaptions, int top)
{
    int i = 1;
    for (const auto &[field, caption] : fieldsAndCaptions) {
        const QString n = QString::number(i++);
        Declare({decl::TextLbl(QStringLiteral("lblDays") + n, {10, top, 480, 34}, caption),
                 decl::Edit(QStringLiteral("TaxEdit") + n, {500, top, 60, 21}, field, ntNumeric).Max(3).Range(0, 366)});
        boxes_ << Edit(QStringLiteral("TaxEdit%1").arg(n).toLatin1().constData());
        top += 40;
    }
}

// Adds every box's numeric value, truncates toward zero and narrows through int16_t. For example,
// 120 and 80 give 200, and a sum of 40.7 would count as 40.
int TMedicareLevyScreen::BoxDays() const
{
    long double sum = 0;
    for (TTaxEdit *box : boxes_)
        sum += box->NumValue();
    return int(static_cast<int16_t>(std::truncl(sum)));
}

// Puts 0 in every box after a rejected total, not just in the box last typed.
void TMedicareLevyScreen::ResetBoxes()
{
    for (TTaxEdit *box : boxes_)
        box->setText(QStringLiteral("0"));
}

// Empties the route's fields before acting, so a field the route clears stays empty on the next
// page. Page 0 keeps the current screen through StayOnNext.
void TMedicareLevyScreen::Follow(int page, const QList<int> &cleared, QObject *sender)
{
    for (int f : cleared)
        ClearField(f);
    if (page == 0)
        StayOnNext(sender);
    else
        MoveTo(page, sender);
}

// ---- page 7401 ---------------------------------------------------------------------

TQ48_01::TQ48_01(QWidget *parent) : TQuestionScreen(parent, QStringLiteral("TQ48_01"), kTitle, 42, "YNP")
{
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 600, 300},
        "<T1>Were you in a Medicare levy reduction or exemption category?<.>\n"
        "You may be entitled to a reduction of the Medicare levy based on your family income, or to a full or half "
        "exemption from the levy if you were in one of the exemption categories during <@IncomeYear>.\n"
        "If your income was below the threshold or within the phase-in range and you are not in a family income or "
        "exemption category, answer No.\n"
        "If you are not sure, answer Yes.")});
}

// Yes goes to 7402. No empties the whole item including 113, marks 2002 as a ticked checkbox, and
// jumps past the section by setting the interview position and posting WM_SHOWSCREEN to the frame.
void TQ48_01::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        RecalculateReturnToFixedPoint();
        // 2002 is emptied first, so a Yes answer leaves it blank; only the No branch sets it
        // again.
        ClearField(2002);
        if (IsYes(sender))
            return MoveTo(7402, sender);
        ClearItem(kItemFields, int(std::size(kItemFields)));
        SetFieldType(2002, dtCheckBox);
        SetFieldChecked(2002);
        // Past the section's last screen: the frame goes on to the next item.
        InterviewPosition = {74, 101};
        // CurrentPage is brought in step with the new position before the frame is asked to show a
        // screen.
        CurrentPage = InterviewPosition.pageIndex();
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
    });
}

// ---- page 7402 ---------------------------------------------------------------------

TQ48_02::TQ48_02(QWidget *parent) : TMedicareLevyScreen(parent, QStringLiteral("TQ48_02"), 851, "XP", false)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 220},
                           "<T1>Number of dependent children and students<.>\n"
                           "You may claim the Medicare levy reduction based on family income if at 30 June "
                           "<V99999> you had a spouse, your spouse died during the year, you were a sole parent, or "
                           "you were entitled to a child-housekeeper or housekeeper tax offset.\n"
                           "Enter the number of your dependent children and students."),
             decl::Edit("TaxEdit2", {500, 240, 40, 21}, 113, ntNumeric).Max(2)});
    YearTags(Find<TTextLbl>(QStringLiteral("TextLbl1")));
}

void TQ48_02::FormShow()
{
    TMedicareLevyScreen::FormShow();
    // Next goes to the spouse details page 7403 only when the frame reports a spouse; otherwise it
    // goes straight to the exemption question 7404.
    Handle([](QObject *sender) { MoveTo(TFrameWnd::HasSpouse() ? 7403 : 7404, sender); },
           [this] {
               // The leave check is skipped when going back, so Previous works with the count
               // still blank. Going forward, a blank count is refused, with 0 given as the answer
               // for none.
               if (GoingBack())
                   return;
               if (Edit("TaxEdit2")->text().trimmed().isEmpty())
                   Refuse(Edit("TaxEdit2"), QStringLiteral("You must enter the number of your dependent children or "
                                                           "students.\r\rIf you have no dependent children, enter '0'."));
           });
}

// ---- page 7403 ---------------------------------------------------------------------

TQ48_02a::TQ48_02a(QWidget *parent) : TMedicareLevyScreen(parent, QStringLiteral("TQ48_02a"), 1081, "XP", false)
{
    // The name boxes write 262 (family name), 580 and 581 (given names). 266 is the full-year
    // tick, 268 and 269 the period, 270 the income and 1312 the spouse-died tick.
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 40}, "<T1>Your spouse's details<.>"),
        decl::Label("lblFamily", {10, 60, 150, 17}, "Family name"),
        decl::Edit("TaxEdit1", {170, 58, 250, 21}, 262).Max(30).Chars(kNameChars),
        decl::Label("lblGiven", {10, 88, 150, 17}, "First given name"),
        decl::Edit("TaxEdit2", {170, 86, 150, 21}, 580).Max(15).Chars(kNameChars),
        decl::Label("lblOther", {10, 116, 150, 17}, "Other given names"),
        decl::Edit("TaxEdit3", {170, 114, 250, 21}, 581).Max(30).Chars(kNameChars),
        decl::Check("spouseFullYearCheckBox", {10, 146, 560, 21}, "", 266),
        decl::Label("lblFrom", {10, 178, 150, 17}, "Date from"),
        decl::Edit("fromTaxEdit", {170, 176, 90, 21}, 268, ntDate),
        decl::Label("lblTo", {280, 178, 60, 17}, "Date to"),
        decl::Edit("toTaxEdit", {340, 176, 90, 21}, 269, ntDate),
        decl::Label("lblIncome", {10, 210, 150, 17}, "Spouse's taxable income"),
        decl::Edit("TaxEdit6", {170, 208, 100, 21}, 270, ntCurrency).Max(8),
        decl::Check("chbSpouseDied", {10, 240, 560, 21},
                    "Tick the box if your spouse died during the year and you did not have another spouse", 1312),
        decl::TextLbl("TextLbl5", {10, 270, 600, 40}, "").Hidden(),
    });
    spouseFullYearCheckBox = Find<QCheckBox>(QStringLiteral("spouseFullYearCheckBox"));
    // clicked fires on user clicks, not on a programmatic setChecked, so FormShow calls
    // FullYearClicked itself when the box is already ticked.
    connect(spouseFullYearCheckBox, &QCheckBox::clicked, this, [this] { FullYearClicked(); });
}

void TQ48_02a::FormShow()
{
    TMedicareLevyScreen::FormShow();
    // Captions that carry year variables are set on each show, not in the constructor, so they
    // expand with the values current at that time.
    spouseFullYearCheckBox->setText(
        Replaced(QStringLiteral("Tick the box if you had a spouse for the full year – 1/07/<@LastYear> to <@EndTaxYear>")));
    Edit("TaxEdit6")->setToolTip(Replaced(QStringLiteral(
        "Only enter your spouse's taxable income if you had a spouse\non <@StartTaxYear_Long>, or your spouse died "
        "during <@IncomeYear> and\nyou did not have another spouse before the end of the year.")));
    if (FrameWnd && FrameWnd->MainButtons.showInfoButton)
        FrameWnd->MainButtons.showInfoButton(true);
    // A ticked full-year box disables and empties the period; an unticked one enables both date
    // boxes.
    if (spouseFullYearCheckBox->isChecked()) {
        FullYearClicked();
    } else {
        // Kept as it stands: the show marks part of the year; the click
        // handler unmarks it.
        SetFieldChecked(267);
        Edit("fromTaxEdit")->setEnabled(true);
        Edit("toTaxEdit")->setEnabled(true);
    }
    Handle(
        [this](QObject *sender) {
            // 266 follows the checkbox, and 267 marks a part-year period whenever Date To holds
            // text.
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
            // 263 gets the given names joined by one space, or the first name alone when there are
            // no others. TQ48_07 reads 263 for the spouse's full name.
            SetFieldStr(263, others.isEmpty() ? first : first + QLatin1Char(' ') + others);
            MoveTo(7404, sender);
        },
        [this] { LeaveCheck(); });
}

// Every click unmarks 267. Ticking also empties the stored dates 268 and 269 and their boxes. The
// date boxes are enabled only while the box is unticked, and unticking leaves them empty rather
// than bringing back old dates.
void TQ48_02a::FullYearClicked()
{
    const bool full = spouseFullYearCheckBox->isChecked();
    TTaxEdit *from = Edit("fromTaxEdit");
    TTaxEdit *to = Edit("toTaxEdit");
    SetFieldUnchecked(267);
    if (full) {
        SetFieldStr(268, QString());
        SetFieldStr(269, QString());
        from->clear();
        to->clear();
    }
    from->setEnabled(!full);
    to->setEnabled(!full);
}

// Checks run in a fixed order and the first failure is refused on its control. A period is needed
// unless full year is ticked, and both dates must be given together. Each date must parse and fall
// within the income year. The income is needed when full year is ticked or Date To is given, and
// the family name is always needed. Example: Date From filled with Date To blank is refused on
// Date To.
void TQ48_02a::LeaveCheck()
{
    if (GoingBack())
        return;
    TTaxEdit *fromBox = Edit("fromTaxEdit");
    TTaxEdit *toBox = Edit("toTaxEdit");
    const QString from = fromBox->text();
    const QString to = toBox->text();
    const auto outside = [](const QString &text) {
        const QDate d = ParseShortDate(text);
        return !d.isValid() || d < IncomeYearStart() || d > IncomeYearEnd();
    };
    const bool full = spouseFullYearCheckBox->isChecked();
    if (!full && BlankDateText(from) && BlankDateText(to))
        return Refuse(spouseFullYearCheckBox, QStringLiteral("No period has been entered."));
    if (!BlankDateText(from)) {
        if (!BlankDateText(to)) {
            if (outside(from))
                return Refuse(fromBox, QStringLiteral("If Date From is entered then it must\rbe within the current year."));
        } else {
            return Refuse(toBox, QStringLiteral("If Date From is entered then Date To must also be entered.\r\rIf Date "
                                                "To is the end of the year, enter 30/06/2008."));
        }
    }
    if (!BlankDateText(to)) {
        if (!BlankDateText(from)) {
            if (outside(to))
                return Refuse(toBox, QStringLiteral("If Date To is entered then it must\rbe within the current year."));
        } else {
            return Refuse(fromBox, QStringLiteral("If Date To is entered then Date From must also be entered.\r\rIf Date "
                                                  "From is the start of the year, enter 01/07/2007."));
        }
    }
    if ((full || !BlankDateText(to)) && Edit("TaxEdit6")->text().trimmed().isEmpty())
        return Refuse(Edit("TaxEdit6"), QStringLiteral("Enter your spouse's taxable income. If it is zero, enter '0'."));
    if (Edit("TaxEdit1")->text().trimmed().isEmpty())
        return Refuse(Edit("TaxEdit1"), QStringLiteral("Enter your spouse's family name."));
}

// ---- page 7404 ---------------------------------------------------------------------

TQ48_03a::TQ48_03a(QWidget *parent) : TMedicareLevyScreen(parent, QStringLiteral("TQ48_03a"), 852, "YNP", false)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 300},
                           "<T1>Were you in any of the following Medicare levy exemption categories at any time "
                           "during <@IncomeYear>?<.>\n"
                           "<X10>1. a blind pensioner, or you received a sickness allowance from Centrelink\n"
                           "<X10>2. entitled to full free medical treatment under Defence Force or Veterans' Affairs "
                           "arrangements\n"
                           "<X10>3. not an Australian resident for tax purposes\n"
                           "<X10>4. a resident of Norfolk Island\n"
                           "<X10>5. a member of a diplomatic mission or consular post (or a family member) who is not "
                           "an Australian citizen\n"
                           "<X10>6. the holder of a Medicare levy exemption certificate as a temporary resident")});
}

void TQ48_03a::FormShow()
{
    TMedicareLevyScreen::FormShow();
    ShowYesNo();
    if (FrameWnd)
        FrameWnd->BtnPrev->hide();
    // Yes goes to the category days page 7405. On No, the move to 7501 happens only when ClearItem
    // returns true.
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(7405, sender);
        // The item's fields without the number of dependants.
        if (ClearItem(kItemFields + 1, int(std::size(kItemFields)) - 1))
            MoveTo(7501, sender);
    });
}

// ---- page 7405 ---------------------------------------------------------------------

TQ48_03::TQ48_03(QWidget *parent) : TMedicareLevyScreen(parent, QStringLiteral("TQ48_03"), 852, "XP", true)
{
    Declare({decl::TextLbl("TextLbl2", {10, 10, 600, 50},
                           "<T1>Days in the Medicare levy exemption categories<.>\n"
                           "Enter the number of days (at most <V1>) you were in each category.")});
    // Every <V> tag in this label shows 366, whatever its number.
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->OnScreenTag = [](TTextLbl *, int, QString &text) {
        text = QStringLiteral("366");
    };
    AddDayBoxes({{517, "1. Blind pensioner, or sickness allowance from Centrelink"},
                 {518, "2. Full free medical treatment under Defence Force or Veterans' Affairs arrangements"},
                 {519, "3. Not an Australian resident for tax purposes"},
                 {520, "4. Resident of Norfolk Island"},
                 {521, "5. Member of a diplomatic mission or consular post (or family member), not a citizen"},
                 {522, "6. Holder of a Medicare levy exemption certificate as a temporary resident"}},
                70);
    // On each key release the six boxes are summed. A total above 366 beeps, warns and puts 0 back
    // in all six; for example, 200 and 170 make 370 and reset the page.
    for (TTaxEdit *box : boxes_)
        new events::TControlHook(box, QEvent::KeyRelease, [this] {
            if (BoxDays() <= 366)
                return;
            Beep();
            ShowInformation(QStringLiteral("Total Days are greater than ") + QStringLiteral("366") +
                            QStringLiteral(". Please correct before continuing"));
            ResetBoxes();
        });
}

void TQ48_03::FormShow()
{
    TMedicareLevyScreen::FormShow();
    Handle([this](QObject *sender) {
        // The route follows the days as stored; a screen that stays keeps
        // the fields as they were.
        long double before[6];
        // DayField gives the unrounded value, so restoring rewrites a typed 0 exactly as it was.
        // Emptiness is recorded separately because an empty field and a stored value must be put
        // back differently.
        for (int i = 0; i < 6; ++i)
            before[i] = DayField(517 + i);
        const bool empty[6] = {FieldIsEmpty(517), FieldIsEmpty(518), FieldIsEmpty(519),
                               FieldIsEmpty(520), FieldIsEmpty(521), FieldIsEmpty(522)};
        TFrameWnd::StoreControlsToFields(this);
        const TDayRoute route = RouteAfterCategoryDays();
        if (route.page == 0) {
            for (int i = 0; i < 6; ++i)
                if (empty[i])
                    ClearField(517 + i);
                else
                    SetFieldVal(517 + i, before[i]);
            return StayOnNext(sender);
        }
        // 871 is set before Follow. The 7406 route empties nothing, so the 0 reaches that page.
        if (route.page == 7406)
            SetFieldVal(871, 0);
        Follow(route.page, route.cleared, sender);
    });
}

// ---- pages 7406 to 7408 --------------------------------------------------------------

namespace {

// Captions for the condition fields 871 to 878; any other field gets an empty caption.
QString ConditionCaption(int field)
{
    switch (field) {
    case 871: return QStringLiteral("You had no dependants.");
    case 872: return QStringLiteral("All your dependants (including your spouse) were in an exemption category or had "
                                    "to pay the Medicare levy.");
    case 873: return QStringLiteral("Your only dependant was your spouse, who was not exempt and had to pay the "
                                    "Medicare levy.");
    case 874: return QStringLiteral("Your dependent children who were not exempt were also dependants of your spouse, "
                                    "who had to pay the Medicare levy.");
    case 875: return QStringLiteral("Your spouse, in category 1 or 2, pays the half levy for your joint dependants under "
                                    "a family agreement.");
    case 876: return QStringLiteral("You had no spouse, but dependants who were not exempt and did not have to pay the "
                                    "Medicare levy.");
    case 877: return QStringLiteral("You had a spouse (with or without dependent children) who was not exempt and did "
                                    "not have to pay the Medicare levy.");
    case 878: return QStringLiteral("Your spouse, in category 1 or 2, had a joint dependent child and you agreed to pay "
                                    "the half levy under a family agreement.");
    default: return QString();
    }
}

// Pairs each field with its caption in the given order, which fixes the box numbering on the page.
QList<std::pair<int, QString>> Conditions(const QList<int> &fields)
{
    QList<std::pair<int, QString>> out;
    for (int f : fields)
        out.append({f, ConditionCaption(f)});
    return out;
}

}  // namespace

// hasAgreementBox_ is true only for field lists containing 875. Without that box, the page's Next
// always routes with no agreement.
TFullExemptionScreen::TFullExemptionScreen(QWidget *parent, const QString &name, const QList<int> &fields)
    : TMedicareLevyScreen(parent, name, 854, "XP", true), hasAgreementBox_(fields.contains(875))
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 70},
                           "<T1>Full exemption from the Medicare levy<.>\n"
                           "You had <V927> days in category 1 or 2. Enter the days during which each of the following "
                           "applied. A child of separated parents counts as your dependant only for the days the child "
                           "lived with you.")});
    FieldTags(Find<TTextLbl>(QStringLiteral("TextLbl1")), false);
    AddDayBoxes(Conditions(fields), 90);
}

void TFullExemptionScreen::FormShow()
{
    TMedicareLevyScreen::FormShow();
    // 927 holds the category 1 and 2 days for the <V927> tag and is set on every show, so it
    // follows 517 and 518.
    SetDays(927, GetFieldVal(517, false) + GetFieldVal(518, false));
    Handle([this](QObject *sender) {
        // The total may not exceed the whole category 1 and 2 days; an excess beeps, resets the
        // boxes and stays without storing anything. Otherwise 531 gets the total and 114 is
        // recomputed before routing. Example: with 517 = 120 and 518 = 80, boxes of 120 + 90 = 210
        // are refused. Boxes of 120 + 80 = 200 cover every day, so the route goes to 7414 with an
        // agreement or to categories 3 to 6 without one.
        const int days = BoxDays();
        if (days > GetFieldInt(517) + GetFieldInt(518)) {
            Beep();
            ShowInformation(kOverCategories12);
            ResetBoxes();
            return StayOnNext(sender);
        }
        TFrameWnd::StoreControlsToFields(this);
        SetFieldInt(531, days);
        TotalFullExemption();
        const bool agreement = hasAgreementBox_ && DaysEntry(DayField(875));
        const TDayRoute route = RouteAfterFullExemption(days, agreement);
        Follow(route.page, route.cleared, sender);
    });
}

// The three full exemption variants differ only in their condition boxes: 04 lacks 871, 04a has
// all five, and 04b has only 871 and 872, so it has no agreement box.
TQ48_04::TQ48_04(QWidget *parent) : TFullExemptionScreen(parent, QStringLiteral("TQ48_04"), {872, 873, 874, 875}) {}
TQ48_04a::TQ48_04a(QWidget *parent)
    : TFullExemptionScreen(parent, QStringLiteral("TQ48_04a"), {871, 872, 873, 874, 875})
{
}
TQ48_04b::TQ48_04b(QWidget *parent) : TFullExemptionScreen(parent, QStringLiteral("TQ48_04b"), {871, 872}) {}

// ---- pages 7409 to 7413 --------------------------------------------------------------

THalfExemptionScreen::THalfExemptionScreen(QWidget *parent, const QString &name, const QList<int> &fields)
    : TMedicareLevyScreen(parent, name, 855, "XP", true)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 70},
                           "<T1>Half exemption from the Medicare levy<.>\n"
                           "Of your <V927> days in category 1 or 2, <V928> days had no full exemption. Enter the days "
                           "during which each of the following applied.")});
    FieldTags(Find<TTextLbl>(QStringLiteral("TextLbl1")), false);
    AddDayBoxes(Conditions(fields), 90);
}

void THalfExemptionScreen::FormShow()
{
    TMedicareLevyScreen::FormShow();
    SetDays(927, GetFieldVal(517, false) + GetFieldVal(518, false));
    // 928 is the category 1 and 2 days left after the full exemption days in 531. For example, 517
    // = 120, 518 = 80 and 531 = 150 give 50, which is also the limit checked on Next.
    SetDays(928, GetFieldVal(517, false) + GetFieldVal(518, false) - GetFieldVal(531, false));
    Handle([this](QObject *sender) {
        const int days = BoxDays();
        // An over-limit total beeps, resets and stays without storing; with 50 days left, for
        // example, 30 + 25 = 55 is refused.
        if (days > GetFieldInt(517) + GetFieldInt(518) - GetFieldInt(531)) {
            Beep();
            ShowInformation(kOverCategories12);
            ResetBoxes();
            return StayOnNext(sender);
        }
        TFrameWnd::StoreControlsToFields(this);
        SetFieldInt(116, days);
        const int page = CreatedPage();
        // An entry in 878 counts as an agreement only on pages 7409 and 7411. An entry in 875,
        // stored by a full exemption page, counts on any page.
        const bool agreement = ((page == 7409 || page == 7411) && DaysEntry(DayField(878))) || DaysEntry(DayField(875));
        const TDayRoute route = RouteAfterHalfExemption(agreement);
        Follow(route.page, route.cleared, sender);
    });
}

TQ48_06::TQ48_06(QWidget *parent) : THalfExemptionScreen(parent, QStringLiteral("TQ48_06"), {877, 878}) {}
TQ48_06a::TQ48_06a(QWidget *parent) : THalfExemptionScreen(parent, QStringLiteral("TQ48_06a"), {877}) {}
TQ48_06b::TQ48_06b(QWidget *parent) : THalfExemptionScreen(parent, QStringLiteral("TQ48_06b"), {876, 877, 878}) {}
TQ48_06c::TQ48_06c(QWidget *parent) : THalfExemptionScreen(parent, QStringLiteral("TQ48_06c"), {876, 877}) {}
TQ48_06d::TQ48_06d(QWidget *parent) : THalfExemptionScreen(parent, QStringLiteral("TQ48_06d"), {876}) {}

// ---- page 7414 ---------------------------------------------------------------------

TQ48_07::TQ48_07(QWidget *parent) : TMedicareLevyScreen(parent, QStringLiteral("TQ48_07"), 856, "XP", true)
{
    Declare({
        decl::TextLbl("TextLbl1", {10, 10, 600, 90},
                      "<T1>Family agreement<.>\n"
                      // A name can be long: it has a line of its own.
                      "The family agreement printed at the end of the interview is to be signed by\n"
                      "<V345>\n"
                      "and your spouse. It names the person who claims the half levy exemption."),
        decl::Label("lblYourName", {10, 110, 150, 17}, "Your name"),
        decl::Label("sttYourName", {170, 110, 300, 17}, ""),
        decl::Label("lblSpouseName", {10, 140, 150, 17}, "Spouse's name"),
        decl::Edit("tedSpouseName", {170, 138, 300, 21}, 406).Max(60),
        decl::Label("lblClaiming", {10, 170, 150, 17}, "Name of person claiming"),
        decl::Edit("tedClaimingPersonName", {170, 168, 300, 21}, 407).Max(60),
    });
    // The <V345> tag shows the person's own name, which FormShow stores in 397; this handler
    // leaves other tags untouched.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        if (tag == 345)
            text = GetFieldStr(397);
    };
}

void TQ48_07::FormShow()
{
    TMedicareLevyScreen::FormShow();
    // Your name is field 8, then field 7, joined by a space and stored in 397. The spouse's name
    // is the given names in 263, then the family name in 262, and goes into the 406 box.
    const QString yourName = GetFieldText(8) + QLatin1Char(' ') + GetFieldText(7);
    SetFieldStr(397, yourName);
    Find<QLabel>(QStringLiteral("sttYourName"))->setText(yourName);
    const QString spouse = GetFieldText(263) + QLatin1Char(' ') + GetFieldText(262);
    Edit("tedSpouseName")->setText(spouse);
    // The claimant follows the condition days: an entry in 875 names the spouse, otherwise an
    // entry in 878 names you, and with neither the box is emptied. 875 wins when both hold
    // entries.
    if (DaysEntry(DayField(875)))
        Edit("tedClaimingPersonName")->setText(spouse);
    else if (!DaysEntry(DayField(878)))
        Edit("tedClaimingPersonName")->clear();
    else
        Edit("tedClaimingPersonName")->setText(yourName);
    Handle([this](QObject *sender) {
        // Without category 3 to 6 days, the page goes to 7501 and empties 879, 880 and 532.
        // Otherwise RouteCategories3To6(false) keeps the names 406 and 407 just entered here.
        if (!DaysEntry(DayField(519) + DayField(520) + DayField(521) + DayField(522)))
            return Follow(7501, {879, 880, 532}, sender);
        const TDayRoute route = RouteCategories3To6(false);
        Follow(route.page, route.cleared, sender);
    });
}

// ---- page 7415 ---------------------------------------------------------------------

TQ48_05::TQ48_05(QWidget *parent) : TMedicareLevyScreen(parent, QStringLiteral("TQ48_05"), 1013, "XP", false)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 90},
                           "<T1>Full exemption from the Medicare levy<.>\n"
                           "You were in category 3 or 4 for <V927> days, the whole year: you are exempt from the "
                           "Medicare levy for the full year.")});
    FieldTags(Find<TTextLbl>(QStringLiteral("TextLbl1")), false);
}

void TQ48_05::FormShow()
{
    TMedicareLevyScreen::FormShow();
    // 927 shows the residence days 519 + 520 in the label. The condition days 879 and 880 are
    // emptied because this whole-year page asks for none.
    SetDays(927, DayField(519) + DayField(520));
    ClearField(879);
    ClearField(880);
    Handle([](QObject *sender) {
        // Next records all residence days as full exemption days in 532 and recomputes 114. It
        // sets 115 to C only when 522 holds an entry, and empties 115 otherwise.
        SetDays(532, DayField(519) + DayField(520));
        TotalFullExemption();
        SetFieldStr(115, DaysEntry(DayField(522)) ? QStringLiteral("C") : QString());
        MoveTo(7501, sender);
    });
}

// ---- pages 7416 and 7417 -------------------------------------------------------------

TCategory3To6Screen::TCategory3To6Screen(QWidget *parent, const QString &name, int firstField, int secondField)
    : TMedicareLevyScreen(parent, name, 1013, "XP", true)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 70},
                           "<T1>Full exemption for categories 3 to 6<.>\n"
                           "You had <V927> and <V928> days in categories 3 to 6. Enter the days during which each of "
                           "the following applied."),
             decl::TextLbl("lblDays1", {10, 90, 480, 34}, "You had no dependants for that period."),
             decl::Edit("taxedt1", {500, 90, 60, 21}, firstField, ntNumeric).Max(3).Range(0, 366),
             decl::TextLbl("lblDays2", {10, 130, 480, 34},
                           "All your dependants were in an exemption category for that period."),
             decl::Edit("taxedt2", {500, 130, 60, 21}, secondField, ntNumeric).Max(3).Range(0, 366)});
    FieldTags(Find<TTextLbl>(QStringLiteral("TextLbl1")), true);
    // The two boxes are declared here with fields chosen by the subclass rather than through
    // AddDayBoxes, so boxes_ is filled by hand for BoxDays and ResetBoxes.
    boxes_ = {Edit("taxedt1"), Edit("taxedt2")};
}

void TCategory3To6Screen::FormShow()
{
    TMedicareLevyScreen::FormShow();
    // Page 7416 puts the diplomatic days in 927 and the residence days in 928; any other page puts
    // them the other way round.
    const bool single = CreatedPage() == 7416;
    const long double residence = DayField(519) + DayField(520);
    const long double diplomatic = DayField(521) + DayField(522);
    SetDays(927, single ? diplomatic : residence);
    SetDays(928, single ? residence : diplomatic);
    Handle([this](QObject *sender) {
        const int days = BoxDays();
        // The limit is the unrounded sum of all four category 3 to 6 fields, not only of the pair
        // shown. Only the total is written: 532 gets it and 114 is recomputed.
        if (days > DayField(519) + DayField(520) + DayField(521) + DayField(522)) {
            Beep();
            ShowInformation(kOverCategories3To6);
            ResetBoxes();
            return StayOnNext(sender);
        }
        SetFieldInt(532, days);
        TotalFullExemption();
        // 115 becomes C only when both the box total and 522 count as entries.
        SetFieldStr(115, DaysEntry(days) && DaysEntry(DayField(522)) ? QStringLiteral("C") : QString());
        MoveTo(7501, sender);
    });
}

// Both variants show the same captions. 05a binds the first box to 880 and the second to 879; 05b
// does the reverse.
TQ48_05a::TQ48_05a(QWidget *parent) : TCategory3To6Screen(parent, QStringLiteral("TQ48_05a"), 880, 879) {}
TQ48_05b::TQ48_05b(QWidget *parent) : TCategory3To6Screen(parent, QStringLiteral("TQ48_05b"), 879, 880) {}

}  // namespace dulo
