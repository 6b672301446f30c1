/*
 * Turns the deciphered export text into records. TExportLineSplitter cuts the bytes into lines as
 * pieces arrive, ExportTextLines turns each line from Windows-1252 into text, and
 * TGrentleFileDecoder splits each line into a record number and columns and passes them to
 * OnRecord.
 */
#include "prefill/base/GrentleFileDecoder.h"

#include "platform/Cp1252.h"

#include <algorithm>

namespace dulo {

namespace {
const QString kTitle = QStringLiteral("Dulo Grentle Import File");
}

QString TGrentleFileDecoder::FixHeaderLine(const QString &line)
{
    // The title line gets a record number put before it: "Dulo Grentle Import File,x" becomes
    // "0,0,2004Dulo Grentle Import File,x", which SplitLine reads as record 0 with the columns
    // "0", "2004Dulo Grentle Import File" and "x".
    return line.contains(kTitle) ? QStringLiteral("0,0,2004") + line : line;
}

int TGrentleFileDecoder::SplitLine(const QString &line, QStringList &columns) const
{
    columns.clear();
    const QString fixed = FixHeaderLine(line);
    const qsizetype comma = fixed.indexOf(QLatin1Char(','));
    // A line without a comma gives -1 and no columns; a record number that does not parse also
    // gives -1, but the columns are still split.
    if (comma < 0)
        return -1;
    bool ok = false;
    int record = fixed.left(comma).toInt(&ok);
    if (!ok)
        record = -1;
    QString column;
    bool quoted = false;
    for (qsizetype i = comma + 1; i < fixed.size(); ++i) {
        const QChar c = fixed[i];
        // Quote characters are dropped and only switch the quoted state, so 3,"a,b",c gives record
        // 3 with the columns a,b and c.
        if (QuoteHandling && c == Quote)
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted) {
            columns << column;
            column.clear();
        } else
            column += c;
    }
    // The last column is always added, so "3," gives one empty column.
    columns << column;
    return record;
}

void TGrentleFileDecoder::DecodeLine(const QString &line)
{
    QStringList columns;
    const int record = SplitLine(line, columns);
    if (OnRecord)
        OnRecord(record, columns);
}

void TGrentleFileDecoder::Decode()
{
    for (const QString &line : lines_)
        DecodeLine(line);
}

void TExportLineSplitter::Feed(const QByteArray &piece)
{
    // What earlier lines took is dropped before the piece is added.
    if (start_ > 0) {
        buffer_.remove(0, start_);
        scanned_ -= start_;
        start_ = 0;
    }
    buffer_ += piece;
}

bool TExportLineSplitter::Next(QByteArray &line)
{
    // A CR that ended the last piece: an LF that begins this one is its end.
    if (skipLineFeed_ && start_ < buffer_.size()) {
        skipLineFeed_ = false;
        // Pieces "ab\r" then "\ncd\n": the first call returns "ab" and sets the flag, and after
        // the next Feed this step skips the LF, so the next line is "cd" and no empty line is
        // returned.
        if (buffer_[start_] == '\n')
            scanned_ = ++start_;
    }
    // Bytes before scanned_ were already searched with no line end found, so they are not searched
    // again after more is fed.
    for (qsizetype i = std::max(scanned_, start_); i < buffer_.size(); ++i) {
        const char c = buffer_[i];
        if (c != '\r' && c != '\n')
            continue;
        line = buffer_.mid(start_, i - start_);
        if (c == '\r') {
            if (i + 1 < buffer_.size())
                i += buffer_[i + 1] == '\n' ? 1 : 0;
            else
                skipLineFeed_ = true;
        }
        start_ = scanned_ = i + 1;
        return true;
    }
    scanned_ = buffer_.size();
    return false;
}

bool TExportLineSplitter::Last(QByteArray &line)
{
    // A text that ends with a line end leaves nothing here, so no empty last line is added.
    if (start_ >= buffer_.size())
        return false;
    line = buffer_.mid(start_);
    start_ = scanned_ = buffer_.size();
    return true;
}

QStringList ExportTextLines(const QByteArray &plain)
{
    TExportLineSplitter splitter;
    splitter.Feed(plain);
    QStringList lines;
    QByteArray line;
    while (splitter.Next(line))
        lines << FromCp1252(line);
    if (splitter.Last(line))
        lines << FromCp1252(line);
    return lines;
}

}  // namespace dulo
