#pragma once
// Whether a typed grid shows its column titles whole. A title is drawn in
// its cell less 4 pixels at each side (and a sortable column's marker) and
// 2 at the top and bottom, broken at
// its line breaks (CR, LF or both) and word-wrapped to the cell's width: a
// word wider than that is cut at the right, lines below the row at the foot.
#include "framework/ControlRoutines.h"
#include "framework/XGrid.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

namespace dulo::test {

// One line per title that does not fit, each starting with `where`: the
// titles of every fixed row, and the texts of fixed columns beside the
// rows (drawn on one line). A typed grid whose title row is not a fixed
// row (its only row) would let the title be edited: that is a fault too.
inline QStringList CutGridTitles(const TXGrid *grid, const QString &where)
{
    QStringList faults;
    const QString name = grid->objectName().isEmpty() ? QStringLiteral("grid") : grid->objectName();
    if (grid->RowCount() == 0)
        return faults;
    if (grid->FixedRows() == 0) {
        if (!grid->ColumnDefs().empty() && grid->RowCount() == 1)
            faults << QStringLiteral("%1: %2 has its title row as its only row, not fixed").arg(where, name);
        return faults;
    }
    const QFontMetrics metrics(grid->font());
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (int row = 0; row < grid->FixedRows(); ++row) {
        if (grid->RowHeights(row) <= 0)
            continue;
        for (int col = 0; col < grid->ColCount(); ++col) {
            // Less the sort marker's room in a sortable column.
            const int width = row == 0 ? GridTitleRoom(grid, col) : grid->ColWidths(col) - 8;
            const QString title = GridTitleLines(grid->Cells(col, row));
            if (grid->ColWidths(col) <= 0 || title.trimmed().isEmpty())
                continue;
            const QString shown = QString(title).replace(QLatin1Char('\n'), QLatin1Char('|'));
            const QString what = row == 0 ? QStringLiteral("title") : QStringLiteral("row %1 title").arg(row);
            for (const QString &word : title.split(blanks, Qt::SkipEmptyParts))
                if (metrics.horizontalAdvance(word) > width)
                    faults << QStringLiteral("%1: %2 column %3 (%4 px) %5 \"%6\": \"%7\" is %8 px wide")
                                  .arg(where, name)
                                  .arg(col)
                                  .arg(grid->ColWidths(col))
                                  .arg(what, shown, word)
                                  .arg(metrics.horizontalAdvance(word));
            const int height =
                metrics.boundingRect(QRect(0, 0, std::max(width, 1), 10000), Qt::TextWordWrap, title).height();
            if (height > grid->RowHeights(row) - 4 + (row > 0 ? 2 : 0))
                faults << QStringLiteral("%1: %2 column %3 (%4 px) %5 \"%6\" is %7 px high, its row %8")
                              .arg(where, name)
                              .arg(col)
                              .arg(grid->ColWidths(col))
                              .arg(what, shown)
                              .arg(height)
                              .arg(grid->RowHeights(row));
        }
    }
    // Fixed columns beside the rows: one line each.
    for (int row = grid->FixedRows(); row < grid->RowCount(); ++row)
        for (int col = 0; col < grid->FixedCols(); ++col) {
            const QString text = grid->Cells(col, row);
            const int width = grid->ColWidths(col) - 6;
            if (grid->ColWidths(col) <= 0 || grid->RowHeights(row) <= 0 || text.trimmed().isEmpty())
                continue;
            if (metrics.horizontalAdvance(text) > width)
                faults << QStringLiteral("%1: %2 row %3 column %4 (%5 px) \"%6\" is %7 px wide")
                              .arg(where, name)
                              .arg(row)
                              .arg(col)
                              .arg(grid->ColWidths(col))
                              .arg(text)
                              .arg(metrics.horizontalAdvance(text));
        }
    return faults;
}

}  // namespace dulo::test
