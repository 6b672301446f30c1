/*
 * Computations for a project pool on values passed in, with no field access. CalcProjectPool turns
 * the entries into the pool value, decline, closing value and deduction. A zero result is stored
 * as kNoValueMarker rather than 0.
 */
#include "store/ProjectPools.h"

#include "store/Recalc.h"
#include "store/Rounding.h"
#include "store/TaxYearConstants.h"

#include <algorithm>

namespace dulo {

long double ProjectPoolLife(const QDate &start, const QDate &cease)
{
    if (!start.isValid() || !cease.isValid())
        return 0;
    // The absolute difference makes the order of the dates irrelevant: 3653 days gives 10.0014,
    // which rounds to 10.00.
    const long double days = std::abs(start.daysTo(cease));
    return RoundEven(days / 365.25L * 100) / 100;
}

TProjectCategories ProjectCostCategories(const std::vector<TProjectCost> &rows)
{
    TProjectCategories c;
    for (const TProjectCost &row : rows) {
        if (row.rolledOver)
            continue;
        // Only an exact element name picks a category; everything else, including a misspelt name,
        // counts as other.
        if (row.element == QLatin1String("Environmental assessments"))
            c.environmental += row.amount;
        else if (row.element == QLatin1String("Mining capital expenditure") ||
                 row.element == QLatin1String("Transport capital expenditure"))
            c.miningTransport += row.amount;
        else
            c.other += row.amount;
    }
    return c;
}

bool ProjectPoolDoubleRate(bool yesBefore, bool noBefore, const QDate &start, bool hasCostRows)
{
    if (noBefore)
        return true;
    if (yesBefore)
        return false;
    // The date test applies only when neither answer is given.
    return start.isValid() && start > DiminishingValueRateChangeDate() && hasCostRows;
}

TProjectPoolResult CalcProjectPool(const TProjectPoolEntries &e)
{
    // Amounts under half a cent count as nil.
    const auto read = [](long double v) { return std::abs(v) < 0.005L ? 0 : v; };
    TProjectPoolResult r;
    const long double proportion = e.proportion > 0 ? e.proportion : 100;
    long double v = read(e.expenditure) + read(e.opening);
    if (v < 0)
        v = kNoValueMarker;
    r.poolValue = v;
    const long double b = e.life > 0 ? Trunc(v / e.life) : 0;
    // With a value of 10000 and a life of 4, the base is 2500; the decline is 3750 at 150% and
    // 5000 at 200%. A life of 0 or less gives no decline.
    long double d = v > 0 ? b * (e.doubleRate ? 200 : 150) / 100 : 0;
    // The decline never exceeds the pool value.
    d = Trunc(std::min(d, v));
    const auto marked = [](long double x) { return x == 0 ? kNoValueMarker : x; };
    r.decline = marked(d);
    r.closing = marked(RoundEven(v - d));
    r.deduction = marked(RoundEven(d * proportion / 100));
    // A disposal replaces the results: the whole value declines, with no marker even at nil, and
    // the closing value becomes the marker.
    if (e.disposed) {
        r.decline = v;
        r.deduction = RoundEven(proportion / 100 * v);
        r.closing = kNoValueMarker;
    }
    return r;
}

}  // namespace dulo
