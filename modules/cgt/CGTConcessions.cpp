/*
 * Drives three interview pages that follow the choice table. TQCGT_64 shows one row per asset with
 * its gains and takes three concession amounts per row. When shown, it reads earlier elections
 * from each asset worksheet; when left, it checks each row, writes the elections back and stores
 * per-method totals in the CGT schedule. TQCGT_65 rebuilds its list from the asset worksheets
 * marked for the 15-year exemption and stores a total and a type letter. TQCGT_66 lists rollover
 * shares and units, checks that market value plus cash equals proceeds, and writes both back with
 * schedule totals; each page repoints the shell's shared validate and answer callbacks when shown.
 */
#include "modules/cgt/CGTConcessions.h"

#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "modules/cgt/CGTChoiceTable.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGT_Common.h"
#include "modules/shell/FrameWnd.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/ProgramState.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dulo::cgt {

namespace {

constexpr int kElectionListField = 719;
// Control tag given to the exemption page's grid.
constexpr int kExemptionListField = 802;

// Builds a grid column descriptor, a pipe-separated string with the title, the width in characters
// and T or F for read-only placed into fixed positions.
QString Text(const QString &title, int length, bool readOnly)
{
    return QStringLiteral("%1|0|0|%2|0|%3|F|0|||||-1|0|F|F|F|").arg(title).arg(length).arg(readOnly ? 'T' : 'F');
}
// Same descriptor shape for a numeric column, which also carries the count of decimals; the other
// fixed fields differ from those Text writes.
QString Amount(const QString &title, int length, int decimals, bool readOnly)
{
    return QStringLiteral("%1|2|1|%2|0|%3|F|%4|F||||-1|0|F|F|F|")
        .arg(title)
        .arg(length)
        .arg(readOnly ? 'T' : 'F')
        .arg(decimals);
}

// Parses a cell after trimming it; blank or unparsable text counts as 0, so empty cells take part
// in sums and comparisons as zero.
long double Number(const QString &text) { return StrToFloatOrDefault(text.trimmed(), 0); }
// Formats a value with no decimals for the whole-dollar columns.
QString Whole(long double v) { return FloatToFixed(v, 0, 0); }

// Creates a grid with one column per descriptor and applies the widths in order, so there must be
// one width per column; the hidden worksheet kind and number columns are given width 0.
TXGrid *MakeGrid(QWidget *parent, const QRect &bounds, int titleLines, const QStringList &display,
                 std::initializer_list<int> widths, int rows)
{
    auto *grid = new TXGrid(parent);
    grid->setObjectName(QStringLiteral("XGrid1"));
    grid->setGeometry(bounds);
    grid->SetColCount(int(display.size()));
    grid->SetTitleLines(uint8_t(titleLines));
    grid->SetDisplay(display);
    int c = 0;
    for (int w : widths)
        grid->SetColWidths(c++, w);
    grid->SetRowCount(rows);
    return grid;
}

// Creates a totals strip bound to the grid and placed below it.
TXGridTotals *MakeTotals(QWidget *parent, TXGrid *grid)
{
    auto *totals = new TXGridTotals(parent);
    totals->setObjectName(QStringLiteral("XGridTotals1"));
    totals->SetXGrid(grid);
    totals->PlaceUnderGrid();
    return totals;
}

// A row takes part in loading, saving and totals only when its description cell is non-blank.
bool HasDescription(TXGrid *grid, int row) { return !grid->Cells(0, row).trimmed().isEmpty(); }

// Common failure path for the validate callbacks: shows the message, clears both the close flag
// and the shell's leave flag, and puts the cursor on the offending cell.
void Refuse(TChildForm *screen, TXGrid *grid, const QString &message, int col, int row, bool &canClose)
{
    screen->ShowInformation(message);
    canClose = false;
    shell::LeaveAllowed = false;
    grid->PutOnCell(col, row);
}

// The asset codes whose gains the 15-year exemption may disregard.
bool ExemptableCode(const QString &code)
{
    // Exact, case-sensitive match against the same six codes IsActiveAssetCode accepts; unlike
    // that function it does not trim, so FillExemptions trims the code first.
    for (const char *c : {"UA", "SA", "RA", "G", "OA", "FA"})
        if (code == QLatin1String(c))
            return true;
    return false;
}

}  // namespace

// ---- page 2104: the concession elections -------------------------------------------------

bool IsAssetWorksheetKind(int kind) { return kind >= kKindShares && kind <= kKindReceiptH2; }

// Scans the indexed, discount and other cells in that order and uses only the first non-blank one,
// even if it holds zero. Example: with the indexed cell blank and a discount gain of 1001.25,
// floor(100125 / 2) / 100 gives 500.62; a gain of 0 or less gives an empty string.
QString DefaultActiveAssetReduction(const QString &indexed, const QString &discount, const QString &other)
{
    for (const QString &cell : {indexed, discount, other})
        if (!cell.trimmed().isEmpty()) {
            const long double gain = Number(cell);
            // Half the net gain, to the cent, never more than half.
            return gain > 0 ? FloatToFixed(std::floor(gain * 100 / 2) / 100, 0, 2).trimmed() : QString();
        }
    return QString();
}

// Takes the gain from the first non-blank of cells 1 to 3, tests SBAAR, SBRE and SBRO each against
// half of it, then tests their sum against the whole gain; the first test that fails decides.
// Example: a gain of 1000 with 400, 400 and 300 passes every half test (500), but the sum of 1100
// exceeds 1000, so the total message comes back with column 4.
TConcessionFailure CheckConcessionRow(const QStringList &cells)
{
    long double gain = 0;
    for (int c = 1; c <= 3; ++c)
        if (!cells.value(c).trimmed().isEmpty()) {
            gain = Number(cells.value(c));
            break;
        }
    const long double a = Number(cells.value(4)), e = Number(cells.value(5)), o = Number(cells.value(6));
    const auto over = [](const char *what) {
        return QStringLiteral("Check amount. The %1 concession cannot be greater than 50% of the net capital gain.")
            .arg(QLatin1String(what));
    };
    // The comparisons are strict, so an amount of exactly half the gain passes.
    if (gain / 2 < a)
        return {over("SBAA"), 4};
    if (gain / 2 < e)
        return {over("SBRE"), 5};
    if (gain / 2 < o)
        return {over("SBRO"), 6};
    if (a + e + o > gain)
        return {QStringLiteral("Check amounts. The total concession cannot be greater than 50% of the net capital gain."), 4};
    return {};
}

// Columns 0 to 3 are the read-only description and gains, 4 to 6 the editable concessions, and 7
// and 8 the worksheet kind and number that LoadElections and SaveElections use to reach each row's
// worksheet.
TQCGT_64::TQCGT_64(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_64"));
    HelpContext = 34;
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 40},
                           "<T1>Small business concession elections<.>\n"
                           "Enter the small business concessions you elect for each active asset.")});
    XGrid1 = MakeGrid(this, {10, 50, 600, 260}, 2,
                      {Text(QStringLiteral("Description"), 40, true), Amount(QStringLiteral("Indexed gain"), 10, 2, true),
                       Amount(QStringLiteral("Discount gain"), 10, 2, true), Amount(QStringLiteral("Other gain"), 10, 2, true),
                       Amount(QStringLiteral("SBAAR"), 10, 2, false), Amount(QStringLiteral("SBRE"), 10, 2, false),
                       Amount(QStringLiteral("SBRO"), 10, 2, false), Text(QStringLiteral("Wsheet"), 10, true),
                       Text(QStringLiteral("Number"), 10, true)},
                      {162, 70, 70, 70, 70, 70, 70, 0, 0}, 2);
    // Automatic row growth and row deletion are both off, which keeps the rows matched to the
    // worksheets named in columns 7 and 8.
    XGrid1->RowAutoInc = false;
    XGrid1->DoNotDelete = true;
    SetControlTag(XGrid1, kConcessionListField);
    XGridTotals1 = MakeTotals(this, XGrid1);
    XGrid1->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) { XGrid1KeyDown(key, shift); };
}

// Freezes the description and gain columns and fills the elections, then installs this page's
// handlers in the shell's shared globals, which each page's ChildFormShow overwrites.
void TQCGT_64::ChildFormShow(QObject *)
{
    XGrid1->SetFixedCols(4);
    LoadElections();
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

void TQCGT_64::LoadElections()
{
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        if (!HasDescription(XGrid1, row))
            continue;
        const int kind = XGrid1->Cells(7, row).trimmed().toInt(), number = XGrid1->Cells(8, row).trimmed().toInt();
        // Only asset worksheets keep elections; the rows of the trust and
        // manual tables name no worksheet.
        if (!IsAssetWorksheetKind(kind))
            continue;
        LoadCGTWorksheet(kind, number);
        const QStringList *elections = GetFieldLst(kElectionListField);
        if (elections && !elections->isEmpty()) {
            for (int line = 1; line <= 3; ++line)
                if (!elections->value(line).isEmpty())
                    XGrid1->SetCells(3 + line, row, elections->value(line));
        } else {
            // Never elected: the 50% active asset reduction applies unless
            // the taxpayer chooses otherwise, so it is offered in full.
            XGrid1->SetCells(4, row, DefaultActiveAssetReduction(XGrid1->Cells(1, row), XGrid1->Cells(2, row),
                                                                 XGrid1->Cells(3, row)));
        }
        SaveCGTWorksheet(kind, number);
    }
}

// Starts from allowed and stops at the first failing row, so only one message shows even when
// several rows are wrong; the answer handler is reinstalled after every check.
void TQCGT_64::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        if (!HasDescription(XGrid1, row))
            continue;
        QStringList cells;
        for (int c = 0; c < XGrid1->ColCount(); ++c)
            cells << XGrid1->Cells(c, row);
        const TConcessionFailure failure = CheckConcessionRow(cells);
        if (!failure.message.isEmpty()) {
            Refuse(this, XGrid1, failure.message, failure.col, row, canClose);
            break;
        }
    }
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

// The elections go to the asset worksheets first, then the schedule totals are computed from the
// same grid, and only then does the interview advance.
void TQCGT_64::NextClick(QObject *)
{
    SaveElections();
    StoreConcessionTotals();
    ++InterviewPosition.screen;
}

void TQCGT_64::SaveElections()
{
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        if (!HasDescription(XGrid1, row))
            continue;
        const int kind = XGrid1->Cells(7, row).trimmed().toInt(), number = XGrid1->Cells(8, row).trimmed().toInt();
        if (!IsAssetWorksheetKind(kind))
            continue;
        LoadCGTWorksheet(kind, number);
        SetFieldLst(kElectionListField, new QStringList{QStringLiteral("SBAA concessions"), XGrid1->Cells(4, row),
                                                        XGrid1->Cells(5, row), XGrid1->Cells(6, row)});
        SaveCGTWorksheet(kind, number);
    }
}

// Adds each row's concessions under every gain method whose cell is non-blank for that row, rounds
// the nine sums onto the schedule, then derives the dependent schedule fields and the net capital
// gain.
void TQCGT_64::StoreConcessionTotals()
{
    // [concession][method]: SBAAR, SBRE, SBRO by indexed, discount, other.
    long double sums[3][3] = {};
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        if (!HasDescription(XGrid1, row))
            continue;
        for (int method = 0; method < 3; ++method) {
            // A row with more than one gain cell filled adds its concessions under each of those
            // methods.
            if (XGrid1->Cells(1 + method, row).trimmed().isEmpty())
                continue;
            for (int k = 0; k < 3; ++k)
                if (!XGrid1->Cells(4 + k, row).trimmed().isEmpty())
                    sums[k][method] += Number(XGrid1->Cells(4 + k, row));
        }
    }
    LoadCGTWorksheet(kKindSchedule, kScheduleNumber);
    for (int k = 0; k < 3; ++k)
        for (int method = 0; method < 3; ++method)
            SetFieldVal(1116 + k * 3 + method, std::nearbyintl(sums[k][method]));
    // Each f reads the schedule's current value, so the order of the writes matters: 1125 to 1127
    // before the differences that use them, and the differences before 1131.
    const auto f = [](int n) { return GetFieldVal(n, false); };
    // 1125 sums the indexed column of the three concessions (1116, 1119, 1122) and 1127 the other
    // column, while 1126 adds the discount column to fields 1114 and 1115.
    SetFieldVal(1125, f(1116) + f(1119) + f(1122));
    SetFieldVal(1126, f(1114) + f(1115) + f(1117) + f(1120) + f(1123));
    SetFieldVal(1127, f(1118) + f(1121) + f(1124));
    SetFieldVal(1128, f(1111) - f(1125));
    SetFieldVal(1129, f(1112) - f(1126));
    SetFieldVal(1130, f(1113) - f(1127));
    SetFieldVal(1131, f(1128) + f(1129) + f(1130));
    SetNetCapitalGain(f(1131));
    SaveCGTWorksheet(kKindSchedule, kScheduleNumber);
}

// Keeps keyboard travel inside the editable columns 4 to 6. Enter or Tab on column 6 goes to
// column 4 of the next row, wrapping from the last row to row 1; Shift+Tab on column 4 goes to
// column 6 of the previous row, wrapping from row 1 to the last. Enter elsewhere and Ctrl+Delete
// are swallowed by zeroing the key.
void TQCGT_64::XGrid1KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    const int col = XGrid1->Col(), row = XGrid1->Row(), last = XGrid1->RowCount() - 1;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Shift+Tab can arrive as Backtab or as Tab with the Shift modifier, so both count as moving
    // backward.
    const bool back = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (shift & Qt::ShiftModifier));
    const bool tab = key == Qt::Key_Tab && !back;
    if ((enter || tab) && col == 6) {
        key = 0;
        XGrid1->FocusCell(4, row >= last ? 1 : row + 1, true);
    } else if (enter) {
        key = 0;
    } else if (back && col == 4) {
        key = 0;
        XGrid1->FocusCell(6, row <= 1 ? last : row - 1, true);
    } else if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
        key = 0;
    }
}

// ---- page 2105: the 15-year exemption ---------------------------------------------------

TQCGT_65::TQCGT_65(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_65"));
    HelpContext = 34;
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 40},
                           "<T1>Small business 15-year exemption<.>\n"
                           "The gains of these assets are disregarded by the small business 15-year exemption.")});
    XGrid1 = MakeGrid(this, {10, 50, 600, 260}, 2,
                      {Text(QStringLiteral("Description\r(Not sent to the Quarbel)"), 40, true),
                       Text(QStringLiteral("Asset\rtype"), 1, true), Amount(QStringLiteral("Capital\rgain"), 10, 0, true)},
                      {435, 75, 75}, 2);
    XGrid1->RowAutoInc = false;
    XGrid1->DoNotDelete = true;
    SetControlTag(XGrid1, kExemptionListField);
    XGridTotals1 = MakeTotals(this, XGrid1);
}

void TQCGT_65::ChildFormShow(QObject *)
{
    // The list is rebuilt from the worksheets on every visit, and this page installs no validate
    // check.
    XGrid1->ClearRows();
    FillExemptions();
    shell::ValidateCallback = nullptr;
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

// Walks every worksheet of every asset kind and keeps those with the exemption ticked, an
// exemptable asset code and no capital loss; each kept row carries the description, a one-letter
// type and the gain.
void TQCGT_65::FillExemptions()
{
    struct TExempt {
        QString description, type;
        long double gain;
    };
    std::vector<TExempt> rows;
    for (int kind = kKindShares; kind <= kKindReceiptH2; ++kind) {
        TWorksheetList *list = WorksheetList(kind);
        const int last = LastWorksheetNumber(list);
        if (last <= 0)
            continue;
        TWorksheetWalk walk(kind);
        for (int n = 1; n <= last; ++n) {
            LoadWorksheetFromList(list, n);
            const QString code = GetFieldStr(fld::AssetCode).trimmed();
            if (!FieldChecked(fld::FifteenYearExemption) || code.isEmpty() || !ExemptableCode(code) ||
                GetFieldVal(fld::CapitalLoss, false) > 0)
                continue;
            // The type column takes the code's first letter, with F shown as O; for example FA
            // becomes O and RA stays R.
            QString letter = code.left(1);
            if (letter == QLatin1String("F"))
                letter = QStringLiteral("O");
            const long double i = GetFieldVal(1132, false), d = GetFieldVal(1135, false), o = GetFieldVal(1138, false);
            // The first gain field holding a value wins, and a fallback that is zero or negative
            // is read as 0.
            const long double gain = i > kEnteredZero ? i : d > 0 ? d : o > 0 ? o : 0;
            rows.push_back({GetFieldStr(fld::Description), letter, gain});
        }
    }
    EmptyCurrentWorksheetFields();
    // Sorts by largest gain first; stable_sort keeps worksheet order among equal gains, which
    // matters because StoreExemption takes its type letter from row 1.
    std::stable_sort(rows.begin(), rows.end(), [](const TExempt &a, const TExempt &b) { return a.gain > b.gain; });
    // Row 0 plus one row per exemption, with at least one data row even when nothing qualifies.
    XGrid1->SetRowCount(std::max(int(rows.size()) + 1, 2));
    int row = 1;
    for (const TExempt &e : rows) {
        XGrid1->SetCells(0, row, e.description);
        XGrid1->SetCells(1, row, e.type);
        XGrid1->SetCells(2, row, Whole(e.gain));
        ++row;
    }
}

void TQCGT_65::NextClick(QObject *)
{
    StoreExemption();
    ++InterviewPosition.screen;
}

// Stores the total of the gain column and the type letter of row 1, which holds the largest gain;
// with no rows the letter is empty.
void TQCGT_65::StoreExemption()
{
    const QString code = HasDescription(XGrid1, 1) ? XGrid1->Cells(1, 1).left(1) : QString();
    const long double total = XGrid1->ColumnTotal(2);
    LoadCGTWorksheet(kKindSchedule, kScheduleNumber);
    SetFieldVal(1134, total);
    SetFieldStr(1135, code);
    SaveCGTWorksheet(kKindSchedule, kScheduleNumber);
}

// ---- page 2106: scrip for scrip rollover ------------------------------------------------

namespace {
// Help text for each grid column, chosen through ShowLabelSection as column + 1.
const char *const kRolloverSections[5] = {
    "The name of the entity previously entered is displayed.",
    "The amount of the cost base of the original interests exchanged  (regardless of whether or not full\n"
    "roll-over was available) has been displayed.",
    "Enter the market value of the replacement interests acquired. \n\n"
    "Market value plus other consideration must equal total capital proceeds.",
    "Enter the amount of cash and other consideration received. Do not include any amount already\n"
    "included in the previous column.\n\n"
    "Market value plus other consideration must equal total capital proceeds.",
    "The amount of capital proceeds previously entered is displayed.",
};
}  // namespace

// Column 0 is the description, 1 and 4 the read-only cost base and proceeds, 2 and 3 the editable
// market value and cash, and 5 and 6 the worksheet kind and number SaveRollovers writes back to.
TQCGT_66::TQCGT_66(QWidget *parent) : TModuleScreen(parent)
{
    setObjectName(QStringLiteral("TQCGT_66"));
    HelpContext = 35;
    ShowPrevButton = true;
    ShowNextButton = true;
    ShowCloseButton = true;
    Declare({shell::FitTextLbl("TextLbl1", {10, 4, 610, 24}, "<T1>Scrip for scrip rollover<.>"),
             shell::FitTextLbl("YBLbl", {10, 330, 610, 60}, "")});
    // The label is declared by name and looked up afterwards so the page can change its text.
    YBLbl = Find<TTextLbl>(QStringLiteral("YBLbl"));
    XGrid1 = MakeGrid(this, {10, 32, 600, 270}, 5,
                      {Text(QStringLiteral("Description\r(Not sent to the Quarbel)"), 40, true),
                       Amount(QStringLiteral("Cost base\rof interest\rexchanged"), 10, 0, true),
                       Amount(QStringLiteral("Market\rvalue of\rreplacement\rinterests"), 10, 2, false),
                       Amount(QStringLiteral("Amount of cash\rand other\rconsideration\rreceived"), 10, 2, false),
                       Amount(QStringLiteral("Total\rcapital\rproceeds"), 10, 0, true), Text(QStringLiteral("Wsheet "), 10, true),
                       Text(QStringLiteral("Number"), 10, true)},
                      {264, 73, 83, 90, 74, 0, 0}, 2);
    XGrid1->RowAutoInc = false;
    XGrid1->DoNotDelete = true;
    XGridTotals1 = MakeTotals(this, XGrid1);
    XGrid1->OnClick = [this] { XGrid1Click(); };
    XGrid1->OnKeyDown = [this](int &key, Qt::KeyboardModifiers shift) { XGrid1KeyDown(key, shift); };
}

// Clamps to 1..5 before indexing, so the hidden columns 5 and 6 (sections 6 and 7) show the
// proceeds text and the array is never overrun.
void TQCGT_66::ShowLabelSection(int section) { YBLbl->SetText(QLatin1String(kRolloverSections[qBound(1, section, 5) - 1])); }

void TQCGT_66::ChildFormShow(QObject *)
{
    FillRollovers();
    shell::ValidateCallback = [this](QObject *sender, bool &canClose) { CheckValid(sender, canClose); };
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
    // Starts on the market value help, the first editable column, and stops the label from taking
    // focus.
    ShowLabelSection(3);
    YBLbl->setFocusPolicy(Qt::NoFocus);
}

// Lists share and unit-trust worksheets whose scrip box is ticked and whose field 1148 reads
// exactly Yes, growing the grid one row at a time as needed.
void TQCGT_66::FillRollovers()
{
    XGrid1->ClearRows();
    int row = 1;
    for (int kind : {kKindShares, kKindUnitTrust}) {
        TWorksheetList *list = WorksheetList(kind);
        const int last = LastWorksheetNumber(list);
        if (last <= 0)
            continue;
        TWorksheetWalk walk(kind);
        for (int n = 1; n <= last; ++n) {
            LoadWorksheetFromList(list, n);
            if (!FieldChecked(fld::ScripYes) || GetFieldStr(1148).trimmed() != QLatin1String("Yes"))
                continue;
            // Takes the first field if it is above kEnteredZero, else the fallback if positive,
            // else 0; cost base uses 1134 then 1137, and proceeds use 1133 then 1136.
            const auto value = [](int field, int fallback) {
                const long double a = GetFieldVal(field, false), b = GetFieldVal(fallback, false);
                return a > kEnteredZero ? a : b > 0 ? b : 0;
            };
            const long double market = GetFieldVal(1146, false), cash = GetFieldVal(1147, false);
            if (row >= XGrid1->RowCount())
                XGrid1->SetRowCount(row + 1);
            XGrid1->SetCells(0, row, GetFieldStr(fld::Description));
            XGrid1->SetCells(1, row, Whole(value(1134, 1137)));
            XGrid1->SetCells(2, row, Whole(market > 0 ? market : 0));
            XGrid1->SetCells(3, row, Whole(cash > 0 ? cash : 0));
            XGrid1->SetCells(4, row, Whole(value(1133, 1136)));
            // Kind and number go into the hidden columns so SaveRollovers can reopen the same
            // worksheet.
            XGrid1->SetCells(5, row, QString::number(kind));
            XGrid1->SetCells(6, row, QString::number(n));
            ++row;
        }
    }
    EmptyCurrentWorksheetFields();
}

// Skipped when the frame is going back, so the user can return to earlier pages with unbalanced
// rows. Otherwise every row is checked, blank ones included, and a blank row passes because all
// its cells parse as 0.
void TQCGT_66::CheckValid(QObject *, bool &canClose)
{
    canClose = true;
    shell::LeaveAllowed = true;
    shell::TFrameWnd *frame = shell::Frame();
    if (!(frame && frame->GoingBack)) {
        for (int row = 1; row < XGrid1->RowCount(); ++row) {
            const long double v = Number(XGrid1->Cells(2, row)), c = Number(XGrid1->Cells(3, row));
            const long double p = Number(XGrid1->Cells(4, row));
            // Both sides are rounded to whole numbers because proceeds show without decimals:
            // market 1000.40 plus cash 499.70 makes 1500.10, which rounds to 1500 and matches
            // proceeds of 1500.
            if (std::nearbyintl(p) != std::nearbyintl(v + c)) {
                Refuse(this, XGrid1,
                       QStringLiteral("Market value of replacement plus other consideration must equal total capital "
                                      "proceeds."),
                       2, row, canClose);
                break;
            }
        }
    }
    shell::AnswerHandler = [this](QObject *sender) { NextClick(sender); };
}

// The rows are written back before totalling, and only then does the interview advance.
void TQCGT_66::NextClick(QObject *)
{
    SaveRollovers();
    StoreRolloverTotals();
    ++InterviewPosition.screen;
}

// Only columns 2 and 3 are written back; the read-only columns stay as the worksheet holds them.
void TQCGT_66::SaveRollovers()
{
    for (int row = 1; row < XGrid1->RowCount(); ++row) {
        if (!HasDescription(XGrid1, row))
            continue;
        const int kind = XGrid1->Cells(5, row).trimmed().toInt(), number = XGrid1->Cells(6, row).trimmed().toInt();
        LoadCGTWorksheet(kind, number);
        SetFieldVal(1146, Number(XGrid1->Cells(2, row)));
        SetFieldVal(1147, Number(XGrid1->Cells(3, row)));
        SaveCGTWorksheet(kind, number);
    }
}

// Field 1136 is ticked when row 1 holds a description, and 1137 to 1139 take the totals of the
// cost base, market value and cash columns in that order.
void TQCGT_66::StoreRolloverTotals()
{
    const bool chosen = HasDescription(XGrid1, 1);
    const long double totals[3] = {XGrid1->ColumnTotal(1), XGrid1->ColumnTotal(2), XGrid1->ColumnTotal(3)};
    LoadCGTWorksheet(kKindSchedule, kScheduleNumber);
    if (chosen)
        SetFieldChecked(1136);
    else
        SetFieldUnchecked(1136);
    for (int k = 0; k < 3; ++k)
        SetFieldVal(1137 + k, totals[k]);
    SaveCGTWorksheet(kKindSchedule, kScheduleNumber);
}

// A click on the description column moves the cursor to the market value cell of that row, or of
// row 1 if the click was above it. The help label then follows whichever column is current after
// the move.
void TQCGT_66::XGrid1Click()
{
    if (XGrid1->Col() == 0 && XGrid1->RowCount() > 1)
        XGrid1->FocusCell(2, std::max(XGrid1->Row(), 1), true);
    ShowLabelSection(XGrid1->Col() + 1);
}

// Same travel rules as the concession page over columns 2 and 3. Enter or Tab on column 3 goes to
// column 2 of the next row, wrapping to row 1. Shift+Tab from column 2 goes to column 3 of the
// previous row, wrapping to the last, and from column 3 it steps back to column 2 of the same row.
void TQCGT_66::XGrid1KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    const int col = XGrid1->Col(), row = XGrid1->Row(), last = XGrid1->RowCount() - 1;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool back = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (shift & Qt::ShiftModifier));
    const bool tab = key == Qt::Key_Tab && !back;
    if ((enter || tab) && col == 3) {
        key = 0;
        XGrid1->FocusCell(2, row >= last ? 1 : row + 1, true);
    } else if (enter) {
        key = 0;
    } else if (back) {
        // Shift+Tab never leaves the grid.
        key = 0;
        if (col == 2)
            XGrid1->FocusCell(3, row <= 1 ? last : row - 1, true);
        else if (col == 3)
            XGrid1->FocusCell(2, row, true);
    } else if (key == Qt::Key_Delete && (shift & Qt::ControlModifier)) {
        key = 0;
    }
}

}  // namespace dulo::cgt
