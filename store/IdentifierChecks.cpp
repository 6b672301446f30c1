/*
 * Checks the return's identifiers by their check-digit sums and lays them out for display, and
 * supplies the text helpers these checks use: padding, blank removal, character filtering,
 * splitting and fixed-point output. Each check first trims control characters. For the tax file,
 * company, fund and employer group numbers, EmptyOrZeroAnswer then settles the empty and "0"
 * cases; the business and document numbers are cut down to their digits instead. Every weighted
 * sum goes through WeightedSum, where a non-digit weighs 0 and the shorter of text and weights
 * sets the length. The layouts pad with zeros through PadLeft and cut into groups with Layout.
 */
#include "store/IdentifierChecks.h"

#include <optional>

#include <cmath>
#include <cstdio>

namespace dulo {

namespace {

// Blanks and control characters (everything up to the space) off both ends.
QString TrimControls(const QString &text)
{
    // Comparing the code unit with 0x20 treats space, tab, newline and every other control
    // character alike, so a text made only of these comes back empty.
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start).unicode() <= 0x20)
        ++start;
    while (end > start && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(start, end - start);
}

bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A character that is not a digit weighs as 0.
int DigitAt(const QString &s, qsizetype i) { return IsDigit(s.at(i)) ? s.at(i).unicode() - '0' : 0; }

// The i-th digit is multiplied by the i-th weight, stopping when either the text or the weights
// run out. A short text sums only the characters it has, and characters past the last weight are
// ignored.
int WeightedSum(const QString &s, std::initializer_list<int> weights)
{
    int sum = 0;
    qsizetype i = 0;
    for (int w : weights) {
        if (i >= s.size())
            break;
        sum += DigitAt(s, i++) * w;
    }
    return sum;
}

// A text that reads as the integer 0: an optional sign and nothing but zeros.
bool ReadsAsZero(const QString &s)
{
    // "+" or "-" alone and the empty text give false; "-000" gives true.
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        ++i;
    if (i >= s.size())
        return false;
    for (; i < s.size(); ++i)
        if (s.at(i) != QLatin1Char('0'))
            return false;
    return true;
}

QString DigitsOnly(const QString &text) { return KeepChars(text, IsDigit); }

// Check-digit sum shared by the business number and the document number
// (11 digits, the first counted one less).
bool Elevens89(const QString &d)
{
    // Example: "10000000000" gives (1 - 1) * 10 + 0 = 0, which 89 divides, so it passes.
    const int sum = (DigitAt(d, 0) - 1) * 10 + WeightedSum(d.mid(1), {1, 3, 5, 7, 9, 11, 13, 15, 17, 19});
    return sum % 89 == 0;
}

// Lays out the first characters of `s` in groups of the given sizes joined
// by single blanks.
QString Layout(const QString &s, std::initializer_list<int> groups)
{
    // A group that starts past the end of s adds only its blank, so a short text can end in a
    // blank; FormatMedicareNumber trims it away.
    QString out;
    qsizetype pos = 0;
    for (int g : groups) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += s.mid(pos, g);
        pos += g;
    }
    return out;
}

QString PaddedLayout(const QString &text, int width, std::initializer_list<int> groups)
{
    // Example: "123 456 789" with width 11 and groups {2, 3, 3, 3} becomes "00123456789", then "00
    // 123 456 789". A longer text is cut to its first width characters.
    const QString s = DeleteBlanks(text);
    if (s.isEmpty())
        return s;
    return Layout(PadLeft(s, width, QStringLiteral("0")), groups);
}

}  // namespace

namespace {
// The common start of the number checks: an empty text is valid, the text
// "0" is not; otherwise no answer yet and `digits` holds the text without
// blanks.
std::optional<bool> EmptyOrZeroAnswer(const QString &text, QString &digits)
{
    // The "0" test uses the trimmed text and inner blanks are removed only afterwards, so "0 0"
    // goes on to the caller's own checks.
    const QString trimmed = TrimControls(text);
    if (trimmed.isEmpty())
        return true;
    if (trimmed == QLatin1String("0"))
        return false;
    digits = DeleteBlanks(trimmed);
    return std::nullopt;
}
}  // namespace

bool IsValidTFN(const QString &text)
{
    QString s;
    if (const auto answer = EmptyOrZeroAnswer(text, s))
        return *answer;
    // Without this, an all-zero text such as "000000000" would pass the mod-11 test with a sum of
    // 0.
    if (ReadsAsZero(s))
        return false;
    int sum;
    // The length counts every remaining character, so a non-digit still fills a position and
    // weighs 0.
    switch (s.size()) {
    case 7: sum = WeightedSum(s, {10, 7, 8, 4, 6, 3, 1}); break;
    case 8: sum = WeightedSum(s, {10, 7, 8, 4, 6, 3, 5, 1}); break;
    case 9: sum = WeightedSum(s, {10, 7, 8, 4, 6, 3, 5, 2, 1}); break;
    default: return false;
    }
    return sum % 11 == 0;
}

bool IsValidABN(const QString &text, bool strict)
{
    if (TrimControls(text).isEmpty())
        return true;
    // Here, unlike the checks that use EmptyOrZeroAnswer, every non-digit is dropped, so
    // separators such as "-" or "." do not count.
    QString d = DigitsOnly(text);
    if (strict) {
        qsizetype zeros = 0;
        // At least one character is left, so "000" becomes "0" and then fails the length test.
        while (d.size() - zeros >= 2 && d.at(zeros) == QLatin1Char('0'))
            ++zeros;
        d.remove(0, zeros);
    }
    // A short text, or one starting with 0, passes in non-strict mode and fails in strict mode.
    // Digits past the eleventh are not checked.
    if (d.size() < 11 || d.at(0) == QLatin1Char('0'))
        return !strict;
    return Elevens89(d.left(11));
}

bool IsValidDIN(const QString &text)
{
    if (TrimControls(text).isEmpty())
        return true;
    QString d = DigitsOnly(text);
    if (d.size() < 9 || d.size() > 11)
        return false;
    d = PadLeft(d, 11, QStringLiteral("0"));
    // The last two digits move to the front: "123456789" pads to "00123456789" and becomes
    // "89001234567", which must not start with 0.
    d = d.right(2) + d.left(9);
    if (d.at(0) == QLatin1Char('0'))
        return false;
    return Elevens89(d);
}

bool IsValidACN(const QString &text)
{
    QString s;
    if (const auto answer = EmptyOrZeroAnswer(text, s))
        return *answer;
    if (s.size() != 9)
        return false;
    const int sum = WeightedSum(s, {8, 7, 6, 5, 4, 3, 2, 1});
    const int check = DigitAt(s, 8);
    // Only the first eight digits are weighted. Example: a sum of 23 leaves 3, so the check digit
    // must be 7; a sum of 30 needs 0; a sum of 8 needs 2.
    if (sum <= 10)
        return sum + check == 10;
    return (sum % 10 == 0 && check == 0) || sum % 10 + check == 10;
}

bool IsValidSFN(const QString &text)
{
    QString s;
    if (const auto answer = EmptyOrZeroAnswer(text, s))
        return *answer;
    if (s.size() != 9)
        return false;
    // A remainder of 10 is matched by a check digit of 0.
    const int r = WeightedSum(s, {32, 16, 8, 4, 2, 1, 128, 64}) % 11;
    const int check = DigitAt(s, 8);
    return (r == 10 && check == 0) || (r < 10 && r == check);
}

bool IsValidEGN(const QString &text)
{
    QString s;
    if (const auto answer = EmptyOrZeroAnswer(text, s))
        return *answer;
    // The explicit "00000000" test keeps an all-zero text from passing with a sum of 0.
    if (s == QLatin1String("00000000") || s.size() != 8)
        return false;
    return WeightedSum(s, {10, 7, 8, 4, 6, 3, 5, 1}) % 11 == 0;
}

bool IsValidMedicareNumber(const QString &text)
{
    // Only spaces are removed here, so a tab or other control character fails the digit test.
    const QString s = DeleteBlanks(text);
    if (s.isEmpty())
        return true;
    if (s.size() != 10)
        return false;
    for (QChar c : s)
        if (!IsDigit(c))
            return false;
    const int first = DigitAt(s, 0);
    if (first < 2 || first > 6)
        return false;
    // The tenth digit is not checked; the ninth (index 8) must equal the weighted sum of the first
    // eight modulo 10.
    return DigitAt(s, 8) == WeightedSum(s, {1, 3, 7, 9, 1, 3, 7, 9}) % 10;
}

QString FormatTFN(const QString &text)
{
    const QString s = DeleteBlanks(text);
    switch (s.size()) {
    case 7: return Layout(s, {1, 3, 3});
    case 8: return Layout(s, {2, 3, 3});
    case 9: return Layout(s, {3, 3, 3});
    default: return s;
    }
}

QString FormatABN(const QString &text) { return PaddedLayout(text, 11, {2, 3, 3, 3}); }
QString FormatDIN(const QString &text) { return PaddedLayout(text, 11, {2, 3, 3, 3}); }
QString FormatACN(const QString &text) { return PaddedLayout(text, 9, {3, 3, 3}); }
QString FormatSFN(const QString &text) { return PaddedLayout(text, 9, {4, 3, 2}); }
QString FormatEGN(const QString &text) { return PaddedLayout(text, 8, {3, 3, 2}); }

QString FormatMedicareNumber(const QString &text)
{
    QString s = DeleteBlanks(text);
    if (s.isEmpty())
        return s;
    // A text shorter than 10 is padded with blanks on the right, so Layout always gets ten
    // characters; the trim then removes trailing blanks.
    s = s.left(10).leftJustified(10, QLatin1Char(' '));
    return TrimControls(Layout(s, {4, 5, 1}));
}

QString GroupDigits(const QString &text, const QString &separator)
{
    const QString s = DeleteBlanks(text);
    const qsizetype n = s.size();
    if (n < 4 || n > 9)
        return s;
    QString out;
    // Example: seven characters give a head of 1, so "1234567" with "," becomes "1,234,567"; nine
    // characters give a head of 3.
    qsizetype head = n % 3 == 0 ? 3 : n % 3;
    out = s.left(head);
    for (qsizetype pos = head; pos < n; pos += 3)
        out += separator + s.mid(pos, 3);
    return out;
}

QString PadLeft(const QString &text, int width, const QString &pad)
{
    // Only the first character of pad is used. An empty pad leaves the text unpadded, but it is
    // still cut to width.
    width = qBound(0, width, 255);
    QString s = text;
    const QString p = pad.left(1);
    if (!p.isEmpty() && s.size() < width)
        s.prepend(p.repeated(width - s.size()));
    return s.left(width);
}

QString KeepChars(const QString &text, const std::function<bool(QChar)> &keep)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (keep(c))
            out += c;
    return out;
}

QString KeepChars(const QString &text, const QSet<QChar> &chars)
{
    return KeepChars(text, [&chars](QChar c) { return chars.contains(c); });
}

QString StripBlanks(QString &text)
{
    text.remove(QLatin1Char(' '));
    return text;
}

QString DeleteBlanks(const QString &text)
{
    QString copy = text;
    return StripBlanks(copy);
}

void SplitAtSeparator(const QString &text, QChar separator, QStringList &list)
{
    list = text.split(separator, Qt::KeepEmptyParts);
}

QString FloatToFixed(long double value, int width, int decimals)
{
    width = qBound(0, width, 255);
    // Negative decimal counts have no fixed-point form; they show none.
    decimals = qBound(0, decimals, 64);
    if (std::isnan(value))
        return QStringLiteral("Nan").rightJustified(width, QLatin1Char(' '));
    if (std::isinf(value))
        return QString::fromLatin1(value > 0 ? "+Inf" : "-Inf").rightJustified(width, QLatin1Char(' '));
    // The buffer fits the widest output the clamps allow: a width of 255, 64 decimals and the
    // integer digits of the largest long double, which number under 5000.
    char buf[6000];
    std::snprintf(buf, sizeof buf, "%*.*Lf", width, decimals, value);
    return QString::fromLatin1(buf);
}

double RaiseToPower(int base, int exponent)
{
    // Zero and negative bases go through std::pow, because their logarithm is not finite.
    if (base <= 0)
        return std::pow(double(base), double(exponent));
    return double(expl(logl((long double)base) * exponent));
}

}  // namespace dulo
