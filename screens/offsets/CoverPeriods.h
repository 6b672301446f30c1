#pragma once
// Whether private hospital cover periods cover the whole income year: the
// first period, cut to the year, takes in every other period that touches
// it, in repeated passes until a pass takes in nothing.
#include <QDate>
#include <QList>

namespace dulo {

// One cover period.
struct TDateClass {
    QDate StartDate;
    QDate EndDate;
    bool Merged = false;
};

// The days the merged span covers (0 without periods).
int CoveredDays(QList<TDateClass> periods);
// Covered days of 366 or more.
bool CoversWholeYear(const QList<TDateClass> &periods);

}  // namespace dulo
