#include "EstimateFixture.h"

#include "calc/EstimateState.h"
#include "calc/TaxCalcUnit.h"

#include <memory>
#include <utility>
#include <vector>

namespace dulo {
namespace {

using test::EstimateTest;

TEST_F(EstimateTest, TaxOnSliceTakesTheLesserRate)
{
    SetFieldChecked(2);
    EXPECT_NEAR(TaxOnSlice(0.15, 10000, 35000), 1500, 1e-9L);
    EXPECT_NEAR(TaxOnSlice(0.3, 100000, 250000), 30000, 1e-9L);
    EXPECT_NEAR(TaxOnSlice(0.45, 10000, 8000), 300, 1e-9L);   // 2000 at 15%, nothing below 6000
    EXPECT_EQ(TaxOnSlice(0.3, 0, 50000), 0);
    EXPECT_EQ(TaxOnSlice(0.3, 1000, 0), 0);
    ClearField(2);
    EXPECT_NEAR(TaxOnSlice(0.45, 10000, 8000), 8000 * 0.29L, 1e-9L);
}

TEST_F(EstimateTest, NoLumpSums)
{
    Resident(60000);
    SetFieldVal(62, 12345);   // left by an earlier run
    RunTaxEstimate();
    EXPECT_EQ(GetFieldVal(62, false), 0);
    EXPECT_EQ(GetFieldVal(688, false), 0);
    EXPECT_NEAR(GetFieldVal(661, false), 12600, 1e-9L);
}

TEST_F(EstimateTest, TerminationPaymentWithinAndAboveTheCap)
{
    struct {
        long double payment, over45, offset, tax;
    } cases[] = {
        // 100000 at 30% on top of 150000: 45% marginal tax capped at 30%.
        {100000, 0, 15000, 92100},
        // 140000 at 30% and the 60000 above the cap at 45%.
        {200000, 60000, 13500, 92100},
    };
    for (const auto &c : cases) {
        ClearAllFields();
        SetFieldStr(27, QStringLiteral("01/01/1970"));
        AddWorksheet(1684, 1, {{712, c.payment}}, {{717, "15/03/2008"}});
        Resident(250000);
        RunTaxEstimate();
        EXPECT_NEAR(GetFieldVal(62, false), c.over45, 1e-6L) << static_cast<double>(c.payment);
        EXPECT_NEAR(GetFieldVal(688, false), c.offset, 1e-6L) << static_cast<double>(c.payment);
        EXPECT_NEAR(GetFieldVal(661, false), c.tax, 1e-6L) << static_cast<double>(c.payment);
    }
}

TEST_F(EstimateTest, RepeatedEstimatesFollowChangedWorksheetsAndBirthDate)
{
    // Each step changes the date of birth or the worksheets; every estimate
    // must give what the same store gives when built afresh. The last but one
    // step leaves a worksheet record that the first reading tidies away.
    const struct {
        const char *birth;
        long double payment, lumpSum;
        bool stray;
    } steps[] = {{"01/01/1970", 100000, 0, false},     {"01/01/1970", 200000, 0, false},
                 {"01/01/1950", 200000, 0, false},     {"01/01/1950", 200000, 50000, false},
                 {"01/01/1950", 200000, 20000, false}, {"01/01/1950", 200000, 20000, true},
                 {"01/01/1970", 100000, 0, false}};
    const auto build = [](const auto &step) {
        SetFieldStr(27, QString::fromLatin1(step.birth));
        AddWorksheet(1684, 1, {{712, step.payment}}, {{717, "15/03/2008"}});
        AddWorksheet(1682, 1, {{712, step.lumpSum}}, {{716, "01/03/2008"}});
        if (step.stray) {
            auto rec = std::make_unique<TWorksheetRecord>();
            rec->worksheet = 1;
            rec->field = 713;
            rec->cell.value[0] = 1;   // an untyped tick: read as transitional, but not saved back
            WorksheetList(1684)->push_back(std::move(rec));
        }
        Resident(250000);
    };
    const auto run = [] {
        RunTaxEstimate();
        return std::pair{GetFieldVal(688, false), GetFieldVal(62, false)};
    };
    std::vector<std::pair<long double, long double>> fresh;
    for (const auto &step : steps) {
        ClearAllFields();
        RunTaxEstimate();   // an estimate without worksheets in between
        ClearAllFields();
        build(step);
        fresh.push_back(run());
        fresh.push_back(run());
    }
    EXPECT_NE(fresh[10], fresh[11]);   // the stray amount counts only once
    ClearAllFields();
    for (size_t i = 0; i < std::size(steps); ++i) {
        build(steps[i]);
        EXPECT_EQ(run(), fresh[2 * i]) << i;
        EXPECT_EQ(run(), fresh[2 * i + 1]) << i;
        ForEachCurrentWorksheetField([](int n) { EXPECT_EQ(GetFieldType(n), dtNone) << n; });
    }
}

TEST_F(EstimateTest, DeathBenefitsFromOnePayerShareTheCap)
{
    SetFieldStr(27, QStringLiteral("01/01/1970"));
    AddWorksheet(1684, 1, {{712, 140000}}, {{720, "11111111111"}}, {714});
    AddWorksheet(1684, 2, {{712, 50000}}, {{720, "11111111111"}}, {714});
    Resident(250000);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(62, false), 50000, 1e-6L);
}

TEST_F(EstimateTest, SuperLumpSumTaxFreePartLeavesMedicareIncome)
{
    // Age 57 at payment: 140000 tax free, 60000 at 15%.
    SetFieldStr(27, QStringLiteral("01/01/1951"));
    SetFieldChecked(4);
    AddWorksheet(1682, 1, {{712, 200000}}, {{716, "01/03/2008"}});
    Resident(200000);
    RunTaxEstimate();
    EXPECT_EQ(GetFieldVal(62, false), 0);
    // The levy is on the income without the tax-free 140000.
    EXPECT_NEAR(GetFieldVal(662, false), 900, 1e-9L);
    // Offset: the tax on 200000 (69600) less the 15% slice under 60000
    // (30000 at 15% and 24000 at 15%; the 6000 below the threshold is free).
    EXPECT_NEAR(GetFieldVal(688, false), 69600 - 8100, 1e-6L);

    // At 60 the taxed element is not recorded at all.
    ClearAllFields();
    SetFieldStr(27, QStringLiteral("01/01/1940"));
    AddWorksheet(1682, 1, {{712, 200000}}, {{716, "01/03/2008"}});
    Resident(200000);
    RunTaxEstimate();
    EXPECT_EQ(GetFieldVal(688, false), 0);
}

}  // namespace
}  // namespace dulo
