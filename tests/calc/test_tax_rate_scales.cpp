/*
 * Checks the tax that TaxOnIncomeForYear works out from a year's rate scales for each mix of the
 * residency and minor flags, with the tax-free threshold passed as the last argument. The 2008
 * table walks every scale boundary one dollar either side. The second test spot-checks earlier
 * years, and the range of years that RateScalesForYear accepts, including the ERangeError it
 * throws and the text of that error.
 */
#include "calc/TaxCalcUnit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dulo {
namespace {

// One expected result: the two flags pick the scale, income is the taxable amount, and reduced is
// the threshold where tax starts (0 for non-residents, whose tax starts at the first dollar, e.g.
// 29,999 × 29% = 8,699.71).
struct ScaleCase {
    bool resident;
    bool minor;
    double income;
    double reduced;
    double tax;
};

// Every threshold of the 2008 scales, and one dollar either side.
const ScaleCase k2008Cases[] = {
    // resident adult
    {true, false, 5999, 6000, 0},        {true, false, 6000, 6000, 0},         {true, false, 6001, 6000, 0.15},
    {true, false, 29999, 6000, 3599.85}, {true, false, 30000, 6000, 3600},     {true, false, 30001, 6000, 3600.30},
    {true, false, 74999, 6000, 17099.70}, {true, false, 75000, 6000, 17100},   {true, false, 75001, 6000, 17100.40},
    {true, false, 149999, 6000, 47099.60}, {true, false, 150000, 6000, 47100}, {true, false, 150001, 6000, 47100.45},
    {true, false, 200000, 6000, 69600},
    // part-year tax-free threshold
    {true, false, 2500, 3000, 0},        {true, false, 4000, 3000, 150},       {true, false, 40000, 3000, 7050},
    // resident minor
    {true, true, 415, 6000, 0},          {true, true, 416, 6000, 0},           {true, true, 417, 6000, 0.66},
    {true, true, 1306, 6000, 587.40},    {true, true, 1307, 6000, 588.06},     {true, true, 1308, 6000, 588.60},
    // non-resident
    {false, false, 29999, 0, 8699.71},   {false, false, 30000, 0, 8700},       {false, false, 30001, 0, 8700.30},
    {false, false, 74999, 0, 22199.70},  {false, false, 75000, 0, 22200},      {false, false, 75001, 0, 22200.40},
    {false, false, 149999, 0, 52199.60}, {false, false, 150000, 0, 52200},     {false, false, 150001, 0, 52200.45},
    // non-resident minor
    {false, true, 415, 0, 120.35},       {false, true, 416, 0, 120.64},        {false, true, 417, 0, 121.30},
    {false, true, 731, 0, 328.54},       {false, true, 732, 0, 329.20},        {false, true, 733, 0, 329.85},
    // a negative income is taxed nothing on any scale
    {true, false, -100, 6000, 0},        {true, true, -100, 6000, 0},          {false, false, -100, 0, 0},
    {false, true, -100, 0, 0},
};

TEST(TaxRateScales, Scales2008AtEveryThreshold)
{
    // Traced for resident adults: 30,000 gives (30,000 − 6,000) × 15% = 3,600, and 75,000 adds
    // 45,000 × 30% for 17,100. With reduced 3,000, an income of 40,000 gives 27,000 × 15% + 10,000
    // × 30% = 7,050, so only the start of the first bracket moves.
    for (const ScaleCase &c : k2008Cases) {
        // The minor cases fit the lesser of 66% above 416 and 45% of the whole income. At 1,307
        // the first gives 588.06 against 588.15, and at 1,308 the second gives 588.60 against
        // 588.72.
        const double tax = TaxOnIncomeForYear(2008, c.resident, c.minor, c.income, c.reduced);
        // A 1e-9 tolerance demands each result to the cent, and the streamed text names the
        // failing case.
        EXPECT_NEAR(tax, c.tax, 1e-9) << "resident " << c.resident << " minor " << c.minor << " income " << c.income;
    }
    // The tax on 30,001 shows as 3,600.30 to the cent.
    EXPECT_EQ(std::nearbyint(TaxOnIncomeForYear(2008, true, false, 30001, 6000) * 100), 360030);
}

TEST(TaxRateScales, EarlierYearsAndRange)
{
    // One dollar above 25,000 adds 0.30 to the 2,850 that (25,000 − 6,000) × 15% gives.
    EXPECT_NEAR(TaxOnIncomeForYear(2007, true, false, 25001, 6000), 2850.30, 1e-9);
    EXPECT_NEAR(TaxOnIncomeForYear(2006, true, false, 63000, 6000), 14760, 1e-9);
    // 21,600 × 29% = 6,264, taxed from the first dollar.
    EXPECT_NEAR(TaxOnIncomeForYear(2005, false, false, 21600, 0), 6264, 1e-9);
    // 1,445 × 47% = 679.15.
    EXPECT_NEAR(TaxOnIncomeForYear(2004, true, true, 1445, 6000), 679.15, 1e-9);
    EXPECT_NEAR(TaxOnIncomeForYear(2002, true, false, 50000, 6000), 11380, 1e-9);
    // Part-year threshold under a 17% own rate.
    EXPECT_NEAR(TaxOnIncomeForYear(2006, true, false, 5000, 4000), 170, 1e-9);

    // Comparing addresses checks that 2002 and 2003 share one scales object, not merely equal
    // contents.
    EXPECT_EQ(&RateScalesForYear(2002), &RateScalesForYear(2003));
    // 2001 and 2009 lie outside the accepted years and throw instead of giving a scale.
    EXPECT_THROW(RateScalesForYear(2001), ERangeError);
    try {
        RateScalesForYear(2009);
        FAIL();
    } catch (const ERangeError &e) {
        // The message ends with the rejected year.
        EXPECT_STREQ(e.what(), "Invalid tax year for tax calculation: 2009");
    }
    // The empty scales of 2002 tax nothing.
    EXPECT_EQ(TaxOnIncomeForYear(2003, false, false, 50000, 0), 0);
}

}  // namespace
}  // namespace dulo
