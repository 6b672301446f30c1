#pragma once
// Splits the deciphered export file into records: one line a record, the
// record number, a comma, then the record's columns separated by commas; a
// double quote starts or ends a stretch in which commas belong to the column.
#include <QString>
#include <QStringList>

#include <functional>

namespace dulo {

class TGrentleFileDecoder {
public:
    using THandler = std::function<void(int record, const QStringList &columns)>;

    bool QuoteHandling = true;
    QChar Quote = QLatin1Char('"');
    THandler OnRecord;

    void SetLines(const QStringList &lines) { lines_ = lines; }
    // Calls OnRecord for every line in order.
    void Decode();
    int SplitLine(const QString &line, QStringList &columns) const;
    static QString FixHeaderLine(const QString &line);

private:
    QStringList lines_;
};

// The lines of a deciphered text (CR LF, CR or LF end a line; Windows-1252).
QStringList ExportTextLines(const QByteArray &plain);

}  // namespace dulo
