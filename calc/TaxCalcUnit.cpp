#include "calc/TaxCalcUnit.h"

#include "calc/BabyBonus.h"
#include "calc/EstimateState.h"
#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/PensionAgeTests.h"
#include "store/ReturnHooks.h"
#include "store/Rounding.h"
#include "store/StoreSnapshot.h"
#include "store/TaxYearConstants.h"
#include "store/Worksheets.h"

#include <QStringList>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace dulo {

namespace {

// The scales are ready before the first estimate or baby bonus entry asks.
const bool kScalesBuilt = (BuildRateScales(), true);

long double Val(int n) { return GetFieldVal(n, true); }
long double RawVal(int n) { return GetFieldVal(n, false); }

int64_t SumUnits(std::initializer_list<int> fields)
{
    int64_t sum = 0;
    for (int n : fields)
        if (FieldHasData(n))
            sum += ToUnits(Val(n));
    return sum;
}

void SetUnits(int n, int64_t units) { SetFieldVal(n, FromUnits(units)); }

void MakeCurrencyCnt(int n)
{
    ClearField(n);
    SetFieldType(n, dtCurrencyCnt);
}

// Holds the worksheet open in the current-worksheet fields, and the frame's
// note of which one it is, while the estimate loads others into them.
class TOpenWorksheetKeeper {
public:
    TOpenWorksheetKeeper()
    {
        type_ = CurrentWorksheetType;
        number_ = CurrentWorksheetNumber;
        pickList_ = std::move(WorksheetPickList);
        Visit([this](int n) {
            if (const TFieldCell *c = FieldCell(n))
                cells_.push_back(c->clone());
            else
                cells_.emplace_back();
        });
    }
    ~TOpenWorksheetKeeper()
    {
        size_t i = 0;
        Visit([this, &i](int n) {
            if (TFieldCell *c = FieldCell(n))
                *c = std::move(cells_[i]);
            ++i;
        });
        CurrentWorksheetType = type_;
        CurrentWorksheetNumber = number_;
        WorksheetPickList = std::move(pickList_);
    }
    int type() const { return type_; }
    int number() const { return number_; }
    // Puts the open worksheet's cells back into the current-worksheet fields.
    void PutBackCells()
    {
        size_t i = 0;
        Visit([this, &i](int n) {
            if (TFieldCell *c = FieldCell(n))
                *c = cells_[i].clone();
            ++i;
        });
    }
    TOpenWorksheetKeeper(const TOpenWorksheetKeeper &) = delete;
    TOpenWorksheetKeeper &operator=(const TOpenWorksheetKeeper &) = delete;

private:
    template <typename F> static void Visit(F f)
    {
        for (int n = 710; n <= 750; ++n)
            f(n);
        for (int n = 1100; n <= 1199; ++n)
            f(n);
    }
    int type_ = 0;
    int number_ = 0;
    std::unique_ptr<QStringList> pickList_;
    std::vector<TFieldCell> cells_;
};

bool MinorCodeApplies()
{
    const QString code = GetFieldStr(122);
    return code == QStringLiteral("M") || code == QStringLiteral("N");
}

// The tax on taxable income for one income, shared by the estimate's first
// tax step and the lump-sum step. The first holds the minor-scale tax in
// fixed point, the lump-sum step as a double; they differ in the last digit.
void TaxOnTaxableIncome(long double income, bool minorTaxInUnits)
{
    TEstimateState &st = EstimateState();
    st.workingIncome = income;
    if (st.minor && MinorCodeApplies()) {
        long double excepted = 0;
        if (FieldHasData(121))
            excepted = Val(121);
        if (st.workingIncome - excepted <= 416)
            excepted = st.workingIncome;
        const long double eligible = st.workingIncome - excepted;
        st.workingIncome = eligible;
        TaxOfWorkingIncome();
        if (st.tax < 0)
            st.tax = 0;
        const int64_t mUnits = ToUnits(st.tax);
        const double mDouble = static_cast<double>(st.tax);
        const long double m = minorTaxInUnits ? static_cast<long double>(mUnits)
                                              : static_cast<long double>(mDouble) * 10000;
        st.minor = false;
        st.workingIncome = excepted;
        TaxOfWorkingIncome();
        if (st.tax < 0)
            st.tax = 0;
        if (eligible <= 416 || eligible >= 1446) {
            st.tax = (st.tax * 10000 + m) / 10000;
        } else {
            const long double e = st.tax;
            const bool lump = FieldHasData(62);
            st.workingIncome = lump ? income - RawVal(62) : income;
            TaxOfWorkingIncome();
            if (lump)
                st.tax += RawVal(62) * 0.45L;
            const long double d = st.tax - e;
            if (m >= d * 10000)
                st.tax = (e * 10000 + m) / 10000;
            else
                st.tax = e + d;
        }
        st.workingIncome = income;
        st.minor = true;
    } else {
        st.minor = false;
        const bool lump = FieldHasData(62);
        if (lump)
            st.workingIncome = income - Val(62);
        TaxOfWorkingIncome();
        if (lump)
            st.tax += Val(62) * 0.45L;
        st.workingIncome = income;
    }
}

struct THelpRow {
    int64_t threshold;   // 1/10000 dollar
    int64_t rate;        // 1/10000
};

constexpr int64_t D(int64_t dollars) { return dollars * 10000; }

const THelpRow kHelpTable[] = {
    {D(0), 0},       {D(39825), 400}, {D(44361), 450}, {D(48897), 500}, {D(51467), 550}, {D(55323), 600},
    {D(59916), 650}, {D(63069), 700}, {D(69406), 750}, {D(73960), 800}, {D(2147483647), 0},
};

int64_t HelpRepaymentUnits(long double T)
{
    const TEstimateRun &run = EstimateRun();
    int64_t debt = ToUnits(Val(544) + Val(2117) - Val(546) - Val(547));
    if (debt < 0)
        debt = 0;
    if (debt > 100) {
        int64_t c = ToUnits(T < 0 ? 0 : T) + ToUnits(Val(191));
        if (Val(126) >= 3738)
            c += ToUnits(Val(126));
        if (Val(199) < 0)
            c -= ToUnits(Val(199));
        if (((run.levy == 0 || run.familyReduction > 0) && run.shadeIn) || run.familyThresholdMet || c < 0) {
            c = 0;
        } else {
            int64_t rate = 0;
            const size_t rows = std::size(kHelpTable);
            for (size_t i = 0; i + 1 < rows; ++i)
                if (kHelpTable[i].threshold <= c && kHelpTable[i + 1].threshold > c)
                    rate = kHelpTable[i].rate;
            c = ClampedInteger<int64_t>(std::nearbyintl(static_cast<long double>(c) * rate / 10000));
        }
        if (debt > c)
            debt = c;
    }
    return debt / 100 * 100;   // truncated to cents
}

// The tax on taxable income when exempt foreign employment income is
// present: the average rate on taxable income plus that income, applied to
// the taxable income's share; then the Medicare step on the raised income.
void TaxWithExemptForeignIncome(long double T)
{
    TEstimateState &st = EstimateState();
    TEstimateRun &run = EstimateRun();
    const long double exempt = Val(191);
    const int64_t p = ToUnits(st.workingIncome);
    st.workingIncome = T + exempt;
    TaxOfWorkingIncome();
    const long double g = std::truncl(st.tax);
    const long double w = T + exempt;
    st.foreignAdjustmentSum -= Val(214) + Val(93);
    const long double a = st.foreignAdjustmentSum;
    long double s;
    if (a + w > 0) {
        const long double r = std::nearbyintl((a * 10000 + p) / (a + w) * a / 10000);
        s = (a * 10000 + p - r * 10000) / 10000;
    } else {
        s = static_cast<long double>(p) / 10000;
    }
    st.foreignAdjustmentSum += Val(214) + Val(93);
    long double rate = w > 0 ? std::nearbyintl(g) / w : std::nearbyintl(g);
    rate = RoundViaText(rate, 8);
    st.tax = std::truncl(rate * s * 100) / 100;
    if (st.tax < 0)
        st.tax = 0;
    run.incomeShare = s;
    run.medicareIncome = T + exempt;
    MedicareLevyAndSurcharge();
    run.medicareIncome = T;
    st.workingIncome = static_cast<long double>(p) / 10000;
}

}  // namespace

TEstimateState &EstimateState()
{
    static TEstimateState state;
    return state;
}

TEstimateRun &EstimateRun()
{
    static TEstimateRun run;
    return run;
}

// llrintl rounds in the current mode, which is to nearest with ties to even.
// A value that is not a finite number never becomes an integer.
int64_t ToUnits(long double amount)
{
    const long double units = amount * 10000;
    if (!std::isfinite(units))
        return 0;
    return static_cast<int64_t>(std::llrintl(units));
}

long double RoundViaText(long double v, int decimals)
{
    if (!std::isfinite(v))
        return 0;
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.*Lf", decimals, v);
    return std::strtold(buf, nullptr);
}

void TaxOfWorkingIncome()
{
    TEstimateState &st = EstimateState();
    st.tax = TaxOnIncomeForYear(2008, st.resident, st.minor, static_cast<double>(st.workingIncome),
                                static_cast<double>(st.reducedThreshold));
}

long double TaxWithMinorRules(long double income)
{
    TEstimateState &st = EstimateState();
    const bool minor = st.minor;
    TaxOnTaxableIncome(static_cast<double>(income), false);
    st.minor = minor;
    st.workingIncome = income;
    return st.tax;
}

void RunTaxEstimate()
{
    (void)kScalesBuilt;
    // The estimate empties its result fields and fills them again, passing
    // through intermediate values: only a different result is a change of
    // the return.
    const TNetChangeScope scope;
    TOpenWorksheetKeeper keeper;
    TEstimateState &st = EstimateState();
    TEstimateRun &run = EstimateRun();
    run = TEstimateRun();

    // 1-2: result fields start empty.
    if (GetFieldType(91) != dtCurrencyCnt)
        MakeCurrencyCnt(91);
    SetFieldVal(883, 6000);
    for (int n = 661; n <= 699; ++n)
        ClearField(n);
    for (int n = 661; n <= 698; ++n)
        SetFieldType(n, dtCurrencyCnt);
    for (int n = 1401; n <= 1420; ++n)
        MakeCurrencyCnt(n);

    // 3: baby bonus claim.
    if (WorksheetListNotEmpty(18)) {
        LoadWorksheet(18, 1);
        SetFieldVal(693, CalcBB());
        SaveWorksheet(18, 1);
    }

    // 4: texts.
    SetFieldStr(396, FormatShortDate(Today()));
    SetFieldStr(397, GetFieldStr(8) + QLatin1Char(' ') + GetFieldStr(7));
    SetFieldStr(2295, GetFieldStr(6) + QLatin1Char(' ') + GetFieldStr(8) + QLatin1Char(' ') + GetFieldStr(7));

    // 5: taxable income and eligibility.
    const long double T = Val(96);
    run.taxableIncome = T;
    run.medicareIncome = T;
    SetFieldVal(695, T);
    st.resident = FieldChecked(2);
    st.seniorOffsetEligible = false;
    st.seniorOffsetEligible = PensionAgeTest(1311) && SeniorAustraliansOffset() > 0;
    st.spouseOfPensionAge = SpousePensionAgeTest(1311) || SpousePensionAgeTest(2319);
    st.pensionOffsetEligible = HasGovernmentPension() && CalcSeniorPensionerOffset(T) > 0;

    // 6: minor.
    st.minor = false;
    const QDate birth = ParseShortDate(GetFieldStr(27).trimmed());
    static const QDate kAge18Limit = ParseShortDate(Age18BirthDateText());
    if (birth.isValid() && birth > kAge18Limit)
        st.minor = true;

    // 7: reduced tax-free threshold.
    long double reduced;
    if (GetFieldInt(123) != 0)
        reduced = Val(123) * 500 + Val(125);
    else
        reduced = st.resident ? 6000 : 0;
    if (reduced > 6000)
        reduced = 6000;
    st.reducedThreshold = reduced;
    SetFieldVal(883, reduced);

    // 8.
    st.foreignAdjustmentSum = Val(90) + Val(214) + Val(92) + Val(93) + Val(217);

    // 9: provisional tax on taxable income (field 62 as the last run left it).
    TaxOnTaxableIncome(T, true);
    SetFieldVal(661, st.tax);

    // 10: lump sums.
    run.medicareExclusion = 0;
    SetFieldVal(688, LumpSumTaxOffset());

    // 11: exempt foreign employment income and Medicare.
    if (FieldIsEmpty(191))
        MedicareLevyAndSurcharge();
    else
        TaxWithExemptForeignIncome(T);
    SetFieldVal(661, st.tax);
    SetFieldVal(662, run.levy);
    SetFieldVal(666, run.surcharge);

    // 12-14: repayments and gross tax.
    SetUnits(1402, HelpRepaymentUnits(T));
    SetFieldVal(663, FinancialSupplementRepayment(run.shadeIn, run.familyThresholdMet, run.familyReduction,
                                                  run.levy, static_cast<double>(T)));
    SetUnits(664, SumUnits({661, 662, 666, 663, 1402}));

    // 15: withholding and credits.
    SetUnits(665, ToUnits(Val(72)) + ToUnits(Val(206)));
    SetUnits(668, ToUnits(Val(388)) + ToUnits(Val(166)));
    SetUnits(672, ToUnits(Val(156)) + ToUnits(Val(389)) + ToUnits(Val(165)));
    SetUnits(677, ToUnits(Val(390)) + ToUnits(Val(168)));
    SetUnits(667, ToUnits(Val(74)) + ToUnits(Val(78)) + ToUnits(Val(159)));
    // The franking tax offset needs the residency requirement: a taxpayer
    // who answered No to residency neither reduces the tax by the credits
    // nor has them refunded.
    SetUnits(685, FieldChecked(3) ? 0 : ToUnits(Val(77)) + ToUnits(Val(158)));
    SetFieldVal(669, Val(1392));
    SetFieldVal(1401, Val(1391));
    if (GetFieldType(1562) != dtCurrencyCnt)
        MakeCurrencyCnt(1562);
    SetUnits(1562, ToUnits(Val(1583)) + ToUnits(Val(2043)));

    // 16: offsets.
    SetFieldVal(683, BeneficiaryOffset());
    {
        const long double pension = CalcSeniorPensionerOffset(T);
        if (pension > Val(683))
            SetFieldVal(683, pension);
    }
    SetFieldVal(676, Val(99));
    SetFieldVal(678, Val(222));
    SetFieldVal(679, LowIncomeOffset());
    SetFieldVal(680, Val(221));
    SetUnits(681, ToUnits(Val(109)) + ToUnits(Val(219)));
    SetFieldVal(674, Val(106));
    SetUnits(682, ToUnits(Val(506)));
    SetFieldVal(686, LifeInsuranceBonusOffset());
    SetFieldVal(689, Val(220));
    SetFieldVal(690, Val(502));
    SetFieldVal(1403, Val(1701));
    const long double senior = SeniorAustraliansOffset();
    SetFieldVal(684, senior);
    if (senior > 0)
        ClearField(683);
    const int64_t credit = ToUnits(ForeignTaxCreditUsed());
    SetUnits(691, credit);
    SetUnits(192, credit);
    SetUnits(694, ToUnits(Val(887)) + ToUnits(Val(955)));

    // 17: no primary-production averaging.
    SetFieldVal(697, 0);
    SetFieldVal(698, 0);

    // 18: offsets available.
    SetUnits(692, SumUnits({676, 678, 679, 680, 681, 682, 683, 684, 686, 688, 689, 690, 691, 694, 674, 697, 698,
                            693, 2073, 1401, 1403, 2055, 2115}));

    // 19.
    ChildCareRebateTransfer();

    // 20: offsets used. Non-refundable offsets go only up to the tax on
    // taxable income; foreign and trustee credits up to the tax plus
    // Medicare; the health insurance offset and baby bonus in full.
    {
        int64_t used = ToUnits(Val(692)) - SumUnits({674, 693, 691, 1401});
        const int64_t taxUnits = ToUnits(Val(661));
        int64_t remaining;
        if (used >= taxUnits) {
            used = taxUnits;
            remaining = 0;
        } else {
            remaining = taxUnits - used;
        }
        remaining += ToUnits(Val(662)) + ToUnits(Val(666));
        const int64_t k = ToUnits(Val(691)) + ToUnits(Val(1401));
        used += k < remaining ? k : remaining;
        used += SumUnits({674, 693});
        SetUnits(670, used);
    }

    // 21-22. Franking credits from a New Zealand company are a franking tax
    // offset as well: like the Australian credits above, none for a
    // taxpayer who answered No to residency.
    SetFieldVal(673, Val(226));
    SetFieldVal(687, Val(959));
    SetUnits(671, SumUnits({665, 668, 672, 677, 667, 685, 669, 670, 673, 687, 1562})
                      + (FieldChecked(3) ? 0 : ToUnits(Val(2006))));

    // 23: result; the baby-bonus edition shows the bonus alone.
    long double result = Val(664) - Val(671);
    if (GetFieldText(1300) == QStringLiteral("FX") && WorksheetListNotEmpty(18)) {
        // The open worksheet is stored first so that the claim sees its
        // edits when it is the claim itself.
        if (keeper.type() != 0 && keeper.number() != 0) {
            keeper.PutBackCells();
            SaveWorksheet(keeper.type(), keeper.number());
        }
        LoadWorksheet(18, 1);
        result = -CalcBB();
        SaveWorksheet(18, 1);
    }

    // 24-25.
    if (result == 0)
        result = 0.0011L;
    SetFieldVal(91, result);
    if (result >= 0) {
        SetFieldStr(699, QStringLiteral("Estimated tax payable"));
        SetFieldStr(1699, QStringLiteral("<C10>") + GetFieldStr(699));
    } else {
        result = -result;
        SetFieldStr(699, QStringLiteral("Estimated refund due"));
        SetFieldStr(1699, QStringLiteral("<C3>") + GetFieldStr(699));
    }
    SetFieldVal(675, result);
}

void InstallEstimateHooks()
{
    ReturnHooks().runTaxEstimate = &RunTaxEstimate;
    ReturnHooks().medicareLowIncomeThreshold = &MedicareLowIncomeThreshold;
    ReturnHooks().calcForeignIncome = &CalcForeignIncome;
}

}  // namespace dulo
