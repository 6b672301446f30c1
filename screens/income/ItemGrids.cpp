/*
 * Builds the income item tables and reads their cells. MakeItemGrid puts a grid and its totals
 * strip on a screen, and the cell helpers turn a cell's text into an amount or a filled flag.
 */
#include "screens/income/ItemGrids.h"

#include "framework/FrameServices.h"
#include "framework/XGrid.h"

namespace dulo {

TXGrid *MakeItemGrid(QWidget *screen, const QStringList &columns, int titleLines, int field, const QRect &bounds,
                     const QList<int> &widths)
{
    auto *grid = new TXGrid(screen);
    grid->setObjectName(QStringLiteral("XGrid1"));
    grid->setGeometry(bounds);
    grid->SetColCount(int(columns.size()));
    grid->SetRowCount(8);
    grid->SetTitleLines(uint8_t(titleLines));
    grid->SetDisplay(columns);
    // Stops at the shorter of the two lists, so a short widths list leaves the later columns at
    // the grid's own width.
    for (int c = 0; c < grid->ColCount() && c < widths.size(); ++c)
        grid->SetColWidths(c, widths[c]);
    // A field of 0 leaves the grid untagged.
    if (field)
        SetControlTag(grid, field);
    auto *totals = new TXGridTotals(screen);
    totals->setObjectName(QStringLiteral("XGridTotals1"));
    totals->SetXGrid(grid);
    totals->PlaceUnderGrid();
    return grid;
}

long double CellAmount(TXGrid *grid, int col, int row)
{
    QString t = grid->Cells(col, row).trimmed();
    // Removes thousands separators and dollar signs, so "$1,250.50" reads as 1250.5. Text that
    // still fails to parse, such as "(5)", gives 0.
    t.remove(QLatin1Char(',')).remove(QLatin1Char('$'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Parsed as double and widened, so the result carries only double precision.
    return ok ? v : 0;
}

bool CellFilled(TXGrid *grid, int col, int row) { return !grid->Cells(col, row).trimmed().isEmpty(); }

}  // namespace dulo
