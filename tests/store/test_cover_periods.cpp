// Cover periods of private hospital cover: merged within the income year so
// that a day counts once however many policies cover it.
#include "store/CoverPeriods.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

TDateClass Period(const char *from, const char *to)
{
    const auto d = [](const char *text) {
        return QDate::fromString(QLatin1String(text), QStringLiteral("dd/MM/yyyy"));
    };
    return {d(from), d(to)};
}

TEST(CoverPeriods, WholeYearFromPeriodsInAnyOrder)
{
    // Adjacent halves; a later period touching only an earlier one; out of order.
    EXPECT_TRUE(CoversWholeYear({Period("01/07/2007", "31/12/2007"), Period("01/01/2008", "30/06/2008")}));
    EXPECT_TRUE(CoversWholeYear(
        {Period("01/07/2007", "30/09/2007"), Period("01/01/2008", "30/06/2008"), Period("01/10/2007", "31/12/2007")}));
    EXPECT_TRUE(CoversWholeYear(
        {Period("01/10/2007", "31/12/2007"), Period("01/07/2007", "30/09/2007"), Period("01/01/2008", "30/06/2008")}));
    EXPECT_TRUE(CoversWholeYear({Period("01/01/2006", "31/12/2010")}));
    EXPECT_FALSE(CoversWholeYear({Period("01/07/2007", "31/12/2007"), Period("02/01/2008", "30/06/2008")}));
    EXPECT_FALSE(CoversWholeYear({Period("01/07/2007", "29/06/2008")}));
    // Two policies over the same half cover half the year, not all of it.
    EXPECT_FALSE(CoversWholeYear(
        {Period("01/07/2007", "31/12/2007"), Period("01/07/2007", "31/12/2007"), Period("01/07/2007", "31/12/2007")}));
    EXPECT_FALSE(CoversWholeYear({}));
}

TEST(CoverPeriods, ADayCoveredTwiceCountsOnce)
{
    const struct {
        const char *name;
        QList<TDateClass> periods;
        int days;
        int spans;
    } cases[] = {
        {"none", {}, 0, 0},
        {"the same half twice", {Period("01/07/2007", "31/12/2007"), Period("01/07/2007", "31/12/2007")}, 184, 1},
        {"a fund switch sharing a day",
         {Period("01/07/2007", "01/01/2008"), Period("01/01/2008", "31/03/2008")},
         275,
         1},
        {"one inside another", {Period("01/07/2007", "30/06/2008"), Period("01/10/2007", "31/10/2007")}, 366, 1},
        {"a gap keeps two spans", {Period("01/07/2007", "31/07/2007"), Period("01/09/2007", "30/09/2007")}, 61, 2},
        {"cut to the year", {Period("01/01/2007", "31/07/2007"), Period("01/06/2008", "31/12/2008")}, 61, 2},
        {"outside the year", {Period("01/01/2006", "30/06/2007"), Period("01/07/2008", "31/12/2008")}, 0, 0},
        {"an end before the start", {Period("01/10/2007", "01/09/2007")}, 0, 0},
        {"not a date", {{QDate(), QDate(2007, 12, 31)}}, 0, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CoveredDays(c.periods), c.days) << c.name;
        EXPECT_EQ(MergedCoverPeriods(c.periods).size(), c.spans) << c.name;
    }
}

}  // namespace
}  // namespace dulo
