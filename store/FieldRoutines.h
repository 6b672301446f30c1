#pragma once
// Field, text and date routines shared by screens, calculations, validation,
// pre-fill and printing.
#include <QDate>
#include <QString>

namespace dulo {

// Dates and ages.
int YearsBetween(const QDate &birth, const QDate &date);
long double YearsAndMonthsBetween(const QDate &birth, const QDate &date);
bool DateTextIsBlank(const QString &text);
QString MonthNameDateToNumeric(const QString &text);
QDate GetFieldDate(int field, const QDate &defaultDate);
int PeriodOverlapDays();

// A web-service date (year, month, day).
struct TXSDate {
    int year = 0;
    int month = 0;
    int day = 0;
};
QDate XSDateToDateTime(const TXSDate &date);
QString XSDateToText(const TXSDate &date);

// Numbers.
// Reads a decimal number in plain notation ("-12.5", "1e3"); false for
// anything else. Independent of the process locale.
bool TryStrToFloat(const QString &text, long double &value);
long double StrToFloatOrDefault(const QString &text, long double defaultValue);
long double PercentToFloatOrDefault(const QString &text, long double defaultValue);
// Throws std::invalid_argument when what remains is not a whole number.
int DigitsToInt(const QString &text);
// x + 0.5 truncated toward zero; 64 bits hold every amount a field holds.
qint64 RoundHalfUp(long double x);

// Field texts.
QChar FieldFirstChar(int field);
QString GetFieldStrUpper(int field);
QString GetTFNWithoutSpaces();
bool Field2026HasText();
bool Field2306HasText();

// The record-keeping product's data folder (none on this platform).
QString GrentleDataFolder();

// Income totals used by the validation rules.
long double TotalIncomeItems();
long double TotalDeductionItems();
long double TotalLossItems();
long double TaxableIncomeFromItems();

}  // namespace dulo
