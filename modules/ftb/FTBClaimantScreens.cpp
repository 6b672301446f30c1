/*
 * These are screens 13 to 15 of the claimant's part of the claim, plus the periods-overseas check
 * that the dependants' tables also use. Screen 13 takes three amounts and two Yes/No answers, each
 * answer mirrored into a pair of check fields. Two Yes answers lead to the table on screen 14;
 * otherwise the table's field 1249 is offered for deletion. CheckOverseasPeriods validates screen
 * 14 when it is left. A period with no return leads to screen 15, which asks whether that
 * departure was permanent; otherwise screen 16 follows. Moves go through SetScreen, and a refusal
 * clears shell::LeaveAllowed.
 */
#include "modules/ftb/FTBClaimantScreens.h"

#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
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

#include <QComboBox>
#include <QDate>

namespace dulo::ftb {

namespace {

// These bound the income year for the in-year test in CheckOverseasPeriods.
const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
// This return date is used for a period with no return, so an open period reaches past any entered
// date in the overlap test.
const QDate kOpenReturn(3000, 1, 1);
// The fewest days, as counted by OverseasDaysSince2004, that the first row of a periods table may
// cover.
constexpr int kShortestFirstPeriod = 91;

// Blank or malformed text gives an invalid QDate, so callers test isValid or make sure the cell is
// non-empty before comparing.
QDate ParseDate(const QString &text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")); }
QString DateText(const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

const char *const kClaimantFirstPeriod =
    "The first period overseas you enter should be of a duration greater or equal to "
    "<@MaxPeriodOverseasToContinueReceivingPartAAndPartB>, and at least "
    "<@MaxPeriodOverseasToContinueReceivingPartAAndPartB> of this period should occur after 1 July <@LastYear4>. "
    "Note that the date of your departure and the date of your return are not included in the period you spent "
    "overseas.\r\rYou should enter a period of at least <@MaxPeriodOverseasToContinueReceivingPartAAndPartB> in the "
    "first row (use the <Ctrl><Insert> key), and if you have already entered this period in a different place in the "
    "table delete the entry from its old position. If you have not been overseas for a period of greater than "
    "<@MaxPeriodOverseasToContinueReceivingPartAAndPartB> since 1 July <@LastYear4>, clear all the records in this "
    "table, go back to the previous screen and click 'No' at the question relating to periods overseas for more than "
    "<@MaxPeriodOverseasToContinueReceivingPartAAndPartB>.";
const char *const kClaimantNote =
    "Note that the date of your departure and the date of your return are not included in the period you spent "
    "overseas.";
const char *const kDependantNote =
    "Note that the date of this dependant's departure and return are not included in the period you spent overseas.";

const char *const kClaimantNoPeriodThisYear =
    "You must enter at least one period that occurs during this income year.\r\rNote that the date of your departure "
    "and the date of your return are not included in the period you spent overseas. If you have not been overseas "
    "this income year you should delete the entries in this table, go back to the previous screen and click 'No' at "
    "the question relating to periods overseas this income year.";
const char *const kDependantNoPeriodThisYear =
    "You must enter at least one period that occurs during this income year. Note that the date of this dependant's "
    "departure and return are not included in the period you spent overseas.\r\rIf this dependant has not been "
    "overseas this income year you should delete the entries in this table, go back to the previous screen and click "
    "'No' at the question relating to periods overseas this income year.";

// Replaces a variable's expansion, which the first-period text keeps out of
// the variable manager's way: "<Ctrl><Insert>" is no variable.
QString FirstPeriodText(bool dependant)
{
    QString text = QLatin1String(kClaimantFirstPeriod);
    if (dependant)
        text.replace(QLatin1String(kClaimantNote), QLatin1String(kDependantNote));
    for (const char *name : {"@MaxPeriodOverseasToContinueReceivingPartAAndPartB", "@LastYear4"})
        text.replace(QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>'),
                     TVariableManager::GetVariable(QLatin1String(name)));
    return text;
}

// Returns false so a check can refuse in one statement. The cursor goes to column 0 of the row and
// leaving is blocked.
bool Refuse(TXGrid *grid, int row, const QString &message)
{
    ShowError(message);
    grid->PutOnCell(0, row);
    shell::LeaveAllowed = false;
    return false;
}

void SelectFromPair(QComboBox *combo, int yesField, int noField)
{
    // A checked No field wins when both fields are checked, and neither gives no selection, which
    // CheckValid treats as unanswered. Changing the index fires currentIndexChanged, so on
    // TQFTB_05 the pair is written back from the selection.
    if (FieldChecked(noField))
        combo->setCurrentIndex(combo->findText(QStringLiteral("No")));
    else if (FieldChecked(yesField))
        combo->setCurrentIndex(combo->findText(QStringLiteral("Yes")));
    else
        combo->setCurrentIndex(-1);
}

void MirrorIntoPair(QComboBox *combo, int yesField, int noField)
{
    // Any other text, including the empty text at index -1, leaves both fields untouched.
    if (combo->currentText() == QLatin1String("Yes")) {
        SetFieldChecked(yesField);
        SetFieldUnchecked(noField);
    } else if (combo->currentText() == QLatin1String("No")) {
        SetFieldChecked(noField);
        SetFieldUnchecked(yesField);
    }
}

QComboBox *YesNoCombo(QWidget *parent, const char *name, const QRect &bounds, const QString &readerCaption)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setGeometry(bounds);
    combo->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    // The combo starts unanswered so a missing answer can be caught. Index 0 is No and index 1 is
    // Yes.
    combo->setCurrentIndex(-1);
    shell::SetReaderCaption(combo, readerCaption);
    return combo;
}

}  // namespace

// Column 0 of row 1 maps to the first-row rule (section 1). Other departure cells map to section
// 2, and every other column maps to the return hint (section 3).
int OverseasAttentionSection(int col, int row) { return col == 0 ? (row == 1 ? 1 : 2) : 3; }

QString OpenDepartureOf(const QStringList *periods)
{
    if (!periods)
        return QString();
    // Walks (departure, return) pairs from index 0. For {d1, r1, d2, ""} the blank return makes d2
    // the answer. For {d1, r1, d2} the odd length makes the trailing d2 the answer. A null list,
    // or one where every period is closed, gives an empty string.
    for (qsizetype i = 0; i + 1 < periods->size(); i += 2)
        if ((*periods)[i + 1].trimmed().isEmpty())
            return (*periods)[i];
    if (periods->size() % 2 == 1)
        return periods->last();
    return QString();
}

void ShowDepartureDate(TTextLbl *label, const QString &departure)
{
    QStringList lines = label->Text();
    // Only the first line holding the 10-character placeholder is changed, and only at its first
    // occurrence.
    for (QString &line : lines)
        if (line.contains(QLatin1String("00/00/0000"))) {
            line.replace(line.indexOf(QLatin1String("00/00/0000")), 10, departure);
            break;
        }
    label->SetText(lines);
}

bool CheckOverseasPeriods(TXGrid *grid, bool dependant)
{
    // Set first so that passing every check leaves leaving allowed; each Refuse clears it again.
    shell::LeaveAllowed = true;
    const int rows = grid->RowCount();
    // Blank or malformed cells parse to an invalid date, so step 1 is skipped unless both dates of
    // row 1 are valid.
    const auto departure = [grid](int row) { return ParseDate(grid->Cells(0, row)); };
    const auto returned = [grid](int row) { return ParseDate(grid->Cells(1, row)); };

    // 1. The first period must be long enough since 1 July 2004.
    if (rows > 1 && departure(1).isValid() && returned(1).isValid() &&
        OverseasDaysSince2004(returned(1), departure(1)) < kShortestFirstPeriod)
        return Refuse(grid, 1, FirstPeriodText(dependant));

    // 2. Each row complete and in order; some row in the income year.
    bool inYear = false;
    // Rows start at 1 because row 0 holds the titles. A departure with no return is accepted, but
    // a return with no departure, or one before its departure, is refused.
    for (int row = 1; row < rows; ++row) {
        const bool hasDeparture = !grid->Cells(0, row).trimmed().isEmpty();
        const bool hasReturn = !grid->Cells(1, row).trimmed().isEmpty();
        if (hasReturn && !hasDeparture)
            return Refuse(grid, row, QStringLiteral("You must enter a departure date for every arrival date."));
        if (hasDeparture && hasReturn && returned(row) < departure(row))
            return Refuse(grid, row,
                          QStringLiteral("The arrival date for a period overseas can not occur prior to the "
                                         "departure date."));
        // A period counts for the year when it departs before the year ends and is either open or
        // returns after the year starts. For example, leaving before the start and returning after
        // it counts; returning before the start does not. If no row counts, step 3 refuses unless
        // the frame is going back.
        if (hasDeparture && departure(row) < kYearEnd && (!hasReturn || returned(row) > kYearStart))
            inYear = true;
    }

    // 3.
    if (!inYear && !(shell::Frame() && shell::Frame()->GoingBack))
        return Refuse(grid, 1,
                      QLatin1String(dependant ? kDependantNoPeriodThisYear : kClaimantNoPeriodThisYear));

    // 4. No two periods overlap, end days included.
    for (int i = 1; i < rows; ++i) {
        // Rows without a departure are skipped on both sides of the pair test.
        if (grid->Cells(0, i).trimmed().isEmpty())
            continue;
        const QDate di = departure(i);
        // Every ordered pair (i, j) is tested. A period lying wholly inside another is missed by
        // the outer period's test but caught when the roles swap.
        const QDate ri = grid->Cells(1, i).trimmed().isEmpty() ? kOpenReturn : returned(i);
        for (int j = 1; j < rows; ++j) {
            if (j == i || grid->Cells(0, j).trimmed().isEmpty())
                continue;
            const QDate dj = departure(j);
            const QDate rj = grid->Cells(1, j).trimmed().isEmpty() ? kOpenReturn : returned(j);
            // Refuses when i's departure falls within j, or when j starts after i departs and i
            // ends within j. End days count: days 10–20 against 20–30 meet the second test (10 <
            // 20, 20 ≤ 20, 20 ≤ 30) and are refused.
            if ((dj <= di && di <= rj) || (di < dj && dj <= ri && ri <= rj))
                return Refuse(grid, i,
                              QStringLiteral("Dates for periods overseas cannot overlap.\rThe period ") +
                                  DateText(di) + QStringLiteral(" to ") + DateText(ri) +
                                  QStringLiteral(" overlaps with") + QStringLiteral("\r") +
                                  QStringLiteral("the period ") + grid->Cells(0, j) + QStringLiteral(" to ") +
                                  grid->Cells(1, j) + QStringLiteral("."));
        }
    }
    return true;
}

// ---- screen 13 --------------------------------------------------------------------------------

TQFTB_05::TQFTB_05(QWidget *parent) : TFTBScreen(parent, "TQFTB_05", 525)
{
    SetAccessibleTabOrder(false);
    Declare({
        shell::FitTextLbl("TextLbl1", {10, 10, 610, 40}, "<T1>Your details<.>"),
        shell::FitTextLbl("TextLbl2", {10, 50, 420, 20}, "Tax free pensions or benefits"),
        decl::Edit("TEPB", {450, 48, 100, 21}, 1246, ntCurrency).Max(8).Dec(0).Chars("0..9"),
        shell::FitTextLbl("TextLbl3", {10, 80, 420, 20}, "Target foreign income"),
        decl::Edit("TEFI", {450, 78, 100, 21}, 1247, ntCurrency).Max(8).Dec(0).Chars("0..9"),
        shell::FitTextLbl("TextLbl4", {10, 110, 420, 20}, "Deductible child maintenance expenditure"),
        decl::Edit("TEME", {450, 108, 100, 21}, 1248, ntCurrency).Max(8).Dec(0).Chars("0..9"),
        shell::FitTextLbl("TextLbl5", {10, 150, 420, 40},
                      "Were you overseas at any time during the income year, including holidays?"),
        shell::FitTextLbl("TextLbl6", {10, 200, 420, 60},
                      "Have you been overseas for a continuous period of "
                      "<@MaxPeriodOverseasToContinueReceivingPartAAndPartB> or more since 1 July <@LastYear4>?"),
    });
    TEPB = Find<TTaxEdit>(QStringLiteral("TEPB"));
    TEFI = Find<TTaxEdit>(QStringLiteral("TEFI"));
    TEME = Find<TTaxEdit>(QStringLiteral("TEME"));
    overseasThisYearComboBox =
        YesNoCombo(this, "overseasThisYearComboBox", {450, 150, 80, 21},
                   QStringLiteral("Were you overseas at any time during the income year, including holidays?"));
    periodOverseasExceedsMaxToReceivePartsAAndBComboBox = YesNoCombo(
        this, "periodOverseasExceedsMaxToReceivePartsAAndBComboBox", {450, 200, 80, 21},
        TVariableManager::ReplaceVariables(QStringLiteral(
            "Have you been overseas for a continuous period of <@MaxPeriodOverseasToContinueReceivingPartAAndPartB> "
            "or more since 1 July <@LastYear4>?")));
    setTabOrder(TEME, overseasThisYearComboBox);
    setTabOrder(overseasThisYearComboBox, periodOverseasExceedsMaxToReceivePartsAAndBComboBox);
    // Each answer is written through to its pair of Yes/No fields as soon as it changes.
    connect(overseasThisYearComboBox, &QComboBox::currentIndexChanged, this,
            [this] { MirrorIntoPair(overseasThisYearComboBox, 1287, 1288); });
    connect(periodOverseasExceedsMaxToReceivePartsAAndBComboBox, &QComboBox::currentIndexChanged, this,
            [this] { MirrorIntoPair(periodOverseasExceedsMaxToReceivePartsAAndBComboBox, 1285, 1286); });
}

void TQFTB_05::ChildFormShow(QObject *)
{
    HandleAnswers([this](QObject *sender) { ChildFormYesNoClick(sender); });
    ValidateWith([this] { CheckValid(); });
    // Each time the screen is shown, the combos take their answers from the stored field pairs.
    SelectFromPair(overseasThisYearComboBox, 1287, 1288);
    SelectFromPair(periodOverseasExceedsMaxToReceivePartsAAndBComboBox, 1285, 1286);
}

void TQFTB_05::CheckValid()
{
    if (GoingBack())
        return;
    // Stops at the first blank edit or unanswered combo and focuses it, so each attempt shows one
    // message.
    for (TTaxEdit *edit : {TEPB, TEFI, TEME})
        if (edit->text().trimmed().isEmpty()) {
            ShowError(QStringLiteral("Enter a value (which may be zero) in all income and expenditure fields."));
            edit->setFocus();
            shell::LeaveAllowed = false;
            return;
        }
    for (QComboBox *combo : {overseasThisYearComboBox, periodOverseasExceedsMaxToReceivePartsAAndBComboBox})
        if (combo->currentIndex() < 0) {
            ShowError(QStringLiteral("Answer both Yes/No questions regarding overseas travel."));
            combo->setFocus();
            shell::LeaveAllowed = false;
            return;
        }
}

void TQFTB_05::ChildFormYesNoClick(QObject *)
{
    if (GoingBack())
        return;
    // Two Yes answers lead to the periods table; the compare ignores case.
    if (overseasThisYearComboBox->currentText().compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 &&
        periodOverseasExceedsMaxToReceivePartsAAndBComboBox->currentText().compare(QLatin1String("yes"),
                                                                                   Qt::CaseInsensitive) == 0) {
        SetScreen(14);
        return;
    }
    // Otherwise field 1249, the table that screen 14 edits, is offered for deletion. Confirming
    // skips the table and goes to 16; declining stays on 13 so the answers can be changed.
    const bool deleted = ConfirmDeleteFields(
        {1249}, QStringLiteral("Data deletion pending"), QString(), false,
        QStringLiteral("As you have not answered \"Yes\" to both the questions relating to overseas travel, any time "
                       "you spent overseas will not affect your FTB claim. The information you have already entered "
                       "in the overseas travel table (on the next screen) will be deleted. \r\rIf you wish to "
                       "continue with this deletion select \"Yes\". Select \"No\" and set the answer to both overseas "
                       "questions to \"Yes\" before proceeding if you wish to save the information you have already "
                       "entered in the overseas periods table."));
    SetScreen(deleted ? 16 : 13);
}

// ---- screen 14 --------------------------------------------------------------------------------

TQFTB_28::TQFTB_28(QWidget *parent) : TFTBScreen(parent, "TQFTB_28", 529)
{
    Declare({shell::FitTextLbl("TextLbl1", {10, 10, 610, 40},
                           "<T1>Enter your periods overseas since 1 July <@LastYear4><.>")});
    // Field 1249 backs the grid, with 20 data rows under the title row.
    XGrid1 = AddDateGrid("XGrid1", {10, 60, 250, 300},
                         {QStringLiteral("Departure\rdate"), QStringLiteral("Return\rdate")}, 10, 20, 1249);
    XGrid1->SetColWidths(0, 110);
    XGrid1->SetColWidths(1, 110);
    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(280, 60, 340, 240);
    AttentionLbl->setFocusPolicy(Qt::NoFocus);
    AttentionLbl->SetText(QStringList{
        QStringLiteral("<s0>Enter each period you spent overseas since 1 July <@LastYear4>."),
        QStringLiteral("<s1>Enter in the first row a period of at least "
                       "<@MaxPeriodOverseasToContinueReceivingPartAAndPartB> overseas."),
        QStringLiteral("<s2>Enter the date you left Australia."),
        QStringLiteral("<s3>Enter the date you returned to Australia; leave it blank if you have not returned."),
    });
    AttentionLbl->SetCurrentSection(0);
    // Keeps the hint in step with the cell the cursor enters.
    XGrid1->OnEnterCell = [this](int col, int row) {
        AttentionLbl->SetCurrentSection(OverseasAttentionSection(col, row));
        return GridEventResult::Continue;
    };
}

void TQFTB_28::ChildFormShow(QObject *)
{
    ValidateWith([this] { FinalCheck(); });
    // A period with no return leads to 15 to ask whether that departure was permanent; otherwise
    // 15 is skipped.
    HandleAnswers([this](QObject *) {
        if (!GoingBack())
            SetScreen(GridHasOpenPeriod(GridTable(XGrid1)) ? 15 : 16);
    });
}

// The result is dropped; a refusal reaches the frame through shell::LeaveAllowed.
void TQFTB_28::FinalCheck() { CheckOverseasPeriods(XGrid1, false); }

// ---- screen 15 --------------------------------------------------------------------------------

TQFTB_41::TQFTB_41(QWidget *parent)
    : TFTBQuestion(parent, "TQFTB_41", 529,
                   QStringLiteral("<T1>Was your departure on 00/00/0000 a permanent departure?<.>\n"
                                  "A departure is permanent when you did not intend to return to live in "
                                  "Australia."))
{
    // Read once, when the screen is built, from the stored periods list of field 1249.
    departure_ = OpenDepartureOf(GetFieldLst(1249));
    ShowDepartureDate(TextLbl1, departure_);
}

bool TQFTB_41::Answer(bool yes)
{
    // Field 1289 records the answer, whichever branch follows.
    if (yes)
        SetFieldChecked(1289);
    else
        SetFieldUnchecked(1289);
    const QDate departed = ParseDate(departure_);
    // Only a Yes with a parseable departure before the income year starts triggers the warning. A
    // blank or malformed date goes to 16, as a No does.
    if (yes && departed.isValid() && departed < kYearStart) {
        if (!ConfirmWarning(QStringLiteral("You have entered a permanent departure date before the start of the "
                                           "income year, consequently you are not eligible to claim FTB for this "
                                           "income year.\r\rIf this permanent departure date is correct click "
                                           "\"Yes\" and Dulo will take you to the next topic. Otherwise select "
                                           "\"No\" and correct your departure date."),
                            QStringLiteral("Ineligible for FTB"))) {
            // Declining the warning returns to the table so the date can be corrected.
            SetScreen(14);
        } else if (DeleteAllFTBData()) {
            // The data was deleted, so the claim moves one section on, to its screen 1.
            LeaveClaim(1);
        } else {
            // Deletion failed, so the user stays here; returning false keeps the frame from
            // showing a new position.
            shell::LeaveAllowed = false;
            return false;
        }
    } else {
        SetScreen(16);
    }
    return true;
}

void RegisterClaimantScreens()
{
    // Each class name is mapped to a creator that builds the screen and calls Loaded.
    AddFTBScreenClass(QStringLiteral("TQFTB_05"), &CreateFTBScreenOf<TQFTB_05>);
    AddFTBScreenClass(QStringLiteral("TQFTB_28"), &CreateFTBScreenOf<TQFTB_28>);
    AddFTBScreenClass(QStringLiteral("TQFTB_41"), &CreateFTBScreenOf<TQFTB_41>);
}

}  // namespace dulo::ftb
