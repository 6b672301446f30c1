/*
 * Interview screens for partnership and trust income. TQ10_02 and TQ10_06 ask a yes/no question:
 * Yes moves into the table steps. Any other answer offers to clear the item's fields, recalculates
 * if they are cleared, and skips ahead. Every table step derives from TPartnershipTrustStep, which
 * builds a grid from a TStep description. Each step's NextPressed stores the grid's column totals
 * and returns the next page, which the answer handler moves to only on Next. TQ10_08 rebuilds the
 * additional information table from the trust credits (or managed fund worksheets). On the way out
 * it writes per-situation totals to three fields and builds the schedule list.
 */
#include "screens/income/PartnershipsAndTrustsScreens.h"

#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "store/AgeAndUtility.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/PartnershipTrustRoutines.h"
#include "store/PersonDetails.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QPushButton>

namespace dulo {

namespace {

// Shared by the yes/no screens and by every table step, chosen by the step's trusts flag.
const QString kPartnershipCaption = QStringLiteral("13 – Income – Partnerships");
const QString kTrustCaption = QStringLiteral("13 – Income – Trusts");

// The tables' columns as the first screen of each shows them; a screen
// changes only which of them can be edited and, on some, the headings.
const QStringList kPartnershipColumns = {
    QStringLiteral("Partnership name\r(Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Partnership\rPP amount|2|1|10|0|F|F||T||||-1|0|F|F|F|"),
    QStringLiteral("Partnership\rNPP amount|2|1|10|0|F|F||T||||-1|0|F|F|F|"),
    QStringLiteral("PP Landcare\rexpenses|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("PP NCL from\rlast year|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("PP\rother|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("NPP Landcare\rexpenses|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("NPP NCL from\rlast year|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("NPP Other\rdeductions|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("TFN credit|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("not used|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("Share of\rImp credit|2|1|11|0|F|F|2|F||||-1|0|F|F|F|"),
    QStringLiteral("Share of\rTFN amount|2|1|11|0|F|F|2|F||||-1|0|F|F|F|"),
    QStringLiteral("FRW credit|2|1|11|0|F|F|2|F||||-1|0|F|F|F|"),
    QStringLiteral("Net income from\rworking from\rpartnerships|2|1|10|0|F|F||T||||-1|0|F|F|F|"),
};

// Thirteen columns against the partnership table's fifteen; column 8 is unused and
// StoreTrustShares skips it. TQ10_08 reads field 895 in steps of this column count.
const QStringList kTrustColumns = {
    QStringLiteral("Trust name\r(Not sent to the Quarbel)|2|0|30|0|F|F|0|||||-1|0|F|F|F|"),
    QStringLiteral("Trust\rPP amount|2|1|10|0|F|F||T||||-1|0|F|F|F|"),
    QStringLiteral("Trust\rNPP amount|2|1|10|0|F|F||T||||-1|0|F|F|F|"),
    QStringLiteral("PP Landcare\rexpenses|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("PP Other\rdeductions|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("NPP Landcare\rexpenses|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("NPP Other\rdeductions|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("Share of tax\rfrom ABN|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("not used|2|1|8|0|F|F||F||||-1|0|F|F|F|"),
    QStringLiteral("Share of\rImp credit|2|1|11|0|F|F|2|F||||-1|0|F|F|F|"),
    QStringLiteral("Share of\rTFN amount|2|1|11|0|F|F|2|F||||-1|0|F|F|F|"),
    QStringLiteral("Share of credit\rfor tax paid\rby trustee|2|1|11|0|F|F|2|F||||-1|0|F|F|F|"),
    QStringLiteral("FRW Credit|2|1|11|0|F|F|2|F||||-1|0|F|F|F|"),
};

// Shown by NameLeft, which only the trust steps TQ10_10 and TQ10_14 wire to their grids.
const QString kNameDeleted = QStringLiteral(
    "You have deleted the Trust name for a row that contains data. If you continue, all data associated with that "
    "row will be deleted. Are you sure you want to continue?");

// The heading of a column definition on one line.
QString Heading(const QString &line) { return line.section(QLatin1Char('|'), 0, 0).replace(QLatin1Char('\r'), QLatin1Char(' ')); }

// Totals come back in the order the columns are listed, so index i belongs to the i-th listed
// column, not to column i. In StoreTrustShares, for example, t[7] is the total of column 9.
QList<long double> ColumnTotals(TXGrid *grid, std::initializer_list<int> columns)
{
    QList<long double> out;
    for (int c : columns)
        out << grid->ColumnTotal(c);
    return out;
}

}  // namespace

// ---- pages 1502 and 1506 ---------------------------------------------------------

TQ10_02::TQ10_02(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ10_02"));
    SetCaption(kPartnershipCaption, 680);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    SyncField2468();
    Declare({decl::TextLbl(
        "TextLbl1", {10, 10, 610, 260},
        "<T1>Did you receive or were you entitled to:<.>\n"
        "<X10>- income or a loss from a partnership\n"
        "<X10>- a credit for tax paid on or withheld from partnership income\n"
        "<X10>- a credit for tax withheld from partnership income received by a resident that was\n"
        "<X19>subject to non-resident withholding, or\n"
        "<X10>- a credit for tax withheld from partnership income subject to foreign resident withholding?\n"
        "\n"
        "Salary, wages or allowances paid to you by the partnership belong here. Capital gains or\n"
        "losses (item 18), attributed foreign income (item 19) and other foreign source income\n"
        "(item 20) do not.\n"
        "If you are a partner in a small business entity, see also item T13 (entrepreneurs tax offset).")});
}

// Yes goes straight to page 1503. Otherwise the item's fields are offered for clearing, and page
// 1506 follows whether or not they were cleared.
void TQ10_02::FormShow()
{
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            CheckField2124IfData();
            MoveTo(1503, sender);
            return;
        }
        // Field 2275 in this list holds the work income total that TQ10_11 writes; the
        // recalculation and review-mark steps run only when this call returns true.
        if (ConfirmClearFields({146, 151, 419, 420, 820, 821, 894, 896, 898, 899, 900, 1226, 1227, 1228, 1229, 2275,
                                2037, 1567},
                               true)) {
            PartnershipTrustRecalc();
            ClearReviewMark(QStringLiteral("TQ10_02"));
            // Worksheet list 6 is the item 16 data; its fields are cleared only after a second,
            // separate Yes.
            if (WorksheetListNotEmpty(6) &&
                AppMessageDlg(QStringLiteral("Data exists for item 16 – Deferred non-commercial business losses.\r\rDo "
                                             "you want to delete the data for that item as well?\r\rIf you click "
                                             "'Yes', all data for item 16 will be cleared."),
                              mtWarning, mbYesNo) == mrYes) {
                // Fields 227 to 244 form a contiguous run, added by the loop; the rest are
                // scattered and listed one by one.
                QList<int> fields;
                for (int n = 227; n <= 244; ++n)
                    fields << n;
                fields << 383 << 391 << 392 << 582 << 757 << 1339 << 1340 << 1341 << 2085 << 2088 << 2091 << 2086
                       << 2089 << 2092 << 2087 << 2090 << 2093 << 2216 << 2217 << 2129 << 2135 << 2141;
                ConfirmClearFields(std::span<const int>(fields.constData(), size_t(fields.size())), false);
                ClearReviewMark(QStringLiteral("TQDNCBL_02"));
            }
            CheckField2124IfData();
        }
        // Reached both after a clear and after a declined clear, so the screen always moves on.
        MoveTo(1506, sender);
    });
}

TQ10_06::TQ10_06(QWidget *parent) : TShownScreen(parent)
{
    setObjectName(QStringLiteral("TQ10_06"));
    SetCaption(kTrustCaption, 149);
    ShowPrevButton = true;
    ShowYesButton = true;
    ShowNoButton = true;
    ShowCloseButton = true;
    SyncField2468();
    const QString items = QStringLiteral(
        "<X10>- income from a trust (including a managed fund)\n"
        "<X10>- a credit for tax paid on or withheld from trust income\n"
        "<X10>- a credit for tax withheld from trust income subject to non-resident withholding, from\n"
        "<X19>fund payments from a managed investment trust, or from trust income subject to\n"
        "<X19>foreign resident withholding, or\n"
        "<X10>- did you have an interest in a trust that made a loss from primary production activities?");
    // Each line carries a section tag, so the label shows only one version of the question.
    // Section 2 adds the managed funds qualifier to the heading and repeats the same item lines.
    QStringList lines;
    lines << QStringLiteral("<s1><T1>Did you receive or were you entitled to:<.>");
    for (const QString &line : items.split(QLatin1Char('\n')))
        lines << QStringLiteral("<s1>") + line;
    lines << QStringLiteral("<s2><T1>Other than the distribution already included in the Managed Funds section, did")
          << QStringLiteral("<s2><T1>you receive or were you entitled to:<.>");
    for (const QString &line : items.split(QLatin1Char('\n')))
        lines << QStringLiteral("<s2>") + line;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 130}, lines.join(QLatin1Char('\n'))),
             decl::TextLbl("DetailLbl", {10, 150, 610, 60},
                           "<s1>If your only trust income is from a managed fund, you may find the managed funds\n"
                           "<s1>section easier to use.\n"
                           "<s2>The distributions you entered in the managed funds section are included at this item\n"
                           "<s2>automatically. Use this item only for other trust distributions or losses."),
             decl::TextLbl("ExclusionLbl", {10, 220, 610, 60},
                           "Do not include income from a public trading trust or corporate unit trust (item 12), or\n"
                           "distributions on which family trust distribution tax or ultimate beneficiary\n"
                           "non-disclosure tax was paid.")});
    // The section is chosen once, when the screen is built. Section 2 applies when managed funds
    // already hold trust amounts, and it also marks the detail label as an attention box.
    const int section = ManagedFundsHaveTrustAmounts() ? 2 : 1;
    Find<TTextLbl>(QStringLiteral("TextLbl1"))->SetCurrentSection(section);
    auto *detail = Find<TTextLbl>(QStringLiteral("DetailLbl"));
    detail->SetCurrentSection(section);
    if (section == 2)
        detail->SetKind(tlkAttention);
}

void TQ10_06::FormShow()
{
    // Yes leads to page 1507. Otherwise the trust fields are offered for clearing, and the screen
    // then goes to 1601 in either case.
    RegisterAnswer([](QObject *sender) {
        if (FrameWnd && sender == FrameWnd->BtnYes) {
            CheckField2124IfData();
            MoveTo(1507, sender);
            return;
        }
        if (ConfirmClearFields({147, 421, 822, 823, 903, 907, 1568, 1569, 895, 1570, 1571, 1573, 1574, 1575, 1576,
                                1577},
                               true)) {
            PartnershipTrustRecalc();
            ClearReviewMark(QStringLiteral("TQ10_06"));
            CheckField2124IfData();
        }
        MoveTo(1601, sender);
    });
}

// ---- the table steps ---------------------------------------------------------------

TPartnershipTrustStep::TPartnershipTrustStep(QWidget *parent, const TStep &step) : TShownScreen(parent), step_(step)
{
    SetCaption(step.trusts ? kTrustCaption : kPartnershipCaption, step.helpContext);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 50}, step.question)});
    // Starts from the full column set and replaces only the definitions keyed in columnLines. The
    // column count therefore stays 15 or 13, and only headings or formats change.
    QStringList columns = step.trusts ? kTrustColumns : kPartnershipColumns;
    for (auto it = step.columnLines.cbegin(); it != step.columnLines.cend(); ++it)
        columns[it.key()] = it.value();
    Grid = new TXGrid(this);
    Grid->setObjectName(step.trusts ? QStringLiteral("TrustsXGrid") : QStringLiteral("PartnershipsXGrid"));
    Grid->setGeometry(10, 66, 610, 190);
    Grid->SetColCount(int(columns.size()));
    Grid->SetTitleLines(3);
    Grid->SetDisplay(columns);
    Grid->SetColWidths(0, 170);
    // Every column not listed in step.editable is made read-only, including the name column on
    // steps that leave it out.
    for (int c = 0; c < Grid->ColCount(); ++c)
        if (!step.editable.contains(c))
            Grid->MakeColumnReadOnly(c);
    // The trust grid is tagged with field 895, the list that TQ10_08 later reads; the partnership
    // grid is tagged with 894.
    SetControlTag(Grid, step.trusts ? 895 : 894);
    XGridTotals1 = new TXGridTotals(this);
    XGridTotals1->setObjectName(QStringLiteral("XGridTotals1"));
    XGridTotals1->SetXGrid(Grid);
    XGridTotals1->PlaceUnderGrid();

    AttentionLbl = new TTextLbl(this);
    AttentionLbl->setObjectName(QStringLiteral("AttentionLbl"));
    AttentionLbl->setGeometry(10, 310, 610, 60);

    // An amount typed into a row with no name is blanked at once, so no row holds figures without
    // a name.
    Grid->OnSetEditText = [this](int col, int row, const QString &) {
        if (Grid->Cells(0, row).isEmpty() && col != 0)
            Grid->SetCells(col, row, QString());
    };
    // Clicking a cell switches the attention text to the section of that cell's column.
    Grid->OnClick = [this] { AttentionLbl->SetCurrentSection(SectionOf(Grid->Col())); };
    // Only when the step names a column does Enter keep the cell and jump to that column on the
    // current row.
    if (step.enterColumn >= 0) {
        Grid->KeepCellOnEnter = true;
        Grid->OnEnter = [this, col = step.enterColumn] { Grid->EnterCell(col, Grid->Row()); };
    }
}

// With an offset of -2, column 3 maps to section 1, while columns 0 and 1 give -2 and -1; FormShow
// leaves out sections below 1.
int TPartnershipTrustStep::SectionOf(int col) const { return col + step_.sectionOffset; }

void TPartnershipTrustStep::FormShow()
{
    // One section for each column: its heading on this screen.
    QStringList lines;
    QList<int> sections;
    // Builds a heading and an instruction line per section. The first column mapping to a section
    // wins, and columns whose section is below 1 get no text.
    for (int c = 0; c < Grid->ColCount(); ++c) {
        const int section = SectionOf(c);
        if (section < 1 || sections.contains(section))
            continue;
        sections << section;
        // The heading is the text before the first '|' of the column definition, with its line
        // breaks turned into spaces.
        lines << QStringLiteral("<s%1><T1>%2<.>").arg(section).arg(Heading(Grid->Display.value(c)));
        lines << QStringLiteral("<s%1>Enter the amount shown for each %2 on its statement of distribution.")
                     .arg(section)
                     .arg(step_.trusts ? QStringLiteral("trust") : QStringLiteral("partnership"));
    }
    AttentionLbl->SetText(lines);
    AttentionLbl->SetCurrentSection(step_.firstSection);

    // NextPressed runs for every answer, so its storing and clearing happen even for Prev or
    // Close. Only the Next button moves to the page it returns.
    RegisterAnswer([this](QObject *sender) {
        const int page = NextPressed();
        if (FrameWnd && sender == FrameWnd->BtnNext)
            MoveTo(page, sender);
    });
}

void TPartnershipTrustStep::StorePartnershipShares()
{
    // Twelve totals: columns 1 to 9 and 11 to 13. This skips the name, the unused column 10 and
    // the work income column 14, which TQ10_11 stores separately.
    const QList<long double> t = ColumnTotals(Grid, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13});
    SetPartnershipShares(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11]);
}

void TPartnershipTrustStep::StoreTrustShares()
{
    // Eleven totals: columns 1 to 7 and 9 to 12, skipping the name and the unused column 8.
    const QList<long double> t = ColumnTotals(Grid, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12});
    SetTrustShares(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10]);
}

// While field 907 is above zero the schedule stays. Otherwise the additional information grid
// field (1574), its three totals (1575 to 1577) and field 410 are cleared.
void TPartnershipTrustStep::ClearTrustScheduleWithoutCredit()
{
    if (GetFieldVal(907, false) > 0)
        return;
    ConfirmClearFields({1574, 1575, 1576, 1577}, false);
    ClearField(410);
}

// Runs when the name cell is left. It does nothing for the title row, for a name still present, or
// when the cell held no name on entry.
void TPartnershipTrustStep::NameLeft(int row)
{
    if (row < 1 || !Grid->Cells(0, row).isEmpty() || enteredName_.isEmpty())
        return;
    bool data = false;
    // Stops at the first non-empty amount cell; a row with a cleared name but no data is left as
    // it is.
    for (int c = 1; c < Grid->ColCount() && !data; ++c)
        data = !Grid->Cells(c, row).isEmpty();
    if (!data)
        return;
    // Yes drops the whole row. No puts back the name captured in enteredName_ when the cell was
    // entered.
    if (AppMessageDlg(kNameDeleted, mtCustom, mbYesNo) == mrYes)
        Grid->DeleteRow(row);
    else
        Grid->SetCells(0, row, enteredName_);
}

// ---- partnership steps -------------------------------------------------------------

TQ10_03::TQ10_03(QWidget *parent)
    : TPartnershipTrustStep(parent, {false, 472, {0, 1, 2}, {}, 1, 1,
                                     "<T1>Partnership names and income<.>\n"
                                     "Enter each partnership's name and your share of its income or loss (a loss with\n"
                                     "a leading minus sign, no cents)."})
{
    setObjectName(QStringLiteral("TQ10_03"));
}

// Clears this screen's review mark and stores the partnership totals before leading to 1504.
int TQ10_03::NextPressed()
{
    ClearReviewMark(QStringLiteral("TQ10_03"));
    StorePartnershipShares();
    return 1504;
}

// Column 9 is relabelled here but stays read-only, because only columns 3 to 8 are editable.
TQ10_05::TQ10_05(QWidget *parent)
    : TPartnershipTrustStep(
          parent, {false, 681, {3, 4, 5, 6, 7, 8},
                   {{9, QStringLiteral("Share of ABN\rTFN credit|2|1|8|0|F|F||F||||-1|0|F|F|F|")}}, -2, 1,
                   "<T1>Partnership deductions<.>\n"
                   "Enter the deductions that relate to your share of each partnership's income.", 3})
{
    setObjectName(QStringLiteral("TQ10_05"));
}

int TQ10_05::NextPressed()
{
    StorePartnershipShares();
    return 1505;
}

TQ10_14a::TQ10_14a(QWidget *parent)
    : TPartnershipTrustStep(parent, {false, 50, {9, 11, 12, 13},
                                     {{9, QStringLiteral("ABN credit|2|1|11|0|F|F|2|F||||-1|0|F|F|F|")}}, 0, 9,
                                     "<T1>Partnership credits<.>\n"
                                     "Enter your share of each partnership's credits.", 9})
{
    setObjectName(QStringLiteral("TQ10_14a"));
}

// Resident taxpayers older than 54 at the end of the income year go on to page 1511. Everyone else
// goes to 1506, the trust question.
int TQ10_14a::NextPressed()
{
    StorePartnershipShares();
    return IsResident() && AgeAtEndOfIncomeYear() > 54 ? 1511 : 1506;
}

TQ10_11::TQ10_11(QWidget *parent)
    : TPartnershipTrustStep(parent, {false, 50, {14}, {}, 1, 1,
                                     "<T1>Net income from working from partnerships<.>\n"
                                     "These amounts serve only the mature age worker tax offset and are not added to\n"
                                     "your income. Enter 0 when none of the distribution is income from working."})
{
    setObjectName(QStringLiteral("TQ10_11"));
}

void TQ10_11::FormShow()
{
    TPartnershipTrustStep::FormShow();
    // Moving back is never blocked. Moving forward is vetoed while the saved rows fail the work
    // income check.
    RegisterLeaveCheck([this] {
        if (GoingBack())
            return;
        QStringList rows;
        Grid->SaveToList(rows);
        if (!PartnershipWorkIncomeComplete(&rows, 15)) {
            MessageDlg(QStringLiteral("Please enter the amount of your income from working from partnership. If none "
                                      "of your partnership distribution\rrelates to income from working type '0'"),
                       mtError, mbOKOnly, 0);
            Veto();
        }
    });
}

int TQ10_11::NextPressed()
{
    // Only the column 14 total goes to field 2275; the other partnership totals were stored by the
    // earlier steps.
    SetFieldVal(2275, Grid->ColumnTotal(14));
    return 1506;
}

// ---- trust steps -------------------------------------------------------------------

TQ10_10::TQ10_10(QWidget *parent)
    : TPartnershipTrustStep(parent, {true, 626, {0, 1, 2}, {}, 1, 1,
                                     "<T1>Trust names and income<.>\n"
                                     "Enter each trust's name and your share of its income or loss (a loss with a\n"
                                     "leading minus sign, no cents)."})
{
    setObjectName(QStringLiteral("TQ10_10"));
    // The Prev button is hidden on this trust step.
    ShowPrevButton = false;
    // Remembers the name as it stood when the name cell was entered, so NameLeft can restore it if
    // the user keeps the row.
    Grid->OnEnterCell = [this](int col, int row) {
        if (col == 0)
            enteredName_ = Grid->Cells(0, row);
        return GridEventResult::Continue;
    };
    Grid->OnExitCell = [this](int col, int row, int &, int &, bool &) {
        if (col == 0)
            NameLeft(row);
    };
}

void TQ10_10::FormShow()
{
    TPartnershipTrustStep::FormShow();
    // Runs on every leave, backward moves included, so the trust totals and the schedule check
    // stay current whichever way the user goes.
    RegisterLeaveCheck([this] {
        StoreTrustShares();
        ClearTrustScheduleWithoutCredit();
    });
}

int TQ10_10::NextPressed()
{
    // Only clears the review mark, because the leave check already stores the totals.
    ClearReviewMark(QStringLiteral("TQ10_10"));
    return 1508;
}

TQ10_12::TQ10_12(QWidget *parent)
    : TPartnershipTrustStep(parent, {true, 81, {4, 6}, {}, -2, 5,
                                     "<T1>Trust deductions<.>\n"
                                     "Enter the deductions that relate to your share of each trust's income.", 3})
{
    setObjectName(QStringLiteral("TQ10_12"));
    // Replaces the base handler. Besides blanking cells in nameless rows, each edit also empties
    // the landcare columns 3 and 5 of that row, while only columns 4 and 6 are editable here.
    Grid->OnSetEditText = [this](int col, int row, const QString &) {
        if (Grid->Cells(0, row).isEmpty() && col != 0)
            Grid->SetCells(col, row, QString());
        for (int c : {3, 5})
            if (!Grid->Cells(c, row).isEmpty())
                Grid->SetCells(c, row, QString());
    };
}

int TQ10_12::NextPressed()
{
    StoreTrustShares();
    return 1509;
}

TQ10_14::TQ10_14(QWidget *parent)
    : TPartnershipTrustStep(
          parent,
          {true, 683, {0, 7, 9, 10, 11, 12},
           {{7, QStringLiteral("ABN credit|2|1|8|0|F|F||F||||-1|0|F|F|F|")},
            {9, QStringLiteral("Franking credits|2|1|11|0|F|F|2|F||||-1|0|F|F|F|")},
            {10, QStringLiteral("TFN amount|2|1|11|0|F|F|2|F||||-1|0|F|F|F|")},
            {11, QStringLiteral("Other tax credits|2|1|11|0|F|F|2|F||||-1|0|F|F|F|")},
            {12, QStringLiteral("Other withholding\rcredits|2|1|11|0|F|F|2|F||||-1|0|F|F|F|")}},
           -6, 1,
           "<T1>Trust credits<.>\n"
           "Enter your share of each trust's credits.", 7})
{
    setObjectName(QStringLiteral("TQ10_14"));
    Grid->OnEnterCell = [this](int col, int row) {
        if (col == 0)
            enteredName_ = Grid->Cells(0, row);
        return GridEventResult::Continue;
    };
    Grid->OnExitCell = [this](int col, int row, int &, int &, bool &) {
        if (col == 0)
            NameLeft(row);
    };
}

// Puts the name column in section 7 and credit columns 7 to 12 in sections 1 to 6. Columns 1 to 6
// give 0 or less and so get no section text.
int TQ10_14::SectionOf(int col) const { return col == 0 ? 7 : col - 6; }

void TQ10_14::FormShow()
{
    TPartnershipTrustStep::FormShow();
    RegisterLeaveCheck([this] {
        StoreTrustShares();
        ClearTrustScheduleWithoutCredit();
    });
}

// A positive field 907 leads to page 1510 for the additional information. Otherwise the schedule
// is cleared and the flow skips to 1601.
int TQ10_14::NextPressed()
{
    StoreTrustShares();
    if (GetFieldVal(907, false) > 0)
        return 1510;
    ClearTrustScheduleWithoutCredit();
    return 1601;
}

// ---- additional information (pages 1510 and 303) --------------------------------

TQ10_08::TQ10_08(QWidget *parent) : TShownScreen(parent), managedFunds_(InterviewPosition.section == 3)
{
    setObjectName(QStringLiteral("TQ10_08"));
    const QString kind = managedFunds_ ? QStringLiteral("managed fund") : QStringLiteral("trust");
    // The grid's list field: 1563 for managed funds, 1574 for trusts.
    const int field = managedFunds_ ? 1563 : 1574;
    SetCaption(managedFunds_ ? QStringLiteral("Managed funds") : QStringLiteral("13 – Income – Partnerships and trusts"),
               managedFunds_ ? 583 : 149);
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    Declare({decl::TextLbl("TextLbl1", {10, 10, 610, 66},
                           "<T1>Additional information<.>\n"
                           "You entered credits for tax paid by the trustee on the previous screen. For each <V1>,\n"
                           "choose the situation that caused the credit and enter your share of the income.\n"
                           "The table goes into the additional information schedule.")});
    TextLbl1 = Find<TTextLbl>(QStringLiteral("TextLbl1"));
    // Fills the <V1> placeholder in the label with the word for the current mode.
    TextLbl1->OnScreenTag = [this](TTextLbl *, int id, QString &tag) {
        if (id == 1)
            tag = managedFunds_ ? QStringLiteral("managed fund") : QStringLiteral("Trust");
    };
    // A field holding another type is cleared before it is retyped as a list, so the grid never
    // loads a value of the wrong type.
    if (GetFieldType(field) != dtList) {
        ClearField(field);
        SetFieldType(field, dtList);
    }
    AdditionalInfoXGrid = new TXGrid(this);
    AdditionalInfoXGrid->setObjectName(QStringLiteral("AdditionalInfoXGrid"));
    AdditionalInfoXGrid->setGeometry(10, 82, 610, 190);
    AdditionalInfoXGrid->SetColCount(4);
    AdditionalInfoXGrid->SetTitleLines(3);
    AdditionalInfoXGrid->SetDisplay(
        {QStringLiteral("Name|2|0|30|0|T|F|0|||||-1|0|F|F|F|"),
         QStringLiteral("Situation|2|0|30|0|F|T|0||||3|1|3|Non-resident trust|Legal disability|Non-resident "
                        "beneficiary|F|F|F|"),
         QStringLiteral("Share of income|2|1|8|0|F|F||F||||-1|0|T|F|F|"),
         QStringLiteral("Other tax credits|2|1|11|0|T|F|2|F||||-1|0|F|F|F|")});
    // Row 0 is the title row; its name heading changes with the mode.
    AdditionalInfoXGrid->SetCells(0, 0, QStringLiteral("Name of ") + kind + QStringLiteral("\r\n(Sent to the Quarbel)"));
    const int widths[] = {220, 170, 100, 100};
    for (int c = 0; c < 4; ++c)
        AdditionalInfoXGrid->SetColWidths(c, widths[c]);
    SetControlTag(AdditionalInfoXGrid, field);
    // As on the table steps, cells typed into rows with no name are blanked.
    AdditionalInfoXGrid->OnSetEditText = [this](int col, int row, const QString &) {
        if (AdditionalInfoXGrid->Cells(0, row).isEmpty() && col != 0)
            AdditionalInfoXGrid->SetCells(col, row, QString());
    };
}

void TQ10_08::FormShow()
{
    if (FrameWnd)
        FrameWnd->AttnBoxPanel->hide();
    // The leave check and the answer handler are registered before the rows are rebuilt from the
    // current credits.
    RegisterLeaveCheck([this] { CheckValid(); });
    RegisterAnswer([this](QObject *sender) { NextPressed(sender); });
    RebuildRows();
}

// Gathers one (name, credit) pair per source row, then reconciles the grid against them. Rows that
// still match stay with their situation and income, stale rows are dropped, and rows for new
// credits are filled in.
void TQ10_08::RebuildRows()
{
    TXGrid *grid = AdditionalInfoXGrid;
    QList<QPair<QString, long double>> credits;
    if (managedFunds_) {
        // Each managed fund worksheet in list 799 is loaded in turn, from 1 to the highest number.
        // Its name is field 739 and its credit field 715, where amounts under half a cent count as
        // 0.
        TWorksheetWalk walk(799);
        const int last = HighestWorksheetNumber(799);
        for (int n = 1; n <= last; ++n) {
            LoadWorksheetFromList(WorksheetList(799), n);
            const long double amount = GetFieldVal(715, false);
            credits.append({GetFieldStr(739), amount < 0.005L ? 0.0L : amount});
        }
    } else {
        // Field 895 is read as a flat list of 13 cells per row, with the name at offset 0 and the
        // trustee credit at offset 11. For r = 2 these are indexes 13 and 24. The loop ends once r
        // * 13 exceeds the list size, so a 26-cell list gives rows 1 and 2.
        for (int r = 1; r < 1000; ++r) {
            const QStringList *rows = GetFieldLst(895);
            if (!rows || r * 13 > rows->size())
                break;
            bool ok = false;
            const long double amount = rows->at((r - 1) * 13 + 11).trimmed().toDouble(&ok);
            credits.append({rows->at((r - 1) * 13).trimmed(), ok ? amount : 0.0L});
        }
    }
    // With no credits at all, the grid is emptied and nothing is matched.
    if (credits.isEmpty()) {
        grid->ClearRows();
        return;
    }
    const auto amountText = [](long double v) { return FormatAmount(v, 2); };
    const auto blank = [grid](int r) {
        for (int c = 0; c < grid->ColCount(); ++c)
            if (!grid->Cells(c, r).trimmed().isEmpty())
                return false;
        return true;
    };
    // Rows whose name no longer has the same credit go.
    if (grid->RowCount() == 2)
        grid->InsertRow(grid->RowCount());
    // Walks from the bottom so that deleting a row cannot shift rows not yet visited. Blank rows
    // are kept as spare rows; a named row survives only if some credit has the same name and the
    // same formatted amount in column 3.
    for (int r = grid->RowCount() - 1; r >= 1; --r) {
        if (blank(r))
            continue;
        bool kept = false;
        for (const auto &credit : credits)
            kept = kept || (credit.first == grid->Cells(0, r) && amountText(credit.second) == grid->Cells(3, r));
        if (!kept)
            grid->DeleteRow(r);
    }
    // Zero credits get no row. A non-zero credit takes the first unused row with its name, else
    // the first unused blank row, else a new row at the end. The used list stops two credits with
    // the same name from sharing one row.
    QList<int> used;
    for (const auto &credit : credits) {
        if (credit.second == 0)
            continue;
        int row = -1;
        for (int r = 1; r < grid->RowCount() && row < 0; ++r)
            if (!used.contains(r) && grid->Cells(0, r) == credit.first)
                row = r;
        for (int r = 1; r < grid->RowCount() && row < 0; ++r)
            if (!used.contains(r) && blank(r))
                row = r;
        if (row < 0) {
            grid->InsertRow(grid->RowCount());
            row = grid->RowCount() - 1;
        }
        grid->SetCells(0, row, credit.first);
        grid->SetCells(3, row, amountText(credit.second));
        used << row;
    }
}

// Moving back skips the check. Moving forward, the first named row with an empty situation, income
// or credit cell shows the error, focuses the grid and vetoes the move.
void TQ10_08::CheckValid()
{
    if (GoingBack())
        return;
    for (int r = 1; r < AdditionalInfoXGrid->RowCount(); ++r) {
        if (AdditionalInfoXGrid->Cells(0, r).trimmed().isEmpty())
            continue;
        for (int c = 1; c <= 3; ++c)
            if (AdditionalInfoXGrid->Cells(c, r).trimmed().isEmpty()) {
                MessageDlg(QStringLiteral("All columns must be completed "), mtError, mbOKOnly, 0);
                AdditionalInfoXGrid->setFocus();
                Veto();
                return;
            }
    }
}

// Sums column 3 by situation and skips cells that do not parse. "Non-resident trust" rows count
// towards no total. Rows of Legal disability 50, Non-resident beneficiary 30 and Non-resident
// trust 20 give combined 80, legal 50 and non-resident 30.
void TQ10_08::NextPressed(QObject *sender)
{
    long double combined = 0, legal = 0, nonResident = 0;
    for (int r = 1; r < AdditionalInfoXGrid->RowCount(); ++r) {
        bool ok = false;
        const long double amount = AdditionalInfoXGrid->Cells(3, r).trimmed().toDouble(&ok);
        if (!ok)
            continue;
        const QString situation = AdditionalInfoXGrid->Cells(1, r);
        if (situation == QLatin1String("Legal disability")) {
            legal += amount;
            combined += amount;
        } else if (situation == QLatin1String("Non-resident beneficiary")) {
            nonResident += amount;
            combined += amount;
        }
    }
    // The three totals go to 1555, 2072 and 1566 for managed funds, or to 1575, 1576 and 1577 for
    // trusts.
    const int fields[3] = {managedFunds_ ? 1555 : 1575, managedFunds_ ? 2072 : 1576, managedFunds_ ? 1566 : 1577};
    SetFieldVal(fields[0], combined);
    SetFieldVal(fields[1], legal);
    SetFieldVal(fields[2], nonResident);
    QStringList rows;
    AdditionalInfoXGrid->SaveToList(rows);
    // The saved rows are passed as the second argument in managed funds mode and as the first in
    // trust mode.
    if (managedFunds_)
        BuildPartnershipScheduleList(nullptr, &rows);
    else
        BuildPartnershipScheduleList(&rows, nullptr);
    // The totals and the schedule list are written for any answer; only Next moves on, to 304 or
    // 1601.
    if (FrameWnd && sender == FrameWnd->BtnNext)
        MoveTo(managedFunds_ ? 304 : 1601, sender);
}

}  // namespace dulo
