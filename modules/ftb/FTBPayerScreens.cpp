/*
 * Runs the maintenance section of the claim: notice pages, the payer list, the spousal maintenance
 * question for each person, and the capitalised and non-capitalised tables. Each screen picks the
 * next page with SetScreen from its Answer or its HandleAnswers callback, and those callbacks
 * return early when the user is going back. The screens share the current spouse (negative for the
 * claimant), the payer list in field 1264 and the spouse worksheets, which are loaded or stored
 * around each spouse's edit. Screen 44 also borrows the frame's free-form list to switch person.
 */
#include "modules/ftb/FTBPayerScreens.h"

#include "calc/FTBHelpers.h"
#include "framework/FrameServices.h"
#include "framework/NavigatorFrame.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBFrame.h"
#include "modules/ftb/FTBNavigator.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/ModuleShell.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace dulo::ftb {

namespace {

// The income year that FormClose holds non-capitalised periods to, 1 July 2007 to 30 June 2008
// inclusive.
const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
const QString kBullet = QStringLiteral("\u2022");
const QString kCreateNew = QStringLiteral("** Create new worksheet **");
// With the limit on, a 31-character payer name is refused and the name is asked for again.
constexpr int kLongestPayer = 30;
// A 75-character recipient name prints 70 characters, then 5 on a continuation line counted in
// extraLines.
constexpr int kRecipientLine = 70;

// Blank or malformed text gives an invalid QDate.
QDate ParseDate(const QString &text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// The current spouse index is negative while the claimant's own data is on screen.
bool IsClaimant() { return CurrentSpouse() < 0; }
QString SpouseName(int index) { return FTBWorksheetText(kSpouseKind, index, 710); }

void FillPersonWording(TTextLbl *label)
{
    if (IsClaimant())
        FillClaimantWording(label);
    else
        FillSpouseWording(label);
}

const QString kYouDeleteCaption = QStringLiteral("Deleting your maintenance information");
const QString kYouDeleteText = QStringLiteral(
    "Maintenance information has been entered for you. Are you sure you want to continue with this deletion?");
const QString kSpouseDeleteCaption = QStringLiteral("Deleting maintenance information for xxx");
const QString kSpouseDeleteText = QStringLiteral(
    "Maintenance information has been entered for xxx are you sure you want to continue with this deletion?");

// Lists the first entry, then each spouse's name after the first '=' of its line; for example, a
// line "0=Sam" adds "Sam".
QStringList PersonColumn(const QString &first)
{
    QStringList people{first};
    QStringList spouses;
    ListSpouses(spouses);
    for (const QString &line : spouses)
        people << line.section(QLatin1Char('='), 1);
    return people;
}

// The spousal tables check when left; with the income-year test for the
// periodic table.
bool SpousalTableChecks(TXGrid *grid)
{
    const TDateTable table = GridTable(grid);
    return RequiredCellsFilled(table, QString(), true) && DatesInOrder(table, 1, 2, true);
}

// The screen is the connection's context, so clicks stop reaching AddPayer once the screen is
// destroyed.
QPushButton *AddPayerButton(TFTBScreen *screen, bool limitLength, const QRect &bounds)
{
    auto *button = new QPushButton(QStringLiteral("Add payer"), screen);
    button->setObjectName(QStringLiteral("btnAddPayer"));
    button->setGeometry(bounds);
    QObject::connect(button, &QPushButton::clicked, screen, [screen, limitLength] { AddPayer(screen, limitLength); });
    return button;
}

// Spouse worksheets are numbered from 1, so spouse index 0 opens worksheet 1. Nothing happens for
// the claimant or without a frame.
void OpenCurrentSpouse()
{
    if (shell::Frame() && !IsClaimant())
        shell::Frame()->OpenWorksheet(kSpouseKind, CurrentSpouse() + 1);
}

}  // namespace

void FillPayerPickList(QStringList &list)
{
    list.clear();
    if (const QStringList *payers = GetFieldLst(1264))
        list = *payers;
}

// Lines holding only spaces do not count as payers; a missing list gives false.
bool AnyPayerListed()
{
    if (const QStringList *payers = GetFieldLst(1264))
        for (const QString &line : *payers)
            if (!line.trimmed().isEmpty())
                return true;
    return false;
}

// Asks again while the name is too long, and returns with nothing stored on Cancel or an empty
// name. The accepted name joins the sorted list in field 1264, and every table on the screen
// tagged 1264 is reloaded so it shows the new row at once.
void AddPayer(QWidget *screen, bool limitLength)
{
    QString name;
    for (;;) {
        bool ok = false;
        name = QInputDialog::getText(screen, QStringLiteral("Add maintenance payer"),
                                     QStringLiteral("Enter the name of the new payer below:"), QLineEdit::Normal,
                                     QString(), &ok);
        if (!ok)
            return;
        if (!limitLength || name.size() <= kLongestPayer)
            break;
        if (auto *form = qobject_cast<TChildForm *>(screen))
            form->ShowInformation(QStringLiteral("Payer name cannot be longer than 30 characters."));
    }
    if (name.isEmpty())
        return;
    // A claim reached past the payers screen may have no list yet.
    QStringList payers = GetFieldLst(1264) ? *GetFieldLst(1264) : QStringList();
    payers << name;
    SortListText(payers);
    SetFieldLst(1264, payers);
    // The payers table on the screen is the one the frame stores.
    for (TXGrid *grid : screen->findChildren<TXGrid *>())
        if (ControlTag(grid) == 1264)
            grid->LoadFromList(GetFieldLst(1264));
}

// Lines use the label's markup: "You" first, then spouses, then maintenance dependants, each name
// taken after the '=' of its line. extraLines reports how many names wrapped, since each wrap adds
// a line the caller must make room for.
QString RecipientsText(int &extraLines)
{
    extraLines = 0;
    QString text = QStringLiteral("<Y2;AL><X10>") + kBullet + QStringLiteral("<X25>You");
    QStringList names;
    QStringList lines;
    ListSpouses(lines);
    for (const QString &line : lines)
        names << line.section(QLatin1Char('='), 1);
    ListMaintenanceDependants(lines);
    for (const QString &line : lines)
        names << line.section(QLatin1Char('='), 1);
    for (const QString &name : names) {
        text += QStringLiteral("\n<AL><X10>") + kBullet + QStringLiteral("<X25>") + name.left(kRecipientLine);
        if (name.size() > kRecipientLine) {
            text += QStringLiteral("\n<AL><X25>") + name.mid(kRecipientLine);
            ++extraLines;
        }
    }
    return text;
}

// The table gets one column per display entry, 21 rows, and the field tag that ties it to stored
// data.
TXGrid *AddMaintenanceGrid(QWidget *screen, const QRect &bounds, const QStringList &display, int titleLines,
                           int field)
{
    auto *grid = new TXGrid(screen);
    grid->setObjectName(QStringLiteral("XGrid1"));
    grid->setGeometry(bounds);
    grid->SetColCount(int(display.size()));
    grid->SetTitleLines(uint8_t(titleLines));
    grid->SetDisplay(display);
    grid->SetRowCount(21);
    SetControlTag(grid, field);
    return grid;
}

// ---- pages 38, 41, 50 and 65 -----------------------------------------------------------------

namespace {
// Chooses the notice section: screen 41 shows section 0, 50 shows 1, 65 shows 3, and any other
// screen, such as 38, shows 2.
int NoticeSection(int screen)
{
    switch (screen) {
    case 41: return 0;
    case 50: return 1;
    case 65: return 3;
    default: return 2;
    }
}
}  // namespace

// The title is chosen when the screen is built, from the position current at that time.
TQFTB_33::TQFTB_33(QWidget *parent)
    : TFTBScreen(parent, "TQFTB_33", 574,
                 InterviewPosition.screen == 65 ? QStringLiteral("Return to work")
                                                : QStringLiteral("Maintenance information not required"))
{
    const QString start = QStringLiteral("Based on the information you have provided, Dulo has established that ");
    Declare({shell::FitTextLbl(
        "TextLbl1", {10, 10, 610, 300},
        "<s0>" + start + "spousal maintenance received\n<s0>by you, your spouse or your former spouse(s) will not "
        "affect your FTB entitlement.\n"
        "<s1>" + start + "maintenance received\n<s1>by your dependant(s) will not affect your FTB entitlement.\n"
        "<s2>" + start + "maintenance received\n<s2>by you, your spouse(s) or your dependant(s) will not affect your "
        "FTB entitlement. You do not\n<s2>need to enter any information with regard to maintenance received or "
        "maintenance payers.\n"
        "<s3><T1>Return to work<.>\n<s3>You are not eligible for this extra assistance.\n<s3>A return to work can be "
        "claimed only by a couple, and only for a child under 16, or a student of 18 or younger, in their care. You "
        "either had no spouse, or your youngest dependant was too old or not studying.\n<s3>Next takes you to the "
        "maintenance section.")});
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    TextLbl1->SetCurrentSection(NoticeSection(InterviewPosition.screen));
}

void TQFTB_33::ChildFormShow(QObject *)
{
    // Screen 65 clears field 2084 and brings the navigator back. Forward moves go from 41 to 49,
    // from 65 to 39, and from any other notice to 58.
    const int screen = InterviewPosition.screen;
    if (screen == 65) {
        ClearField(2084);
        if (Frame()) {
            Frame()->NavigatorFrame->show();
            Frame()->SyncNavigator();
        }
    }
    HandleAnswers([screen](QObject *) {
        if (GoingBack())
            return;
        SetScreen(screen == 41 ? 49 : screen == 65 ? 39 : 58);
    });
}

// ---- screen 39 --------------------------------------------------------------------------------

TQFTB_32::TQFTB_32(QWidget *parent) : TFTBScreen(parent, "TQFTB_32", 573)
{
    Declare({
        decl::Panel("pnlRecipients", {0, 0, 610, 170}),
        shell::FitTextLbl("TextLbl1", {10, 4, 590, 24}, "<T1>Maintenance recipients<.>").In("pnlRecipients"),
        shell::FitTextLbl("RecipientsLbl", {10, 30, 590, 100}, "").In("pnlRecipients"),
        shell::FitTextLbl("TextLbl2", {10, 134, 590, 36},
                      "<s1><S10;A3>List the names of all those who paid <C12;J589>maintenance<.> to any\n"
                      "<s1>of the recipients listed above.<.>")
            .In("pnlRecipients"),
    });
    // The recipients panel becomes the scroll area's widget, so long recipient lists scroll inside
    // a box of fixed height above the payer table.
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setGeometry(10, 0, 620, 172);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidget(Find<QWidget>(QStringLiteral("pnlRecipients")));
    RecipientsLbl = Find<TTextLbl>(QStringLiteral("RecipientsLbl"));
    Find<TTextLbl>(QStringLiteral("TextLbl2"))->SetCurrentSection(1);
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 176, 300, 245);
    XGrid1->SetColCount(1);
    XGrid1->SetTitleLines(2);
    XGrid1->SetDisplay({QStringLiteral("Payer|2|0|30|0|F|F|0|||||-1|0|F|F|F|")});
    XGrid1->SetRowCount(11);
    XGrid1->SetColWidths(0, 280);
    SetControlTag(XGrid1, 1264);
    // A payer cell that already holds a name is locked on entry, so names can be added in empty
    // rows but not edited in place.
    XGrid1->OnEnterCell = [this](int col, int row) {
        if (col == 0)
            XGrid1->SetColumnLocked(0, !XGrid1->Cells(0, row).isEmpty());
        return GridEventResult::Continue;
    };
}

void TQFTB_32::ChildFormShow(QObject *)
{
    RecipientsLbl->SetText(QString());
    int extra = 0;
    const QString text = RecipientsText(extra);
    RecipientsLbl->SetText(text);
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    auto *above = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    auto *below = Find<TTextLbl>(QStringLiteral("TextLbl2"));
    // Example: 3 text lines with no wraps and labels 24 and 36 pixels high give 3*20 + 24 + 36 +
    // 20 = 140 pixels.
    ScrollRange = (lines + extra) * 20 + above->height() + below->height() + 20;
    // The recipients text grows with its lines; the question follows it and
    // the box scrolls over the whole range.
    RecipientsLbl->setGeometry(RecipientsLbl->x(), above->y() + above->height() + 2, RecipientsLbl->width(),
                               (lines + extra) * 20);
    below->move(below->x(), RecipientsLbl->y() + RecipientsLbl->height() + 4);
    ScrollBox1->widget()->resize(ScrollBox1->widget()->width(), ScrollRange);
    ScrollBox1->verticalScrollBar()->setValue(0);
    // The payers are sorted even when going back. Going forward, any non-blank name in rows from 1
    // leads to screen 42, otherwise to 40, which asks the user to confirm there are none.
    HandleAnswers([this](QObject *) {
        XGrid1->SortByColumns(QStringLiteral("0"));
        if (GoingBack())
            return;
        bool named = false;
        for (int row = 1; row < XGrid1->RowCount(); ++row)
            named = named || !XGrid1->Cells(0, row).trimmed().isEmpty();
        SetScreen(named ? 42 : 40);
    });
}

// ---- screen 40 --------------------------------------------------------------------------------

TQFTB_34::TQFTB_34(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_34", 573,
                   QStringLiteral("<T1;S10>You have not listed any <C12;J573>payers<.;T1>, which indicates that no "
                                  "individual in your family received any\n"
                                  "maintenance income at any time throughout the income year. Is this correct?<.>"))
{
    Declare({decl::Check("CheckBoxNoPayers", {0, 0, 10, 10}, "", 1265).Hidden()});
}

// The hidden check box and field 1265 follow the answer. Yes records that nobody received
// maintenance and moves on through RouteDependantMaintenance(); no clears the field and returns to
// the payer list on screen 39.
bool TQFTB_34::Answer(bool yes)
{
    auto *box = Find<QAbstractButton>(QStringLiteral("CheckBoxNoPayers"));
    box->setChecked(yes);
    if (yes) {
        SetFieldChecked(1265);
        SetScreen(RouteDependantMaintenance());
    } else {
        SetFieldUnchecked(1265);
        SetScreen(39);
    }
    return true;
}

// ---- screen 43 --------------------------------------------------------------------------------

TQFTB_47::TQFTB_47(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_47", 583,
                   QStringLiteral("SNames\n<T1>Did any of the above individuals receive spousal maintenance at any "
                                  "time during the \nincome year?"))
{
    // Builds a bulleted list of you and each spouse joined by "\r\n", puts it in place of the
    // first "SNames" marker, then turns every "\r\n" into a line break so each person shows on its
    // own line.
    QString people = QStringLiteral("  ") + kBullet + QStringLiteral("   You");
    QStringList spouses;
    ListSpouses(spouses);
    for (const QString &line : spouses)
        people += QStringLiteral("\r\n  ") + kBullet + QStringLiteral("   ") + line.section(QLatin1Char('='), 1);
    QStringList lines = TextLbl1->Text();
    for (QString &line : lines)
        if (line.contains(QLatin1String("SNames"))) {
            line.replace(line.indexOf(QLatin1String("SNames")), 6, people);
            break;
        }
    TextLbl1->SetText(lines.join(QLatin1Char('\n')).split(QStringLiteral("\r\n")).join(QLatin1Char('\n')));
}

// Yes goes to screen 44, with the claimant selected when FirstIncompletePerson(kSpouseKind, ...)
// returns true and after NextMaintenanceSpouse() otherwise. No sets field 1257, and 1106 in each
// spouse's worksheet, to "1", and offers to delete the claimant's fields 1260 and 1261 and then
// each spouse's 728 and 729. If any deletion is declined, the questions start again from the
// claimant on screen 44; otherwise the flow goes to 49.
bool TQFTB_47::Answer(bool yes)
{
    if (yes) {
        int index = -1;
        if (FirstIncompletePerson(kSpouseKind, index, true))
            SetCurrentSpouse(-1);
        else
            NextMaintenanceSpouse();
        SetScreen(44);
        return true;
    }
    SetFieldStr(1257, QStringLiteral("1"));
    bool declined = !ConfirmDeleteFields({1260, 1261}, kYouDeleteCaption, QString(), false, kYouDeleteText);
    QStringList spouses;
    ListSpouses(spouses);
    for (const QString &line : spouses) {
        // The spouse's index is the text before the '='; its worksheet number is that index plus
        // 1.
        const int index = line.section(QLatin1Char('='), 0, 0).toInt();
        if (!Frame())
            break;
        // Each spouse's worksheet is loaded before its fields are set and saved after, so the
        // edits land on that spouse only.
        Frame()->LoadWorksheet(kSpouseKind, index + 1);
        SetFieldStr(1106, QStringLiteral("1"));
        if (!ConfirmDeleteFields({728, 729}, kSpouseDeleteCaption, GetFieldStr(710), true, kSpouseDeleteText))
            declined = true;
        Frame()->SaveWorksheet(kSpouseKind, index + 1);
    }
    if (declined) {
        SetCurrentSpouse(-1);
        SetScreen(44);
    } else {
        SetScreen(49);
    }
    return true;
}

// ---- screen 44 --------------------------------------------------------------------------------

TQFTB_48::TQFTB_48(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_48", 583,
                   QStringLiteral("<T1>Did the above individual receive spousal maintenance at any time throughout "
                                  "this income year\n(<@StartTaxYear_Long> to <@EndTaxYear_Long>)?<.>"))
{
    Declare({shell::FitTextLbl("TitleLbl", {10, 4, 610, 24}, "")});
    TextLbl1->setGeometry(10, 40, 610, 300);
    int index = -1;
    // Only when FirstIncompletePerson returns true does the screen register the panel's click
    // hook, fill the list with You, the spouses and the create-new entry, and show the panel.
    if (FirstIncompletePerson(kSpouseKind, index, true)) {
        SetFreeFormClickHook([this](QObject *sender) {
            auto *list = qobject_cast<QListWidget *>(sender);
            if (list && list->count() > 0)
                Pick(FreeFormSelection().isEmpty() && list->currentItem() ? list->currentItem()->text()
                                                                          : FreeFormSelection());
        });
        if (Frame())
            if (auto *list = Frame()->findChild<QListWidget *>(QStringLiteral("ListBoxFFS"))) {
                list->clear();
                list->addItems(PersonColumn(QStringLiteral("You")) + QStringList{kCreateNew});
            }
        ShowFreeFormPanel(QStringLiteral("PanelFreeFormSelect"));
    }
    SetUpPerson();
}

void TQFTB_48::SetUpPerson()
{
    // SName in the title is filled with the current person's wording, and a spouse's worksheet is
    // opened to match.
    auto *title = Find<TTextLbl>(QStringLiteral("TitleLbl"));
    title->SetText(QStringLiteral("<S10;T1>Receipt of spousal maintenance for SName"));
    FillPersonWording(title);
    OpenCurrentSpouse();
}

void TQFTB_48::SelectCurrent()
{
    if (!Frame())
        return;
    auto *list = Frame()->findChild<QListWidget *>(QStringLiteral("ListBoxFFS"));
    if (!list)
        return;
    // Highlights the row whose trimmed text matches the current person; if several rows match, the
    // last one stays selected.
    const QString wanted = IsClaimant() ? QStringLiteral("You") : SpouseName(CurrentSpouse()).trimmed();
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().trimmed() == wanted)
            list->setCurrentRow(row);
}

void TQFTB_48::Pick(const QString &text)
{
    if (text.isEmpty() || text == kCreateNew) {
        ShowInformation(QStringLiteral("Worksheets cannot be added from this screen. Edit existing worksheets only."));
    } else if (Frame()) {
        // The person on screen is stored first, claimant data into the frame's fields and a
        // spouse's data into the worksheet, so switching loses no answers.
        if (IsClaimant())
            Frame()->SaveScreenToFields();
        else
            Frame()->StoreWorksheet();
        SetCurrentSpouse(text == QLatin1String("You") ? -1 : FindSpouseByName(text));
        SetUpPerson();
    }
    // The current person is reselected in every case, so a refused pick moves the highlight back.
    SelectCurrent();
}

void TQFTB_48::ChildFormShow(QObject *sender)
{
    TFTBQuestion::ChildFormShow(sender);
    SelectCurrent();
    ValidateWith([] { HideFreeFormPanel(); });
}

// No offers to delete this person's spousal maintenance fields. When they are deleted, the flow
// moves on to the next maintenance spouse's screen; when they are kept, it goes to screen 45, as a
// yes would.
bool TQFTB_48::Answer(bool yes)
{
    if (yes) {
        SetScreen(45);
        return true;
    }
    bool deleted;
    if (IsClaimant()) {
        SetFieldStr(1257, QStringLiteral("1"));
        deleted = ConfirmDeleteFields({1260, 1261}, kYouDeleteCaption, QString(), false, kYouDeleteText);
        if (Frame())
            Frame()->SaveScreenToFields();
    } else {
        SetFieldStr(1106, QStringLiteral("1"));
        deleted = ConfirmDeleteFields({728, 729}, kSpouseDeleteCaption, SpouseName(CurrentSpouse()), true,
                                      kSpouseDeleteText);
        if (Frame())
            Frame()->StoreWorksheet();
    }
    SetScreen(deleted ? NextMaintenanceSpouse() : 45);
    return true;
}

// ---- screen 45 --------------------------------------------------------------------------------

TQFTB_30::TQFTB_30(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_30", 581,
                   QStringLiteral("Capitalised maintenance for\nSName\n"
                                  "<T1;S10>Did the above individual receive any <C12;J580>capitalised maintenance<.;T1> "
                                  "in lieu of <C12;J583>spousal maintenance<.;T1>\n"
                                  "for any period within the income year <@StartTaxYear_Long> to <@EndTaxYear_Long>?"))
{
    FillPersonWording(TextLbl1);
}

// No offers to delete capitalised maintenance: field 728 in a spouse's worksheet, which is loaded
// and saved around the question, or the claimant's field 1260. Deleting skips to screen 47, the
// non-capitalised table; keeping goes to 46, the capitalised table, as yes does.
bool TQFTB_30::Answer(bool yes)
{
    if (yes) {
        SetScreen(46);
        return true;
    }
    const QString caption = QStringLiteral("Deleting capitalised maintenance information for xxx");
    bool deleted;
    if (!IsClaimant() && Frame()) {
        Frame()->LoadWorksheet(kSpouseKind, CurrentSpouse() + 1);
        deleted = ConfirmDeleteFields({728}, caption, GetFieldStr(710), true,
                                      QStringLiteral("Capitalised maintenance information has been entered for xxx "
                                                     "you. Are you sure you want to continue with this deletion?"));
        Frame()->SaveWorksheet(kSpouseKind, CurrentSpouse() + 1);
    } else {
        deleted = ConfirmDeleteFields({1260}, caption, QStringLiteral("you"), true,
                                      QStringLiteral("Capitalised maintenance information has been entered for xxx . "
                                                     "Are you sure you want to continue with this deletion?"));
    }
    SetScreen(deleted ? 47 : 46);
    return true;
}

// ---- screens 46 and 47 ------------------------------------------------------------------------

TQFTB_19a::TQFTB_19a(QWidget *parent) : TFTBScreen(parent, "TQFTB_19a", 581)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 40}, "Capitalised spousal maintenance received by\nSName")});
    FillPersonWording(Find<TTextLbl>(QStringLiteral("TextLbl1")));
    // Claimant tables store in field 1260 and spouse tables in field 728, chosen once when the
    // screen is built.
    XGrid1 = AddMaintenanceGrid(
        this, {10, 50, 610, 300},
        {QStringLiteral("\rPayer|2|0|30|0|F|T|0|||||1|0|F|F|F|"),
         QStringLiteral("Start date of\rperiod covered\rby this capital item|2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
         QStringLiteral("End date of\rperiod covered\rby this capital item|2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
         QStringLiteral("Value of\rcapital item\rreceived|2|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|"),
         QStringLiteral("Percentage allocated for this individual|2|1|3|0|F|F|0|F|0|100||-1|0|F|F|F|")},
        3, IsClaimant() ? 1260 : 728);
    // Only the payer column drops down a pick list, filled from the payers in field 1264.
    XGrid1->OnPicklistDropdown = [](int col, int, QStringList &list) {
        if (col == 0)
            FillPayerPickList(list);
    };
    btnAddPayer = AddPayerButton(this, true, {10, 360, 120, 25});
    OpenCurrentSpouse();
}

void TQFTB_19a::ChildFormShow(QObject *)
{
    XGrid1->setFocus();
    HandleAnswers([](QObject *) {
        if (!GoingBack())
            SetScreen(47);
    });
    // Leaving forward is refused while the table fails its required-cell or date-order checks;
    // going back skips them.
    ValidateWith([this] {
        if (!GoingBack() && !SpousalTableChecks(XGrid1))
            shell::LeaveAllowed = false;
    });
}

TQFTB_20::TQFTB_20(QWidget *parent) : TFTBScreen(parent, "TQFTB_20", 582)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 40}, "Non-capitalised maintenance received by\nSName")});
    FillPersonWording(Find<TTextLbl>(QStringLiteral("TextLbl1")));
    XGrid1 = AddMaintenanceGrid(this, {10, 50, 610, 300},
                                {QStringLiteral("\rPayer|2|0|30|0|F|T|0|||||1|0|F|F|F|"),
                                 QStringLiteral("Start date\rof period|2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
                                 QStringLiteral("End date\rof period|2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
                                 QStringLiteral("Total maintenance\rreceived|2|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|")},
                                3, IsClaimant() ? 1261 : 729);
    XGrid1->OnPicklistDropdown = [](int col, int, QStringList &list) {
        if (col == 0)
            FillPayerPickList(list);
    };
    btnAddPayer = AddPayerButton(this, true, {10, 360, 120, 25});
    OpenCurrentSpouse();
}

void TQFTB_20::ChildFormShow(QObject *)
{
    XGrid1->setFocus();
    // The person's data is stored even when the checks fail, the claimant's into frame fields and
    // a spouse's into the worksheet. The move to the next maintenance spouse's screen happens only
    // when the checks pass.
    HandleAnswers([this](QObject *) {
        if (GoingBack())
            return;
        const bool passed = SpousalTableChecks(XGrid1);
        if (IsClaimant()) {
            SetFieldStr(1257, QStringLiteral("1"));
            if (Frame())
                Frame()->SaveScreenToFields();
        } else {
            SetFieldStr(1106, QStringLiteral("1"));
            if (Frame())
                Frame()->StoreWorksheet();
        }
        if (passed)
            SetScreen(NextMaintenanceSpouse());
    });
    ValidateWith([this] { FormClose(); });
}

void TQFTB_20::FormClose()
{
    // Does nothing when going back or when leaving is already refused, so only one error shows.
    if (GoingBack() || !shell::LeaveAllowed)
        return;
    if (!SpousalTableChecks(XGrid1)) {
        shell::LeaveAllowed = false;
        return;
    }
    // Rows with a blank start date are skipped. Example: start 15/06/2007 flags column 1; start
    // 01/08/2007 with end 31/07/2008 flags column 2; a blank end date is not tested.
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        if (XGrid1->Cells(1, row).trimmed().isEmpty())
            continue;
        const QDate start = ParseDate(XGrid1->Cells(1, row));
        const QDate end = ParseDate(XGrid1->Cells(2, row));
        int column = 0;
        if (start < kYearStart || start > kYearEnd)
            column = 1;
        if (end.isValid() && (end < kYearStart || end > kYearEnd))
            column = 2;
        if (column) {
            // The column's title cell, with its line breaks turned to spaces, names the offending
            // column in the message.
            ShowError(QStringLiteral("At least one date for '") +
                      XGrid1->Cells(column, 0).replace(QLatin1Char('\r'), QLatin1Char(' ')) +
                      QStringLiteral("' is outside the income year.") + QStringLiteral("\r") +
                      QStringLiteral("Ensure all dates entered are within the income year (") +
                      QStringLiteral("01/07/2007") + QStringLiteral(" to ") + QStringLiteral("30/06/2008") +
                      QStringLiteral(") before moving on."));
            shell::LeaveAllowed = false;
            return;
        }
    }
}

// ---- screen 48 --------------------------------------------------------------------------------

TQFTB_57::TQFTB_57(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_57", 583,
                   QStringLiteral("All spousal maintenance information has now been collected.\n"
                                  "<T1>Do you wish to continue to the next section of FTB?"))
{
}

// No returns to screen 44 with the claimant selected, so the person questions can be gone through
// again.
bool TQFTB_57::Answer(bool yes)
{
    if (yes) {
        SetScreen(49);
    } else {
        SetCurrentSpouse(-1);
        SetScreen(44);
    }
    return true;
}

// Registers each screen class under its class name, paired with its creation function, for the
// screen factory.
void RegisterPayerScreens()
{
    AddFTBScreenClass(QStringLiteral("TQFTB_33"), &CreateFTBScreenOf<TQFTB_33>);
    AddFTBScreenClass(QStringLiteral("TQFTB_32"), &CreateFTBScreenOf<TQFTB_32>);
    AddFTBScreenClass(QStringLiteral("TQFTB_34"), &CreateFTBScreenOf<TQFTB_34>);
    AddFTBScreenClass(QStringLiteral("TQFTB_47"), &CreateFTBScreenOf<TQFTB_47>);
    AddFTBScreenClass(QStringLiteral("TQFTB_48"), &CreateFTBScreenOf<TQFTB_48>);
    AddFTBScreenClass(QStringLiteral("TQFTB_30"), &CreateFTBScreenOf<TQFTB_30>);
    AddFTBScreenClass(QStringLiteral("TQFTB_19a"), &CreateFTBScreenOf<TQFTB_19a>);
    AddFTBScreenClass(QStringLiteral("TQFTB_20"), &CreateFTBScreenOf<TQFTB_20>);
    AddFTBScreenClass(QStringLiteral("TQFTB_57"), &CreateFTBScreenOf<TQFTB_57>);
}

}  // namespace dulo::ftb
