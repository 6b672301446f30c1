#include "EstimateFixture.h"

#include "calc/BabyBonus.h"
#include "calc/TaxCalcUnit.h"

#include <cmath>

namespace dulo {
namespace {

using test::EstimateTest;

TEST(BabyBonus, SimpleCalc)
{
    struct {
        int days;
        long double baseIncome, baseTax, income, amount;
    } cases[] = {
        {365, 30000, 4000, 10000, 534},
        {365, 60000, 15000, 20000, 1667},
        {365, 30000, 4000, 35000, 0},        // income above a base income above 25000
        {365, 20000, 3000, 0.0011L, 600},
        {366, 60000, 15000, 0.0011L, 2507},  // a full year is not capped
        {365, 20000, 2000, 10000, 500},      // low base-year tax: the minimum
        // A base-year income never answered: the income ratio is not needed.
        {365, 0, 3000, 10000, 500},
        {365, 0, 3000, 0, 600},
        {365, 0, 3000, 30000, 0},
        {0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        const long double amount = SimpleBBCalc(c.days, c.baseIncome, c.baseTax, c.income);
        EXPECT_TRUE(std::isfinite(amount));
        EXPECT_EQ(amount, c.amount) << c.days << " " << static_cast<double>(c.baseIncome) << " "
                                    << static_cast<double>(c.income);
    }
}

TEST_F(EstimateTest, BabyBonusThroughTheEstimate)
{
    AddWorksheet(18, 1, {{721, 30000}, {722, 4000}}, {{714, "01/01/2008"}, {719, "2007"}});
    Resident(10000);
    RunTaxEstimate();
    // 182 days from 1 January 2008: up(534 × 182 / 365) = 267.
    EXPECT_EQ(GetFieldVal(693, false), 267);
    EXPECT_EQ(GetFieldVal(1470, false), 267);
    // The claim's own fields went back into the worksheet.
    LoadWorksheet(18, 1);
    EXPECT_NEAR(GetFieldVal(723, false), 10000, 1e-9L);
    EXPECT_EQ(GetFieldVal(1470, false), 267);
}

TEST_F(EstimateTest, BabyBonusWithZeroBaseYearIncome)
{
    AddWorksheet(18, 1, {{722, 3000}}, {{714, "01/07/2007"}, {719, "2006"}});
    Resident(10000);
    RunTaxEstimate();
    // The minimum for a full year: up(500 × 366 / 365).
    EXPECT_EQ(GetFieldVal(693, false), 502);
}

TEST_F(EstimateTest, BabyBonusEditionShowsTheBonusAsTheRefund)
{
    AddWorksheet(18, 1, {{721, 30000}, {722, 4000}}, {{714, "01/01/2008"}, {719, "2007"}});
    Resident(50000);
    SetFieldStr(1300, QStringLiteral("FX"));
    RunTaxEstimate();
    // The base income above 25000 is exceeded: nil, shown as the entered zero.
    EXPECT_NEAR(GetFieldVal(675, false), 0.0011L, 1e-12L);
    SetFieldVal(96, 10000);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(675, false), 267, 1e-9L);
    EXPECT_EQ(GetFieldStr(699), QStringLiteral("Estimated refund due"));
}

TEST_F(EstimateTest, BabyBonusBaseYearOutsideRange)
{
    for (const char *year : {"2008", "2000"}) {
        ClearAllFields();
        AddWorksheet(18, 1, {{721, 30000}, {722, 4000}}, {{714, "01/01/2008"}, {719, year}});
        LoadWorksheet(18, 1);
        EXPECT_EQ(CalcBB(), 0) << year;
    }
    ClearAllFields();
    EXPECT_EQ(CalcBB(), 0);
    EXPECT_EQ(GetFieldVal(1470, false), 0);
}

TEST_F(EstimateTest, EligibleDays)
{
    LoadWorksheet(18, 1);
    EXPECT_EQ(GetEligibleDays(), -1);

    // Turned five before the year began: no days, but the event year is
    // the base year, so the days of that year count.
    SetFieldStr(714, QStringLiteral("01/07/2002"));
    SetFieldStr(719, QStringLiteral("2003"));
    EXPECT_EQ(GetEligibleDays(), 0);
    EXPECT_EQ(CheckAge5EventYearDays(), 365);
    SetFieldChecked(2005);
    EXPECT_EQ(CheckAge5EventYearDays(), 0);

    // Entered days equal to the full period are not kept; fewer cap it.
    SetFieldStr(714, QStringLiteral("01/01/2008"));
    SetFieldVal(717, 182);
    EXPECT_EQ(GetEligibleDays(), 182);
    EXPECT_TRUE(FieldIsEmpty(718));
    SetFieldVal(717, 100);
    EXPECT_EQ(GetEligibleDays(), 100);
    EXPECT_EQ(GetFieldVal(718, false), 100);

    // A child who died under five: every day from the start to 30 June.
    SetFieldStr(716, QStringLiteral("01/02/2008"));
    EXPECT_TRUE(IsChildDeceasedUnderFive());
    EXPECT_EQ(GetEligibleDays(), 182);
    EXPECT_TRUE(FieldIsEmpty(718));
}

TEST_F(EstimateTest, ClaimPeriodAndClaimantWord)
{
    LoadWorksheet(18, 1);
    const QDate birth(2006, 3, 1);
    EXPECT_EQ(GetClaimPeriodStart(birth), QDate(2007, 7, 1));
    EXPECT_EQ(GetClaimPeriodEnd(birth), QDate(2008, 6, 30));
    SetFieldStr(1103, QStringLiteral("01/09/2007"));
    SetFieldStr(1106, QStringLiteral("31/03/2008"));
    SetFieldStr(1107, QStringLiteral("  /  /    "));
    EXPECT_EQ(GetClaimPeriodStart(birth), QDate(2007, 9, 1));
    EXPECT_EQ(GetClaimPeriodEnd(birth), QDate(2008, 3, 31));
    EXPECT_EQ(GetClaimPeriodEnd(QDate(2003, 3, 1)), QDate(2008, 2, 29));
    EXPECT_EQ(GetClaimantWord(10, 26, false), QStringLiteral("You"));
    EXPECT_EQ(GetClaimantWord(30, 26, false), QStringLiteral("Your spouse"));
    EXPECT_EQ(GetClaimantWord(10, 26, true), QStringLiteral("Your spouse"));
}

}  // namespace
}  // namespace dulo
