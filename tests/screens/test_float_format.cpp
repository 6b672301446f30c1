// Amounts by a picture of digit places, as the summaries and the estimate
// show them.
#include "screens/FloatFormat.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

TEST(FloatFormat, Pictures)
{
    struct Case {
        long double value;
        const char *pattern;
        const char *text;
    };
    const Case cases[] = {
        {0, "###,###,###", ""},
        {1234.5L, "###,###,###", "1,235"},
        {1234567, "###,###,###", "1,234,567"},
        {0, "###,###,##0.00", "0.00"},
        {0.004L, "###,###,##0.00", "0.00"},
        {9000, "###,###,##0.00", "9,000.00"},
        {-1500.255L, "###,###,##0.00", "-1,500.26"},
        {0, "###,###,###.##", ""},
        {1234.5L, "###,###,###.##", "1,234.5"},
        {12.0L, "###,###,###.##", "12"},
        {0.5L, "###,###,###.00", ".50"},
        {0, "#,##0", "0"},
        {-0.001L, "#,##0.00", "0.00"},
        {1200.5L, "0.00", "1200.50"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFloatPattern(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
            << c.pattern << " " << double(c.value);
}

}  // namespace
}  // namespace dulo
