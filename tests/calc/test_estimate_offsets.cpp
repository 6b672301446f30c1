#include "EstimateFixture.h"

#include "calc/TaxCalcUnit.h"

namespace dulo {
namespace {

using test::EstimateTest;

TEST_F(EstimateTest, PensionerOffsetAndBeneficiaryOffset)
{
    // Pensioner code S, no spouse: the full 2129 below the shade-out.
    SetFieldVal(67, 9000);
    SetFieldStr(68, QStringLiteral("S"));
    Resident(20000);
    EXPECT_NEAR(CalcSeniorPensionerOffset(20000), 2129, 1e-9L);
    // Shading out at 12.5 cents a dollar above 20193.33, rounded up at 0.51.
    EXPECT_NEAR(CalcSeniorPensionerOffset(24000), 1654, 1e-9L);
    EXPECT_EQ(CalcSeniorPensionerOffset(40000), 0);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(683, false), 2129, 1e-9L);

    // Without a government pension: no pensioner offset; the beneficiary
    // offset is 15% of the allowance above the threshold.
    ClearAllFields();
    Resident(10000);
    SetFieldVal(65, 10000);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(683, false), 600, 1e-9L);
}

TEST_F(EstimateTest, SeniorAustraliansOffset)
{
    SetFieldChecked(4);
    SetFieldStr(27, QStringLiteral("01/01/1940"));
    SetFieldStr(103, QStringLiteral("Y"));
    SetFieldVal(853, 1);
    EXPECT_EQ(SeniorAustraliansCode(1), QStringLiteral("A"));
    EXPECT_EQ(SeniorAustraliansCode(4), QStringLiteral("C"));
    EXPECT_EQ(SeniorAustraliansCode(0), QString());
    Resident(30000);
    SetFieldVal(65, 10000);   // a beneficiary offset that the senior offset replaces
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(684, false), 1714, 1e-9L);
    EXPECT_TRUE(FieldIsEmpty(683));
    // A senior taxpayer's levy uses the senior thresholds: 28000 → 213.30.
    SetFieldVal(96, 28000);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(662, false), 213.30L, 1e-9L);
}

TEST_F(EstimateTest, ChildCareRebatePassesToSpouse)
{
    // Tax 5400 on 36000, low income offset 510 and 4290 of other offsets:
    // 600 of tax is left for the rebate.
    Resident(36000);
    SetFieldVal(99, 4290);
    SetFieldVal(2073, 1000);
    SetFieldStr(262, QStringLiteral("Spouse"));
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(2097, false), 600, 1e-9L);
    EXPECT_NEAR(GetFieldVal(2098, false), 400, 1e-9L);

    ClearField(262);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(2097, false), 600, 1e-9L);
    EXPECT_TRUE(FieldIsEmpty(2098));
}

TEST_F(EstimateTest, LifeInsuranceBonusOffset)
{
    Resident(20000);
    SetFieldStr(201, QStringLiteral("c"));
    SetFieldLst(540, QStringList{QStringLiteral("Policy 1"), QStringLiteral("1000"), QStringLiteral("a"),
                                 QStringLiteral("Policy 2"), QStringLiteral("x"), QStringLiteral("F"),
                                 QStringLiteral("Policy 3"), QStringLiteral("500"), QStringLiteral("B"),
                                 QStringLiteral("Policy 4"), QStringLiteral("200.50"), QStringLiteral("F")});
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(686, false), 360.15L, 1e-9L);
}

}  // namespace
}  // namespace dulo
