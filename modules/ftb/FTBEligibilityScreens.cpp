/*
 * Builds the claim's first screens and decides where each answer leads. There is a steps page, a
 * chain of yes/no eligibility questions, the whole-year residency question, the residency table
 * and the table of periods the FAO paid. Each question's Answer either moves the interview with
 * SetScreen or, when the answer rules the claim out, calls GiveUpClaim. GiveUpClaim deletes the
 * claim data after asking and skips ahead. The two grid screens bind a TXGrid to a field, show a
 * hint for each column, and check their dates against kYearStart and kYearEnd when the user
 * leaves; a failed check or a declined warning clears shell::LeaveAllowed to keep the user on the
 * screen.
 */
#include "modules/ftb/FTBEligibilityScreens.h"

#include "framework/FrameServices.h"
#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "modules/ftb/ATICalcs.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/ModuleShell.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/VariableManager.h"

#include <QDate>

namespace dulo::ftb {

namespace {

// Bounds of the income year that the residency and FAO tables are checked against; they also
// supply the years quoted in EmptyResidencyText.
const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
const QString kBullet = QStringLiteral("\u2022 ");

QDate CellDate(const TXGrid *grid, int column, int row)
{
    // Blank or malformed cells give an invalid QDate, and the residency scan never counts a row
    // with an invalid date.
    return QDate::fromString(grid->Cells(column, row).trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Gives the claim up: the claim data goes (after asking) and the claim is
// left; false when the user kept the data.
bool GiveUpClaim()
{
    // DeleteAllFTBData asks first; when the user keeps the data, the interview position is left
    // untouched and false goes back to the caller.
    if (!DeleteAllFTBData())
        return false;
    // Skips two sections ahead and starts at the first screen of that section.
    InterviewPosition.section += 2;
    InterviewPosition.screen = 1;
    return true;
}

const char *const kNotResidentAtAll =
    "The data you have entered indicates you were not an Australian resident at any stage throughout the income "
    "year. Are you sure you wish to continue?\r\n\r\nIf this information is correct and you were not an Australian "
    "resident for social security purposes you will not be eligible for family tax benefit.\r\n\r\nIf this is "
    "correct and you wish to continue, click 'Yes'. All FTB data will be deleted and you will be taken to the next "
    "section of Dulo. If this is incorrect (you were an Australian resident for social security purposes at some "
    "stage), click 'No' and enter your residency information in the table.";

// Quotes the years from the constants, so with the dates as set it reads "1 July 2007 to 30 June
// 2008".
QString EmptyResidencyText()
{
    return QStringLiteral("You have not entered any data in the residency grid. Are you sure you wish to "
                          "continue?\r\n\r\nLeaving this grid blank indicates you were not an Australian resident "
                          "for family assistance purposes at any time during the income year 1 July ") +
           QString::number(kYearStart.year()) + QStringLiteral(" to ") + QStringLiteral("30 June ") +
           QString::number(kYearEnd.year()) +
           QStringLiteral(". This being the case you will not be eligible for family tax benefit.") +
           QStringLiteral("\r\n") + QStringLiteral("\r\n") +
           QStringLiteral("If this is correct and you wish to continue, click 'Yes'. All FTB data will be deleted and "
                          "you will be taken to the next section of Dulo. ") +
           QStringLiteral("If this is incorrect (you were an Australian resident for family assistance purposes), "
                          "click 'No' and enter your ") +
           QStringLiteral("residency information in the table.");
}

const char *const kWholeYearThroughFAO =
    "The dates entered indicate that you have claimed or intended to claim a direct payment through FAO for the "
    "entire year.\r\nAre you sure that this is correct?\r\n\r\nIf you answer yes, you will be taken back to the "
    "question earlier in the interview about claiming through FAO.";

// The <@IncomeYear> tags are filled in by TVariableManager::ReplaceVariables in CheckValid before
// the text is shown.
const char *const kEmptyFAOTable =
    "You have not entered any data into the table. Are\r\nyou sure you wish to continue?\r\n\r\nLeaving the table "
    "blank indicates you did not receive\r\nFTB payments from the FAO during <@IncomeYear>.\r\n\r\nIf this is "
    "correct and you wish to continue, click 'Yes'.\r\nYou will be taken back to the question earlier in the "
    "interview about\r\nhaving claimed FTB directly from the FAO during <@IncomeYear>. If this is incorrect,\r\nclick "
    "'No' and enter the relevant information in the table.";

}  // namespace

// ---- screen 3 ---------------------------------------------------------------------------------

TQFTB_51::TQFTB_51(QWidget *parent) : TFTBScreen(parent, "TQFTB_51", 542)
{
    Declare({shell::FitTextLbl(
        "TextLbl1", {10, 10, 610, 380},
        "<T1>Completing the family tax benefit (FTB) item in Dulo<.>\n"
        "The claim takes you through these steps:\n"
        "<X10>1. whether you can claim FTB through your tax return\n"
        "<X10>2. your residency during the income year\n"
        "<X10>3. the periods for which the FAO paid you FTB\n"
        "<X10>4. your own details and periods overseas\n"
        "<X10>5. your spouse or former spouses and your marital status\n"
        "<X10>6. special circumstances\n"
        "<X10>7. your dependants and their circumstances\n"
        "<X10>8. return to work\n"
        "<X10>9. maintenance received\n"
        "<X10>10. checking and completing the claim")});
}

// ---- screens 5, 6, 7, 67 and 8 ------------------------------------------------------------------

TQFTB_02::TQFTB_02(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_02", 584,
                   QStringLiteral("<T1>Do any of the following apply for the whole of the <@IncomeYear> income "
                                  "year?<.>\n") +
                       kBullet +
                       QStringLiteral("You or your spouse claimed FTB as fortnightly payments from the Family "
                                      "Assistance Office (FAO) for the whole year.\n") +
                       kBullet +
                       QStringLiteral("You lodged a waiver of your FTB entitlement with the FAO for the whole year."))
{
}

// Yes rules the claim out and returns GiveUpClaim's result, so it returns false when the user
// chose to keep the data; No goes on to screen 6.
bool TQFTB_02::Answer(bool yes)
{
    if (yes)
        return GiveUpClaim();
    SetScreen(6);
    return true;
}

TQFTB_01::TQFTB_01(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_01", 511,
                   QStringLiteral("<T1>Do you and your children satisfy the basic FTB eligibility criteria?<.>\n"
                                  "You must have cared for at least one dependent child, and you, your spouse or the "
                                  "child must have met the residency requirements."))
{
}

// Reversed from its neighbours: here No gives the claim up and Yes goes on to screen 7.
bool TQFTB_01::Answer(bool yes)
{
    if (!yes)
        return GiveUpClaim();
    SetScreen(7);
    return true;
}

TQFTB_03::TQFTB_03(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_03", 504,
                   QStringLiteral("<T1>Did any of the following apply to you?<.>\n") + kBullet +
                       QStringLiteral("You received an income support payment for the whole of the income year.\n") +
                       kBullet +
                       QStringLiteral("You received a health care card or rent assistance from the FAO."))
{
}

// Yes gives the claim up; No goes to screen 67 rather than straight to 8.
bool TQFTB_03::Answer(bool yes)
{
    if (yes)
        return GiveUpClaim();
    SetScreen(67);
    return true;
}

TChildSupportQn::TChildSupportQn(QWidget *parent)
    : TFTBQuestion(parent, "TChildSupportQn", 504,
                   QStringLiteral("<T1>Did you or your spouse receive:<.>\n") + kBullet +
                       QStringLiteral("child support registered for collection, and\n") + kBullet +
                       QStringLiteral("arrears of child support in the <@IncomeYear> income year?"))
{
}

// No continues to screen 8, so screen 67 sits between 7 and 8 in the question chain.
bool TChildSupportQn::Answer(bool yes)
{
    if (yes)
        return GiveUpClaim();
    SetScreen(8);
    return true;
}

TQFTB_27::TQFTB_27(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_27", 542,
                   QStringLiteral("<T1>Do you wish to proceed with the Dulo FTB data collection interview?<.>\n"
                                  "Select More for what the interview asks and what you need at hand."))
{
}

// No calls LeaveClaim rather than GiveUpClaim, so no deletion prompt comes from this screen; true
// is returned either way.
bool TQFTB_27::Answer(bool yes)
{
    if (yes)
        SetScreen(9);
    else
        LeaveClaim();
    return true;
}

// ---- screen 9 ---------------------------------------------------------------------------------

TQFTB_36::TQFTB_36(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_36", 552,
                   QStringLiteral("<T1>Were you a resident for family assistance purposes for the whole income year "
                                  "<@StartTaxYear_Long> to <@EndTaxYear_Long>?<.>"))
{
}

// Yes only counts once ConfirmDeleteFields agrees to clear the residency table in field 1266. If
// the user declines, field 1268 is set to 0 and screen 10 opens so the table can be reviewed, just
// as on a plain No. With 1268 at 1, the table screen is skipped for screen 68.
bool TQFTB_36::Answer(bool yes)
{
    if (yes && ConfirmDeleteFields(
                   {1266}, QStringLiteral("Data deletion pending"), QString(), false,
                   QStringLiteral("You have already entered information in the residency table, selecting \"Yes\" "
                                  "will cause this information to be deleted. \r\rIf you wish to continue with this "
                                  "deletion select \"Yes\". Select \"No\" to review the information you have "
                                  "already entered in the residency table."))) {
        SetFieldStr(1268, QStringLiteral("1"));
        SetScreen(68);
    } else {
        SetFieldStr(1268, QStringLiteral("0"));
        SetScreen(10);
    }
    return true;
}

// ---- screen 10 --------------------------------------------------------------------------------

TQFTB_37::TQFTB_37(QWidget *parent) : TFTBScreen(parent, "TQFTB_37", 552)
{
    // Field 1266 is reset when it holds anything other than a list, before SetControlTag binds the
    // grid to it.
    if (GetFieldType(1266) != dtList)
        ClearField(1266);
    Declare({shell::FitTextLbl("TextLbl1", {10, 10, 610, 40},
                           "<T1>Enter your residency status for the whole income year <@StartTaxYear_Long> to "
                           "<@EndTaxYear_Long><.>")});
    XGrid1 = new TXGrid(this);
    XGrid1->setObjectName(QStringLiteral("XGrid1"));
    XGrid1->setGeometry(10, 60, 610, 200);
    XGrid1->SetColCount(3);
    XGrid1->SetTitleLines(2);
    // One display spec per column, in column order: the status list first, then the two period
    // dates that CellDate reads back.
    XGrid1->SetDisplay({
        QStringLiteral("Residency status|2|0|30|0|F|T|0|||||1|2|Not Australian resident|Australian resident|F|F|F|"),
        QStringLiteral("Start of period|2|2|30|0|F|F|0|||||-1|0|F|F|F|"),
        QStringLiteral("End of period|2|2|30|0|F|F|0|||||-1|0|F|F|F|"),
    });
    // Rows are read and focused from row 1 onward, so row 0 is never taken as a period.
    XGrid1->SetRowCount(11);
    XGrid1->SetColWidths(0, 250);
    XGrid1->SetColWidths(1, 120);
    XGrid1->SetColWidths(2, 120);
    SetControlTag(XGrid1, 1266);
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(10, 270, 610, 100);
    // Section 0 is the general hint and sections 1 to 3 follow the grid's columns, which is why
    // both handlers below add one to the column.
    AttentionLbl->SetText(QStringList{
        QStringLiteral("<s0>Enter one row for each period in which your residency status was the same. The periods "
                       "must cover the whole income year and must not overlap."),
        QStringLiteral("<s1>Select 'Australian resident' or 'Not Australian resident' from the list."),
        QStringLiteral("<s2>Enter the first day of the period (dd/mm/yyyy)."),
        QStringLiteral("<s3>Enter the last day of the period (dd/mm/yyyy)."),
    });
    AttentionLbl->SetCurrentSection(0);
    XGrid1->OnClick = [this] { AttentionLbl->SetCurrentSection(XGrid1->Col() + 1); };
    // Entering column 2, the end date, selects section 3; Continue lets the grid go on into the
    // cell.
    XGrid1->OnEnterCell = [this](int col, int) {
        AttentionLbl->SetCurrentSection(col + 1);
        return GridEventResult::Continue;
    };
}

// Each showing resets the hint and puts focus on the first cell of row 1 before wiring the answer
// buttons.
void TQFTB_37::ChildFormShow(QObject *)
{
    AttentionLbl->SetCurrentSection(0);
    XGrid1->FocusCell(0, 1, true);
    HandleAnswers([this](QObject *sender) { ChildFormYesNoClick(sender); });
    // Leaving needs nothing more than what Next checks.
    ValidateWith([] {});
}

void TQFTB_37::LeaveAfterDeletion()
{
    // The binding is removed before LeaveClaim runs, so the screen is left with no field tied to
    // the grid.
    SetControlTag(XGrid1, 0);
    SetFieldChecked(1267);
    LeaveClaim();
}

// Going back skips every check. A table with data must first pass CheckDateTable for the income
// year. It then targets screen 68, unless no row shows the claimant as resident during the year;
// in that case the user must confirm and agree to the deletion to leave the claim, or else stays
// on the screen.
void TQFTB_37::ChildFormYesNoClick(QObject *)
{
    if (GoingBack())
        return;
    // Leaving is allowed by default, and each failing path below clears it again.
    shell::LeaveAllowed = true;
    const TDateTable table = GridTable(XGrid1);
    if (GridHasData(table)) {
        if (!CheckDateTable(table, 1, 2, true, QString(), kYearStart, kYearEnd)) {
            shell::LeaveAllowed = false;
            return;
        }
        // The next screen is set before the residency scan, so a table with a resident period goes
        // on to screen 68 without further prompts.
        SetScreen(68);
        bool resident = false;
        for (int row = 1; row < XGrid1->RowCount(); ++row) {
            const QDate start = CellDate(XGrid1, 1, row);
            const QDate end = CellDate(XGrid1, 2, row);
            // A row counts only when it is marked resident, both dates parse and the period
            // overlaps the year: 01/01/2008 to 31/12/2008 counts, while 01/07/2006 to 30/06/2007
            // ends before 1 July 2007 and does not.
            if (XGrid1->Cells(0, row) == QLatin1String("Australian resident") && start.isValid() && end.isValid() &&
                start <= kYearEnd && end >= kYearStart)
                resident = true;
        }
        if (!resident) {
            // Both the warning and DeleteAllFTBData's own prompt must be accepted; declining
            // either one keeps the user on the table.
            shell::LeaveAllowed = ConfirmWarning(QLatin1String(kNotResidentAtAll), QStringLiteral("Warning")) &&
                                  DeleteAllFTBData();
            if (shell::LeaveAllowed)
                LeaveAfterDeletion();
        }
        return;
    }
    // An empty grid only lets the user through as giving up the claim; declining the warning or
    // the deletion holds the user on the screen.
    if (ConfirmWarning(EmptyResidencyText(), QStringLiteral("Warning")) && DeleteAllFTBData())
        LeaveAfterDeletion();
    else
        shell::LeaveAllowed = false;
}

// ---- screen 11 --------------------------------------------------------------------------------

TQFTB_21::TQFTB_21(QWidget *parent) : TFTBScreen(parent, "TQFTB_21", 524)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 10, 610, 40},
                           "<T1>Enter the periods for which you or your spouse claimed FTB directly through the FAO "
                           "during <@IncomeYear><.>")});
    // Two-column start/end grid bound to field 1252, so columns 0 and 1 are the ones CheckValid
    // tests.
    XGrid1 = AddDateGrid("XGrid1", {10, 60, 250, 300}, {QStringLiteral("Start\rdate"), QStringLiteral("End\rdate")},
                         10, 20, 1252);
    XGrid1->SetColWidths(0, 110);
    XGrid1->SetColWidths(1, 110);
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(280, 60, 340, 200);
    AttentionLbl->SetText(QStringList{
        QStringLiteral("<s0>Enter each period for which the FAO paid you FTB."),
        QStringLiteral("<s1>Enter the first day of the period paid by the FAO (dd/mm/yyyy)."),
        QStringLiteral("<s2>Enter the last day of the period paid by the FAO (dd/mm/yyyy)."),
    });
    AttentionLbl->SetCurrentSection(0);
    // Column 0 shows section 1 and column 1 shows section 2; there is no click handler here, so
    // only entering a cell changes the hint.
    XGrid1->OnEnterCell = [this](int col, int) {
        AttentionLbl->SetCurrentSection(col + 1);
        return GridEventResult::Continue;
    };
}

// Next goes to screen 12 unless the user is going back; CheckValid runs as the leave check and may
// redirect to another screen or block the move.
void TQFTB_21::ChildFormShow(QObject *)
{
    HandleAnswers([](QObject *) {
        if (!GoingBack())
            SetScreen(12);
    });
    ValidateWith([this] { CheckValid(); });
}

void TQFTB_21::CheckValid()
{
    const TDateTable table = GridTable(XGrid1);
    // Every required cell must be filled, rows must not overlap and each start must come on or
    // before its end; only then are the two whole-table cases asked about.
    bool allowed = RequiredCellsFilled(table, QString(), true) && NoOverlap(table, 0, 1, true) &&
                   DatesInOrder(table, 0, 1, true);
    // A table that covers the whole year leads back, once the user confirms, to screen 5 and its
    // whole-year FAO question.
    if (allowed && CoversPeriod(table, 0, 1, false, kYearStart, kYearEnd)) {
        allowed = ConfirmWarning(QLatin1String(kWholeYearThroughFAO), QStringLiteral("Warning"));
        if (allowed)
            SetScreen(5);
    }
    // An empty table met while moving forward needs the user to confirm, and confirming sends them
    // to screen 68; going back skips the prompt.
    if (!GoingBack() && allowed && !GridHasData(table)) {
        allowed = ConfirmWarning(TVariableManager::ReplaceVariables(QLatin1String(kEmptyFAOTable)),
                                 QStringLiteral("Warning"));
        if (allowed)
            SetScreen(68);
    }
    // A failed check or a declined warning holds the user here; otherwise LeaveAllowed keeps
    // whatever value it already had.
    if (!allowed)
        shell::LeaveAllowed = false;
}

// Maps each class name to a factory for that class, so these screens can be built by name.
void RegisterEligibilityScreens()
{
    AddFTBScreenClass(QStringLiteral("TQFTB_51"), &CreateFTBScreenOf<TQFTB_51>);
    AddFTBScreenClass(QStringLiteral("TQFTB_02"), &CreateFTBScreenOf<TQFTB_02>);
    AddFTBScreenClass(QStringLiteral("TQFTB_01"), &CreateFTBScreenOf<TQFTB_01>);
    AddFTBScreenClass(QStringLiteral("TQFTB_03"), &CreateFTBScreenOf<TQFTB_03>);
    AddFTBScreenClass(QStringLiteral("TChildSupportQn"), &CreateFTBScreenOf<TChildSupportQn>);
    AddFTBScreenClass(QStringLiteral("TQFTB_27"), &CreateFTBScreenOf<TQFTB_27>);
    AddFTBScreenClass(QStringLiteral("TQFTB_36"), &CreateFTBScreenOf<TQFTB_36>);
    AddFTBScreenClass(QStringLiteral("TQFTB_37"), &CreateFTBScreenOf<TQFTB_37>);
    AddFTBScreenClass(QStringLiteral("TQFTB_21"), &CreateFTBScreenOf<TQFTB_21>);
}

}  // namespace dulo::ftb
