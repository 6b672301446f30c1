/*
 * Clips each cover period to the income year, sorts the rest by start date and merges those that
 * overlap or meet. CoveredDays and CoversWholeYear both count days from the merged list, so a day
 * under two periods counts once.
 */
#include "store/CoverPeriods.h"

#include "platform/DateFormats.h"
#include "store/TaxYearConstants.h"

#include <algorithm>

namespace dulo {

QList<TDateClass> MergedCoverPeriods(const QList<TDateClass> &periods)
{
    const QDate first = ParseShortDate(IncomeYearFirstDay);
    const QDate last = ParseShortDate(IncomeYearLastDay);
    QList<TDateClass> inYear;
    for (const TDateClass &p : periods) {
        if (!p.StartDate.isValid() || !p.EndDate.isValid())
            continue;
        // A period reaching outside the year keeps only its days inside it; one wholly outside
        // ends before it starts and is dropped.
        const TDateClass cut{std::max(p.StartDate, first), std::min(p.EndDate, last)};
        if (cut.StartDate <= cut.EndDate)
            inYear.append(cut);
    }
    std::sort(inYear.begin(), inYear.end(),
              [](const TDateClass &a, const TDateClass &b) { return a.StartDate < b.StartDate; });
    QList<TDateClass> merged;
    for (const TDateClass &p : inYear) {
        // Using addDays(1) merges periods that only meet: 1–10 and 11–31 of a month become 1–31.
        // The max keeps the longer end when a later-starting period ends first.
        if (!merged.isEmpty() && p.StartDate <= merged.last().EndDate.addDays(1))
            merged.last().EndDate = std::max(merged.last().EndDate, p.EndDate);
        else
            merged.append(p);
    }
    return merged;
}

int CoveredDays(const QList<TDateClass> &periods)
{
    int days = 0;
    for (const TDateClass &p : MergedCoverPeriods(periods))
        days += int(p.StartDate.daysTo(p.EndDate)) + 1;
    return days;
}

bool CoversWholeYear(const QList<TDateClass> &periods)
{
    return CoveredDays(periods) == ParseShortDate(IncomeYearFirstDay).daysTo(ParseShortDate(IncomeYearLastDay)) + 1;
}

}  // namespace dulo
