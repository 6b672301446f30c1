/*
 * Checks FormatAmount against fixed texts. Halves round away from zero on the decimal value, so
 * 2.345 at two places gives "2.35". Small negatives that round to zero print without a sign.
 */
#include "store/DuloFields.h"

#include <gtest/gtest.h>

using dulo::FormatAmount;

TEST(FormatAmount, HalvesAwayFromZeroOnTheDecimalValue)
{
    struct Case {
        long double v;
        int decimals;
        const char *text;
    };
    const Case cases[] = {
        {0.0011L, 0, "0"},       {0.5L, 0, "1"},          {1.5L, 0, "2"},           {2.5L, 0, "3"},
        {-2.5L, 0, "-3"},        {-0.3L, 0, "0"},         {12.5L, 2, "12.50"},      {2.345L, 2, "2.35"},
        {0.53L, 2, "0.53"},      {1234567.891L, 2, "1234567.89"}, {0.004L, 2, "0.00"}, {0.005L, 2, "0.01"},
        {99999999999.995L, 2, "100000000000.00"}, {-0.004L, 2, "0.00"}, {3600.3L, 2, "3600.30"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatAmount(c.v, c.decimals), QString::fromLatin1(c.text)) << double(c.v);
}
