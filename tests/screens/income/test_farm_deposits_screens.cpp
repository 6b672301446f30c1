// Farm management deposits: the question with its primary production test,
// the net amount of the table and the notice page.
#include "tests/screens/ScreenFlow.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;

TEST_F(ScreenFlowTest, FarmDepositsFlow)
{
    // Two rows of one account, one amount in each amount column.
    const QString table = QStringLiteral("433 | Bank | 10000 |\n433 | Bank | | 4000\n");
    const QString primary = QStringLiteral("146 = 1000\n");
    // Field 167 is the second column's total less the first's: 4000 − 10000 = −6000. Equal totals
    // and an empty table store the same value. Without primary production in 146, Yes at 1901
    // empties the table and totals with no dialog and goes to the notice page 1903.
    const TFlowCase cases[] = {
        {"withdrawals less deposits", primary + table, 1901, "Yes; Next", 2001,
         "2276 = 10000; 2054 = 4000; 167 = -6000", {}},
        {"equal amounts give the entered zero", "433 | Bank | 5000 | 5000\n", 1902, "Next", 2001, "167 = 0.0011", {}},
        {"no rows give the entered zero", "", 1902, "Next", 2001, "167 = 0.0011", {}},
        {"no primary production: cleared unasked", table + "167 = -6000\n2276 = 10000\n", 1901, "Yes", 1903,
         "433 =; 167 = empty; 2276 = empty", {}},
        {"notice moves on", "", 1903, "Next", 2001, "", {}},
        {"No with data, declined", primary + table + "167 = -6000\n", 1901, "answer No; No", 2001,
         "167 = -6000", {kDataExists}},
        {"No with data, accepted", primary + table + "167 = -6000\n", 1901, "answer Yes; No", 2001,
         "167 = empty; 433 =", {kDataExists}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, FarmDepositsPagesShowTheirScreens)
{
    const std::pair<int, const char *> pages[] = {{1901, "TQ12_01"}, {1902, "TQ12_02"}, {1903, "TQ12_02a"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
