#pragma once
// Periods of private hospital cover within the income year. Periods that
// overlap or meet count as one, so a day covered by two policies (one's own
// and a family policy listed again, or both funds on the day of a switch)
// counts once.
#include <QDate>
#include <QList>

namespace dulo {

// One cover period, both days included.
struct TDateClass {
    QDate StartDate;
    QDate EndDate;
};

// The periods cut to the income year, in date order, with those that
// overlap or meet merged; a period with no day in the year, or without
// two dates, is dropped.
QList<TDateClass> MergedCoverPeriods(const QList<TDateClass> &periods);
// The days of the income year that some period covers.
int CoveredDays(const QList<TDateClass> &periods);
// Every day of the income year covered.
bool CoversWholeYear(const QList<TDateClass> &periods);

}  // namespace dulo
