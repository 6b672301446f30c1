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

bool ParseNumber(const QString &s, int &out)
{
    const QString t = s.trimmed();
    if (t.isEmpty() || t.size() > 4)
        return false;
    for (QChar c : t)
        if (!c.isDigit())
            return false;
    out = t.toInt();
    return true;
}
}  // namespace

QDate Today() { return pinnedToday().isValid() ? pinnedToday() : QDate::currentDate(); }
void SetTodayForTesting(const QDate &date) { pinnedToday() = date; }

QDate ParseShortDate(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return QDate();
    int d = 0, m = 0, y = 0;
    if (!ParseNumber(parts[0], d) || !ParseNumber(parts[1], m) || !ParseNumber(parts[2], y))
        return QDate();
    if (parts[2].trimmed().size() <= 2) {
        const int currentYear = Today().year();
        const int base = currentYear - TwoDigitYearCenturyWindow;
        y += (base / 100) * 100;
        if (TwoDigitYearCenturyWindow > 0 && y < base)
            y += 100;
    }
    const QDate date(y, m, d);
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
