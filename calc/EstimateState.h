#pragma once
// Working values that the running estimate shares with its steps (Medicare,
// lump sums, offsets, foreign tax credits). Program-wide, GUI thread only,
// not reentrant; every run sets them again before use.
#include <cstdint>

namespace dulo {

struct TEstimateState {
    bool resident = false;
    bool minor = false;                  // treated as under 18 for the tax step in progress
    long double workingIncome = 0;       // income the next tax computation applies to
    long double tax = 0;                 // result of the last tax computation
    long double reducedThreshold = 0;    // tax-free threshold after part-year reduction
    bool seniorOffsetEligible = false;
    bool pensionOffsetEligible = false;
    bool spouseOfPensionAge = false;
    long double foreignAdjustmentSum = 0;   // fields 90 + 214 + 92 + 93 + 217
};

// The locals of one run that its Medicare and lump-sum steps share.
struct TEstimateRun {
    long double taxableIncome = 0;        // T, field 96
    long double medicareIncome = 0;       // I: T, or T + exempt foreign employment income
    long double medicareExclusion = 0;    // X: tax-free lump sums
    long double incomeShare = 0;          // S, with exempt foreign employment income
    long double levyBeforeReduction = 0;  // L0
    long double familyReduction = 0;      // R
    long double levy = 0;                 // L
    long double surcharge = 0;            // U
    bool shadeIn = false;                 // family income within the shade-in range
    bool familyThresholdMet = false;      // family income at or below the family threshold
    long double familyIncome = 0;         // W
    long double familyThreshold = 0;      // B
    long double familyShadeInLimit = 0;   // C
};

TEstimateState &EstimateState();
TEstimateRun &EstimateRun();

// tax := the 2008 tax on the working income, by the state's flags.
void TaxOfWorkingIncome();

// The tax on taxable income rule applied to the given income (minor rules
// when the minor flag is set and the minor code is "M" or "N", otherwise the
// adult scale with field 62 taxed at 45%). Leaves the working income at the
// income and the minor flag as it found it.
long double TaxWithMinorRules(long double income);

// Fixed-point money: 1/10000 dollar, ties to even.
int64_t ToUnits(long double amount);
inline long double FromUnits(int64_t units) { return static_cast<long double>(units) / 10000; }

// Rounds through "%.Nf" text and back, as the estimate does at a few steps.
long double RoundViaText(long double v, int decimals);

// Medicare levy, family reduction and surcharge on the run's locals.
void MedicareLevyAndSurcharge();
long double MedicareLevyOnIncome(long double x);
// The levy's low-income threshold for the taxpayer status of the last run.
long double MedicareLowIncomeThreshold();
long double FinancialSupplementRepayment(bool shadeIn, bool familyThreshold, long double R, long double L, double T);

// The lump-sum tax offset; writes field 62 and adds to the Medicare exclusion.
long double LumpSumTaxOffset();
// The tax on a slice of `amount` just below `income`, each part at the lesser
// of the cap rate and the 2008 marginal rate it falls in.
long double TaxOnSlice(double capRate, double amount, double income);

// Offsets computed by the estimate.
long double SeniorAustraliansOffset();
long double BeneficiaryOffset();
long double LowIncomeOffset();
long double LifeInsuranceBonusOffset();
void ChildCareRebateTransfer();

// The foreign tax credit used; writes fields 1422, 1424, 1426, 1428.
long double ForeignTaxCreditUsed();
long double TaxRatioForCredits(long double x);

}  // namespace dulo
