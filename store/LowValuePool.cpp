#include "store/LowValuePool.h"

#include "store/Recalc.h"
#include "store/Rounding.h"

namespace dulo {

TLowValueAssetResult CalcLowValueAsset(const TLowValueAsset &a)
{
    TLowValueAssetResult r;
    if (a.termination > 0)
        r.reducedTermination = RoundEven(a.usePercent * a.termination / 100);
    if (a.openingValue > 0) {
        r.reducedOpening = RoundEven(a.openingValue * a.usePercent / 100);
        r.reducedCost.reset();
    }
    if (a.lowCostAsset > 0) {
        r.reducedOpening.reset();
        r.reducedCost = RoundEven(a.lowCostAsset * a.usePercent / 100);
    }
    // A second element cost takes precedence over the cost in the same row.
    if (a.secondElement > 0) {
        r.reducedOpening.reset();
        r.reducedCost = RoundEven(a.secondElement * a.usePercent / 100);
    }
    return r;
}

TLowValuePoolResult CalcLowValuePool(long double l, long double a, long double e, long double h)
{
    TLowValuePoolResult r;
    r.reducedValues = l + a;
    r.declineLowValue = RoundEven(r.reducedValues * 0.375L);
    r.declineLowCost = RoundEven(e * 0.1875L);
    r.decline = r.declineLowValue + r.declineLowCost;
    long double p = r.reducedValues + e - r.decline - h;
    const bool used = r.reducedValues > 0 || r.declineLowValue > 0 || r.declineLowCost > 0 || r.decline > 0;
    if (used && p <= 0) {
        r.assessable = -p;
        p = kNoValueMarker;
    }
    r.closing = p;
    return r;
}

TPoolApportionment ApportionPoolAmount(long double amount, long double ppPercent, long double nppPercent)
{
    TPoolApportionment r;
    r.pp = RoundEven(amount * ppPercent / 100);
    if (nppPercent != 0)
        r.npp = RoundEven(amount - r.pp);
    return r;
}

}  // namespace dulo
