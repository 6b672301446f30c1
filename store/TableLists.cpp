/*
 * Reads and edits grid answers kept flat in list fields, where cell (column, row) sits at index
 * column + row × columns, and maps data-source codes to labels. GetTableCell is the reader that
 * the scans build on. The editors work on a list the caller passes, or on one fetched by field
 * number through GetFieldLst.
 */
#include "store/TableLists.h"

#include "store/DuloFields.h"

namespace dulo {

namespace {
const char *const kLabels[] = {"PRE-FILL", "GRENTLE", "ROLLOVER", "MANUAL", "INFORMATION ONLY"};
}

QString GetTableCell(const QStringList *list, int column, int row, int columns)
{
    if (!list || column < 0 || row < 0 || column >= columns)
        return QString();
    // Column 2 of row 3 in a 4-column grid is index 14; an index past the end, as in a short last
    // row, gives an empty text.
    const qsizetype index = qsizetype(column) + qsizetype(row) * columns;
    return index < list->size() ? list->at(index) : QString();
}

bool DeleteTableRow(QStringList *list, int columns, int row)
{
    // The row must be complete: row 2 of a 3-column grid needs at least 9 cells.
    if (!list || columns <= 0 || row < 0 || list->size() < qsizetype(columns) * (row + 1))
        return false;
    list->remove(qsizetype(row) * columns, columns);
    return true;
}

void InsertTableColumn(int field, int columns, int column)
{
    QStringList *list = GetFieldLst(field);
    if (!list || columns <= 0)
        return;
    const qsizetype rows = list->size() / columns;
    // Each insert shifts the later rows by one, hence the stride columns + 1. Column 1 of a
    // 3-column grid gets inserts at 1, 5 and 9. Cells past the last full row get none.
    for (qsizetype j = 0; j < rows; ++j)
        list->insert(column + (columns + 1) * j, QString());
}

bool TableHasPrefilledRow(const QStringList *list, int columns, int column)
{
    if (!list || columns <= 0)
        return false;
    const qsizetype rows = list->size() / columns;
    // Only full rows are scanned; a source cell of "0", the pre-fill code, marks a pre-filled row.
    for (qsizetype r = 0; r < rows; ++r)
        if (GetTableCell(list, column, int(r), columns) == QLatin1String("0"))
            return true;
    return false;
}

bool HasPrefilledHealthRows()
{
    auto has = [](int field, int columns, int column) {
        const QStringList *list = GetFieldLst(field);
        if (!list)
            return false;
        const qsizetype rows = list->size() / columns;
        for (qsizetype r = 0; r < rows; ++r)
            if (GetTableCell(list, column, int(r), columns).compare(QLatin1String("0"), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // Field 972 is read as 8-column rows with the source in column 7, and field 500 as 6-column
    // rows with it in column 5.
    return has(972, 8, 7) || has(500, 6, 5);
}

bool FieldHasAnswer(int field) { return !FieldIsEmpty(field); }

QString DataSourceLabel(const QString &code)
{
    // Only a single digit from 0 to 4 maps; its value indexes kLabels.
    if (code.size() == 1 && code[0] >= QLatin1Char('0') && code[0] <= QLatin1Char('4'))
        return QString::fromLatin1(kLabels[code[0].unicode() - '0']);
    return QString();
}

QString DataSourceCode(const QString &label)
{
    for (int i = 0; i < 5; ++i)
        if (label == QLatin1String(kLabels[i]))
            return QString::number(i);
    return QString();
}

}  // namespace dulo
