/*
 * Counts the days of the income year covered by one span. The span starts as the first period,
 * clipped to the year, and grows by taking in any other period that touches it. The list is taken
 * by value, so the clipping and the Merged flags only change the caller's copy.
 */
#include "screens/offsets/CoverPeriods.h"

#include "screens/offsets/OffsetScreens.h"

namespace dulo {

int CoveredDays(QList<TDateClass> periods)
{
    if (periods.isEmpty())
        return 0;
    TDateClass &p = periods[0];
    const QDate first = IncomeYearStart();
    const QDate last = IncomeYearEnd();
    if (p.StartDate < first)
        p.StartDate = first;
    if (p.EndDate > last)
        p.EndDate = last;
    bool merged = true;
    while (merged) {
        merged = false;
        for (int i = 1; i < periods.size(); ++i) {
            TDateClass &r = periods[i];
            if (r.Merged)
                continue;
            // An earlier period joins if it ends no more than one day before the span starts. A
            // span starting on day 10 takes one ending on day 9 but not one ending on day 8. The
            // new start is clipped to the year.
            if (r.StartDate < p.StartDate && r.EndDate >= p.StartDate.addDays(-1)) {
                p.StartDate = std::max(r.StartDate, first);
                r.Merged = merged = true;
            }
            if (r.EndDate > p.EndDate && r.StartDate <= p.EndDate.addDays(1)) {
                p.EndDate = std::min(r.EndDate, last);
                r.Merged = merged = true;
            }
        }
    }
    // The count is inclusive, so a span that starts and ends on the same day gives 1.
    return int(p.StartDate.daysTo(p.EndDate)) + 1;
}

bool CoversWholeYear(const QList<TDateClass> &periods) { return CoveredDays(periods) >= 366; }

}  // namespace dulo
