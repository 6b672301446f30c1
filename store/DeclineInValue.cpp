/*
 * Works out one asset's decline in value for the income year from its worksheet entries.
 * ApplyAssetUpdateRules first rewrites life, rate and opening values. CalcDeclineInValue then
 * finds the rate, the days held, the decline by either method, the deductible part and, on
 * disposal, the balancing adjustment and the type 12 split. IndexFurtherCosts works alone on the
 * further-cost rows.
 */
#include "store/DeclineInValue.h"

#include "store/Recalc.h"
#include "store/Rounding.h"
#include "store/TaxYearConstants.h"

#include <algorithm>

namespace dulo {

namespace {

const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
// Equals the days from kYearStart to kYearEnd inclusive, so an asset held all year gives days /
// kDaysInYear = 1.
constexpr long double kDaysInYear = 366;

// Rounds to cents: a life of 3 gives 100 / 3 = 33.333..., which becomes 33.33.
long double RoundTo2(long double x) { return RoundEven(x * 100) / 100; }

bool WithinYear(const QDate &d) { return d.isValid() && d >= kYearStart && d <= kYearEnd; }

}  // namespace

long double RateFromLife(long double life, bool primeCost, bool diminishingValue, const QDate &acquired)
{
    if (life <= 0)
        return 0;
    // A life equal to kNoValueMarker is taken as 1, which gives 100 for prime cost.
    if (life == kNoValueMarker)
        life = 1;
    long double rate = 0;
    // Life 8 gives 12.5 by prime cost. By diminishing value it gives 18.75 (150 / 8) when acquired
    // on or before the change date, else 25 (200 / 8).
    if (primeCost)
        rate = RoundTo2(100 / life);
    else if (diminishingValue)
        rate = RoundTo2((acquired.isValid() && acquired <= DiminishingValueRateChangeDate() ? 150 : 200) / life);
    return std::min<long double>(rate, 100);
}

long double CostLessAdjustments(const TAssetEntries &e, bool *shownAsZero)
{
    long double v = e.cost;
    // The adjustment is left out only when a readable adjustment date falls after kYearEnd. Text
    // that cannot be read as a date still subtracts it.
    if (!e.adjustmentDateText || !e.adjustmentDate.isValid() || e.adjustmentDate <= kYearEnd)
        v = e.cost - e.adjustment;
    if (v < 0)
        v = 0;
    // shownAsZero is set only when the result is 0 and the cost or adjustment box holds text.
    if (shownAsZero)
        *shownAsZero = v == 0 && (e.costText || e.adjustmentText);
    return v;
}

bool ApplyAssetUpdateRules(TAssetEntries &e)
{
    // Order matters: the small-cost life set here is cleared again by the next rule for an asset
    // acquired before AcceleratedDepreciationEndDate.
    if (e.cost > 0 && e.cost < 301 && !e.lifeText && !e.rateText) {
        e.life = 1;
        e.lifeText = true;
    }
    if (e.acquired.isValid() && e.acquired < AcceleratedDepreciationEndDate()) {
        if (e.lifeText) {
            e.rate = 0;
            e.rateText = false;
        }
        e.life = 0;
        e.lifeText = false;
    }
    bool fromLife = false;
    if (e.life > 0) {
        if (e.life == kNoValueMarker)
            e.life = 1;
        if (e.primeCost || e.diminishingValue) {
            e.rate = RateFromLife(e.life, e.primeCost, e.diminishingValue, e.acquired);
            e.rateText = true;
        }
        // fromLife is true for any positive life, even when neither method is ticked and the rate
        // is left as entered.
        fromLife = true;
    }
    if (e.rate > 100)
        e.rate = 100;
    // Opening values are replaced only for an asset acquired within the year.
    if (WithinYear(e.acquired)) {
        const long double v = CostLessAdjustments(e);
        e.openWritten = e.openAdjustable = v;
    }
    return fromLife;
}

TAssetResults CalcDeclineInValue(const TAssetEntries &e)
{
    TAssetResults r;
    r.furtherDeductible = e.furtherDeductible;
    r.offsets = e.offsets;
    r.costLess = CostLessAdjustments(e, &r.costLessShown);

    r.rate = e.rate;
    if (e.life > 0 && (e.primeCost || e.diminishingValue))
        r.rate = RateFromLife(e.life, e.primeCost, e.diminishingValue, e.acquired);
    r.rate = std::min<long double>(r.rate, 100);

    // Counts only for an asset held from before the year whose adjustment is dated after its
    // start. Only the diminishing-value branch uses it.
    const long double adjustmentWithinYear =
        e.adjustmentDate.isValid() && e.adjustmentDate > kYearStart && e.acquired.isValid() && e.acquired < kYearStart
            ? e.adjustment
            : 0;

    QDate end = kYearEnd;
    if (WithinYear(e.disposed) && e.terminationText) {
        if (!(e.acquired.isValid() && e.acquired > e.disposed)) {
            end = e.disposed;
            r.disposed = true;
        }
    }
    QDate start = kYearStart;
    if (WithinYear(e.acquired))
        start = e.acquired;
    else if (e.acquired.isValid() && e.acquired > kYearEnd)
        start = kYearEnd.addDays(1);
    // A start after the end gives 0 days: start = end + 1, so daysTo is -1 and adding 1 gives 0.
    if (start > end)
        start = end.addDays(1);
    r.days = int(std::clamp<qint64>(start.daysTo(end) + 1, 0, 366));

    if (e.openAdjustable > 0 && e.openWritten > 0) {
        long double written = 0, adjustable = 0;
        // At a rate of 100 the whole base declines at once, whatever the days held.
        const bool whole = RoundEven(r.rate) == 100;
        if (e.primeCost) {
            // A rate of 20 on a cost of 1000 held for 183 days gives 20 * 1000 / 100 * 183 / 366 =
            // 100.
            long double decline = whole ? r.costLess : RoundEven(r.rate * r.costLess / 100 * r.days / kDaysInYear);
            decline = std::min(decline, e.openAdjustable);
            // With usePercent 25, a decline of 100 gives 75 deductible, capped at the opening
            // written value.
            const long double deductible =
                std::min(RoundEven((100 - e.usePercent) * decline / 100), e.openWritten);
            written = std::max<long double>(e.openWritten - deductible, 0);
            adjustable = std::max<long double>(e.openAdjustable - decline, 0);
            r.primeDecline = decline;
            r.deductible = deductible;
        } else if (e.diminishingValue) {
            const long double base = e.openAdjustable - adjustmentWithinYear;
            const long double decline = whole ? base : RoundEven(base * r.rate / 100 * r.days / kDaysInYear);
            const long double deductible = RoundEven((100 - e.usePercent) * decline / 100);
            written = std::max<long double>(e.openWritten - adjustmentWithinYear - deductible, 0);
            adjustable = std::max<long double>(base - decline, 0);
            r.dimDecline = decline;
            r.deductible = deductible;
        } else {
            written = e.openWritten;
            adjustable = e.openAdjustable;
        }
        if (!r.disposed) {
            // A closing value of 0 or less is stored as kNoValueMarker.
            r.closeWritten = written > 0 ? written : kNoValueMarker;
            r.closeAdjustable = adjustable > 0 ? adjustable : kNoValueMarker;
        } else {
            if (e.type != 12)
                r.capitalGainsSection = written != adjustable ? 1 : 2;
            const long double c = e.cost, w = written, a = adjustable, t = e.termination;
            long double adjustment = 0, above = 0;
            r.ratioTouched = true;
            // Take cost 1000, written 400, adjustable 200, so ratio = 600 / 800 = 0.75. A
            // termination of 500 gives 0.75 * 300 = 225. A termination of 1200 gives 0.75 * 800 =
            // 600, plus an above-cost part of 0.75 * 1000 - 600 = 150. When the cost equals
            // adjustable, the adjustment stays 0.
            if (c - a != 0) {
                const long double ratio = (c - w) / (c - a);
                r.ratio = QString::number(double(ratio), 'g', 15);
                if (t <= c) {
                    adjustment = RoundEven(ratio * (t - a));
                } else {
                    adjustment = RoundEven(ratio * (c - a));
                    above = RoundEven(ratio * (t - a) - adjustment);
                }
            }
            // A positive adjustment is assessable and clears further deductible. Zero or a
            // negative one becomes deductible and clears offsets.
            if (adjustment > 0) {
                r.assessable = adjustment;
                r.offsetsEnabled = true;
                r.furtherDeductibleEnabled = false;
                r.furtherDeductible = 0;
            } else {
                r.deductibleAdjustment = -adjustment;
                r.offsetsEnabled = false;
                r.offsets = 0;
                r.furtherDeductibleEnabled = true;
            }
            // The exclusion pair is enabled for any above-cost part, but the amount is carried
            // only when excludedNo is ticked.
            if (above > 0) {
                r.exclusionPairEnabled = true;
                if (e.excludedNo) {
                    r.furtherAssessable = above;
                    r.aboveCost = above;
                }
            } else {
                r.exclusionPairEnabled = false;
            }
        }
    }

    r.totalAssessable = r.assessable - r.offsets;
    if (r.furtherAssessable > kNoValueMarker && e.excludedNo && r.aboveCost)
        r.totalAssessable += *r.aboveCost;
    r.totalDeductible = r.deductibleAdjustment + r.furtherDeductible;

    // Each total splits into a rounded primary part and the remainder, so the pair always adds up
    // exactly. With ppPercent 30 and 1001 assessable, the split is 300 and 701.
    if (e.type == 12 && RoundEven(e.ppPercent + e.nppPercent) == 100) {
        const auto part = [&](long double total) { return RoundEven(e.ppPercent * total / 100); };
        const long double a = part(r.totalAssessable), d = part(r.totalDeductible), v = part(r.deductible);
        r.split = std::vector<long double>{a, r.totalAssessable - a, d, r.totalDeductible - d, v, r.deductible - v};
    }
    return r;
}

TIndexationResult IndexFurtherCosts(std::vector<TFurtherCostRow> &rows, const QDate &disposed, const QString &ratio,
                                    long double cost, long double aboveCost)
{
    TIndexationResult out;
    const long double d = disposed.isValid() ? CPIForDate(disposed) : 123.4L;
    long double amounts = 0, excluded = 0, indexed = 0;
    for (TFurtherCostRow &row : rows) {
        row.cpi = row.incurred.isValid() ? CPIForDate(row.incurred) : 123.4L;
        // Each factor is rounded to 3 decimals and is at least 1: an index of 150 over 120 gives
        // 1.25.
        row.factor = std::max<long double>(RoundEven(d / row.cpi * 1000) / 1000, 1);
        // Excluded is capped at the row's amount, so a row never indexes a negative sum.
        row.indexed = RoundEven((row.amount - std::min(row.excluded, row.amount)) * row.factor);
        amounts += row.amount;
        excluded += row.excluded;
        indexed += row.indexed;
    }
    bool ok = false;
    long double r = ratio.trimmed().toDouble(&ok);
    // A ratio that cannot be read counts as 0, which makes the reduction 0.
    if (!ok)
        r = 0;
    const long double n = amounts - excluded - cost;
    out.reduction = RoundEven(r * (indexed - cost - n)) + RoundEven(r * n);
    out.reductionField = std::min(out.reduction, aboveCost);
    out.furtherAfterIndexation = aboveCost - out.reduction;
    // A negative result is stored as kNoValueMarker.
    if (out.furtherAfterIndexation < 0)
        out.furtherAfterIndexation = kNoValueMarker;
    return out;
}

}  // namespace dulo
