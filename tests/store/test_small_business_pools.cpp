// The small business pools' decline, closing balance and PP/NPP split.
#include "store/SmallBusinessPools.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

// termination defaults to 0, so most rows need only the category, use percent and amount.
TPoolRow PoolRow(int category, long double use, long double amount, long double termination = 0)
{
    TPoolRow r;
    r.category = category;
    r.usePercent = use;
    r.amount = amount;
    r.termination = termination;
    return r;
}

TEST(SmallBusinessPoolTest, BalanceUnderAThousandIsWrittenOff)
{
    std::vector<TPoolRow> rows = {PoolRow(0, 0, 900)};
    // The last two arguments split the result between PP and NPP; 100 and 0 put everything on PP.
    const TPoolResult r = CalcSmallBusinessPool(rows, false, 100, 0);
    // 900 is below 1000, so the whole balance declines to a closing of 0.
    EXPECT_EQ(r.decline, 900);
    EXPECT_EQ(r.closing, 0);
    EXPECT_EQ(r.ppDeduction, 900);
    EXPECT_EQ(r.nppDeduction, 0);
}

TEST(SmallBusinessPoolTest, RatesByCategoryAndPool)
{
    // Category 0 at 30% of 10000 gives 3000; category 1 at half rate, 15% of 2000, gives 300. The
    // decline is 3300, and the closing is 12000 - 3300 = 8700.
    std::vector<TPoolRow> rows = {PoolRow(0, 0, 10000), PoolRow(1, 100, 2000)};
    TPoolResult r = CalcSmallBusinessPool(rows, false, 100, 0);
    EXPECT_EQ(rows[0].deduction, 3000);
    EXPECT_EQ(rows[1].deduction, 300);
    EXPECT_EQ(r.balance, 12000);
    EXPECT_EQ(r.decline, 3300);
    EXPECT_EQ(r.closing, 8700);
    // The long-life pool: 5% full, 2.5% half.
    r = CalcSmallBusinessPool(rows, true, 100, 0);
    EXPECT_EQ(rows[0].deduction, 500);
    EXPECT_EQ(rows[1].deduction, 50);
    // Full rate for an existing asset, none for rows after an empty category.
    std::vector<TPoolRow> more = {PoolRow(0, 0, 0), PoolRow(2, 50, 2000), PoolRow(0, 100, 5000), PoolRow(1, 100, 5000)};
    r = CalcSmallBusinessPool(more, false, 100, 0);
    EXPECT_EQ(more[1].taxable, 1000);
    EXPECT_EQ(more[1].deduction, 300);
    EXPECT_EQ(more[3].deduction, 0);
    EXPECT_EQ(r.balance, 1000);
}

TEST(SmallBusinessPoolTest, DisposalLargerThanThePoolIsAssessable)
{
    std::vector<TPoolRow> rows = {PoolRow(0, 0, 1000), PoolRow(7, 100, 0, 2500)};
    // 1000 less a 2500 termination leaves a negative balance, shared 60% PP and 40% NPP.
    const TPoolResult r = CalcSmallBusinessPool(rows, false, 60, 40);
    // B = -1500: no decline from a negative balance beyond the deductions.
    EXPECT_EQ(r.balance, -1500);
    EXPECT_EQ(r.closing, 0);
    // C = 1000 - 2500 - 300 = -1800, split 60/40.
    EXPECT_EQ(r.ppAssessable, 1080);
    EXPECT_EQ(r.nppAssessable, 720);
}

TEST(SmallBusinessPoolTest, PercentagesNotAddingUpGiveNothing)
{
    std::vector<TPoolRow> rows = {PoolRow(0, 0, 10000)};
    // 60 + 30 is not 100, so nothing is split, yet the 30% decline still leaves 10000 - 3000 =
    // 7000.
    const TPoolResult r = CalcSmallBusinessPool(rows, false, 60, 30);
    EXPECT_EQ(r.ppDeduction + r.nppDeduction + r.ppAssessable + r.nppAssessable, 0);
    EXPECT_EQ(r.closing, 7000);
}

TEST(SmallBusinessPoolTest, HalvesRoundToEven)
{
    EXPECT_EQ(PercentOf(5, 50), 2);   // 2.5
    EXPECT_EQ(PercentOf(7, 50), 4);   // 3.5
    // SplitByPercent gives PP the half-to-even rounded share, 2 of 2.5, and NPP the rest, 3.
    EXPECT_EQ(SplitByPercent(5, 50).pp, 2);
    EXPECT_EQ(SplitByPercent(5, 50).npp, 3);
}

}  // namespace
}  // namespace dulo
