#pragma once
// The small business pools: the immediate write-off of low-cost assets and
// the general and long-life pools, each apportioned between primary and
// non-primary production. Whole dollars round ties to even.
#include <vector>

namespace dulo {

// An amount times a percentage, rounded to whole dollars.
long double PercentOf(long double amount, long double percent);

// A total split by the PP percentage: the PP part rounded, NPP the rest.
struct TProductionSplit {
    long double pp = 0;
    long double npp = 0;
};
TProductionSplit SplitByPercent(long double total, long double ppPercent);

// The rate of a pool row's category (0 = opening balance or none).
long double PoolRate(bool longLife, int category);

// One row of a pool: row 0 is the opening balance (only its amount counts).
struct TPoolRow {
    int category = 0;          // 1..7, 0 when empty
    long double usePercent = 0;
    long double amount = 0;
    long double termination = 0;
    // computed
    long double taxable = 0;
    long double deduction = 0;
    long double reducedTermination = 0;
};

struct TPoolResult {
    long double opening = 0, additions = 0, terminations = 0, deductions = 0;
    long double balance = 0;    // B, before the decline
    long double decline = 0;    // R
    long double closing = 0;    // C, at least 0
    long double ppDeduction = 0, nppDeduction = 0;
    long double ppAssessable = 0, nppAssessable = 0;
};

// Recomputes the rows (stopping at the first row after the opening one
// without a category) and the pool's results.
TPoolResult CalcSmallBusinessPool(std::vector<TPoolRow> &rows, bool longLife, long double ppPercent,
                                  long double nppPercent);

}  // namespace dulo
