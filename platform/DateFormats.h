#pragma once
// The program's fixed date and number formats: dates are shown and entered
// as dd/mm/yyyy, amounts use "." and ",", whatever the user's locale.
#include <QDate>
#include <QString>

namespace dulo {

// Two-digit years fall in the window of this many years before the current
// year (50 after the regional formats are set, 89 while the interview runs).
extern int TwoDigitYearCenturyWindow;

// Reads d/m/y (one- or two-digit day and month, two- or four-digit year)
// separated by "/"; an invalid or partial text gives an invalid QDate.
QDate ParseShortDate(const QString &text);

// "dd/mm/yyyy".
QString FormatShortDate(const QDate &date);

// The calendar's day 0 (30/12/1899), what an unset date reads as.
inline QDate DayZero() { return QDate(1899, 12, 30); }

// Today's date; tests may pin it.
QDate Today();
void SetTodayForTesting(const QDate &date);   // invalid date = the clock again

}  // namespace dulo
