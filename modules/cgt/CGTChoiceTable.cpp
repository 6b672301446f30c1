/*
 * Builds the choice table, a grid of gain and loss rows drawn in turn from the trust distribution
 * list, the manual calculation list and every stored asset worksheet, and drives it from loading
 * to the schedule. ReadRow feeds the loss passes and checks, and it also refreshes the applied
 * totals and the three loss pools that those passes share. SetApplied keeps the cached totals
 * current as the passes write. LoadChoiceTable must run before LoadUnappliedLosses, which reads
 * the current-year losses it sums. Recalculate must run before WriteSchedule, which reads the
 * unapplied matrix and currentOtherApplied that Recalculate leaves. StoreChoices writes each row's
 * choices and applied losses back to the record it came from.
 */
#include "modules/cgt/CGTChoiceTable.h"

#include "framework/XGrid.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGT_Common.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/ModuleShell.h"
#include "store/CGTAnswers.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace dulo::cgt {

// WriteSchedule writes this text into the schedule worksheet's description field.
const QString kScheduleName = QStringLiteral("Capital gains tax (CGT) schedule 2001");

using namespace choicecol;

namespace {

const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
const QString kIndexed = QStringLiteral("Indexed");
const QString kDiscount = QStringLiteral("Discount");
const QString kNone = QStringLiteral("None");

// Fills the title, the length and a T or F read-only flag into a fixed pipe-separated column
// description for SetDisplay.
QString TextColumn(const QString &title, int length, bool readOnly)
{
    return QStringLiteral("%1|0|0|%2|0|%3|F|0|||||-1|0|F|F|F|")
        .arg(title)
        .arg(length)
        .arg(readOnly ? QLatin1Char('T') : QLatin1Char('F'));
}

// The item count and then the items joined by '|' continue the same pipe-separated description, so
// an item must not contain '|'.
QString PickColumn(const QString &title, const QStringList &items)
{
    return QStringLiteral("%1|0|0|10|0|F|T|0|||||1|%2|%3|T|F|F|").arg(title).arg(items.size()).arg(items.join(QLatin1Char('|')));
}

// Fills in the title, length, read-only flag, decimals and a T or F flag for noTotal; the
// remaining fields are fixed.
QString NumberColumn(const QString &title, int length, int decimals, bool readOnly, bool noTotal = false)
{
    return QStringLiteral("%1|2|1|%2|0|%3|F|%4|T||||-1|0|%5|F|F|")
        .arg(title)
        .arg(length)
        .arg(readOnly ? QLatin1Char('T') : QLatin1Char('F'))
        .arg(decimals)
        .arg(noTotal ? QLatin1Char('T') : QLatin1Char('F'));
}

// Every amount the load writes as whole dollars goes through this, with width 10 and no decimals.
QString Whole(long double v) { return FloatToFixed(v, 10, 0); }

// Amounts the automatic choices write: plain numbers.
QString Plain(long double v)
{
    // A whole value below 1e15 prints as an integer, so 1500.0 gives "1500" and not "1500.00" or
    // an exponent. The bound keeps the cast within qlonglong. Other values fall back to 15
    // significant digits.
    if (v == std::truncl(v) && std::fabs(v) < 1e15L)
        return QString::number(static_cast<qlonglong>(v));
    return QString::number(static_cast<double>(v), 'g', 15);
}

// Blank or unreadable text counts as 0.
long double Number(const QString &text) { return StrToFloatOrDefault(text.trimmed(), 0); }
// Rounds to the nearest whole number in the current rounding mode, which by default sends halves
// to the even number: "2.5" gives 2 and "3.5" gives 4.
long double Rounded(const QString &text) { return std::nearbyintl(Number(text)); }
// Only a truly empty text takes the fallback. A cell holding spaces keeps them, so callers trim
// first where that matters.
QString OrDefault(const QString &text, const QString &fallback) { return text.isEmpty() ? fallback : text; }

// Every sum of the schedule keeps whole dollars.
void Add(long double &sum, long double value) { sum = std::truncl(sum + value); }

// WriteSchedule and Recalculate use GetFieldVal directly; this helper serves the worksheet steps
// of LoadChoiceTable, which read the worksheet loaded last.
long double Amount(int field)
{
    return GetFieldVal(field, false);
}

// A checked fifteen-year exemption drops a worksheet of one of these codes from the table unless
// it shows a capital loss. These are the same six codes IsActiveType accepts.
const QString kActiveWithExemption[] = {QStringLiteral("UA"), QStringLiteral("SA"), QStringLiteral("RA"),
                                        QStringLiteral("G"),  QStringLiteral("OA"), QStringLiteral("FA")};

// The comparison is exact and case-sensitive, with no trimming.
bool OneOf(const QString &text, std::initializer_list<const char *> items)
{
    for (const char *item : items)
        if (text == QLatin1String(item))
            return true;
    return false;
}

// The section of an asset worksheet's rows, by kind from 451 on.
QString ChoiceSection(int kind)
{
    // The twelve captions follow the kinds from kKindShares on, so kKindShares + 3 gives "Real
    // estate". Any kind outside that range gives an empty section.
    static const char *const names[] = {"Shares",       "Trusts",     "Other trust",       "Real estate",
                                        "Personal use", "Other assets", "Creation of rights", "Depreciating assets",
                                        "SB status",    "Bankrupt",   "Residency",         "Other cap pay"};
    const int i = kind - kKindShares;
    return i >= 0 && i < 12 ? QLatin1String(names[i]) : QString();
}

// The trust distribution amounts in their order: suffix, type, column,
// factor, part code.
struct TTrustAmount {
    // Appended to the trust's name (value 0 of its record) to form the row's description.
    const char *suffix;
    // The asset type code the row shows, which decides its gain and loss class in the schedule.
    const char *type;
    // The grid column the amount goes into.
    int column;
    // The entered amount is multiplied by this: 150 with factor 2 shows as 300.
    int factor;
    // StoreChoices matches this code to find the amount again, so every entry needs a distinct
    // code.
    const char *part;
};
// Entry i-1 describes amount i of a trust record, for i from 1 to 9. The position matters, because
// the applied losses of amount i sit at record offsets 10+i, 19+i and 28+i.
const TTrustAmount kTrustAmounts[9] = {
    {" - Trust Oth/Ind", "ON", Indexed, 1, "A2"},  {" - Trust Oth/Dis", "ON", Discount, 2, "A5"},
    {" - Trust Oth/Oth", "ON", Other, 1, "A8"},    {" - Trust Col/Ind", "A", Indexed, 1, "A1"},
    {" - Trust Col/Dis", "A", Discount, 2, "A4"},  {" - Trust Col/Oth", "A", Other, 1, "A7"},
    {" - Trust SBAA/Ind", "OA", Indexed, 2, "A3"}, {" - Trust SBAA/Dis", "OA", Discount, 4, "A6"},
    {" - Trust SBAA/Oth", "OA", Other, 2, "A9"},
};

// The method of a row for the schedule: 0 indexed, 1 discount, 2 other, -1 none.
int ScheduleMethod(const TChoiceRow &r)
{
    // Without a choice, the first positive amount among indexed, discount and other decides. With
    // a choice, only the picked method counts, so an other gain never counts on a choice row. Any
    // other text in Choice Required gives -1. For example, "No" with indexed 0 and discount 400
    // gives 1.
    if (r.choiceRequired == kNo) {
        if (r.indexed > 0)
            return 0;
        if (r.discount > 0)
            return 1;
        if (r.other > 0)
            return 2;
        return -1;
    }
    if (r.choiceRequired == kYes) {
        if (r.method == kIndexed)
            return 0;
        if (r.method == kDiscount)
            return 1;
    }
    return -1;
}

// Gain classes: 0 shares/units non-active, 1 forestry non-active, 2 real
// estate non-active, 3 other non-active, 4 collectables, 5 shares/units
// active, 6 forestry active, 7 real estate active, 8 other active.
int GainClass(const QString &t)
{
    // The class is the row index into kClassFields. An unknown type, including ReadRow's default
    // "Z", gives -1 and stays out of every class sum.
    if (OneOf(t, {"SN", "UN"})) return 0;
    if (t == QLatin1String("FN")) return 1;
    if (t == QLatin1String("RN")) return 2;
    if (OneOf(t, {"P", "ON"})) return 3;
    if (t == QLatin1String("A")) return 4;
    if (OneOf(t, {"SA", "UA"})) return 5;
    if (t == QLatin1String("FA")) return 6;
    if (t == QLatin1String("RA")) return 7;
    if (OneOf(t, {"G", "OA"})) return 8;
    return -1;
}

// Groups losses by kind of asset whether active or not. The result indexes kLossFields.
int LossClass(const QString &t)
{
    if (OneOf(t, {"SN", "UN", "SA", "UA"})) return 0;
    if (OneOf(t, {"FN", "FA"})) return 1;
    if (OneOf(t, {"RN", "RA"})) return 2;
    if (OneOf(t, {"P", "ON", "A", "G", "OA"})) return 3;
    return -1;
}

// Schedule fields of each gain class by method (indexed, discount, other).
const int kClassFields[9][3] = {
    {711, 712, 713},    {1173, 1171, 1167}, {714, 715, 716}, {717, 718, 719}, {720, 721, 722},
    {723, 724, 725},    {1168, 1172, 1170}, {726, 727, 728}, {729, 730, 731},
};
// The loss field of each LossClass. kClassFields above is indexed by GainClass and then by
// ScheduleMethod.
const int kLossFields[4] = {735, 1169, 736, 737};

}  // namespace

// With a frame window the frame does the loading. Otherwise the current fields are emptied first,
// so no field missing from the stored worksheet keeps the previous worksheet's value.
void LoadCGTWorksheet(int kind, int number)
{
    if (shell::TFrameWnd *frame = shell::Frame()) {
        frame->LoadWorksheet(kind, number);
        return;
    }
    EmptyCurrentWorksheetFields();
    LoadWorksheet(kind, number);
}

// Without a frame, the kind's list field must hold a worksheet list before saving. The fields are
// then emptied so the next load starts from nothing.
void SaveCGTWorksheet(int kind, int number)
{
    if (shell::TFrameWnd *frame = shell::Frame()) {
        frame->SaveWorksheet(kind, number);
        return;
    }
    TFieldCell *cell = FieldCell(WorksheetListField(kind));
    // A cell of another type, or one without a list, is reset to a worksheet cell with a new empty
    // list. A missing cell is left to SaveWorksheet.
    if (cell && (cell->type != dtWorksheet || !cell->worksheets)) {
        ResetFieldCell(WorksheetListField(kind), dtWorksheet);
        cell->worksheets = std::make_unique<TWorksheetList>();
    }
    SaveWorksheet(kind, number);
    EmptyCurrentWorksheetFields();
}


// The collectable type "A" is in neither list, so a collectable row is neither NonActive nor
// Active.
bool IsNonActiveType(const QString &t) { return OneOf(t, {"UN", "SN", "RN", "ON", "P", "FN"}); }
bool IsActiveType(const QString &t) { return OneOf(t, {"UA", "SA", "RA", "OA", "G", "FA"}); }

// Either flag counts, but only as the exact text "Yes".
bool TChoiceRow::Deferred() const { return deferAuto == kYes || deferChoice == kYes; }
bool TChoiceRow::NonActive() const { return IsNonActiveType(type); }
bool TChoiceRow::Active() const { return IsActiveType(type); }

// The 21 display lines and widths must follow the choicecol order, because SetDisplay and
// SetColWidths place them by column index. Count sizes the widths array.
void SetUpChoiceGrid(TXGrid &grid)
{
    grid.SetColCount(Count);
    grid.SetTitleLines(4);
    const QStringList lines = {
        TextColumn(QStringLiteral("Section / Grouping"), 20, true),
        TextColumn(QStringLiteral("Asset description"), 50, false),
        TextColumn(QStringLiteral("Asset\rtype"), 2, true),
        NumberColumn(QStringLiteral("Indexed\rgain\r(I)"), 10, 0, false),
        NumberColumn(QStringLiteral("Discount\rgain\r(D)"), 10, 0, false),
        TextColumn(QStringLiteral("Choice\rRequired"), 3, true),
        PickColumn(QStringLiteral("Method\rchoice\r(I or D)"), {kDiscount, kIndexed}),
        NumberColumn(QStringLiteral("Other\rgain"), 10, 0, false),
        NumberColumn(QStringLiteral("Loss"), 10, 0, false),
        TextColumn(QStringLiteral("Can the\rgain be\rdeferred?"), 3, true),
        TextColumn(QStringLiteral("Deferment\rautomatic"), 3, true),
        PickColumn(QStringLiteral("Do you\rwant to\rdefer?"), {kNo, kYes}),
        NumberColumn(QStringLiteral("Collect\r-able\rloss applied"), 8, 0, false),
        NumberColumn(QStringLiteral("Prior year\rcollect\r-able loss applied"), 10, 0, true),
        NumberColumn(QStringLiteral("Other\rloss applied"), 10, 0, false),
        NumberColumn(QStringLiteral("Prior year\rother loss\rapplied"), 10, 0, true),
        NumberColumn(QStringLiteral("Net gain"), 10, 2, true),
        NumberColumn(QStringLiteral("W/sheet number"), 10, 0, true, true),
        NumberColumn(QStringLiteral("W/sheet count"), 10, 0, true, true),
        TextColumn(QStringLiteral("Part A or B"), 2, true),
        NumberColumn(QStringLiteral("Index factor"), 10, 5, true, true),
    };
    grid.SetDisplay(lines);
    const int widths[Count] = {0, 170, 40, 60, 60, 64, 70, 60, 60, 72, 70, 60, 60, 0, 60, 0, 70, 0, 0, 0, 0};
    for (int c = 0; c < Count; ++c)
        grid.SetColWidths(c, widths[c]);
    // One title row and one empty data row. The first three columns stay fixed.
    grid.SetRowCount(2);
    grid.SetFixedCols(3);
    grid.SetFixedRows(1);
}

// Row 0 holds titles, row 1 prior years and row 2 the current year. Column 1 holds collectable
// losses and column 2 other losses, matching FillUnapplied's unapplied[r][c] written at cell (c+1,
// r+1).
void SetUpUnappliedLossesGrid(TXGrid &grid)
{
    grid.SetColCount(3);
    grid.SetTitleLines(2);
    grid.SetDisplay({TextColumn(QStringLiteral("Unapplied losses"), 20, true),
                     NumberColumn(QStringLiteral("Collectable\rloss"), 10, 0, true),
                     NumberColumn(QStringLiteral("Other\rloss"), 10, 0, true)});
    grid.SetRowCount(3);
    grid.SetColWidths(0, 110);
    grid.SetColWidths(1, 80);
    grid.SetColWidths(2, 80);
    grid.SetCells(0, 1, QStringLiteral("Prior years"));
    grid.SetCells(0, 2, QStringLiteral("Current year"));
}

// Forward keys past TransferApplied are swallowed. From NetGain the cursor moves to Indexed on the
// next row, wrapping after lastRow: NetGain on row 5 of 5 goes to Indexed on row 1. Back-tab
// before Discount is swallowed. From Indexed the cursor moves to TransferApplied on the previous
// row, wrapping from row 1 to lastRow. Other swallowed keys leave the target at TKeyMove's
// defaults.
TKeyMove ChoiceTableKeyMove(int col, int row, int lastRow, int key, Qt::KeyboardModifiers shift)
{
    TKeyMove move;
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    // Shift with Tab counts as going back, as Backtab does.
    const bool back = key == Qt::Key_Backtab || (tab && (shift & Qt::ShiftModifier));
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || (tab && !back)) && col > TransferApplied) {
        move.swallow = true;
        if (col == NetGain) {
            move.col = Indexed;
            move.row = row >= lastRow ? 1 : row + 1;
        }
    } else if (back && col < Discount) {
        move.swallow = true;
        if (col == Indexed) {
            move.col = TransferApplied;
            move.row = row <= 1 ? lastRow : row - 1;
        }
    }
    return move;
}

TChoiceTable::TChoiceTable(TXGrid &table, TXGrid *losses) : grid_(table), losses_(losses) {}

// Row 0 is the title row.
int TChoiceTable::DataRows() const { return grid_.RowCount() - 1; }

// Takes the row at next and advances next. The grid grows when needed, and every cell is cleared
// so nothing from an earlier content stays.
int TChoiceTable::AddRow(int &next)
{
    const int row = next++;
    if (row >= grid_.RowCount())
        grid_.SetRowCount(row + 1);
    for (int c = 0; c < Count; ++c)
        grid_.SetCells(c, row, QString());
    return row;
}

// Rebuilds the table from trusts, then manual records, then worksheets, and ends by summing the
// current-year losses by type. Each record found sets the CGT event answer.
void TChoiceTable::LoadChoiceTable()
{
    // The cached applied totals belonged to the previous content.
    totalsKnown_ = false;
    SetCGTEventAnswer(false);
    currentCollectable = 0;
    currentOther = 0;
    grid_.ClearRows();
    grid_.SetRowCount(2);
    // Data rows start at 1, below the title row.
    int next = 1;

    // Trust distributions.
    if (const QStringList *trusts = GetFieldLst(kTrustTableField)) {
        const QStringList list = *trusts;
        // Each record holds kTrustValues values. A trailing partial record is dropped by the
        // integer division.
        const int count = int(list.size()) / kTrustValues;
        for (int t = 0; t < count; ++t) {
            // Set for every record, even one whose nine amounts are all blank.
            SetCGTEventAnswer(true);
            const auto value = [&](int i) { return list.value(t * kTrustValues + i); };
            for (int i = 1; i <= 9; ++i) {
                const QString text = value(i);
                if (text.trimmed().isEmpty())
                    continue;
                const TTrustAmount &a = kTrustAmounts[i - 1];
                const int row = AddRow(next);
                grid_.SetCells(Section, row, QStringLiteral("Other trust"));
                grid_.SetCells(Description, row, value(0) + QLatin1String(a.suffix));
                grid_.SetCells(Type, row, QLatin1String(a.type));
                // A factor of 1 keeps the text as entered. Other factors multiply and write whole
                // dollars, so unreadable text gives 0.
                grid_.SetCells(a.column, row, a.factor == 1 ? text : Whole(StrToFloatOrDefault(text, 0) * a.factor));
                // Trust rows never ask for a method or allow deferral.
                grid_.SetCells(ChoiceRequired, row, kNo);
                grid_.SetCells(CanDefer, row, kNo);
                // For amount 4 the applied losses sit at offsets 14, 23 and 32. Blank entries
                // leave the cells empty.
                const int applied[3] = {10 + i, 19 + i, 28 + i};
                const int cols[3] = {CollectApplied, OtherApplied, TransferApplied};
                for (int k = 0; k < 3; ++k)
                    if (!value(applied[k]).trimmed().isEmpty())
                        grid_.SetCells(cols[k], row, value(applied[k]).trimmed());
                // Source, Record and PartCode let StoreChoices find the record and amount again.
                grid_.SetCells(Source, row, QString::number(kTrustTableField));
                grid_.SetCells(Record, row, QString::number(t));
                grid_.SetCells(PartCode, row, QLatin1String(a.part));
            }
        }
    }

    // The manual calculation table.
    if (const QStringList *manual = GetFieldLst(kManualTableField)) {
        const QStringList list = *manual;
        const int count = int(list.size()) / kManualValues;
        for (int k = 0; k < count; ++k) {
            // Set before the blank-description test, so a record with no description still counts
            // as an event.
            SetCGTEventAnswer(true);
            const auto value = [&](int i) { return list.value(k * kManualValues + i); };
            if (value(Description).trimmed().isEmpty())
                continue;
            const int row = AddRow(next);
            // A manual record is laid out in the grid's column order, so value c feeds column c.
            for (int c = Section; c <= Discount; ++c)
                grid_.SetCells(c, row, value(c));
            const QString i = value(Indexed), d = value(Discount);
            const long double iv = StrToFloatOrDefault(i, 0), dv = StrToFloatOrDefault(d, 0);
            // A choice is needed only when both gains are entered and at least one is above
            // kEnteredZero. The factor is indexed over discount times 100: 300 and 400 give
            // 75.00000.
            if (!i.trimmed().isEmpty() && !d.trimmed().isEmpty() && (iv > kEnteredZero || dv > kEnteredZero)) {
                // No factor against a zero discount gain.
                if (dv != 0)
                    grid_.SetCells(Factor, row, FloatToFixed(iv / dv * 100, 10, 5));
                grid_.SetCells(ChoiceRequired, row, kYes);
                grid_.SetCells(Method, row, value(Method).trimmed());
            } else {
                grid_.SetCells(ChoiceRequired, row, kNo);
            }
            for (int c : {Other, Loss, CanDefer, DeferAuto, DeferChoice, CollectApplied, OtherApplied, TransferApplied})
                grid_.SetCells(c, row, value(c));
            grid_.SetCells(Source, row, QString::number(kManualTableField));
            grid_.SetCells(Record, row, QString::number(k));
            grid_.SetCells(PartCode, row, QStringLiteral("C"));
        }
    }

    // The asset worksheets.
    for (int kind = kKindShares; kind <= kKindReceiptH2; ++kind) {
        TWorksheetList *list = WorksheetList(kind);
        const int last = LastWorksheetNumber(list);
        if (last <= 0)
            continue;
        TWorksheetWalk walk(kind);
        const QString section = ChoiceSection(kind);
        for (int n = 1; n <= last; ++n) {
            SetCGTEventAnswer(true);
            // The worksheet becomes the current fields, so every field read below belongs to it.
            LoadWorksheetFromList(list, n);
            const QString code = GetFieldStr(fld::AssetCode).trimmed();
            bool activeCode = false;
            for (const QString &c : kActiveWithExemption)
                activeCode = activeCode || c == code;
            // A worksheet is skipped only when three things hold: the exemption is checked, the
            // code is in kActiveWithExemption, and no capital loss is above 0.
            if (FieldChecked(fld::FifteenYearExemption) && activeCode && !(Amount(fld::CapitalLoss) > 0))
                continue;
            const QString description = GetFieldStr(fld::Description);
            QStringList applied;
            if (const QStringList *l = GetFieldLst(kLossesAppliedField))
                applied = *l;
            const auto entry = [&](int i) -> QString {
                // With no list, or with a list of 23 values or fewer, entries from 23 on read as
                // empty, so a short list gives no transferred losses.
                if (applied.isEmpty() || (i >= 23 && applied.size() <= 23))
                    return QString();
                return applied.value(i).trimmed();
            };
            // Adds an identified row and fills the three applied cells from the given list
            // entries.
            const auto start = [&](const char *suffix, const QString &type, const char *part, std::array<int, 3> entries) {
                const int row = AddRow(next);
                grid_.SetCells(Section, row, section);
                grid_.SetCells(Description, row, description + QLatin1String(suffix));
                grid_.SetCells(Type, row, type);
                grid_.SetCells(PartCode, row, QLatin1String(part));
                grid_.SetCells(Source, row, QString::number(kind));
                grid_.SetCells(Record, row, QString::number(n));
                const int cols[3] = {CollectApplied, OtherApplied, TransferApplied};
                for (int k = 0; k < 3; ++k) {
                    const QString e = entry(entries[size_t(k)]);
                    if (!e.isEmpty())
                        grid_.SetCells(cols[k], row, e);
                }
                return row;
            };
            const auto choiceTest = [&](int row, long double i, long double d) {
                // Both gains must be at least kEnteredZero, and not both exactly that. This test
                // is looser than the manual-table test.
                if (i >= kEnteredZero && d >= kEnteredZero && !(i == kEnteredZero && d == kEnteredZero)) {
                    grid_.SetCells(Factor, row, FloatToFixed(i / d * 100, 10, 5));
                    grid_.SetCells(ChoiceRequired, row, kYes);
                    grid_.SetCells(Method, row, GetFieldStr(kMethodField).trimmed());
                } else {
                    grid_.SetCells(ChoiceRequired, row, kNo);
                }
            };
            // Only these kinds can carry a non-assessable receipt row.
            const bool receipts = kind == kKindShares || kind == kKindUnitTrust || kind == kKindOtherTrust ||
                                  kind == kKindOtherAsset || kind == kKindRightsCreated;
            if (receipts && FieldChecked(fld::PaymentGainThisYear)) {
                const int row = start(" - Non-ass receipt", QStringLiteral("ON"), "B", {3, 4, 24});
                // Fields 1157, 1155 and 1159 give the indexed, discount and other gains.
                // choiceTest sees the raw values even when a value is not shown.
                const long double i = Amount(1157), d = Amount(1155), o = Amount(1159);
                if (i > 0)
                    grid_.SetCells(Indexed, row, Whole(i));
                if (d > 0)
                    grid_.SetCells(Discount, row, Whole(d));
                choiceTest(row, i, d);
                if (o > kEnteredZero)
                    grid_.SetCells(Other, row, Whole(o));
                grid_.SetCells(CanDefer, row, kNo);
            }
            if (FieldChecked(fld::ProceedsRowShown)) {
                const int row = start(" - Disposal", GetFieldStr(fld::AssetCode), "C", {1, 2, 23});
                // 1132, 1135 and 1138 are the worksheet's IndexedGain, DiscountGain and OtherGain
                // boxes.
                const long double i = Amount(1132), d = Amount(1135), o = Amount(1138), l = Amount(fld::CapitalLoss);
                if (i > 0)
                    grid_.SetCells(Indexed, row, Whole(i));
                if (d > 0)
                    grid_.SetCells(Discount, row, Whole(d));
                if (o > 0)
                    grid_.SetCells(Other, row, Whole(o));
                if (l > 0)
                    grid_.SetCells(Loss, row, Whole(l));
                choiceTest(row, i, d);
                // A rollover makes the gain deferrable. MarriageYes makes deferral automatic;
                // otherwise the worksheet's stored deferral answer is used.
                if (FieldChecked(fld::RolloverYes)) {
                    grid_.SetCells(CanDefer, row, kYes);
                    if (FieldChecked(fld::MarriageYes))
                        grid_.SetCells(DeferAuto, row, kYes);
                    else
                        grid_.SetCells(DeferChoice, row, GetFieldStr(kDeferralField).trimmed());
                } else {
                    grid_.SetCells(CanDefer, row, kNo);
                }
            }
        }
    }
    // The last worksheet's fields must not linger in the current fields.
    EmptyCurrentWorksheetFields();

    // At least one data row remains even when nothing was added.
    grid_.SetRowCount(std::max(next, 2));
    for (int r = 1; r < grid_.RowCount(); ++r) {
        const long double loss = Number(grid_.Cells(Loss, r));
        // Type "A" losses are collectable; every other type, blank included, counts as other.
        if (grid_.Cells(Type, r).trimmed() == QLatin1String("A"))
            currentCollectable += loss;
        else
            currentOther += loss;
    }
    SetFieldVal(kTotalCurrentLossesField, grid_.ColumnTotal(Loss));
}

// Needs the current-year sums that LoadChoiceTable leaves. The unapplied matrix has row 0 for
// prior and row 1 for current, and column 0 for collectable and column 1 for other.
void TChoiceTable::LoadUnappliedLosses()
{
    priorCollectable = GetFieldVal(retfld::UnappliedCollectableLosses, false);
    priorOther = GetFieldVal(retfld::UnappliedOtherLosses, false);
    transferredIn = GetFieldVal(kTransferredInField, false);
    unapplied[0][0] = priorCollectable;
    unapplied[0][1] = priorOther;
    unapplied[1][0] = currentCollectable;
    unapplied[1][1] = currentOther;
    // The screen empties the table before it loads: the row captions go
    // back with the amounts.
    if (losses_) {
        losses_->SetCells(0, 1, QStringLiteral("Prior years"));
        losses_->SetCells(0, 2, QStringLiteral("Current year"));
    }
    FillUnapplied();
}

// Each amount becomes what the grid shows, whole dollars read back, so later sums use the same
// figures. The rounding happens even without a losses grid.
void TChoiceTable::FillUnapplied()
{
    // The grid shows whole dollars; what is read back is what it shows.
    for (auto &row : unapplied)
        for (long double &v : row)
            v = Number(Whole(v));
    if (!losses_)
        return;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            losses_->SetCells(c + 1, r + 1, Whole(unapplied[r][c]));
}

// Orders rows by the display columns 17 to 19 (W/sheet number, W/sheet count, Part A or B). The
// loss passes call it after each sort by "2,20".
void TChoiceTable::SortBySource() { grid_.SortByColumns(QStringLiteral("17,18,19")); }

// Besides the row, this refreshes the truncated applied totals and the three pools. For example,
// current collectable 500 plus prior 200 less 300 applied leaves a collectable pool of 400. Writes
// through SetApplied keep the cache current, so a pass sees the pool shrink row by row.
TChoiceRow TChoiceTable::ReadRow(int row)
{
    // The applied totals are summed once and then kept up to date by every
    // write of an applied cell: a pass reads them for each row.
    if (!totalsKnown_) {
        rawTotals_[0] = grid_.ColumnTotal(CollectApplied);
        rawTotals_[1] = grid_.ColumnTotal(OtherApplied);
        rawTotals_[2] = grid_.ColumnTotal(TransferApplied);
        totalsKnown_ = true;
    }
    collectableAppliedTotal = std::truncl(rawTotals_[0]);
    otherAppliedTotal = std::truncl(rawTotals_[1]);
    transferAppliedTotal = std::truncl(rawTotals_[2]);
    collectablePool = currentCollectable + priorCollectable - collectableAppliedTotal;
    otherPool = currentOther + priorOther - otherAppliedTotal;
    transferPool = transferredIn - transferAppliedTotal;

    TChoiceRow r;
    // Gains, losses and applied amounts are rounded to whole dollars; the net is read unrounded.
    r.indexed = Rounded(grid_.Cells(Indexed, row));
    r.discount = Rounded(grid_.Cells(Discount, row));
    r.other = Rounded(grid_.Cells(Other, row));
    r.loss = Rounded(grid_.Cells(Loss, row));
    r.collectApplied = Rounded(grid_.Cells(CollectApplied, row));
    r.otherApplied = Rounded(grid_.Cells(OtherApplied, row));
    r.transferApplied = Rounded(grid_.Cells(TransferApplied, row));
    r.net = Number(grid_.Cells(NetGain, row));
    // A blank type becomes "Z", which no gain or loss class knows.
    r.type = OrDefault(grid_.Cells(Type, row).trimmed(), QStringLiteral("Z"));
    r.section = OrDefault(grid_.Cells(Section, row), QStringLiteral("Not Allocated"));
    // Only empty cells take these defaults.
    r.choiceRequired = OrDefault(grid_.Cells(ChoiceRequired, row), kNo);
    r.method = OrDefault(grid_.Cells(Method, row), kNone);
    r.canDefer = OrDefault(grid_.Cells(CanDefer, row), kNo);
    r.deferAuto = OrDefault(grid_.Cells(DeferAuto, row), kNo);
    r.deferChoice = OrDefault(grid_.Cells(DeferChoice, row), kNo);
    return r;
}

// Rebuilds the active-asset concession list, each row's net gain, the unapplied matrix and the
// module's net gain total.
long double TChoiceTable::Recalculate()
{
    // Cells may have been typed since the last reading.
    totalsKnown_ = false;
    QStringList *concessions = GetFieldLst(kConcessionListField);
    // Creates the list field on first use so it can be filled in place.
    if (!concessions) {
        SetFieldLst(kConcessionListField, new QStringList);
        concessions = GetFieldLst(kConcessionListField);
    }
    concessions->clear();

    for (int row = 1; row <= DataRows(); ++row) {
        const TChoiceRow r = ReadRow(row);
        // A deferred row loses its applied losses, through SetApplied so the cached totals follow,
        // and nets to 0.
        if (r.Deferred()) {
            for (int c : {CollectApplied, OtherApplied, TransferApplied})
                SetApplied(c, row, QString());
            grid_.SetCells(NetGain, row, QStringLiteral("0"));
            continue;
        }
        const long double applied = r.collectApplied + r.otherApplied + r.transferApplied;
        int slot = -1;
        long double net = 0;
        const bool noChoice = r.choiceRequired == kNo, choice = r.choiceRequired == kYes;
        // The method is picked as in ScheduleMethod. A discount net is halved after the losses:
        // discount 1000 less 200 applied gives 400. A row that fits no method keeps its NetGain
        // cell as it is.
        if ((noChoice && r.indexed > 0) || (choice && r.method == kIndexed)) {
            slot = 0;
            net = r.indexed - applied;
        } else if ((noChoice && r.discount > 0) || (choice && r.method == kDiscount)) {
            slot = 1;
            net = (r.discount - applied) / 2;
        } else if (noChoice && r.other > 0) {
            slot = 2;
            net = r.other - applied;
        }
        if (slot < 0)
            continue;
        // A zero net shows as "0"; other values show with two decimals.
        const QString text = net == 0 ? QStringLiteral("0") : FloatToFixed(net, 10, 2);
        grid_.SetCells(NetGain, row, text);
        // Each active row adds nine values: its description; the net in the slot of its method
        // with the other two slots empty; three empty values; its source and record.
        if (r.Active()) {
            *concessions << grid_.Cells(Description, row);
            for (int s = 0; s < 3; ++s)
                *concessions << (s == slot ? text : QString());
            *concessions << QString() << QString() << QString();
            *concessions << grid_.Cells(Source, row) << grid_.Cells(Record, row);
        }
    }
    SetFieldLst(kConcessionListField, concessions);

    // Current-year losses are applied first.
    collectableAppliedTotal = std::truncl(grid_.ColumnTotal(CollectApplied));
    otherAppliedTotal = std::truncl(grid_.ColumnTotal(OtherApplied));
    currentCollectableApplied = std::min(collectableAppliedTotal, currentCollectable);
    currentOtherApplied = std::min(otherAppliedTotal, currentOther);
    const auto split = [this](int c, long double applied, long double current, long double prior) {
        if (applied > current) {
            unapplied[1][c] = 0;
            unapplied[0][c] = prior - (applied - current);
        } else {
            unapplied[1][c] = current - applied;
            unapplied[0][c] = prior;
        }
    };
    split(0, collectableAppliedTotal, currentCollectable, priorCollectable);
    split(1, otherAppliedTotal, currentOther, priorOther);
    FillUnapplied();

    // The NetGain column total is truncated, stored, shown through FormatCurrency and returned.
    const long double total = std::truncl(grid_.ColumnTotal(NetGain));
    SetFieldVal(retfld::ModuleNetGain, total);
    UpdateCGTFields();
    netGainText = FormatCurrency(total, 0);
    return total;
}

// Reports the first row that breaks a rule, then the table-wide rules at row 1, or nullopt when
// all pass.
std::optional<TChoiceCheckFailure> TChoiceTable::Check()
{
    totalsKnown_ = false;
    // Net gains split into collectable and other for the exhaustion rules below.
    long double collectableNet = 0, otherNet = 0;
    for (int row = 1; row <= DataRows(); ++row) {
        const QString net = grid_.Cells(NetGain, row).trimmed();
        if (net.isEmpty())
            continue;
        if (grid_.Cells(Type, row).trimmed() == QLatin1String("A"))
            collectableNet += Number(net);
        else
            otherNet += Number(net);
    }
    // A cell counts as positive only when it is not blank and its value is above kEnteredZero.
    const auto above = [this](int col, int row) {
        const QString t = grid_.Cells(col, row).trimmed();
        return !t.isEmpty() && Number(t) > kEnteredZero;
    };
    for (int row = 1; row <= DataRows(); ++row) {
        const TChoiceRow r = ReadRow(row);
        QString message;
        // The order of these tests decides which message a row gets when several rules fail.
        if (r.canDefer == kYes && grid_.Cells(DeferChoice, row).isEmpty() && r.deferAuto != kYes)
            message = QStringLiteral("You must advise if you wish to defer a gain that can be deferred.");
        else if (r.Deferred() && above(NetGain, row))
            message = QStringLiteral("If gain is deferred, net gain must be zero.");
        else if (r.Deferred() && (above(CollectApplied, row) || above(OtherApplied, row)))
            message = QStringLiteral("A loss cannot be applied against a deferred gain.");
        else if (r.choiceRequired == kYes && r.method != kIndexed && r.method != kDiscount)
            message = QStringLiteral("You must choose the method you wish to use.");
        else if (!grid_.Cells(NetGain, row).trimmed().isEmpty() && Number(grid_.Cells(NetGain, row)) < -kEnteredZero)
            message = QStringLiteral("A loss applied cannot result in a negative gain.");
        if (!message.isEmpty())
            return TChoiceCheckFailure{message, row};
    }
    // Called only to refresh the applied totals and pools for the whole table.
    ReadRow(1);
    const long double collectableApplied = collectableAppliedTotal, otherApplied = otherAppliedTotal;
    const long double transferApplied = transferAppliedTotal;
    QString message;
    // Collectable losses must be used while collectable net gains remain. Other losses must be
    // used while any net gain remains. Transferred-in losses must be applied exactly: both less
    // and more fail.
    if (collectablePool > kEnteredZero && collectableNet > kEnteredZero)
        message = QStringLiteral("Collectable losses must be applied until available collectable gains are exhausted.");
    else if (otherPool > kEnteredZero && otherNet + collectableNet > kEnteredZero)
        message = QStringLiteral("Losses must be applied until available gains are exhausted.");
    else if (currentCollectable + priorCollectable < collectableApplied)
        message = QStringLiteral("Collectable losses applied cannot be more than available.");
    else if (currentOther + priorOther < otherApplied)
        message = QStringLiteral("Other losses applied cannot be more than available.");
    else if (transferApplied < transferredIn)
        message = QStringLiteral(
            "Check Capital losses transferred in. Losses cannot be transferred in unless they can be applied.");
    else if (transferApplied > transferredIn)
        message = QStringLiteral("Check Capital losses transferred in applied. Capital losses transferred in applied cannot "
                                 "be more than available.\rIf necessary click prev and adjust the amount of capital "
                                 "losses transferred in.\rTotal capital losses transferred in applied are ") +
                  FloatToFixed(transferApplied, 0, 0);
    if (!message.isEmpty())
        return TChoiceCheckFailure{message, 1};
    return std::nullopt;
}

// ---- the automatic choices ------------------------------------------------------------

void TChoiceTable::EmptyColumns(std::initializer_list<int> columns)
{
    // The cells are cleared directly, so the cached totals are dropped.
    totalsKnown_ = false;
    for (int row = 1; row <= DataRows(); ++row)
        for (int c : columns)
            grid_.SetCells(c, row, QString());
}

// With the cache known, the running total moves by the new value less the old one. Changing "100"
// to "250" adds 150 to the total and takes 150 from the pool at the next ReadRow.
void TChoiceTable::SetApplied(int column, int row, const QString &text)
{
    if (totalsKnown_) {
        const int k = column == CollectApplied ? 0 : column == OtherApplied ? 1 : column == TransferApplied ? 2 : -1;
        if (k >= 0)
            rawTotals_[k] += Number(text) - Number(grid_.Cells(column, row));
    }
    grid_.SetCells(column, row, text);
}

// Sets the row's column to cover what the other two applied columns leave of the gain, or to the
// whole pool when that is smaller. Gain 1000 with 300 collectable applied and an other pool of 500
// leaves 700, so 500 is written. Nothing is written when the pool is empty.
void TChoiceTable::ApplyPool(int row, const TChoiceRow &r, long double gain, int column, long double pool)
{
    // What the row's other loss columns already cover is not covered twice
    // (a collectable gain may take collectable losses, then other losses).
    const long double own = column == CollectApplied ? r.collectApplied
                            : column == OtherApplied ? r.otherApplied
                                                     : r.transferApplied;
    const long double left = gain - (r.collectApplied + r.otherApplied + r.transferApplied - own);
    if (left <= 0)
        return;
    if (pool >= left)
        SetApplied(column, row, Plain(left));
    else if (pool > 0)
        SetApplied(column, row, Plain(pool));
}

// Applies only when the row has both gains. A pool of 300 against indexed 800 and discount 1000
// compares 350 with 500, picks Discount and applies 300.
void TChoiceTable::MethodRuleWithLosses(int row, const TChoiceRow &r, int column, long double pool)
{
    if (!(r.indexed > 0 && r.discount > 0))
        return;
    if (pool >= r.indexed) {
        grid_.SetCells(Method, row, kIndexed);
        SetApplied(column, row, Plain(r.indexed));
    } else {
        // The smaller taxable gain wins; a tie takes the discount.
        grid_.SetCells(Method, row, (r.discount - pool) / 2 <= r.indexed - pool ? kDiscount : kIndexed);
        SetApplied(column, row, Plain(pool));
    }
}

// Each row is read afresh, so the pools reflect what earlier rows took.
template <class Want> void TChoiceTable::Pass(Want want)
{
    for (int row = 1; row <= DataRows(); ++row)
        want(row, ReadRow(row));
}

// Only deferrable rows with an empty or "Yes" choice are set: a positive loss gives "No",
// otherwise "Yes". An existing "No" stays.
void TChoiceTable::MakeDeferralChoices()
{
    totalsKnown_ = false;
    for (int row = 1; row <= DataRows(); ++row) {
        if (grid_.Cells(CanDefer, row) != kYes)
            continue;
        const QString choice = grid_.Cells(DeferChoice, row);
        if (choice.isEmpty() || choice == kYes)
            grid_.SetCells(DeferChoice, row,
                           !grid_.Cells(Loss, row).trimmed().isEmpty() && Number(grid_.Cells(Loss, row)) > 0 ? kNo : kYes);
    }
    Recalculate();
}

// Fills only rows still without a method, using the gains before losses: discount 1000 against
// indexed 600 compares 500 with 600 and picks Discount.
void TChoiceTable::MakeMethodChoices()
{
    totalsKnown_ = false;
    Pass([this](int row, const TChoiceRow &r) {
        if (r.choiceRequired == kYes && r.method == kNone)
            grid_.SetCells(Method, row, r.discount / 2 <= r.indexed ? kDiscount : kIndexed);
    });
}

void TChoiceTable::ApplyCollectableLosses()
{
    totalsKnown_ = false;
    // The deferral choices come first, so deferred rows take no losses.
    MakeDeferralChoices();
    const auto mine = [](const TChoiceRow &r) { return r.Collectable() && !r.Deferred(); };
    Pass([&](int row, const TChoiceRow &r) {
        if (mine(r) && (r.choiceRequired == kNo || r.method == kIndexed) && r.indexed > 0)
            ApplyPool(row, r, r.indexed, CollectApplied, collectablePool);
    });
    Pass([&](int row, const TChoiceRow &r) {
        if (mine(r) && r.choiceRequired == kNo && r.other > 0)
            ApplyPool(row, r, r.other, CollectApplied, collectablePool);
    });
    // Sorts by the asset type column and then the index factor column, the display positions 2 and
    // 20.
    grid_.SortByColumns(QStringLiteral("2,20"));
    Pass([&](int row, const TChoiceRow &r) {
        // Without collectable losses the method is left to the other losses.
        if (mine(r) && r.choiceRequired == kYes && r.method == kNone && collectablePool > 0)
            MethodRuleWithLosses(row, r, CollectApplied, collectablePool);
    });
    Pass([&](int row, const TChoiceRow &r) {
        if (mine(r) && (r.choiceRequired == kNo || r.method == kDiscount) && r.discount > 0)
            ApplyPool(row, r, r.discount, CollectApplied, collectablePool);
    });
    SortBySource();
}

void TChoiceTable::ApplyOtherLosses()
{
    // Other capital losses may reduce any gain, collectables included (only
    // collectable losses are kept to collectables, and they went first). A
    // loss saves most on a gain that takes no discount: every indexed and
    // other gain is covered before any discount gain, non-active assets and
    // collectables before active assets in each round; a discount gain is
    // covered before the discount is taken.
    totalsKnown_ = false;
    // Collectables join the non-active group, so they are covered with non-active assets before
    // active ones.
    const auto inGroup = [](const TChoiceRow &r, bool activeGroup) {
        return !r.Deferred() && (activeGroup ? r.Active() : (r.NonActive() || r.Collectable()));
    };
    // The first round covers the indexed and other gains of both groups. The second round picks
    // methods and covers discount gains group by group.
    for (const bool activeGroup : {false, true}) {
        const auto mine = [&](const TChoiceRow &r) { return inGroup(r, activeGroup); };
        Pass([&](int row, const TChoiceRow &r) {
            if (mine(r) && (r.choiceRequired == kNo || r.method == kIndexed) && r.indexed > 0)
                ApplyPool(row, r, r.indexed, OtherApplied, otherPool);
        });
        Pass([&](int row, const TChoiceRow &r) {
            if (mine(r) && r.choiceRequired == kNo && r.other > 0)
                ApplyPool(row, r, r.other, OtherApplied, otherPool);
        });
    }
    for (const bool activeGroup : {false, true}) {
        const auto mine = [&](const TChoiceRow &r) { return inGroup(r, activeGroup); };
        grid_.SortByColumns(QStringLiteral("2,20"));
        Pass([&](int row, const TChoiceRow &r) {
            if (mine(r) && r.choiceRequired == kYes && r.method == kNone)
                MethodRuleWithLosses(row, r, OtherApplied, otherPool);
        });
        Pass([&](int row, const TChoiceRow &r) {
            if (mine(r) && (r.choiceRequired == kNo || r.method == kDiscount) && r.discount > 0)
                ApplyPool(row, r, r.discount, OtherApplied, otherPool);
        });
        SortBySource();
    }
}

// All applied columns are emptied before the passes refill them. Method choices come last, so only
// rows left without a method get the no-loss rule.
void TChoiceTable::MakeAllChoices()
{
    EmptyColumns({CollectApplied, PriorCollectApplied, OtherApplied, TransferApplied});
    ApplyCollectableLosses();
    ApplyOtherLosses();
    MakeMethodChoices();
    Recalculate();
}

// Clears the deferral answers so each deferrable row is chosen again.
void TChoiceTable::MakeDeferralChoicesAfresh()
{
    EmptyColumns({DeferChoice});
    MakeDeferralChoices();
}

void TChoiceTable::MakeMethodChoicesAfresh()
{
    EmptyColumns({Method});
    MakeMethodChoices();
    Recalculate();
}

// Clears every choice and applied loss, then recomputes the nets from bare gains.
void TChoiceTable::ResetChoices()
{
    EmptyColumns({Method, DeferChoice, CollectApplied, PriorCollectApplied, OtherApplied, TransferApplied});
    Recalculate();
}

// ---- write-back and schedule ----------------------------------------------------------

void TChoiceTable::StoreChoices()
{
    // Copies of the lists are edited and written back whole at the end.
    QStringList trusts, manual;
    if (const QStringList *l = GetFieldLst(kTrustTableField))
        trusts = *l;
    if (const QStringList *l = GetFieldLst(kManualTableField))
        manual = *l;
    // Pads the list with empty values up to the index before writing it.
    const auto put = [](QStringList &list, int index, const QString &text) {
        while (list.size() <= index)
            list << QString();
        list[index] = text;
    };
    // Worksheet rows are grouped by kind and number, so each worksheet is loaded and saved once
    // even when it has both a receipt row and a disposal row.
    std::map<std::pair<int, int>, std::vector<int>> worksheets;
    for (int row = 1; row <= DataRows(); ++row) {
        const QString sourceText = grid_.Cells(Source, row).trimmed();
        if (sourceText.isEmpty())
            continue;
        const int source = sourceText.toInt(), record = grid_.Cells(Record, row).trimmed().toInt();
        if (source == kTrustTableField) {
            const QString part = grid_.Cells(PartCode, row);
            // Finds the amount by its part code and writes to the same offsets LoadChoiceTable
            // reads.
            for (int i = 1; i <= 9; ++i)
                if (part == QLatin1String(kTrustAmounts[i - 1].part)) {
                    const int base = record * kTrustValues;
                    put(trusts, base + 10 + i, grid_.Cells(CollectApplied, row));
                    put(trusts, base + 19 + i, grid_.Cells(OtherApplied, row));
                    put(trusts, base + 28 + i, grid_.Cells(TransferApplied, row));
                }
        } else if (source == kManualTableField) {
            // A manual record's offsets are the grid's column indexes, as at load.
            for (int c : {Method, DeferChoice, CollectApplied, OtherApplied, TransferApplied})
                put(manual, record * kManualValues + c, grid_.Cells(c, row));
        } else {
            worksheets[{source, record}].push_back(row);
        }
    }
    for (const auto &[key, rows] : worksheets) {
        LoadCGTWorksheet(key.first, key.second);
        // A new list replaces the stored one: its first value is a title, and every entry no row
        // writes holds a single space.
        auto *list = new QStringList(kLossesAppliedEntries, QStringLiteral(" "));
        (*list)[0] = QStringLiteral("Losses Applied");
        SetFieldLst(kLossesAppliedField, list);
        for (int row : rows) {
            const QString part = grid_.Cells(PartCode, row);
            std::array<int, 3> entries;
            // C and B use the same entries as at load; other part codes are skipped.
            if (part == QLatin1String("C"))
                entries = {1, 2, 23};
            else if (part == QLatin1String("B"))
                entries = {3, 4, 24};
            else
                continue;
            // When a worksheet has both rows, the later row's method and deferral answer are the
            // ones saved.
            SetFieldStr(kMethodField, grid_.Cells(Method, row));
            SetFieldStr(kDeferralField, grid_.Cells(DeferChoice, row));
            (*list)[entries[0]] = grid_.Cells(CollectApplied, row);
            (*list)[entries[1]] = grid_.Cells(OtherApplied, row);
            (*list)[entries[2]] = grid_.Cells(TransferApplied, row);
        }
        SetFieldLst(kLossesAppliedField, list);
        SaveCGTWorksheet(key.first, key.second);
    }
    // A list is written only when it already existed or has content.
    if (GetFieldLst(kTrustTableField) || !trusts.isEmpty())
        SetFieldLst(kTrustTableField, trusts);
    if (GetFieldLst(kManualTableField) || !manual.isEmpty())
        SetFieldLst(kManualTableField, manual);
}

// Loads the schedule worksheet, sums the table by class and method, fills the schedule fields and
// saves the worksheet.
void TChoiceTable::WriteSchedule()
{
    totalsKnown_ = false;
    LoadCGTWorksheet(kKindSchedule, kScheduleNumber);

    long double gains[9][3] = {}, lossSums[4] = {}, nonActiveNet[3] = {}, activeNet[3] = {};
    long double ca[3] = {}, oa[3] = {}, ta[3] = {};
    for (int row = 1; row <= DataRows(); ++row) {
        const TChoiceRow r = ReadRow(row);
        if (r.Deferred())
            continue;
        // A loss row counts only toward its loss class, never toward gains.
        if (r.loss > 0) {
            const int lc = LossClass(r.type);
            if (lc >= 0)
                Add(lossSums[lc], r.loss);
            continue;
        }
        const int m = ScheduleMethod(r);
        if (m < 0)
            continue;
        const long double g = m == 0 ? r.indexed : m == 1 ? r.discount : r.other;
        const long double net = g - r.collectApplied - r.otherApplied - r.transferApplied;
        const int gc = GainClass(r.type);
        if (gc >= 0) {
            Add(gains[gc][m], g);
            // Classes 0 to 4, collectables included, are non-active nets; classes 5 to 8 are
            // active nets.
            Add(gc <= 4 ? nonActiveNet[m] : activeNet[m], net);
        }
        if (r.collectApplied > 0)
            Add(ca[m], r.collectApplied);
        if (r.otherApplied > 0)
            Add(oa[m], r.otherApplied);
        if (r.transferApplied > 0)
            Add(ta[m], r.transferApplied);
    }
    const long double carriedCollectable = std::truncl(unapplied[0][0]) + std::truncl(unapplied[1][0]);
    const long double carriedOther = std::truncl(unapplied[0][1]) + std::truncl(unapplied[1][1]);
    long double current[3], prior[3];
    // The current-year other losses applied, from the last Recalculate, are spread over the
    // methods in the order indexed, discount, other. The rest counts as prior: with 500 current
    // and oa of 300, 400 and 0, current is 300, 200, 0 and prior is 0, 200, 0.
    long double left = currentOtherApplied;
    for (int m = 0; m < 3; ++m) {
        current[m] = std::min(oa[m], left);
        left -= current[m];
        prior[m] = oa[m] - current[m];
    }

    SetFieldStr(fld::Description, kScheduleName);
    long double totals[3] = {};
    for (int c = 0; c < 9; ++c)
        for (int m = 0; m < 3; ++m) {
            // The collectable class, and each method total, are reduced by the collectable losses
            // applied under that method.
            const long double v = c == 4 ? std::truncl(gains[c][m] - ca[m]) : gains[c][m];
            SetFieldVal(kClassFields[c][m], v);
            Add(totals[m], gains[c][m]);
        }
    for (int m = 0; m < 3; ++m) {
        totals[m] = std::truncl(totals[m] - ca[m]);
        SetFieldVal(732 + m, totals[m]);
    }
    long double lossTotal = 0;
    for (int k = 0; k < 4; ++k) {
        SetFieldVal(kLossFields[k], lossSums[k]);
        Add(lossTotal, lossSums[k]);
    }
    SetFieldVal(738, lossTotal);
    // Writes the three method values and their whole-dollar sum into the fourth field.
    const auto row4 = [](std::array<int, 4> fields, const long double v[3]) {
        long double sum = 0;
        for (int m = 0; m < 3; ++m) {
            SetFieldVal(fields[size_t(m)], v[m]);
            Add(sum, v[m]);
        }
        SetFieldVal(fields[3], sum);
        return sum;
    };
    row4({739, 740, 741, 742}, current);
    row4({743, 744, 745, 746}, prior);
    row4({747, 748, 749, 1100}, ta);
    long double applied[3];
    for (int m = 0; m < 3; ++m)
        applied[m] = std::truncl(current[m] + prior[m]);
    row4({1101, 1102, 1103, 1104}, applied);
    long double netTotals[3];
    for (int m = 0; m < 3; ++m) {
        SetFieldVal(1105 + m, nonActiveNet[m]);
        SetFieldVal(1108 + m, activeNet[m]);
        netTotals[m] = std::truncl(nonActiveNet[m] + activeNet[m]);
        SetFieldVal(1111 + m, netTotals[m]);
    }
    const long double totalGains = std::truncl(std::truncl(totals[0] + totals[1]) + totals[2]);
    // kEnteredZero marks a zero total that still has a positive method total.
    SetFieldVal(retfld::ModuleTotalGains,
                totalGains == 0 && (totals[0] > 0 || totals[1] > 0 || totals[2] > 0) ? kEnteredZero : totalGains);

    if (FieldChecked(retfld::EventYes)) {
        bool forestry = false;
        // Fields 1167 to 1173 are the forestry gain fields of kClassFields plus the forestry loss
        // field.
        for (int f = 1167; f <= 1173; ++f)
            forestry = forestry || !FieldIsEmpty(f);
        if (forestry)
            CGTAnswer().SetFalse();
        else
            CGTAnswer().SetTrue();
    } else {
        CGTAnswer().SetNull();
    }
    UpdateCGTFields();

    // Half of each discount net, rounded up.
    SetFieldVal(1114, std::ceil(nonActiveNet[1] / 2));
    SetFieldVal(1115, std::ceil(activeNet[1] / 2));
    SetFieldVal(1132, carriedCollectable);
    SetFieldVal(1133, carriedOther);
    SetFieldVal(retfld::LossesApplied, std::truncl(carriedCollectable + carriedOther));
    const auto f = [](int n) { return GetFieldVal(n, false); };
    const auto sum = [](std::initializer_list<long double> values) {
        long double s = 0;
        for (long double v : values)
            Add(s, v);
        return s;
    };
    // This method does not write 1116 to 1124. Their stored values, after UpdateCGTFields, feed
    // these sums, each truncated at every addition.
    SetFieldVal(1125, sum({f(1116), f(1119), f(1122)}));
    SetFieldVal(1126, sum({f(1114), f(1115), f(1117), f(1120), f(1123)}));
    SetFieldVal(1127, sum({f(1118), f(1121), f(1124)}));
    SetFieldVal(1128, std::truncl(f(1111) - f(1125)));
    SetFieldVal(1129, std::truncl(f(1112) - f(1126)));
    SetFieldVal(1130, std::truncl(f(1113) - f(1127)));
    SetFieldVal(1131, sum({f(1128), f(1129), f(1130)}));

    SetNetCapitalGain(f(1131));
    SaveCGTWorksheet(kKindSchedule, kScheduleNumber);
}

}  // namespace dulo::cgt
