#pragma once
// Small helpers of the income item tables: a table bound to its list field
// with its totals strip, and the common check of an amount cell.
#include <QList>
#include <QRect>
#include <QStringList>

class QWidget;

namespace dulo {

class TXGrid;

// A table named "XGrid1" bound to the list field, with its column lines,
// title lines and widths (-1 hides a column), and a totals strip under it.
TXGrid *MakeItemGrid(QWidget *screen, const QStringList &columns, int titleLines, int field, const QRect &bounds,
                     const QList<int> &widths);

// The amount in a cell (empty and unreadable cells give 0).
long double CellAmount(TXGrid *grid, int col, int row);
// Whether a cell holds text (blanks do not count).
bool CellFilled(TXGrid *grid, int col, int row);

}  // namespace dulo
