#include "store/Rounding.h"

#include <gtest/gtest.h>

using namespace dulo;

TEST(Rounding, DollarUpGoesUpFromAnyWholeCent)
{
    struct Case {
        long double x, expected;
    };
    const Case cases[] = {
        {15.00L, 15}, {15.001L, 15}, {15.0049L, 15}, {15.01L, 16}, {16.01L, 17},   // ties go up, not to even
        {15.20L, 16}, {15.51L, 16},  {0.0011L, 0},   {0, 0},      {-0.5L, 0},     {-1.00L, -1},
        {-1.20L, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundDollarUp(c.x), c.expected) << static_cast<double>(c.x);
}

TEST(Rounding, UpToWholeCentLooksAtTheThirdDecimal)
{
    struct Case {
        long double x, expected;
    };
    const Case cases[] = {
        {12.341L, 12.35L}, {12.3401L, 12.34L}, {0.53L, 0.53L}, {0.531L, 0.54L}, {1.10L, 1.10L}, {99.999L, 100.00L},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundUpToWholeCent(c.x), c.expected) << static_cast<double>(c.x);
}

TEST(Rounding, EvenAndTrunc)
{
    EXPECT_EQ(RoundEven(2.5L), 2);
    EXPECT_EQ(RoundEven(3.5L), 4);
    EXPECT_EQ(Trunc(-2.7L), -2);
    EXPECT_EQ(RoundTo4Decimals(100.123456L), 100.1235L);
}
