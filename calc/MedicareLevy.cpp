// Medicare levy with its low-income and family thresholds, the surcharge and
// the Financial Supplement repayment of the running estimate.
#include "calc/EstimateState.h"
#include "store/DuloFields.h"
#include "store/OffsetItems.h"
#include "store/TaxYearConstants.h"

#include <cmath>

namespace dulo {

namespace {

long double Val(int n) { return GetFieldVal(n, true); }

// Below `lower` there is no levy; from `lower` to `upper` the shade-in applies; `family` is the
// family threshold before the per-child add-on.
struct TMedicareThresholds {
    long double lower;
    long double upper;
    long double family;
};

constexpr long double kChildAddOn = 2682;

// Financial Supplement repayment: the rate (over 1000000) of the highest
// threshold the repayment income reaches applies to the whole income.
struct TSupplementRow {
    long double threshold;
    int rate;
};
const TSupplementRow kSupplementTable[] = {{39825, 20000}, {48897, 30000}, {69406, 40000}};

TMedicareThresholds ThresholdsFor(const TEstimateState &st)
{
    // The senior case is checked before the pensioner case, so a taxpayer eligible for both gets
    // the senior thresholds.
    if (st.seniorOffsetEligible)
        return {kLevyLowIncomeThresholdSenior, kLevyShadeInLimitSenior, 37950};
    if (st.pensionOffsetEligible)
        return {kLevyLowIncomeThresholdPensioner, kLevyShadeInLimitPensioner, 29207};
    return {kLevyLowIncomeThreshold, kLevyShadeInLimit, 29207};
}

bool FamilyRulesApply()
{
    // A checked 2002 or an empty 113 turns family rules off. Otherwise any one of the listed
    // answers turns them on.
    if (FieldChecked(2002) || FieldIsEmpty(113))
        return false;
    return Val(113) >= 1 || FieldChecked(266) || GetFieldText(269) == QStringLiteral("30/06/2008")
           || FieldChecked(1312) || GetFieldText(100).trimmed() == QStringLiteral("H")
           || GetFieldText(100).trimmed() == QStringLiteral("W");
}

bool SpouseIncomeCounts()
{
    return FieldChecked(266) || GetFieldText(269) == QStringLiteral("30/06/2008") || FieldChecked(1312);
}

// Days exempt from the levy reduce it by that share, rounded up to the cent.
long double ExemptShareUpToCent(long double d)
{
    // This rounds up to the next cent. 12.341 gives 12.35; an exact 12.34 stays as it is.
    const long double cents = d * 100;
    if (cents != std::truncl(cents))
        d += 0.01L;
    return std::truncl(d * 100) / 100;
}

// Prorates an amount to the taxable income's share when exempt foreign
// employment income is present; no share of a zero income.
long double ProrateToShare(long double amount, long double income, long double share)
{
    if (income == 0)
        return 0;
    // The amount is truncated to whole dollars before taking the ratio. For example, 1500.60 over
    // income 60000 gives 0.025; with share 45000 the result is 1125.00.
    const long double ratio = RoundViaText(std::truncl(amount) / income, 8);
    const long double v = std::truncl(ratio * share * 100) / 100;
    return v < 0 ? 0 : v;
}

}  // namespace

long double MedicareLevyOnIncome(long double x)
{
    // Thresholds are picked from `spouseOfPensionAge`, not through ThresholdsFor. This function is
    // used to work out the spouse's own levy in the family reduction.
    const bool aged = EstimateState().spouseOfPensionAge;
    const long double lower = aged ? kLevyLowIncomeThresholdSenior : kLevyLowIncomeThreshold;
    const long double upper = aged ? kLevyShadeInLimitSenior : kLevyShadeInLimit;
    if (x > upper)
        return x * 0.015L;
    if (x > lower)
        return (x - lower) * 0.1L;
    return 0;
}

long double MedicareLowIncomeThreshold() { return ThresholdsFor(EstimateState()).lower; }

void MedicareLevyAndSurcharge()
{
    const TEstimateState &st = EstimateState();
    TEstimateRun &run = EstimateRun();
    const TMedicareThresholds th = ThresholdsFor(st);
    // All outputs are reset first, so a non-resident with no 191 amount ends with no levy.
    run.levyBeforeReduction = 0;
    run.levy = 0;
    run.familyReduction = 0;
    run.shadeIn = false;
    run.familyThresholdMet = false;
    // The exclusion is taken out for the levy and put back before the surcharge.
    const long double x = run.medicareExclusion;
    const bool exemptForeign = FieldHasData(191);
    long double I = run.medicareIncome - x;

    if (st.resident || Val(191) != 0) {
        long double l0 = 0;
        if (I > th.upper)
            l0 = I * 0.015L;
        else if (I > th.lower)
            l0 = (I - th.lower) * 0.1L;
        if (l0 != 0) {
            l0 = RoundViaText(l0, 10);
            // The tiny addend keeps a value already on a whole cent from truncating to the cent
            // below.
            l0 = std::truncl(l0 * 100 + 1E-11L) / 100;
        }
        run.levyBeforeReduction = l0;
        long double w = I;

        if (FamilyRulesApply()) {
            const long double children = Val(113);
            // For example, two children at the default thresholds: b = 29207 + 5364 = 34571, and c
            // = trunc(34571 × 40 / 34) = 40671.
            const long double b = th.family + children * kChildAddOn;
            const long double c = std::truncl((children * kChildAddOn + th.family) * 40 / 34);
            run.familyThreshold = b;
            run.familyShadeInLimit = c;
            const long double f = FieldHasData(270) ? Val(270) : 0;
            if (SpouseIncomeCounts())
                w = I + f;
            run.familyIncome = w;
            long double levy = l0;
            if (w <= c) {
                run.shadeIn = true;
                if (w <= b) {
                    run.familyThresholdMet = true;
                    levy = 0;
                }
            }
            if (b < w && w <= c) {
                // For example, w = 38000: 518.565 − 291.465 gives a reduction of 227.10, taken off
                // the levy.
                long double r = b * 0.015L - std::nearbyintl((w - b) * 0.085L * 10000) / 10000;
                // When the spouse's income reaches the low-income threshold, the reduction is
                // scaled to the claimant's share I/w. The spouse's part of the reduction (y), to
                // the extent it exceeds the spouse's own levy (z), is added back. All of this is
                // done in ten-thousandths.
                if (f >= kLevyLowIncomeThreshold) {
                    const long double r4 = std::nearbyintl(r * 10000);
                    r = I * r4 / w / 10000;
                    const long double y = std::nearbyintl(r4 - r * 10000);
                    const long double z = std::nearbyintl(MedicareLevyOnIncome(f) * 10000);
                    if (y > z)
                        r = (y - z + r * 10000) / 10000;
                }
                if (r < 0)
                    r = 0;
                run.familyReduction = r;
                levy = l0 - r;
            }
            run.levy = levy;
        } else {
            run.levy = l0;
            run.familyIncome = w;
        }

        const int e1 = GetFieldInt(114);
        const int e2 = GetFieldInt(116);
        long double d1 = 0;
        long double d2 = 0;
        // Days in 114 remove their share of the levy in full; days in 116 remove half. For
        // example, levy 1000 and 30 days gives 81.967, which rounds up to 81.97.
        if (e1 != 0)
            d1 = ExemptShareUpToCent(e1 * run.levy / 366);
        if (e2 != 0)
            d2 = ExemptShareUpToCent(e2 * run.levy / 366 / 2);
        run.levy = run.levy - d1 - d2;
        if (run.levy < 0)
            run.levy = 0;

        if (exemptForeign && Val(191) != 0)
            run.levy = ProrateToShare(run.levy, I, run.incomeShare);
    }

    I += x;

    long double u = 0;
    // A checked 120 sets the day count to 366, which skips the surcharge entirely.
    long double days = Val(117);
    if (FieldChecked(120))
        days = 366;
    if (st.resident && days != 366) {
        long double g = std::nearbyintl(Val(107) + I - x);
        if (Val(126) >= 3738)
            g += Val(126);
        // Only the days on which the income is above the surcharge
        // threshold are charged, whatever the cover answers say.
        long double charged = 366 - std::nearbyintl(Val(117));
        const long double liable = SurchargeDaysAboveThreshold(th.lower).total();
        if (charged > liable)
            charged = liable;
        // For example, 100 charged days on g = 90000 gives 100 × 900 / 366 = 245.90.
        u = charged * (g * 0.01L) / 366;
        if (u != 0) {
            u = RoundViaText(u, 10);
            u = std::nearbyintl(u * 100) / 100;
            if (u < 0)
                u = 0;
        }
    }
    if (exemptForeign && Val(191) != 0)
        u = ProrateToShare(u, I, run.incomeShare);
    run.surcharge = u;
}

long double FinancialSupplementRepayment(bool shadeIn, bool familyThreshold, long double R, long double L, double T)
{
    // The debt is compared in whole units, so a debt of zero or less means no repayment.
    const int64_t debt = ToUnits(Val(824) + Val(825) - Val(976) - Val(971));
    if (debt <= 0)
        return 0;
    long double m = (T < 0 ? 0 : static_cast<long double>(T)) + Val(191);
    if (Val(126) >= 3738)
        m += Val(126);
    // A negative 199 is added to the repayment income as its magnitude.
    if (Val(199) < 0)
        m -= Val(199);
    // Nothing is repaid when the family threshold was met, or in shade-in when L is zero or R is
    // positive.
    if (((L == 0 || R > 0) && shadeIn) || familyThreshold)
        return 0;
    if (m * 10000 < 39825.0L * 10000)
        return 0;
    long double rate = 0;
    for (const TSupplementRow &row : kSupplementTable)
        if (m >= row.threshold)
            rate = static_cast<long double>(row.rate) / 1000000;
    const long double units = std::nearbyintl(m * rate * 10000);
    // The repayment is truncated to cents and never exceeds the debt. For example, 1500.00 against
    // a debt of 1000 returns 1000.
    const long double repayment = std::truncl(units * 100 / 10000) / 100;
    if (debt <= ToUnits(repayment))
        return FromUnits(debt);
    return repayment;
}

}  // namespace dulo
