/*
 * Holds the income year's fixed dates, the derived date texts, the consumer price index lookup and
 * the notice date ranges. Most functions return literal dates, which must be changed one by one.
 * The quarter texts are computed from IncomeYearFirstDay by adding months, so moving that text
 * moves all of them.
 */
#include "store/TaxYearConstants.h"

#include "platform/DateFormats.h"

namespace dulo {

QDate BabyBonusEligibilityStartDate() { return QDate(2001, 7, 1); }
QDate EarliestBirthDateForEligibleChild() { return QDate(2002, 7, 1); }
QDate BabyBonusEligibilityEndDate() { return QDate(2004, 6, 30); }
QDate DiminishingValueRateChangeDate() { return QDate(2006, 5, 9); }
QDate CGTResidencyThresholdDate() { return QDate(2006, 12, 12); }
QDate CGTShortTermResidentThresholdDate() { return QDate(2006, 4, 6); }
QDate Age55BirthDateLimit() { return QDate(1953, 7, 1); }
// Each LastBirthDate is the day before its matching BirthDateLimit, so the two must move together.
QDate Age55LastBirthDate() { return QDate(1953, 6, 30); }
QDate Age60BirthDateLimit() { return QDate(1948, 7, 1); }
QDate Age60LastBirthDate() { return QDate(1948, 6, 30); }
QDate Age60PriorYearBirthDateLimit() { return QDate(1947, 7, 1); }
QDate Age60PriorYearLastBirthDate() { return QDate(1947, 6, 30); }
QDate AcceleratedDepreciationEndDate() { return QDate(1999, 9, 21); }
QDate FTBResidencyRequiredFromDate() { return QDate(2004, 7, 1); }
// Holds the same date as Age55LastBirthDate but is set separately; changing one does not change
// the other.
QDate OXRAge55LastBirthDate() { return QDate(1953, 6, 30); }
QDate HECSAndSFSSStatementIssueDate() { return QDate(2008, 6, 1); }
QDate HECSAndSFSSRecordsDate() { return QDate(2008, 5, 31); }
QDate OverseasPeriodsRecordingStartDate() { return QDate(2004, 7, 1); }
QDate ValidationDateLimit() { return QDate(2010, 6, 30); }
QDate NextIncomeYearStartDate() { return QDate(2008, 7, 1); }
QDate AlertsTerminationDate() { return QDate(2009, 6, 30); }
QDate PreviousIncomeYearEndDate() { return QDate(2007, 6, 30); }

int MaxT1OffsetAmount() { return 2100; }

// The income year's last day, 18 years earlier, as text.
QString Age18BirthDateText() { return DateToText(ParseShortDate(IncomeYearLastDay).addYears(-18)); }

QString DateToText(const QDate &date) { return FormatShortDate(date); }

namespace {
QDate IncomeYearStart() { return ParseShortDate(IncomeYearFirstDay); }
}  // namespace

QString IncomeYearStartText() { return DateToText(IncomeYearStart()); }
// The quarters start 3, 6 and 9 months after the year's first day, and the next year starts 12
// months on.
QString IncomeYearQuarter2StartText() { return DateToText(IncomeYearStart().addMonths(3)); }
QString IncomeYearQuarter3StartText() { return DateToText(IncomeYearStart().addMonths(6)); }
QString IncomeYearQuarter4StartText() { return DateToText(IncomeYearStart().addMonths(9)); }
QString NextIncomeYearStartText() { return DateToText(IncomeYearStart().addMonths(12)); }
// Fifteen months on, less a day, is the last day of the next year's first quarter: from a 1 July
// start, 1 October of the following year, then 30 September.
QString NextIncomeYearQuarter1EndText() { return DateToText(IncomeYearStart().addMonths(15).addDays(-1)); }

namespace {
// Quarters ending March, June, September and December, 1985 to 1999; 0.0
// marks a quarter without an index number.
constexpr long double kCPI[15][4] = {
    {0.0L, 0.0L, 71.3L, 72.7L},         // 1985
    {74.4L, 75.6L, 77.6L, 79.8L},       // 1986
    {81.4L, 82.6L, 84.0L, 85.5L},       // 1987
    {87.0L, 88.5L, 90.2L, 92.0L},       // 1988
    {92.9L, 95.2L, 97.4L, 99.2L},       // 1989
    {100.9L, 102.5L, 103.3L, 106.0L},   // 1990
    {105.8L, 106.0L, 106.6L, 107.6L},   // 1991
    {107.6L, 107.3L, 107.4L, 107.9L},   // 1992
    {108.9L, 109.3L, 109.8L, 110.0L},   // 1993
    {110.4L, 111.2L, 111.9L, 112.8L},   // 1994
    {114.7L, 116.2L, 117.6L, 118.5L},   // 1995
    {119.0L, 119.8L, 120.1L, 120.3L},   // 1996
    {120.5L, 120.2L, 119.7L, 120.0L},   // 1997
    {120.3L, 121.0L, 121.3L, 121.9L},   // 1998
    {121.8L, 122.3L, 123.4L, 124.1L},   // 1999
};
}  // namespace

long double CPIForDate(const QDate &date)
{
    int year = date.year();
    // Dates before the table take its first index number, that of its first September quarter.
    if (year < 1985)
        return 71.3L;
    // Months 1 to 3 give quarter 1, and so on; August gives (8 + 2) / 3 = 3.
    int quarter = (date.month() + 2) / 3;
    // Indexation was frozen at the September quarter of 1999.
    if (year > 1999) {
        year = 1999;
        quarter = 3;
    }
    // The December quarter of the table's last year falls back to its September quarter. The March
    // and June quarters of the first year return the 0.0 marker.
    if (year == 1999 && quarter > 3)
        quarter = 3;
    return kCPI[year - 1985][quarter - 1];
}

const std::vector<std::pair<QDate, QDate>> &NoticeDateRanges()
{
    static const std::vector<std::pair<QDate, QDate>> ranges{{QDate(2009, 1, 1), QDate(2015, 1, 1)}};
    return ranges;
}

bool DateInNoticeDateRanges(const QDate &date)
{
    // Both ends are included, and an empty list matches no date.
    for (const auto &[from, to] : NoticeDateRanges())
        if (from <= date && date <= to)
            return true;
    return false;
}

}  // namespace dulo
