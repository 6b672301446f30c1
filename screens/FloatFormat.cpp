/*
 * Formats a number by a picture of '#', '0', ',' and '.' places. The value is rounded half away
 * from zero to the most decimals the picture allows and printed as plain digits. Those digits are
 * then trimmed and padded to the picture's minimum places and grouped by commas.
 */
#include "screens/FloatFormat.h"

#include <cmath>
#include <cstdio>

namespace dulo {

QString FormatFloatPattern(long double value, const QString &pattern)
{
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = point >= 0 ? pattern.left(point) : pattern;
    const QString fracPart = point >= 0 ? pattern.mid(point + 1) : QString();
    const bool grouped = intPart.contains(QLatin1Char(','));
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int minFrac = int(fracPart.count(QLatin1Char('0')));
    // Example "###,###,##0.00": minInt 1, minFrac 2, maxFrac 2. The value 1234.5 scales to 123450,
    // splits into "1234" and "50", and groups to "1,234.50".
    const int maxFrac = int(fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#')));

    // Half away from zero on the decimal digits shown.
    long double scale = 1;
    for (int i = 0; i < maxFrac; ++i)
        scale *= 10;
    const bool negative = value < 0;
    const long double scaled = std::floor(std::fabs(value) * scale + 0.5L);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0Lf", scaled);
    QString digits = QString::fromLatin1(buf);
    // Padding leaves at least one whole digit: 5 with two decimals becomes "005", giving whole "0"
    // and frac "05".
    while (digits.size() <= maxFrac)
        digits.prepend(QLatin1Char('0'));
    QString whole = digits.left(digits.size() - maxFrac);
    QString frac = digits.right(maxFrac);
    while (frac.size() > minFrac && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // With no required whole digit, a zero whole part vanishes, so "###,###,###" shows 0 as an
    // empty string.
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(QLatin1Char('0'));
    if (grouped) {
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    }
    QString text = whole;
    if (!frac.isEmpty())
        text += QLatin1Char('.') + frac;
    // A value that rounds to zero, such as -0.004 with two decimals, gets no minus sign.
    if (negative && scaled != 0 && !text.isEmpty())
        text.prepend(QLatin1Char('-'));
    return text;
}

}  // namespace dulo
