#include "EstimateFixture.h"

#include "calc/TaxCalcUnit.h"

namespace dulo {
namespace {

using test::EstimateTest;

QStringList Row(std::initializer_list<const char *> cells)
{
    QStringList l;
    for (const char *c : cells)
        l << QString::fromLatin1(c);
    return l;
}

TEST_F(EstimateTest, ForeignIncomeGridsIntoCreditClasses)
{
    // List 841: only income with foreign tax paid enters the class.
    SetFieldLst(841, Row({"NZ", "1000", "0", "UK", "2000", "300"}));
    // List 443: a deduction above the amount contributes nothing.
    SetFieldLst(443, Row({"US", "500", "800", "50"}));
    // List 442: class P rows also deduct cell 5.
    SetFieldLst(442, Row({"FR", "P", "3000", "500", "200", "1000", "DE", "A", "400", "0", "40", "0"}));
    CalcForeignIncome();
    EXPECT_NEAR(GetFieldVal(1318, false), 2000 + 0 + 400, 1e-9L);
    EXPECT_NEAR(GetFieldVal(1421, false), 300 + 50 + 40, 1e-9L);
    EXPECT_NEAR(GetFieldVal(1321, false), 1500, 1e-9L);
    EXPECT_NEAR(GetFieldVal(1427, false), 200, 1e-9L);
    EXPECT_NEAR(GetFieldVal(192, false), 590, 1e-9L);
    EXPECT_NEAR(GetFieldVal(440, false), 590, 1e-9L);
    EXPECT_TRUE(FieldChecked(1332));
}

TEST_F(EstimateTest, ForeignIncomeMarkerAndLosses)
{
    SetFieldVal(1396, 100);
    CalcForeignIncome();
    EXPECT_NEAR(GetFieldVal(190, false), 0.0011L, 1e-12L);
    EXPECT_NEAR(GetFieldVal(970, false), 0.0011L, 1e-12L);

    ClearAllFields();
    SetFieldVal(1462, 200);
    SetFieldVal(1463, 500);
    SetFieldVal(1603, 500);
    SetFieldVal(1329, 300);
    CalcForeignIncome();
    EXPECT_EQ(GetFieldVal(180, false), 0);
    EXPECT_NEAR(GetFieldVal(183, false), 400, 1e-9L);
    // Income outside the credit classes, before the losses.
    EXPECT_NEAR(GetFieldVal(1322, false), 700, 1e-9L);
    EXPECT_TRUE(FieldChecked(1332));

    ClearAllFields();
    CalcForeignIncome();
    EXPECT_FALSE(FieldChecked(1332));
}

TEST_F(EstimateTest, ForeignTaxCreditLimitedToAustralianTax)
{
    // Tax 9600 + levy 750 on 50000: a ratio of 0.207, so 10000 of foreign
    // income carries at most 2070 of credit.
    struct {
        const char *paid;
        long double income, credit;
    } cases[] = {{"3000", 50000, 2070}, {"1000", 50000, 1000}, {"3000", 0, 0}};
    for (const auto &c : cases) {
        ClearAllFields();
        Resident(c.income);
        SetFieldLst(841, Row({"UK", "10000", c.paid}));
        CalcForeignIncome();
        RunTaxEstimate();
        EXPECT_NEAR(GetFieldVal(691, false), c.credit, 1e-9L) << c.paid << " " << static_cast<double>(c.income);
        EXPECT_NEAR(GetFieldVal(192, false), c.credit, 1e-9L);
        EXPECT_NEAR(GetFieldVal(1422, false), c.credit, 1e-9L);
    }
}

TEST_F(EstimateTest, ExemptForeignEmploymentIncomeSetsTheRate)
{
    // 40000 taxed at the average rate of 60000 (12600 / 60000).
    Resident(40000);
    SetFieldVal(417, 20000);
    CalcForeignIncome();
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(661, false), 8400, 1e-9L);
    // The levy is the share of the levy on 60000 (900 × 40000 / 60000).
    EXPECT_NEAR(GetFieldVal(662, false), 600, 1e-9L);
}

}  // namespace
}  // namespace dulo
