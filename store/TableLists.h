#pragma once
// Grid answers kept flat in their list fields (row after row, a fixed number
// of cells a row), the data-source codes of downloaded rows and their labels.
#include <QString>
#include <QStringList>

namespace dulo {

QString GetTableCell(const QStringList *list, int column, int row, int columns);
bool DeleteTableRow(QStringList *list, int columns, int row);
void InsertTableColumn(int field, int columns, int column);
bool TableHasPrefilledRow(const QStringList *list, int columns, int column);
bool HasPrefilledHealthRows();
bool FieldHasAnswer(int field);

// "0".."4" -> "PRE-FILL", "GRENTLE", "ROLLOVER", "MANUAL", "INFORMATION ONLY".
QString DataSourceLabel(const QString &code);
// The code of a label (exact case); empty when the text is no label.
QString DataSourceCode(const QString &label);

}  // namespace dulo
