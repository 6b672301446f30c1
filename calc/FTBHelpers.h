#pragma once
// Helpers shared by the family benefit engine, the interview frame and the
// screens with dated grids: reading saved worksheets of the claim, the screen
// at which going back is refused, the two standard message boxes and the
// From/To order check of a grid's rows.
#include "store/DuloFields.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace dulo {

// ---- saved worksheets (read without loading them) ---------------------------

// The number of worksheets of a kind (the highest worksheet number); the
// claim's worksheets are numbered 1..count.
int FTBWorksheetCount(int kind);

// The saved cell of field `field` in worksheet index + 1 of a kind; null when
// that worksheet holds no value for it (unchecked boxes are not saved).
const TFieldCell *FTBWorksheetCell(int kind, int index, int field);

// The saved value as text (display text of the cell), empty when absent.
QString FTBWorksheetText(int kind, int index, int field);
// Whether a saved cell holds a value, as the store reads saved worksheets:
// any number (a code of 0 too, which shows as an empty text), a text or list
// that is not empty, a ticked box.
bool FTBCellHasValue(const TFieldCell *cell);
bool FTBWorksheetHasValue(int kind, int index, int field);
bool FTBWorksheetChecked(int kind, int index, int field);

// A cell read as a number: numbers as they are, texts parsed (0 when not a
// number), a ticked box as 1.
long double FTBCellNumber(const TFieldCell *cell);

// Empties rows, then appends the cells of the string list that worksheet
// index + 1 of the kind holds for the field; rows stay empty when the
// worksheet holds no list there.
void GetWorksheetListRows(int kind, int index, int field, QStringList &rows);

// ---- interview frame --------------------------------------------------------

// The screen of the family benefit section at which Previous is refused:
// field 1281 as an integer, -1 when it is empty or not a whole number.
int GetFTBNoReturnScreen();

// ---- message boxes -------------------------------------------------------------

void ShowErrorMessage(const QString &text);
void ShowInfoMessage(const QString &text);

// ---- dated grids ---------------------------------------------------------------

// A grid's data as the check sees it: rowCount rows (row 0 the titles) and
// a reader of the cell text at (column, row). The grid control supplies it.
struct TGridCellsView {
    int rowCount = 0;
    std::function<QString(int column, int row)> cell;
};

extern const QString GridDateOrderMessage;

// False when some data row (1..rowCount-1) with both cells filled has a To
// date before its From date; with show, the first such row shows the error.
bool CheckGridDateOrder(const TGridCellsView &grid, int fromColumn, int toColumn, bool show);

}  // namespace dulo
