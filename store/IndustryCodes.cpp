#include "store/IndustryCodes.h"

#include "platform/Cp1252.h"
#include "store/ListResources.h"

#include <QFile>

#include <algorithm>
#include <memory>

namespace dulo {

namespace {
std::unique_ptr<QList<TIndustryCode>> g_codes;
int g_reads = 0;
}  // namespace

QList<TIndustryCode> ParseIndustryCodes(const QByteArray &text)
{
    QByteArray plain = text;
    // The descriptions are shown in plain text fields and lodged as plain
    // text, so the typographic dash and apostrophe become their ASCII forms.
    plain.replace('\x96', '-');
    plain.replace('\x92', '\'');
    const QStringList lines = FromCp1252(plain).split(QStringLiteral("\r\n"));
    // A final CR LF leaves an empty last entry that is no line.
    const qsizetype count = (!lines.isEmpty() && lines.last().isEmpty()) ? lines.size() - 1 : lines.size();

    QList<TIndustryCode> codes;
    for (qsizetype i = 0; i + 1 < count; i += 2) {
        const QString &codeLine = lines[i];
        if (codeLine.isEmpty())
            continue;
        bool ok = false;
        const int code = codeLine.toInt(&ok, 10);
        if (ok)
            codes.append({lines[i + 1], code});
    }
    std::stable_sort(codes.begin(), codes.end(), [](const TIndustryCode &a, const TIndustryCode &b) {
        return QString::compare(a.description, b.description, Qt::CaseInsensitive) < 0;
    });
    return codes;
}

void LoadAnzsicCodes()
{
    if (g_codes)
        return;
    InitListResources();
    QFile file(QStringLiteral(":/OXR/ANZSIC"));
    QByteArray text;
    if (file.open(QIODevice::ReadOnly))
        text = file.readAll();
    ++g_reads;
    g_codes = std::make_unique<QList<TIndustryCode>>(ParseIndustryCodes(text));
}

const QList<TIndustryCode> &IndustryCodeList()
{
    LoadAnzsicCodes();
    return *g_codes;
}

QString IndustryCodeDescription(int code)
{
    for (const TIndustryCode &entry : IndustryCodeList()) {
        if (entry.code == code)
            return entry.description;
    }
    return QString();
}

int IndustryCodeListReads() { return g_reads; }

}  // namespace dulo
