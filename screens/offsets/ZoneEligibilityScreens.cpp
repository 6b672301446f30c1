/*
 * Runs the questions for the remote area (zone) offset and the overseas forces offset, sending the
 * user to a page number after each answer. The routing rules are kept in small free functions
 * (ZonePageAfterThisYear, ZonePageAfterPreviousYear, ZonePageAfterFirstYear) that count days
 * against a 183-day threshold, while the screens read the typed days, clear fields that the chosen
 * path makes stale, and call MoveTo. Field 1461 marks the zone offset as claimed: one screen
 * checks it on Yes, many paths uncheck it, and the forces screens read it to pick where to go
 * next. The zone-days pages share one class whose expected total comes from earlier answers and
 * must be matched before leaving. The forces page pairs each overseas day count with a remote-day
 * box that stays disabled until the overseas count is given.
 */
#include "screens/offsets/ZoneEligibilityScreens.h"

#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "program/ScreenRegistry.h"
#include "store/DuloFields.h"
#include "store/IdentifierChecks.h"
#include "store/ProgramState.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>

namespace dulo {

namespace {

const QString kTitle = QStringLiteral("T8 – Tax offsets – Zone or overseas forces");
// Day threshold used by every routing rule below and by TQ38_08.
constexpr int kEnough = 183;

// Every field of the item, cleared together when the user says No at the first question.
const int kWholeItem[] = {427, 486, 487, 488, 489, 490, 424, 430, 454, 455, 456, 457, 1461,
                          491, 857, 858, 492, 478, 479, 855, 859, 888, 889, 890, 101, 220};
const int kZoneFields[] = {427, 486, 487, 488, 489, 490, 491};
const int kForcesFields[] = {424, 430, 454, 455, 456, 457};
// Fields cleared by ClearBaseAmount once neither offset is claimed.
const int kBaseAmountFields[] = {101, 220, 478, 479, 492, 854, 855, 857, 858, 859, 888, 889, 890, 891, 892};

// Fractional days are cut, so 12.9 counts as 12.
int Days(TTaxEdit *box) { return int(std::truncl(box->NumValue())); }

// The zone offset is no longer claimed.
void NotClaimed() { SetFieldUnchecked(1461); }

// The review mark of TQ38_05 is removed only when the user agrees to the clearing.
void ClearBaseAmount()
{
    if (ConfirmClearFieldList(kBaseAmountFields, int(std::size(kBaseAmountFields)), true))
        ClearReviewMark(QStringLiteral("TQ38_05"));
}

// A page asking for one day count.
void DeclareDays(TQuestionScreen *screen, int field, int max)
{
    // The box takes at most three digits and the given maximum, 365 or 366 by caller.
    screen->Declare({decl::Label("lblDays", {10, 180, 300, 17}, "Number of days"),
                     decl::Edit("TaxEdit1", {320, 178, 60, 21}, field, ntNumeric).Max(3)});
    screen->Find<TTaxEdit>(QStringLiteral("TaxEdit1"))->SetMaxVal(max);
}

}  // namespace

// Example: 0 or no days gives 6209, 100 days gives 6204 and 183 or more gives 6212.
int ZonePageAfterThisYear(int thisYear)
{
    if (thisYear <= 0)
        return 6209;
    return thisYear < kEnough ? 6204 : 6212;
}

// A full previous year of 365 goes to 6206. Otherwise the previous year must be 1 to 182 days and,
// added to this year, reach 183: previous 100 with this year 90 gives 190 and so 6205. Previous 0
// or 183 to 364 gives 6209.
int ZonePageAfterPreviousYear(int previousYear, int thisYear)
{
    if (previousYear == 365)
        return 6206;
    if (previousYear >= 1 && previousYear <= 182 && previousYear + thisYear >= kEnough)
        return 6205;
    return 6209;
}

// Example: 150 in the first year and 40 this year give 190, so 6208; 200 in the first year gives
// 6209 even though the sum is larger.
int ZonePageAfterFirstYear(int firstYear, int thisYear)
{
    return firstYear <= 182 && firstYear + thisYear >= kEnough ? 6208 : 6209;
}

// Page 6210 adds the first-year days (427) and page 6211 the previous-year days (487) to this
// year's days; any other page, including 6212, uses this year's alone. Example: 120 + 100 = 220;
// the result is capped at 366.
long double ZoneExpectedDays(int page)
{
    long double expected = GetFieldVal(486);
    if (page == 6210)
        expected += GetFieldVal(427);
    else if (page == 6211)
        expected += GetFieldVal(487);
    return expected > 366 ? 366 : expected;
}

void RegisterZoneEligibilityScreens()
{
    RegisterScreen<TQT7_00>(QStringLiteral("TQT7_00"));
    RegisterScreen<TQT7_01>(QStringLiteral("TQT7_01"));
    RegisterScreen<TQ38_01>(QStringLiteral("TQ38_01"));
    RegisterScreen<TQ38_01a>(QStringLiteral("TQ38_01a"));
    RegisterScreen<TQ38_02>(QStringLiteral("TQ38_02"));
    RegisterScreen<TQ38_02b>(QStringLiteral("TQ38_02b"));
    RegisterScreen<TQ38_01b>(QStringLiteral("TQ38_01b"));
    RegisterScreen<TQ38_02c>(QStringLiteral("TQ38_02c"));
    RegisterScreen<TQ38_02a>(QStringLiteral("TQ38_02a"));
    RegisterScreen<TQ38_03>(QStringLiteral("TQ38_03"));
    RegisterScreen<TQ38_03a>(QStringLiteral("TQ38_03a"));
    RegisterScreen<TQ38_03b>(QStringLiteral("TQ38_03b"));
    RegisterScreen<TQ38_06>(QStringLiteral("TQ38_06"));
    RegisterScreen<TQT7_02>(QStringLiteral("TQT7_02"));
    RegisterScreen<TQ38_07>(QStringLiteral("TQ38_07"));
    RegisterScreen<TQ38_08>(QStringLiteral("TQ38_08"));
}

TZoneScreen::TZoneScreen(QWidget *parent, const QString &name, const char *buttons, const QString &text)
    : TQuestionScreen(parent, name, kTitle, 0, buttons)
{
    Declare({decl::TextLbl("TextLbl1", {10, 10, 600, 160}, text)});
}

// ---- 6201 and 6202 --------------------------------------------------------------------

TQT7_00::TQT7_00(QWidget *parent)
    : TZoneScreen(parent, QStringLiteral("TQT7_00"), "YNP",
                  "<T1>Are you entitled to a tax offset for living or working in a remote or isolated area of Australia, "
                  "or for serving in a specified overseas locality?<.>\n"
                  "An offshore oil or gas rig is not a remote area.")
{
}

// Yes goes to 6202. Anything else offers to clear the whole item, always going to 6301; the
// dependent fields are cleared only when the user agrees.
void TQT7_00::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(6202, sender);
        if (ClearItem(kWholeItem, int(std::size(kWholeItem)))) {
            ClearReviewMark(QStringLiteral("TQT7_00"));
            // Codes are cut to whole numbers; fields 464, 467 and 468 are cleared only when field
            // 819 holds no code from 1 to 5, and likewise for fields 818 and 817 with their own
            // ranges.
            const auto code = [](int field) { return int(std::truncl(GetFieldVal(field))); };
            if (code(819) < 1 || code(819) > 5)
                for (int f : {464, 467, 468})
                    ClearField(f);
            if (code(818) < 1 || code(818) > 3)
                for (int f : {470, 471, 472})
                    ClearField(f);
            if (code(817) < 1 || code(817) > 4)
                ClearField(476);
        }
        MoveTo(6301, sender);
    });
}

TQT7_01::TQT7_01(QWidget *parent)
    : TZoneScreen(parent, QStringLiteral("TQT7_01"), "YNP",
                  "<T1>Are you entitled to the remote area (zone) tax offset?")
{
}

void TQT7_01::FormShow()
{
    ShowYesNo();
    // Yes marks the zone offset as claimed. Any other answer unchecks it even when the user
    // declines to clear the zone fields.
    Handle([](QObject *sender) {
        if (IsYes(sender)) {
            SetFieldChecked(1461);
            return MoveTo(6203, sender);
        }
        ConfirmClearFieldList(kZoneFields, int(std::size(kZoneFields)), true);
        NotClaimed();
        MoveTo(6214, sender);
    });
}

// ---- the eligibility tests ------------------------------------------------------------

TQ38_01::TQ38_01(QWidget *parent)
    : TZoneScreen(parent, QStringLiteral("TQ38_01"), "XP",
                  "<T1>Days in a remote area<.>\nEnter the number of days you lived or worked in a remote area between "
                  "1 July 2007 and 30 June 2008.")
{
    DeclareDays(this, 486, 366);
}

void TQ38_01::FormShow()
{
    // Fields 487 and 427 are cleared on every path except 6204, so page 6212's expected total,
    // which adds neither, cannot rest on stale counts.
    RegisterAnswer([this](QObject *sender) {
        const int days = Days(Edit("TaxEdit1"));
        const int page = ZonePageAfterThisYear(days);
        if (page == 6209)
            NotClaimed();
        if (page != 6204) {
            ClearField(487);
            ClearField(427);
        }
        MoveTo(page, sender);
    });
}

TQ38_01a::TQ38_01a(QWidget *parent)
    : TZoneScreen(parent, QStringLiteral("TQ38_01a"), "XP",
                  "<T1>Days in a remote area last year<.>\nEnter the number of days you lived or worked in a remote area "
                  "in the previous income year, not counting days used for an overseas forces tax offset that year.")
{
    DeclareDays(this, 487, 365);
}

void TQ38_01a::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        // The previous-year days are tested together with this year's days already stored in field
        // 486.
        const int page = ZonePageAfterPreviousYear(Days(Edit("TaxEdit1")), int(std::truncl(GetFieldVal(486))));
        if (page == 6209) {
            ClearField(427);
            NotClaimed();
        }
        MoveTo(page, sender);
    });
}

TQ38_02::TQ38_02(QWidget *parent)
    : TZoneScreen(parent, QStringLiteral("TQ38_02"), "P",
                  "<T1>Were you entitled to a zone tax offset for the previous income year?")
{
}

void TQ38_02::FormShow()
{
    ShowYesNo();
    // Field 427 is cleared on any button, including one that moves nowhere; only Yes and No move.
    Handle([](QObject *sender) {
        ClearField(427);
        if (IsYes(sender)) {
            NotClaimed();
            return MoveTo(6209, sender);
        }
        if (IsNo(sender))
            MoveTo(6211, sender);
    });
}

TQ38_02b::TQ38_02b(QWidget *parent)
    : TZoneScreen(parent, QStringLiteral("TQ38_02b"), "YNP",
                  "<T1>Have you lived or worked continuously in a remote area for less than five years, with 1 July "
                  "2006 inside that period?")
{
}

void TQ38_02b::FormShow()
{
    ShowYesNo();
    // Any answer other than Yes ends the zone claim.
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(6207, sender);
        NotClaimed();
        ClearField(427);
        MoveTo(6209, sender);
    });
}

TQ38_01b::TQ38_01b(QWidget *parent)
    : TZoneScreen(parent, QStringLiteral("TQ38_01b"), "XP",
                  "<T1>Days in the first year<.>\nEnter the number of days you lived or worked in a remote area in the "
                  "first income year of that period, not counting days used for an overseas forces tax offset.")
{
    DeclareDays(this, 427, 366);
}

void TQ38_01b::FormShow()
{
    RegisterAnswer([this](QObject *sender) {
        const int page = ZonePageAfterFirstYear(Days(Edit("TaxEdit1")), int(std::truncl(GetFieldVal(486))));
        if (page == 6209)
            NotClaimed();
        MoveTo(page, sender);
    });
}

TQ38_02c::TQ38_02c(QWidget *parent)
    : TZoneScreen(parent, QStringLiteral("TQ38_02c"), "YNP",
                  "<T1>Were you entitled to a zone tax offset in that first income year?")
{
}

// Yes ends the claim; any other answer goes to 6210.
void TQ38_02c::FormShow()
{
    ShowYesNo();
    Handle([](QObject *sender) {
        if (IsYes(sender)) {
            NotClaimed();
            return MoveTo(6209, sender);
        }
        MoveTo(6210, sender);
    });
}

TQ38_02a::TQ38_02a(QWidget *parent)
    : TZoneScreen(parent, QStringLiteral("TQ38_02a"), "XP",
                  "<T1>Zone tax offset<.>\nOn your answers you are not eligible for a zone tax offset.")
{
}

void TQ38_02a::FormShow()
{
    // Clears the zone day and allowance fields and the claimed mark, then moves on to the forces
    // question.
    RegisterAnswer([](QObject *sender) {
        for (int f : {488, 489, 490, 491})
            ClearField(f);
        NotClaimed();
        MoveTo(6214, sender);
    });
}

// ---- 6210 to 6212 ------------------------------------------------------------------------

TZoneDaysScreen::TZoneDaysScreen(QWidget *parent, const QString &name)
    : TZoneScreen(parent, name, "XP",
                  "<T1>Days in each zone<.>\nEnter the number of days you lived or worked in each zone. They must come "
                  "to <V927> days.")
{
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->setGeometry(10, 10, 600, 50);   // clear of the caption below
    // The caption's <V927> tag is filled with the text of field 927, which FormShow sets to the
    // expected total; any tag in that label is read as a field number.
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->OnScreenTag = [](TTextLbl *, int tag, QString &text) {
        text = GetFieldText(tag);
    };
    Declare({decl::TextLbl("TextLbl2", {10, 80, 300, 20}, "Number of days in zone A"),
             decl::Label("lblEnter1", {320, 62, 150, 17}, "Enter the number of days"),
             decl::Edit("TaxEdit1", {320, 80, 60, 21}, 488, ntNumeric).Max(3),
             decl::TextLbl("TextLbl3", {10, 110, 300, 20}, "Number of days in zone B"),
             decl::Edit("TaxEdit2", {320, 110, 60, 21}, 489, ntNumeric).Max(3),
             decl::TextLbl("TextLbl4", {10, 140, 300, 20}, "Number of days in special areas"),
             decl::Edit("TaxEdit3", {320, 140, 60, 21}, 490, ntNumeric).Max(3),
             decl::Label("NoDays", {10, 180, 400, 17}, "")});
    // Each box is capped at 366, and every key release re-checks the total.
    for (const char *name : {"TaxEdit1", "TaxEdit2", "TaxEdit3"}) {
        Edit(name)->SetMaxVal(366);
        new events::TControlHook(Edit(name), QEvent::KeyRelease, [this] { KeyUp(); });
    }
}

int TZoneDaysScreen::Total() const
{
    // The sum is cut only after adding, so 10.6 + 10.6 + 0 gives 21.
    return int(std::truncl(Edit("TaxEdit1")->NumValue() + Edit("TaxEdit2")->NumValue() + Edit("TaxEdit3")->NumValue()));
}

void TZoneDaysScreen::ShowTotal()
{
    Find<QLabel>(QStringLiteral("NoDays"))->setText(QStringLiteral("Total number of days entered: ") +
                                                     FloatToFixed(Total(), 0, 0).trimmed());
}

// Once the total passes the expected count, all three boxes are set to 0. On page 6212 the reset
// comes before the message and the total is shown again; on other pages the reset comes after the
// message, so the caption keeps the over total.
void TZoneDaysScreen::KeyUp()
{
    ShowTotal();
    if (Total() <= expected_)
        return;
    const QString message = QStringLiteral("The total number of days is greater than ") +
                            QString::number(int(std::truncl(expected_))) +
                            QStringLiteral(". Correct before continuing.");
    const auto reset = [this] {
        for (const char *name : {"TaxEdit1", "TaxEdit2", "TaxEdit3"})
            Edit(name)->SetNumValue(0);
    };
    if (CreatedPage() == 6212) {
        reset();
        Beep();
        ShowInformation(message);
        ShowTotal();
        return;
    }
    Beep();
    ShowInformation(message);
    reset();
}

void TZoneDaysScreen::FormShow()
{
    // The expected count is stored in field 927 before anything is shown so the caption tag can
    // read it.
    expected_ = ZoneExpectedDays(CreatedPage());
    SetFieldVal(927, expected_);
    ShowTotal();
    if (VisionImpairedMode)
        Find<TTextLbl>(QStringLiteral("TextLbl2"))->SetText(QStringLiteral("Number of days in <C12;J831>zone. A<.>"));
    Handle([](QObject *sender) { MoveTo(6213, sender); },
           [this] {
               const int page = CreatedPage();
               const int expected = int(std::truncl(expected_));
               // An over total lets the user go back untouched; going forward resets the boxes,
               // puts focus in the first and holds the screen.
               if (Total() > expected_) {
                   if (GoingBack())
                       return;
                   ShowInformation(QStringLiteral("The total number of days is greater than ") +
                                   QString::number(expected) + QStringLiteral(". Correct before continuing."));
                   for (const char *name : {"TaxEdit1", "TaxEdit2", "TaxEdit3"})
                       Edit(name)->SetNumValue(0);
                   Edit("TaxEdit1")->setFocus();
                   return Veto();
               }
               // Going back skips the equality check except on page 6211, which must match even
               // when leaving backward.
               if (GoingBack() && page != 6211)
                   return;
               // Refuse names the first box and gives a message whose wording differs on page
               // 6210.
               if (Total() != expected_)
                   Refuse(Edit("TaxEdit1"),
                          (page == 6210 ? QStringLiteral("The total number of days entered should be equal to ")
                                        : QStringLiteral("The total number of days should be equal to ")) +
                              QString::number(expected) + QStringLiteral(". Correct before continuing."));
           });
}

TQ38_03::TQ38_03(QWidget *parent) : TZoneDaysScreen(parent, QStringLiteral("TQ38_03")) {}
TQ38_03a::TQ38_03a(QWidget *parent) : TZoneDaysScreen(parent, QStringLiteral("TQ38_03a")) {}
TQ38_03b::TQ38_03b(QWidget *parent) : TZoneDaysScreen(parent, QStringLiteral("TQ38_03b")) {}

// ---- 6213 and 6214 --------------------------------------------------------------------------

TQ38_06::TQ38_06(QWidget *parent)
    : TZoneScreen(parent, QStringLiteral("TQ38_06"), "XP",
                  "<T1>Remote area allowance<.>\nEnter the remote area allowance you received from Centrelink or the "
                  "Department of Veterans' Affairs, or that was included in exceptional circumstances or farm help "
                  "payments. It reduces your offset.")
{
    // Field 491 takes a currency amount of up to eight digits.
    Declare({decl::Label("lblAllowance", {10, 180, 300, 17}, "Remote area allowance"),
             decl::Edit("TaxEdit1", {320, 178, 100, 21}, 491, ntCurrency).Max(8)});
}

void TQ38_06::FormShow()
{
    RegisterAnswer([](QObject *sender) { MoveTo(6214, sender); });
}

TQT7_02::TQT7_02(QWidget *parent)
    : TZoneScreen(parent, QStringLiteral("TQT7_02"), "YNP",
                  "<T1>Are you entitled to a tax offset for serving in a specified overseas locality as a member of the "
                  "Australian Defence Force or a United Nations armed force?")
{
}

void TQT7_02::FormShow()
{
    ShowYesNo();
    // Yes goes to 6215. Otherwise the forces fields are offered for clearing, and a claimed zone
    // offset goes to 6217; with neither offset claimed the base amount is offered for clearing
    // before 6301.
    Handle([](QObject *sender) {
        if (IsYes(sender))
            return MoveTo(6215, sender);
        ConfirmClearFieldList(kForcesFields, int(std::size(kForcesFields)), true);
        if (FieldChecked(1461))
            return MoveTo(6217, sender);
        ClearBaseAmount();
        MoveTo(6301, sender);
    });
}

// ---- 6215 -----------------------------------------------------------------------------------

namespace {

// Shown when the user presses the disabled remote box of the Defence Force pair.
const QString kDefenceAccess = QStringLiteral(
    "You must enter the number of days during the tax year (excluding those days for which your Australian Defence "
    "Force income was exempt from income tax) you were in a prescribed overseas locality before this field can be "
    "accessed.");
// Shown when the user presses the disabled remote box of the United Nations pair.
const QString kUnitedNationsAccess = QStringLiteral(
    "You must enter the number of days during the tax year (excluding those days for which your United Nations armed "
    "force income was exempt from income tax) you were in a prescribed overseas locality as a member of a United "
    "Nations armed force before this field can be accessed.");

}  // namespace

TQ38_07::TQ38_07(QWidget *parent)
    : TZoneScreen(parent, QStringLiteral("TQ38_07"), "XP",
                  "<T1>Overseas forces days<.>\nEnter the days you served in a prescribed overseas locality and the "
                  "days you were in a remote area, for each force.")
{
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->setGeometry(10, 10, 600, 60);
    Declare({decl::Label("lblDefence", {10, 80, 400, 17}, "Australian Defence Force"),
             decl::Label("lblEnter1", {10, 105, 300, 17}, "Enter the number of days overseas"),
             decl::Edit("TaxEdit1", {320, 103, 60, 21}, 454, ntNumeric).Max(3),
             decl::Label("lblEnter2", {10, 135, 300, 17}, "Enter the number of days in a remote area"),
             decl::Edit("TaxEdit2", {320, 133, 60, 21}, 455, ntNumeric).Max(3),
             decl::Label("lblNations", {10, 175, 400, 17}, "United Nations armed force"),
             decl::Label("lblEnter3", {10, 200, 300, 17}, "Enter the number of days overseas"),
             decl::Edit("TaxEdit3", {320, 198, 60, 21}, 456, ntNumeric).Max(3),
             decl::Label("lblEnter4", {10, 230, 300, 17}, "Enter the number of days in a remote area"),
             decl::Edit("TaxEdit4", {320, 228, 60, 21}, 457, ntNumeric).Max(3)});
    for (const char *name : {"TaxEdit1", "TaxEdit2", "TaxEdit3", "TaxEdit4"})
        Edit(name)->SetMaxVal(366);
    // Any change to an overseas count re-runs Enable so its remote box follows at once.
    for (const char *name : {"TaxEdit1", "TaxEdit3"})
        connect(Edit(name), &QLineEdit::textChanged, this, [this] { Enable(); });
    // Each pair is checked on key release in either of its boxes.
    for (const char *name : {"TaxEdit1", "TaxEdit2"})
        new events::TControlHook(Edit(name), QEvent::KeyRelease, [this] { PairKeyUp("TaxEdit1", "TaxEdit2"); });
    for (const char *name : {"TaxEdit3", "TaxEdit4"})
        new events::TControlHook(Edit(name), QEvent::KeyRelease, [this] { PairKeyUp("TaxEdit3", "TaxEdit4"); });
    // A press on a disabled box reaches the screen, not the box.
    installEventFilter(this);
    // Run once here so the remote boxes start disabled before the first show.
    Enable();
}

// A remote box is usable only while its overseas box holds a value above kNoValueMarker. When it
// is not, the box is greyed with the window colour and emptied, so no remote count stands without
// an overseas count.
void TQ38_07::Enable()
{
    const std::pair<const char *, const char *> pairs[] = {{"TaxEdit1", "TaxEdit2"}, {"TaxEdit3", "TaxEdit4"}};
    for (auto [overseas, remote] : pairs) {
        const bool on = Edit(overseas)->NumValue() > kNoValueMarker;
        TTaxEdit *box = Edit(remote);
        box->setEnabled(on);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, on ? QColor(Qt::white) : palette.color(QPalette::Inactive, QPalette::Window));
        box->setPalette(palette);
        if (!on)
            box->clear();
    }
}

void TQ38_07::PairKeyUp(const char *overseas, const char *remote)
{
    TTaxEdit *first = Edit(overseas);
    TTaxEdit *second = Edit(remote);
    // Example: 300 overseas and 70 remote fail because 70 is more than 366 - 300 = 66; both boxes
    // go to 0 and focus goes to the first Defence box whichever pair failed.
    if (second->NumValue() <= 366 - first->NumValue())
        return;
    Beep();
    ShowInformation(QStringLiteral("Check the number of days entered. The total number of days cannot exceed 366. "
                                   "Correct before continuing."));
    first->SetNumValue(0);
    second->SetNumValue(0);
    Edit("TaxEdit1")->setFocus();
    Enable();
}

bool TQ38_07::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::MouseButtonPress) {
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        // The walk climbs from the widget under the press up to the screen, so a press on any
        // inner part of a disabled box is matched; returning true swallows the press.
        for (QWidget *w = childAt(p); w && w != this; w = w->parentWidget()) {
            if (w == Edit("TaxEdit2") && !w->isEnabled()) {
                ShowInformation(kDefenceAccess);
                return true;
            }
            if (w == Edit("TaxEdit4") && !w->isEnabled()) {
                ShowInformation(kUnitedNationsAccess);
                return true;
            }
        }
    }
    // Every other event, and a press on an enabled box, goes to the base filter.
    return TZoneScreen::eventFilter(watched, event);
}

void TQ38_07::FormShow()
{
    Enable();
    RegisterAnswer([this](QObject *sender) {
        // Each force's total is overseas plus remote days, stored in fields 424 and 430. More than
        // half a day in all goes to 6217, otherwise to 6216.
        const long double defence = Edit("TaxEdit1")->NumValue() + Edit("TaxEdit2")->NumValue();
        const long double nations = Edit("TaxEdit3")->NumValue() + Edit("TaxEdit4")->NumValue();
        SetFieldVal(424, defence);
        SetFieldVal(430, nations);
        MoveTo(defence + nations > 0.5L ? 6217 : 6216, sender);
    });
}

// ---- 6216 -----------------------------------------------------------------------------------

TQ38_08::TQ38_08(QWidget *parent)
    : TZoneScreen(parent, QStringLiteral("TQ38_08"), "XP",
                  "<T1>Overseas forces tax offset<.>\nOn your answers you are not eligible for an overseas forces tax "
                  "offset.")
{
}

void TQ38_08::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        // Zone days of 183 or more still go to 6217 even though the forces offset is refused.
        // Otherwise the base amount is offered for clearing only when the zone offset is also
        // unclaimed.
        if (GetFieldVal(488) + GetFieldVal(489) + GetFieldVal(490) >= kEnough)
            return MoveTo(6217, sender);
        if (!FieldChecked(1461))
            ClearBaseAmount();
        MoveTo(6301, sender);
    });
}

}  // namespace dulo
