#include "prefill/base/GrentleFileDecoder.h"

#include "platform/Cp1252.h"

namespace dulo {

namespace {
const QString kTitle = QStringLiteral("Dulo Grentle Import File");
}

QString TGrentleFileDecoder::FixHeaderLine(const QString &line)
{
    return line.contains(kTitle) ? QStringLiteral("0,0,2004") + line : line;
}

int TGrentleFileDecoder::SplitLine(const QString &line, QStringList &columns) const
{
    columns.clear();
    const QString fixed = FixHeaderLine(line);
    const qsizetype comma = fixed.indexOf(QLatin1Char(','));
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
        if (QuoteHandling && c == Quote)
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted) {
            columns << column;
            column.clear();
        } else
            column += c;
    }
    columns << column;
    return record;
}

void TGrentleFileDecoder::Decode()
{
    for (const QString &line : lines_) {
        QStringList columns;
        const int record = SplitLine(line, columns);
        if (OnRecord)
            OnRecord(record, columns);
    }
}

QStringList ExportTextLines(const QByteArray &plain)
{
    const QString text = FromCp1252(plain);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

}  // namespace dulo
