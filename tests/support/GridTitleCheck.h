#pragma once
// Whether a typed grid shows its column titles whole. A title is drawn in
// its cell less 4 pixels at each side and 2 at the top and bottom, broken at
// its line breaks (CR, LF or both) and word-wrapped to the cell's width: a
// word wider than that is cut at the right, lines below the row at the foot.
#include "framework/ControlRoutines.h"
#include "framework/XGrid.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

namespace dulo::test {

// One line per title that does not fit, each starting with `where`.
inline QStringList CutGridTitles(const TXGrid *grid, const QString &where)
{
    QStringList faults;
    if (grid->RowCount() == 0 || grid->FixedRows() == 0)
        return faults;
    const QFontMetrics metrics(grid->font());
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString name = grid->objectName().isEmpty() ? QStringLiteral("grid") : grid->objectName();
    for (int col = 0; col < grid->ColCount(); ++col) {
        const int width = grid->ColWidths(col) - 8;
        const QString title = GridTitleLines(grid->Cells(col, 0));
        if (grid->ColWidths(col) <= 0 || title.trimmed().isEmpty())
            continue;
        const QString shown = QString(title).replace(QLatin1Char('\n'), QLatin1Char('|'));
        for (const QString &word : title.split(blanks, Qt::SkipEmptyParts))
            if (metrics.horizontalAdvance(word) > width)
                faults << QStringLiteral("%1: %2 column %3 (%4 px) title \"%5\": \"%6\" is %7 px wide")
                              .arg(where, name)
                              .arg(col)
                              .arg(grid->ColWidths(col))
                              .arg(shown, word)
                              .arg(metrics.horizontalAdvance(word));
        const int height =
            metrics.boundingRect(QRect(0, 0, std::max(width, 1), 10000), Qt::TextWordWrap, title).height();
        if (height > grid->RowHeights(0) - 4)
            faults << QStringLiteral("%1: %2 column %3 (%4 px) title \"%5\" is %6 px high, its row %7")
                          .arg(where, name)
                          .arg(col)
                          .arg(grid->ColWidths(col))
                          .arg(shown)
                          .arg(height)
                          .arg(grid->RowHeights(0));
    }
    return faults;
}

}  // namespace dulo::test
