#pragma once
// Windows-1252, the byte form of every text in the saved return file, the
// lodgment text and the export file. Characters outside it become '?'.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace dulo {

QByteArray ToCp1252(const QString &text);
// Writes the text's text.size() bytes at `out`; gives the end.
char *WriteCp1252(QStringView text, char *out);
QString FromCp1252(const char *bytes, qsizetype length);
inline QString FromCp1252(const QByteArray &bytes) { return FromCp1252(bytes.constData(), bytes.size()); }
char CharToCp1252(QChar c);

}  // namespace dulo
