#pragma once
// Splits the deciphered export file into records: one line a record, the
// record number, a comma, then the record's columns separated by commas; a
// double quote starts or ends a stretch in which commas belong to the column.
#include <QByteArray>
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
    // Calls OnRecord for one line.
    void DecodeLine(const QString &line);
    int SplitLine(const QString &line, QStringList &columns) const;
    static QString FixHeaderLine(const QString &line);

private:
    QStringList lines_;
};

// Cuts a deciphered text into lines as it arrives piece by piece: CR LF, CR
// or LF end a line, also a CR LF that falls across two pieces. Only the line
// being cut is held.
class TExportLineSplitter {
public:
    void Feed(const QByteArray &piece);
    // The next whole line, without its end; false until more is fed.
    bool Next(QByteArray &line);
    // Once the text has ended and Next answered false: what follows the
    // last line end, when anything does.
    bool Last(QByteArray &line);

private:
    QByteArray buffer_;
    qsizetype start_ = 0;     // where the next line starts
    qsizetype scanned_ = 0;   // how far no line end was found
    bool skipLineFeed_ = false;
};

// The lines of a deciphered text (CR LF, CR or LF end a line; Windows-1252).
QStringList ExportTextLines(const QByteArray &plain);

}  // namespace dulo
