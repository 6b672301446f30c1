/*
 * Recomputes a small business pool's rows and totals in whole dollars, rounding ties to even
 * through RoundEven. CalcSmallBusinessPool rewrites the rows in place, taking each row's rate from
 * PoolRate and its business-use share from PercentOf. It sums the rows into a TPoolResult, then
 * splits the decline and any shortfall between PP and NPP with SplitByPercent.
 */
#include "store/SmallBusinessPools.h"

#include "store/Rounding.h"

namespace dulo {

long double PercentOf(long double amount, long double percent) { return RoundEven(amount * percent / 100); }

TProductionSplit SplitByPercent(long double total, long double ppPercent)
{
    TProductionSplit s;
    // NPP is the remainder, so the two parts always add up to the total: 101 at 50 % gives pp =
    // RoundEven(50.5) = 50 and npp = 51.
    s.pp = PercentOf(total, ppPercent);
    s.npp = total - s.pp;
    return s;
}

long double PoolRate(bool longLife, int category)
{
    // Categories 1 and 3 to 6 take half the rate; any other value, including the opening row's 0,
    // takes the full rate.
    const bool half = category == 1 || (category >= 3 && category <= 6);
    if (longLife)
        return half ? 0.025L : 0.05L;
    return half ? 0.15L : 0.30L;
}

TPoolResult CalcSmallBusinessPool(std::vector<TPoolRow> &rows, bool longLife, long double ppPercent,
                                  long double nppPercent)
{
    TPoolResult r;
    if (!rows.empty()) {
        TPoolRow &opening = rows[0];
        // A general pool opening at 10,000 gets a deduction of RoundEven(10000 × 0.30) = 3,000.
        opening.deduction = std::max<long double>(RoundEven(opening.amount * PoolRate(longLife, 0)), 0);
        r.opening = opening.amount;
        r.deductions = opening.deduction;
    }
    for (size_t i = 1; i < rows.size(); ++i) {
        TPoolRow &row = rows[i];
        // Rows after this one are neither recomputed nor counted.
        if (row.category == 0)
            break;
        row.taxable = std::max<long double>(PercentOf(row.amount, row.usePercent), 0);
        row.deduction = std::max<long double>(RoundEven(row.taxable * PoolRate(longLife, row.category)), 0);
        row.reducedTermination = std::max<long double>(PercentOf(row.termination, row.usePercent), 0);
        r.additions += row.taxable;
        r.deductions += row.deduction;
        r.terminations += row.reducedTermination;
    }
    r.balance = r.opening + r.additions - r.terminations;
    // A balance from 0 up to 999.99 is written off whole: an opening of 800 with no additions
    // gives a decline of 800 and a closing of 0.
    r.decline = r.balance >= 0 && r.balance < 1000 ? r.balance : r.deductions;
    long double closing = r.opening + r.additions - r.terminations - r.decline;
    // The split is made only when the percentages add up to 100 at four decimal places; otherwise
    // the PP and NPP results stay 0.
    if (RoundEven((ppPercent + nppPercent) * 10000) == 1000000) {
        const TProductionSplit d = SplitByPercent(r.decline, ppPercent);
        r.ppDeduction = d.pp;
        r.nppDeduction = d.npp;
        // A negative closing balance takes precedence; a shortfall of −500 at 60 % PP gives 300 PP
        // and 200 NPP assessable.
        const long double shortfall = closing < 0 ? closing : r.balance < 0 ? r.balance : 0;
        if (shortfall < 0) {
            r.ppAssessable = -RoundEven(ppPercent / 100 * shortfall);
            r.nppAssessable = -shortfall - r.ppAssessable;
        }
    }
    r.closing = closing < 0 ? 0 : closing;
    return r;
}

}  // namespace dulo
