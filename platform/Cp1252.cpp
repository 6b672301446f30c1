#include "platform/Cp1252.h"

namespace dulo {

namespace {
// 0x80..0x9F; 0 where the code page leaves the byte undefined (kept as the
// C1 control of the same number, as the usual converters do).
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}  // namespace

char CharToCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

char *WriteCp1252(QStringView text, char *out)
{
    for (QChar c : text)
        *out++ = CharToCp1252(c);
    return out;
}

QByteArray ToCp1252(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    WriteCp1252(text, out.data());
    return out;
}

QString FromCp1252(const char *bytes, qsizetype length)
{
    QString out(length, Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

}  // namespace dulo
