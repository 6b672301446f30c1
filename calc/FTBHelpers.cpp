/*
 * Reads the claim's saved worksheets straight from the store's per-kind record lists, looking each
 * cell up by worksheet number and field, and turns a cell into text, a number or a has-value
 * answer. It also reads field 1281, the screen at which going back is refused, wraps the two
 * standard message boxes, and checks that each dated grid row's To date is not before its From
 * date. The worksheet readers keep no state between calls, so each call scans the kind's list
 * again.
 */
#include "calc/FTBHelpers.h"

#include "platform/DateFormats.h"
#include "store/CommonUtilsUnit.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldRoutines.h"
#include "store/Worksheets.h"

namespace dulo {

// The count is the highest worksheet number, so a gap in the numbering still counts towards it.
int FTBWorksheetCount(int kind) { return HighestWorksheetNumber(kind); }

const TFieldCell *FTBWorksheetCell(int kind, int index, int field)
{
    const TWorksheetList *list = WorksheetList(kind);
    // The caller's zero-based index maps to worksheet number index + 1; a negative or out-of-range
    // index, or a kind with no list, gives null rather than a scan.
    if (!list || index < 0 || index >= 0xFFFF)
        return nullptr;
    const int number = index + 1;
    for (const auto &rec : *list)
        if (rec && rec->worksheet == number && rec->field == field)
            return &rec->cell;
    return nullptr;
}

QString FTBWorksheetText(int kind, int index, int field)
{
    const TFieldCell *c = FTBWorksheetCell(kind, index, field);
    return c ? CellDisplayText(*c) : QString();
}

bool FTBCellHasValue(const TFieldCell *cell)
{
    if (!cell)
        return false;
    // Numeric kinds count as having a value even when their display text is empty, as with a code
    // of 0.
    switch (cell->type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
        return true;
    default:
        return !CellDisplayText(*cell).isEmpty();
    }
}

bool FTBWorksheetHasValue(int kind, int index, int field) { return FTBCellHasValue(FTBWorksheetCell(kind, index, field)); }

bool FTBWorksheetChecked(int kind, int index, int field)
{
    const TFieldCell *c = FTBWorksheetCell(kind, index, field);
    return c && c->type == dtCheckBox && c->checkedByte();
}

long double FTBCellNumber(const TFieldCell *cell)
{
    if (!cell)
        return 0;
    switch (cell->type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
        return cell->extended();
    case dtCheckBox:
        return cell->checkedByte() ? 1 : 0;
    case dtString:
    case dtSmallStr:
        // Text cells are trimmed before parsing, so " 12 " reads as 12 and "abc" as 0.
        return StrToFloatOrDefault(CellDisplayText(*cell).trimmed(), 0);
    default:
        return 0;
    }
}

void GetWorksheetListRows(int kind, int index, int field, QStringList &rows)
{
    rows.clear();
    const TFieldCell *c = FTBWorksheetCell(kind, index, field);
    if (c && c->type == dtList && c->list)
        rows.append(*c->list);
}

int GetFTBNoReturnScreen()
{
    if (FieldIsEmpty(1281))
        return -1;
    bool ok = false;
    const int screen = GetFieldText(1281).trimmed().toInt(&ok);
    return ok ? screen : -1;
}

void ShowErrorMessage(const QString &text) { AppMessageDlg(text, mtError, mbOKOnly); }
void ShowInfoMessage(const QString &text) { AppMessageDlg(text, mtInformation, mbOKOnly); }

const QString GridDateOrderMessage = QStringLiteral(
    "You have at least one instance where dates on a table in this screen are in an incorrect order "
    "(i.e. from or start date is later than to or end date) please edit the table to correct this error "
    "before moving on.");

bool CheckGridDateOrder(const TGridCellsView &grid, int fromColumn, int toColumn, bool show)
{
    if (!grid.cell)
        return true;
    // Row 0 holds the titles, so the scan starts at the first data row. A row missing either date
    // is skipped and does not count as out of order.
    for (int row = 1; row < grid.rowCount; ++row) {
        const QString fromText = grid.cell(fromColumn, row).trimmed();
        const QString toText = grid.cell(toColumn, row).trimmed();
        if (fromText.isEmpty() || toText.isEmpty())
            continue;
        const QDate from = ParseShortDate(fromText);
        const QDate to = ParseShortDate(toText);
        // A cell that is not a date cannot be ordered; the date columns'
        // own checks deal with it.
        if (!from.isValid() || !to.isValid())
            continue;
        // Only the first out-of-order row is reported: the check returns at once, so at most one
        // message box shows.
        if (to < from) {
            if (show)
                ShowErrorMessage(GridDateOrderMessage);
            return false;
        }
    }
    return true;
}

}  // namespace dulo
