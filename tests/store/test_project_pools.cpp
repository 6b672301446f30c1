// Project pools: life, categories, the two rates, limits and disposal.
#include "store/ProjectPools.h"
#include "store/Recalc.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

QDate PoolDate(const char *text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy")); }

TEST(ProjectPoolTest, LifeFromTheDates)
{
    EXPECT_EQ(ProjectPoolLife(PoolDate("01/07/2005"), PoolDate("30/06/2015")), 10);   // 3651 / 365.25 = 9.9959
    EXPECT_EQ(ProjectPoolLife(PoolDate("30/06/2015"), PoolDate("01/07/2005")), 10);   // always positive
    EXPECT_EQ(ProjectPoolLife(QDate(), PoolDate("30/06/2015")), 0);
}

TEST(ProjectPoolTest, DeclineByRateProportionAndLimits)
{
    const struct {
        const char *name;
        long double value, life, proportion;
        bool doubleRate, disposed;
        long double decline, closing, deduction;
    } cases[] = {
        {"150%", 100000, 10, 0, false, false, 15000, 85000, 15000},
        {"150% at 80%", 100000, 10, 80, false, false, 15000, 85000, 12000},
        {"200%", 100000, 10, 0, true, false, 20000, 80000, 20000},
        {"pool smaller than the rate amount", 1000, 1, 0, true, false, 1000, kNoValueMarker, 1000},
        {"no life", 5000, 0, 0, false, false, kNoValueMarker, 5000, kNoValueMarker},
        {"abandoned: the whole pool", 100000, 10, 80, false, true, 100000, kNoValueMarker, 80000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TProjectPoolEntries e;
        e.expenditure = c.value;
        e.life = c.life;
        e.proportion = c.proportion;
        e.doubleRate = c.doubleRate;
        e.disposed = c.disposed;
        const TProjectPoolResult r = CalcProjectPool(e);
        EXPECT_EQ(r.poolValue, c.value);
        EXPECT_EQ(r.decline, c.decline);
        EXPECT_EQ(r.closing, c.closing);
        EXPECT_EQ(r.deduction, c.deduction);
    }
}

TEST(ProjectPoolTest, RateTestAndCategories)
{
    EXPECT_TRUE(ProjectPoolDoubleRate(false, true, PoolDate("01/01/2000"), false));
    EXPECT_FALSE(ProjectPoolDoubleRate(true, false, PoolDate("01/01/2007"), true));
    EXPECT_TRUE(ProjectPoolDoubleRate(false, false, PoolDate("10/05/2006"), true));
    EXPECT_FALSE(ProjectPoolDoubleRate(false, false, PoolDate("09/05/2006"), true));
    EXPECT_FALSE(ProjectPoolDoubleRate(false, false, PoolDate("10/05/2006"), false));

    const TProjectCategories c = ProjectCostCategories({{"Environmental assessments", 100},
                                                        {"Mining capital expenditure", 50},
                                                        {"Site preparation costs", 30},
                                                        {"Site preparation costs", 1000, true}});
    EXPECT_EQ(c.environmental, 100);
    EXPECT_EQ(c.miningTransport, 50);
    EXPECT_EQ(c.other, 30);
}

}  // namespace
}  // namespace dulo
