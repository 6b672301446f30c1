// The low-value pool: reduced values per asset, the two decline rates, the
// closing balance or the assessable excess, and the PP/NPP apportionment.
#include "store/LowValuePool.h"
#include "store/Recalc.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

TEST(LowValuePoolTest, PoolFigures)
{
    const struct {
        const char *name;
        long double l, a, e, h;
        long double c, d, f, g, p, assessable;
    } cases[] = {
        {"closing balance only", 1000, 0, 0, 0, 1000, 375, 0, 375, 625, 0},
        {"one low-cost asset", 0, 0, 800, 0, 0, 0, 150, 150, 650, 0},
        {"disposal larger than the pool", 100, 0, 0, 500, 100, 38, 0, 38, kNoValueMarker, 438},
        {"halves to even: 0.1875 x 4, 0.375 x 2", 2, 0, 4, 0, 2, 1, 1, 2, 4, 0},
        {"18.75 x 2 is 38", 0, 0, 200, 0, 0, 0, 38, 38, 162, 0},
        {"nothing at all", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TLowValuePoolResult r = CalcLowValuePool(c.l, c.a, c.e, c.h);
        EXPECT_EQ(r.reducedValues, c.c);
        EXPECT_EQ(r.declineLowValue, c.d);
        EXPECT_EQ(r.declineLowCost, c.f);
        EXPECT_EQ(r.decline, c.g);
        EXPECT_EQ(r.closing, c.p);
        EXPECT_EQ(r.assessable, c.assessable);
    }
}

TEST(LowValuePoolTest, AssetRows)
{
    TLowValueAsset opening;
    opening.openingValue = 600;
    opening.usePercent = 50;
    TLowValueAssetResult r = CalcLowValueAsset(opening);
    EXPECT_EQ(*r.reducedOpening, 300);
    EXPECT_FALSE(r.reducedCost.has_value());
    EXPECT_FALSE(r.reducedTermination.has_value());

    // A second element cost wins over a low-cost asset in the same row.
    TLowValueAsset both;
    both.lowCostAsset = 800;
    both.secondElement = 400;
    both.termination = 90;
    r = CalcLowValueAsset(both);
    EXPECT_EQ(*r.reducedCost, 400);
    EXPECT_EQ(*r.reducedTermination, 90);
}

TEST(LowValuePoolTest, ApportionmentLeavesNppEmptyAtZeroPercent)
{
    TPoolApportionment a = ApportionPoolAmount(375, 100, 0);
    EXPECT_EQ(a.pp, 375);
    EXPECT_FALSE(a.npp.has_value());
    a = ApportionPoolAmount(375, 50, 50);
    EXPECT_EQ(a.pp, 188);   // 187.5 to even
    EXPECT_EQ(*a.npp, 187);
}

}  // namespace
}  // namespace dulo
