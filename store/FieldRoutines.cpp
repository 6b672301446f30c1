#include "store/FieldRoutines.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/Rounding.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace dulo {

int YearsBetween(const QDate &birth, const QDate &date)
{
    int years = date.year() - birth.year();
    if (date.month() < birth.month() || (date.month() == birth.month() && date.day() < birth.day()))
        --years;
    return years;
}

long double YearsAndMonthsBetween(const QDate &birth, const QDate &date)
{
    int years = date.year() - birth.year();
    int months = date.month() - birth.month();
    if (date.month() < birth.month()) {
        --years;
        months += 12;
    } else if (months == 0 && date.day() < birth.day()) {
        --years;
        months = 11;
    }
    return years + static_cast<long double>(months) / 12;
}

bool DateTextIsBlank(const QString &text)
{
    const QString t = text.left(10);
    if (t.trimmed().isEmpty() || t == QLatin1String("  /  /    "))
        return true;
    return !ParseShortDate(t).isValid();
}

QString MonthNameDateToNumeric(const QString &text)
{
    const qsizetype first = text.indexOf(QLatin1Char('/'));
    if (first < 0)
        return QString();
    const qsizetype second = text.indexOf(QLatin1Char('/'), first + 1);
    if (second < 0)
        return QString();
    bool okDay = false, okYear = false;
    const int day = text.left(first).toInt(&okDay);
    const QString monthName = text.mid(first + 1, second - first - 1);
    const int year = text.mid(second + 1).toInt(&okYear);
    if (!okDay || !okYear)
        return QString();
    // The program's month names are the English ones, whatever the locale.
    const QLocale english(QLocale::English, QLocale::Australia);
    int month = 0;
    for (int m = 1; m <= 12; ++m)
        if (english.monthName(m, QLocale::LongFormat).compare(monthName, Qt::CaseInsensitive) == 0)
            month = m;
    if (month == 0)
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}

QDate GetFieldDate(int field, const QDate &defaultDate)
{
    // One parse: blank texts and the empty mask hold no digits, so they never
    // read as a date, and the text counts as blank exactly when it does not.
    const QDate date = ParseShortDate(GetFieldText(field).left(10));
    return date.isValid() ? date : defaultDate;
}

int PeriodOverlapDays()
{
    const QDate start1 = GetFieldDate(268, QDate(2007, 7, 1));
    const QDate end1 = GetFieldDate(269, QDate(2008, 6, 30));
    const QDate start2 = GetFieldDate(467, QDate(2007, 7, 1));
    const QDate end2 = GetFieldDate(468, QDate(2008, 6, 30));
    const QDate start = std::max(start1, start2);
    const QDate end = std::min(end1, end2);
    if (start > end)
        return 0;
    return static_cast<int>(start.daysTo(end)) + 1;
}

QDate XSDateToDateTime(const TXSDate &d) { return QDate(d.year, d.month, d.day); }

QString XSDateToText(const TXSDate &d) { return FormatShortDate(XSDateToDateTime(d)); }

namespace {

// A plain decimal of at most 19 digits without exponent ([+-]digits[.digits]),
// read exactly as the C conversion reads it: the digits form an integer that
// a long double holds exactly, as does the power of ten, and their quotient
// is rounded once, to the nearest, as the conversion rounds. False for
// anything else, which is left to the C conversion.
bool PlainDecimalValue(const char *bytes, qsizetype size, long double &value)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < size && (bytes[i] == '+' || bytes[i] == '-'))
        negative = bytes[i++] == '-';
    uint64_t digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (; i < size; ++i) {
        const char c = bytes[i];
        if (c >= '0' && c <= '9') {
            if (++count > 19)
                return false;
            digits = digits * 10 + static_cast<uint64_t>(c - '0');
            if (point)
                ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0)
        return false;
    long double scale = 1;
    for (int d = 0; d < decimals; ++d)
        scale *= 10;
    const long double v = static_cast<long double>(digits) / scale;
    value = negative ? -v : v;
    return true;
}

}  // namespace

bool TryStrToFloat(const QString &text, long double &value)
{
    // Only digits, signs, points and exponents are accepted, so the text is
    // copied into a small buffer as it is checked instead of through a
    // trimmed and converted copy.
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty())
        return false;
    std::string buffer(static_cast<size_t>(t.size()), '\0');   // keeps its own terminator
    char *bytes = buffer.data();
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
        bytes[i] = static_cast<char>(c);
    }
    if (PlainDecimalValue(bytes, t.size(), value))
        return true;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    char *end = nullptr;
    const long double v = strtold_l(bytes, &end, cLocale);
    if (end != bytes + t.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

long double StrToFloatOrDefault(const QString &text, long double defaultValue)
{
    long double v = 0;
    return TryStrToFloat(text, v) ? v : defaultValue;
}

long double PercentToFloatOrDefault(const QString &text, long double defaultValue)
{
    const qsizetype pct = text.indexOf(QLatin1Char('%'));
    return StrToFloatOrDefault(pct >= 0 ? text.left(pct) : text, defaultValue);
}

int DigitsToInt(const QString &text)
{
    QString kept;
    for (QChar c : text)
        if (c == QLatin1Char('-') || c.isDigit() || c == QLatin1Char('.'))
            if (c.unicode() < 128)
                kept += c;
    if (kept.isEmpty())
        return 0;
    bool ok = false;
    const int v = kept.toInt(&ok);
    if (!ok)
        throw std::invalid_argument(("'" + kept.toStdString() + "' is not a valid integer value").c_str());
    return v;
}

qint64 RoundHalfUp(long double x) { return ClampedInteger<qint64>(std::truncl(x + 0.5L)); }

QChar FieldFirstChar(int field)
{
    const QString s = GetFieldStr(field);
    return s.isEmpty() ? QLatin1Char(' ') : s[0];
}

QString GetFieldStrUpper(int field)
{
    QString s = GetFieldStr(field);
    for (QChar &c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return s;
}

QString GetTFNWithoutSpaces() { return GetFieldStr(1).remove(QLatin1Char(' ')); }

bool Field2026HasText() { return !GetFieldStr(2026).trimmed().isEmpty(); }
bool Field2306HasText() { return !GetFieldStr(2306).trimmed().isEmpty(); }

QString GrentleDataFolder()
{
    // The folder that holds the user's documents folder, as on the desktop
    // systems the record-keeping product ran on.
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (docs.isEmpty())
        return QString();
    QDir parent(docs);
    parent.cdUp();
    return parent.absolutePath() + QStringLiteral("/Grentle");
}

namespace {
long double SumSkippingMarkers(std::initializer_list<int> fields)
{
    long double sum = 0;
    for (int f : fields)
        if (!FieldIsNoValue(f, false))
            sum += GetFieldVal(f, true);
    return sum;
}
}  // namespace

long double TotalIncomeItems()
{
    return SumSkippingMarkers({42, 45, 48, 51, 54, 56, 58, 60, 65, 67, 71, 386, 73, 75, 76, 77, 150, 155, 387, 163, 164,
                               392, 167, 174, 180, 183, 186, 187, 189, 190, 199, 200, 203, 205, 2006});
}

long double TotalDeductionItems()
{
    return SumSkippingMarkers({81, 83, 84, 86, 88, 1304, 1334, 89, 90, 92, 93, 210, 211, 214, 216, 217});
}

long double TotalLossItems() { return SumSkippingMarkers({208, 209}); }

long double TaxableIncomeFromItems() { return TotalIncomeItems() - TotalDeductionItems() - TotalLossItems(); }

}  // namespace dulo
