// The tax withheld on an individual non-business payment summary shared out
// to the rows its amounts fill.
#include "store/TaxWithheldShare.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

constexpr long double kZero = 0.0011L;   // a downloaded zero

TEST(TaxWithheldShare, SharesInTheOrderOfTheRows)
{
    // Expected shares are in ten-thousandths of the tax amount; for example, 9000 all to salary is
    // 90000000.
    struct Case {
        const char *name;
        TPaymentSummaryAmounts amounts;
        long long salary, allowances, cdep, lumpE;
    };
    const Case cases[] = {
        {"salary takes it all", {9000, 50000, {}, {}, 300, 1000, 50}, 90000000, 0, 0, 0},
        {"lump sum B alone counts as salary", {700, kZero, kZero, 4000, 300, {}, {}}, 7000000, 0, 0, 0},
        {"allowances only", {500, kZero, kZero, kZero, 300, {}, {}}, 0, 2990000, 0, 0},
        {"absent salary amounts read as zeros", {500, {}, {}, {}, 300, {}, {}}, 0, 2990000, 0, 0},
        {"allowances then CDEP", {500, kZero, kZero, kZero, 300, 1000, {}}, 0, 2990000, 2010000, 0},
        {"CDEP then lump sum E", {2000, kZero, kZero, kZero, kZero, 1000, 300}, 0, 0, 9990000, 3000000},
        {"allowances leave nothing: no CDEP share", {100, kZero, kZero, kZero, 300, 1000, 50}, 0, 1000000, 0, 0},
        {"tax absent reads as the marker", {{}, kZero, kZero, kZero, kZero, 1000, {}}, 0, 0, 11, 0},
        {"a negative salary amount shares nothing", {500, -5, kZero, kZero, 300, 1000, {}}, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TaxWithheldShare(c.amounts, tskSalary), c.salary);
        EXPECT_EQ(TaxWithheldShare(c.amounts, tskAllowances), c.allowances);
        EXPECT_EQ(TaxWithheldShare(c.amounts, tskCDEP), c.cdep);
        EXPECT_EQ(TaxWithheldShare(c.amounts, tskLumpSumE), c.lumpE);
        // Kind 3 is none of the four named kinds, since each of those answers non-zero in some
        // case; 3 always gets 0.
        EXPECT_EQ(TaxWithheldShare(c.amounts, 3), 0);
    }
}

}  // namespace
}  // namespace dulo
