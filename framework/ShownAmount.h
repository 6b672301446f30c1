#pragma once
// How a table shows an amount in a cell of a given width.
#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace dulo {

struct TXGridColumnDef;

// The amount as a cell `room` pixels wide shows it: whole when it fits,
// else its last digits after an ellipsis, marked as not fitting (cut at
// the left, a right-aligned number would read as a smaller one).
QString ShownAmount(const QFontMetrics &metrics, const QString &amount, int room);

// The widest values a typed column takes, as its cells show them (none for
// free text, which wraps in its cell): what a column must be wide enough for.
QStringList WidestGridValues(const TXGridColumnDef &def);

}  // namespace dulo
