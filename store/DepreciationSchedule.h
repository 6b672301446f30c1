#pragma once
// Reconciliation of accounting and tax depreciation, the code of the
// depreciation expenses item and the capital allowances schedule (worksheet
// 1 of type 13) built from the asset, pool and project pool worksheets.
namespace dulo {

// Set by the depreciation summary screen while the taxpayer uses the small
// business pools or the immediate write-off; false at start-up.
extern bool SmallBusinessPoolFlag;

void ReconcileDepreciationTotals();
void DepreciationMethodCode();
void BuildCapitalAllowancesSchedule();

// Running totals of the capital allowances schedule.
struct TCapitalAllowanceTotals {
    long double assessableBalancing = 0;   // 718
    long double deductibleBalancing = 0;   // 719
    long double primeCost = 0;             // 720
    long double diminishingValue = 0;      // 721
    long double adjustableValues = 0;      // 722
    long double recalculatedOther = 0;     // 732
    long double recalculatedMotorVehicles = 0;   // 733
};
// Adds the asset worksheets of one type to the totals.
void CapitalAllowancesPoolAssets(int type, TCapitalAllowanceTotals &totals);

}  // namespace dulo
