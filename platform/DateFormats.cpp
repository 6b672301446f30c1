#include "platform/DateFormats.h"

#include <QStringList>

namespace dulo {

int TwoDigitYearCenturyWindow = 50;

namespace {
QDate &pinnedToday()
{
    static QDate d;
    return d;
}

}  // namespace

QDate Today() { return pinnedToday().isValid() ? pinnedToday() : QDate::currentDate(); }
void SetTodayForTesting(const QDate &date) { pinnedToday() = date; }

QDate ParseShortDate(const QString &text)
{
    // d/m/y: three runs of digits (at most four each) separated by "/",
    // blanks allowed around each part.
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    bool seenDigitsAfterBlank = false;
    bool blankAfterDigits = false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9') {
            if (blankAfterDigits || digits[part] == 4)
                return QDate();
            parts[part] = parts[part] * 10 + (u - '0');
            ++digits[part];
            seenDigitsAfterBlank = true;
        } else if (u == '/') {
            if (digits[part] == 0 || part == 2)
                return QDate();
            ++part;
            blankAfterDigits = false;
            seenDigitsAfterBlank = false;
        } else if (c.isSpace()) {
            if (seenDigitsAfterBlank)
                blankAfterDigits = true;
        } else {
            return QDate();
        }
    }
    if (part != 2 || digits[2] == 0)
        return QDate();
    int y = parts[2];
    if (digits[2] <= 2) {
        const int base = Today().year() - TwoDigitYearCenturyWindow;
        y += (base / 100) * 100;
        if (TwoDigitYearCenturyWindow > 0 && y < base)
            y += 100;
    }
    const QDate date(y, parts[1], parts[0]);
    return date.isValid() ? date : QDate();
}

QString FormatShortDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

}  // namespace dulo
