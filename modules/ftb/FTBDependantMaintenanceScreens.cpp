/*
 * Screens 51 to 57 gather maintenance details for the dependants from ListMaintenanceDependants,
 * whose lines are "index=name". The current dependant is kept in shared state, and its worksheet,
 * numbered index + 1, is loaded, saved, opened or stored through the frame. Screen 51 asks once
 * for all dependants and 52 asks for each one. Screen 53 holds the action table (field 745), 54
 * asks about capitalised maintenance, and 55 and 56 hold tables 743 and 744. Finishing a dependant
 * sets field 1106 to "1", stores the worksheet, and lets AfterDependant choose 57 or
 * NextMaintenanceDependant's screen.
 */
#include "modules/ftb/FTBDependantMaintenanceScreens.h"

#include "calc/FTBHelpers.h"
#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBFrame.h"
#include "modules/ftb/FTBNavigator.h"
#include "modules/ftb/FTBPayerScreens.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/ModuleShell.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

#include <QListWidget>
#include <QPushButton>

namespace dulo::ftb {

namespace {

const QString kBullet = QStringLiteral("\u2022");
const QString kCreateNew = QStringLiteral("** Create new worksheet **");
// Passed with a dependant's name to ConfirmDeleteFields for the deletion prompts.
const QString kDeleteCaption = QStringLiteral("Deleting maintenance information for xxx");
const QString kDeleteText = QStringLiteral(
    "Maintenance information has been entered for xxx are you sure you want to continue with this deletion?");

// Field 710 of dependant index's worksheet. Screens compare this text with the entries of the
// free-form list.
QString DependantName(int index) { return FTBWorksheetText(kDependantKind, index, 710); }

QStringList PeopleList()
{
    // The picklist for the person columns: "You" first, then the text after the first '=' of each
    // line ListSpouses gives.
    QStringList people{QStringLiteral("You")};
    QStringList spouses;
    ListSpouses(spouses);
    for (const QString &line : spouses)
        people << line.section(QLatin1Char('='), 1);
    return people;
}

bool NobodyMissing()
{
    // The list may not be built yet when a screen is reached directly.
    CollectMaintenanceDependants();
    // The index found is discarded; only the bool result is used.
    int index = -1;
    return FirstIncompletePerson(kDependantKind, index, false);
}

// After a dependant's answers: 57 once everybody has them, else the next.
int AfterDependant() { return NobodyMissing() ? 57 : NextMaintenanceDependant(); }

void OpenDependant(bool newWhenNone)
{
    shell::TFrameWnd *frame = shell::Frame();
    if (!frame)
        return;
    // Worksheets are numbered from 1 and dependants from 0, hence the +1. With no current
    // dependant, only callers passing newWhenNone open the worksheet list; the others do nothing.
    if (CurrentDependant() >= 0)
        frame->OpenWorksheet(kDependantKind, CurrentDependant() + 1);
    else if (newWhenNone)
        frame->OpenWorksheetList(kDependantKind);
}

void StoreDependant()
{
    if (shell::Frame())
        shell::Frame()->StoreWorksheet();
}

QPushButton *AddPayerOnce(TFTBScreen *screen, TXGrid *grid)
{
    auto *button = new QPushButton(QStringLiteral("Add payer"), screen);
    button->setObjectName(QStringLiteral("btnAddPayer"));
    button->setGeometry(10, 360, 120, 25);
    // Remembers the row, adds a payer through AddPayer, then puts the cursor back on column 0 of
    // that row.
    QObject::connect(button, &QPushButton::clicked, screen, [screen, grid] {
        const int row = grid->Row();
        AddPayer(screen, false);
        grid->PutOnCell(0, row);
    });
    return button;
}

}  // namespace

// ---- screen 51 --------------------------------------------------------------------------------

TQFTB_45::TQFTB_45(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_45", 576,
                   QStringLiteral("Receipt of maintenance income or entitlement to maintenance income for any of the "
                                  "dependants listed \nbelow may affect your FTB entitlement: \nDNames \n"
                                  "<T1>Did you, your spouse or any of these dependants receive maintenance, or were you "
                                  "entitled to receive or apply for maintenance, for any of these dependants?<.>"))
{
}

void TQFTB_45::ChildFormShow(QObject *sender)
{
    QStringList dependants;
    ListMaintenanceDependants(dependants);
    QStringList entries;
    // Each "index=name" line becomes an indented bullet showing the name.
    for (const QString &line : dependants)
        entries << QStringLiteral("  ") + kBullet + QStringLiteral("   ") + line.section(QLatin1Char('='), 1);
    QStringList lines = TextLbl1->Text();
    for (QString &line : lines)
        if (line.contains(QLatin1String("DNames"))) {
            // The 6-letter DNames placeholder is replaced by the bullets joined with '\r'.
            // Rejoining the lines and turning each '\r' into '\n' puts every dependant on its own
            // line. Once replaced, the placeholder is gone, so later shows leave the text as it
            // is.
            line.replace(line.indexOf(QLatin1String("DNames")), 6, entries.join(QLatin1Char('\r')));
            break;
        }
    TextLbl1->SetText(lines.join(QLatin1Char('\n')).split(QLatin1Char('\r')).join(QLatin1Char('\n')));
    // The base show puts up Yes and No and installs the answer handler.
    TFTBQuestion::ChildFormShow(sender);
    // An empty check replaces any check left by the previous screen.
    ValidateWith([] {});
}

bool TQFTB_45::Answer(bool yes)
{
    if (yes) {
        // Yes clears the current dependant before moving to 52; NextMaintenanceDependant's result
        // is not used here.
        SetCurrentDependant(-1);
        NextMaintenanceDependant();
        SetScreen(52);
        return true;
    }
    QStringList dependants;
    ListMaintenanceDependants(dependants);
    bool lastDeclined = false;
    // On No, each dependant's worksheet is loaded and field 1106 is set to "1". Its three
    // maintenance tables (745, 743, 744) are offered for deletion and the worksheet is saved. The
    // loop stops if there is no frame.
    for (const QString &line : dependants) {
        const int index = line.section(QLatin1Char('='), 0, 0).toInt();
        if (!Frame())
            break;
        Frame()->LoadWorksheet(kDependantKind, index + 1);
        SetFieldStr(1106, QStringLiteral("1"));
        lastDeclined = !ConfirmDeleteFields({745, 743, 744}, kDeleteCaption, GetFieldStr(710), true, kDeleteText);
        Frame()->SaveWorksheet(kDependantKind, index + 1);
    }
    // Only the last dependant's reply decides: declining goes to NextMaintenanceDependant's
    // screen, otherwise to 58.
    SetScreen(lastDeclined ? NextMaintenanceDependant() : 58);
    return true;
}

// ---- screen 52 --------------------------------------------------------------------------------

TQFTB_46::TQFTB_46(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_46", 577,
                   QStringLiteral("<T1>Did you, your spouse or this dependant <C12;T5;J577>receive maintenance income "
                                  "for this dependant<.;T1>?  \n"
                                  "<T1>Were you or your spouse entitled to receive maintenance for this dependant?\n"
                                  "<T1>Were you or your spouse exempt from taking maintenance action for this "
                                  "dependant?\n"
                                  "Answer Yes if any of these apply.<.>"))
{
    // The title goes at the top, and the question text moves below it.
    Declare({shell::FitTextLbl("TitleLbl", {10, 4, 610, 24}, "")});
    TextLbl1->setGeometry(10, 40, 610, 300);
    QStringList dependants;
    ListMaintenanceDependants(dependants);
    // When NobodyMissing holds, the frame's free-form list offers every dependant plus a
    // create-new entry, and a click goes to Pick.
    if (NobodyMissing()) {
        SetFreeFormClickHook([this](QObject *sender) {
            auto *list = qobject_cast<QListWidget *>(sender);
            if (list && list->count() > 0 && list->currentItem())
                Pick(list->currentItem()->text());
        });
        if (Frame())
            if (auto *list = Frame()->findChild<QListWidget *>(QStringLiteral("ListBoxFFS"))) {
                list->clear();
                for (const QString &line : dependants)
                    list->addItem(line.section(QLatin1Char('='), 1));
                list->addItem(kCreateNew);
            }
        ShowFreeFormPanel(QStringLiteral("PanelFreeFormSelect"));
    }
    // With no current dependant, the first listed one is taken, using the index before '='.
    if (CurrentDependant() == -1 && !dependants.isEmpty())
        SetCurrentDependant(dependants.first().section(QLatin1Char('='), 0, 0).toInt());
    SetUpDependant();
}

void TQFTB_46::SetUpDependant()
{
    auto *title = Find<TTextLbl>(QStringLiteral("TitleLbl"));
    // The title is reset to the DName template each time so FillDependantName can put in the
    // current dependant's name.
    title->SetText(QStringLiteral("<S10;T1>Receipt or entitlement to maintenance for DName"));
    FillDependantName(title);
    // Opens the current dependant's worksheet, but never the list of worksheets.
    OpenDependant(false);
}

void TQFTB_46::SelectCurrent()
{
    if (!Frame())
        return;
    auto *list = Frame()->findChild<QListWidget *>(QStringLiteral("ListBoxFFS"));
    if (!list || CurrentDependant() < 0)
        return;
    const QString wanted = DependantName(CurrentDependant()).trimmed();
    // There is no break, so when names repeat the last matching row ends up selected.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().trimmed() == wanted)
            list->setCurrentRow(row);
}

void TQFTB_46::Pick(const QString &text)
{
    const int found = FindDependantByName(text);
    // Text that FindDependantByName cannot match only shows a message; the list selection is
    // restored below either way.
    if (found < 0) {
        ShowInformation(QStringLiteral("Worksheets cannot be added from this screen. Edit existing worksheets only."));
    } else {
        SetCurrentDependant(found);
        // The store runs before SetUpDependant opens the picked dependant's worksheet.
        StoreDependant();
        SetUpDependant();
    }
    SelectCurrent();
}

void TQFTB_46::ChildFormShow(QObject *sender)
{
    TFTBQuestion::ChildFormShow(sender);
    SelectCurrent();
    // Leaving the screen hides the free-form panel the constructor showed.
    ValidateWith([] { HideFreeFormPanel(); });
}

bool TQFTB_46::Answer(bool yes)
{
    if (yes) {
        SetScreen(53);
        return true;
    }
    // On No, field 1106 is set to "1" and the three tables are offered for deletion. The worksheet
    // is then stored, and the screen moves on whether or not the deletion was confirmed.
    SetFieldStr(1106, QStringLiteral("1"));
    ConfirmDeleteFields({745, 743, 744}, kDeleteCaption, DependantName(CurrentDependant()), true, kDeleteText);
    StoreDependant();
    SetScreen(AfterDependant());
    return true;
}

// ---- screen 53 --------------------------------------------------------------------------------

TQFTB_19::TQFTB_19(QWidget *parent) : TFTBScreen(parent, "TQFTB_19", 577)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 24}, "<T1>Maintenance action test for DName")});
    // Defaults to dependant 0 when none is current.
    if (CurrentDependant() == -1)
        SetCurrentDependant(0);
    FillDependantName(Find<TTextLbl>(QStringLiteral("TextLbl1")));
    XGrid1 = AddMaintenanceGrid(
        this, {10, 40, 610, 260},
        {QStringLiteral("Claimant|2|0|100|0|F|T|0|||||1|0|F|F|F|"),
         QStringLiteral("Date entitled to apply\rfor maintenance|2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
         QStringLiteral("Date when first\raction taken|2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
         QStringLiteral("Exemption\rconditions|2|0|52|0|F|T|0|||||1|6|Violence or fear of violence|Harmful "
                        "disruptive effect|Trauma associated with proving paternity|Unsuccessfully tried to prove "
                        "paternity|Conception through artificial insemination|Other exceptional circumstances|F|F|F|")},
        3, 745);
    XGrid1->OnPicklistDropdown = [](int col, int, QStringList &list) {
        if (col == 0)
            list = PeopleList();
    };
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(10, 310, 610, 80);
    AttentionLbl->setFocusPolicy(Qt::NoFocus);
    AttentionLbl->SetText(QStringList{
        QStringLiteral("<s0>Enter the maintenance action details for this dependant."),
        QStringLiteral("<s1>Select who was entitled to apply for maintenance."),
        QStringLiteral("<s2>Enter the date you or your spouse became entitled to apply for maintenance."),
        QStringLiteral("<s3>Enter the date maintenance action was first taken."),
        QStringLiteral("<s4>Select the exemption condition, if any."),
        QStringLiteral("<s5>Without an action date only the Part A base rate is paid for this dependant."),
    });
    AttentionLbl->SetCurrentSection(0);
    XGrid1->OnEnterCell = [this](int col, int row) {
        // In column 3, section 5 (base rate only) shows while the row's action date is blank,
        // otherwise section 4. Other columns map to col + 1, so column 1 shows section 2.
        AttentionLbl->SetCurrentSection(col == 3 ? (XGrid1->Cells(2, row).trimmed().isEmpty() ? 5 : 4) : col + 1);
        return GridEventResult::Continue;
    };
    OpenDependant(false);
}

void TQFTB_19::ChildFormShow(QObject *)
{
    XGrid1->setFocus();
    // The answer handler goes to 54; CloseCheck sets its own screen when the screen is left.
    HandleAnswers([](QObject *) {
        if (!GoingBack())
            SetScreen(54);
    });
    ValidateWith([this] { CloseCheck(); });
}

void TQFTB_19::CloseCheck()
{
    if (GoingBack())
        return;
    const TDateTable table = GridTable(XGrid1);
    if (!RequiredCellsFilled(table, QStringLiteral("2,3"), true)) {
        shell::LeaveAllowed = false;
        return;
    }
    bool action = false;
    // A row counts as action when its column 2 or column 3 is filled.
    for (int row = 1; row < XGrid1->RowCount(); ++row)
        action = action || !XGrid1->Cells(2, row).trimmed().isEmpty() || !XGrid1->Cells(3, row).trimmed().isEmpty();
    // kStay blocks leaving. kBaseRate follows the user confirming the base-rate warning. kAction
    // leads to 54 when AnyPayerListed is true.
    enum { kStay, kBaseRate, kAction } result;
    if (action) {
        result = kAction;
    } else if (GridIsBlank(table)) {
        ShowError(QStringLiteral(
            "You must enter the date on which you or your spouse were first entitled to claim or apply for maintenance "
            "for this dependant.\r\rIf you or your spouse were not entitled to receive or apply for maintenance for "
            "this dependant you should click 'Prev' and then click 'No' at the question on the previous screen."));
        result = kStay;
    } else {
        result = ConfirmWarning(
                     QStringLiteral("Are you sure you wish to continue?\r\n\r\nAs you have not entered a date on which "
                                    "maintenance action was taken or entered a maintenance exemption condition, you "
                                    "will only be entitled to Part A base rate for this dependant.\r\n\r\nIf you click "
                                    "'Yes' you will not be required to provide further maintenance income information "
                                    "for this dependant."),
                     QStringLiteral("Warning"))
                     ? kBaseRate
                     : kStay;
    }
    if (result == kStay) {
        shell::LeaveAllowed = false;
    } else if (result == kBaseRate) {
        SetFieldStr(1106, QStringLiteral("1"));
        StoreDependant();
        SetScreen(AfterDependant());
    } else if (!AnyPayerListed()) {
        SetFieldStr(1106, QStringLiteral("1"));
        StoreDependant();
        SetScreen(NobodyMissing() ? 58 : NextMaintenanceDependant());
    } else {
        SetScreen(54);
    }
    // This runs after the screen is chosen, so dates out of order between columns 1 and 2 block
    // leaving in every branch.
    if (!DatesInOrder(table, 1, 2, false)) {
        ShowError(QStringLiteral("The date when first maintenance action is taken must be on or after the date you "
                                 "were entitled to apply for maintenance."));
        shell::LeaveAllowed = false;
    }
}

// ---- screen 54 --------------------------------------------------------------------------------

TQFTB_31::TQFTB_31(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_31", 579,
                   QStringLiteral("<T1;S10>Did you, your spouse or the dependant listed receive <C12;T5;J580>capitalised "
                                  "maintenance<.;T1> in lieu of\nmaintenance for this dependant?<.>\n"
                                  "Capitalised maintenance for DName"))
{
    // Puts the current dependant's name in place of DName in the question text.
    FillDependantName(TextLbl1);
}

bool TQFTB_31::Answer(bool yes)
{
    if (yes) {
        SetScreen(55);
        return true;
    }
    // Stays true when there is no frame or no current dependant, so the screen goes to 56.
    bool deleted = true;
    if (Frame() && CurrentDependant() >= 0) {
        Frame()->LoadWorksheet(kDependantKind, CurrentDependant() + 1);
        // Only field 743, the table of screen 55, is offered for deletion. Confirming skips 55;
        // declining goes to it.
        deleted = ConfirmDeleteFields({743}, QStringLiteral("Deleting capitalised maintenance information for xxx"),
                                      GetFieldStr(710), true,
                                      QStringLiteral("Capitalised maintenance information has been entered for xxx are "
                                                     "you sure you want to continue with this deletion?"));
        Frame()->SaveWorksheet(kDependantKind, CurrentDependant() + 1);
    }
    SetScreen(deleted ? 56 : 55);
    return true;
}

// ---- screens 55 and 56 ------------------------------------------------------------------------

namespace {
void PeopleAndPayers(TXGrid *grid)
{
    // Column 0 picks from the claimant and spouses, and column 1 from the payer list.
    grid->OnPicklistDropdown = [](int col, int, QStringList &list) {
        if (col == 0)
            list = PeopleList();
        else if (col == 1)
            FillPayerPickList(list);
    };
}

bool MaintenanceTableChecks(TXGrid *grid)
{
    const TDateTable table = GridTable(grid);
    // The dates of columns 2 and 3 are checked only when RequiredCellsFilled passes.
    return RequiredCellsFilled(table, QString(), true) && DatesInOrder(table, 2, 3, true);
}
}  // namespace

TQFTB_18::TQFTB_18(QWidget *parent) : TFTBScreen(parent, "TQFTB_18", 581)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 24}, "<S10;T1>Capitalised maintenance for DName")});
    FillDependantName(Find<TTextLbl>(QStringLiteral("TextLbl1")));
    XGrid1 = AddMaintenanceGrid(
        this, {10, 40, 610, 300},
        {QStringLiteral("Recipient|2|0|150|0|F|T|0|||||1|0|F|F|F|"),
         QStringLiteral("Payer|2|0|100|0|F|T|0|||||1|0|F|F|F|"),
         QStringLiteral("Start date of period covered\rby this capital item|2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
         QStringLiteral("End date of period covered\rby this capital item |2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
         QStringLiteral("Value of capital\ritem received|2|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|"),
         QStringLiteral("Percentage allocated for this dependant|2|1|3|0|F|F|0|F|0|100||-1|0|F|F|F|")},
        3, 743);
    PeopleAndPayers(XGrid1);
    btnAddPayer = AddPayerOnce(this, XGrid1);
    // With no current dependant, the worksheet list opens instead.
    OpenDependant(true);
}

void TQFTB_18::ChildFormShow(QObject *)
{
    XGrid1->setFocus();
    // The capitalised table is done, so the screen goes on to 56, the non-capitalised table.
    HandleAnswers([](QObject *) {
        if (!GoingBack())
            SetScreen(56);
    });
    // Blocks leaving when MaintenanceTableChecks fails; going back skips the check.
    ValidateWith([this] {
        if (!GoingBack() && !MaintenanceTableChecks(XGrid1))
            shell::LeaveAllowed = false;
    });
}

TQFTB_17::TQFTB_17(QWidget *parent) : TFTBScreen(parent, "TQFTB_17", 582)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 24}, "Non-capitalised maintenance received for DName")});
    FillDependantName(Find<TTextLbl>(QStringLiteral("TextLbl1")));
    XGrid1 = AddMaintenanceGrid(this, {10, 40, 610, 300},
                                {QStringLiteral("Recipient|2|0|100|0|F|T|0|||||1|0|F|F|F|"),
                                 QStringLiteral("Payer|2|0|150|0|F|T|0|||||1|0|F|F|F|"),
                                 QStringLiteral("Start\rdate|2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
                                 QStringLiteral("End\rdate|2|2|10|0|F|F|0|||||-1|0|F|F|F|"),
                                 QStringLiteral("Maintenance\rreceived|2|1|8|0|F|F|0|F|0|99999999||-1|0|F|F|F|")},
                                2, 744);
    PeopleAndPayers(XGrid1);
    btnAddPayer = AddPayerOnce(this, XGrid1);
    OpenDependant(true);
}

void TQFTB_17::ChildFormShow(QObject *)
{
    XGrid1->setFocus();
    HandleAnswers([](QObject *) {
        // This is the dependant's last table: field 1106 is set, the worksheet is stored, and the
        // screen moves to whatever AfterDependant chooses.
        if (GoingBack())
            return;
        SetFieldStr(1106, QStringLiteral("1"));
        StoreDependant();
        SetScreen(AfterDependant());
    });
    ValidateWith([this] {
        if (!GoingBack() && !MaintenanceTableChecks(XGrid1))
            shell::LeaveAllowed = false;
    });
}

// ---- screen 57 --------------------------------------------------------------------------------

TQFTB_56::TQFTB_56(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_56", 576,
                   QStringLiteral("All dependant maintenance information has now been collected.\n"
                                  "<T1>Do you wish to continue?<.>"))
{
}

bool TQFTB_56::Answer(bool yes)
{
    if (yes) {
        SetScreen(58);
    } else {
        // No clears the current dependant before returning to 52, whose constructor takes the
        // first listed dependant when it is -1.
        SetCurrentDependant(-1);
        SetScreen(52);
    }
    return true;
}

void RegisterDependantMaintenanceScreens()
{
    // Each class name maps to a creator that builds the screen and calls Loaded.
    AddFTBScreenClass(QStringLiteral("TQFTB_45"), &CreateFTBScreenOf<TQFTB_45>);
    AddFTBScreenClass(QStringLiteral("TQFTB_46"), &CreateFTBScreenOf<TQFTB_46>);
    AddFTBScreenClass(QStringLiteral("TQFTB_19"), &CreateFTBScreenOf<TQFTB_19>);
    AddFTBScreenClass(QStringLiteral("TQFTB_31"), &CreateFTBScreenOf<TQFTB_31>);
    AddFTBScreenClass(QStringLiteral("TQFTB_18"), &CreateFTBScreenOf<TQFTB_18>);
    AddFTBScreenClass(QStringLiteral("TQFTB_17"), &CreateFTBScreenOf<TQFTB_17>);
    AddFTBScreenClass(QStringLiteral("TQFTB_56"), &CreateFTBScreenOf<TQFTB_56>);
}

}  // namespace dulo::ftb
