// T5: the private health insurance rebate questions, the policies table with
// its rebate per row, and the other insurer details.
#include "tests/screens/ScreenFlow.h"

#include "framework/XGrid.h"
#include "screens/offsets/OffsetScreens.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// A row of the policies table: dates, cover, insurer, member, then G, gross,
// Medicare rebate, reduction, incentive amount, share, rebate and details.
QString PolicyRow(const QString &amounts, const QString &insurer = QStringLiteral("HCF"),
            const QString &cover = QStringLiteral("H"), const QString &details = QString())
{
    return QStringLiteral("813 | 01/07/2007 | 30/06/2008 | %1 | %2 | 77 | %3 | | %4\n").arg(cover, insurer, amounts, details);
}

using test::kDataExists;

TEST_F(ScreenFlowTest, HealthInsuranceRebateFlow)
{
    const TFlowCase cases[] = {
        {"5801 Yes", "", 5801, "Yes", 5802, "", {}},
        {"5801 No, declined: data kept", PolicyRow("500 | | | | | 100") + "106 = 500\n", 5801, "answer No; No", 7910,
         "106 = 500", {kDataExists}},
        {"5801 No, accepted", PolicyRow("500 | | | | | 100") + "106 = 500\n", 5801, "answer Yes; No", 7910,
         "106 = empty; 813 = empty", {kDataExists}},
        {"5802 Yes", "", 5802, "Yes", 7910, "", {}},
        {"5802 No", "", 5802, "No", 5803, "", {}},
        {"G 500, share 100", PolicyRow("500 | | | | | 100"), 5803, "Next", 7910, "106 = 500; 962 = no", {}},
        {"gross 1,000, share 50", PolicyRow(" | 1000 | | | | 50"), 5803, "Next", 7910, "106 = 150", {}},
        // On a gross premium the rate follows the taxpayer's age on the days
        // of cover: 30%, 35% from 65, 40% from 70.
        {"gross 2,400, aged 64", "27 = \"01/08/1943\"\n" + PolicyRow(" | 2400 | | | | 100"), 5803, "Next", 7910,
         "106 = 720", {}},
        {"gross 2,400, aged 67", "27 = \"01/09/1940\"\n" + PolicyRow(" | 2400 | | | | 100"), 5803, "Next", 7910,
         "106 = 840", {}},
        {"gross 2,400, aged 72", "27 = \"01/03/1936\"\n" + PolicyRow(" | 2400 | | | | 100"), 5803, "Next", 7910,
         "106 = 960", {}},
        {"65 on 1 January: 184 days at 30%, 182 at 35%", "27 = \"01/01/1943\"\n" + PolicyRow(" | 2400 | | | | 100"),
         5803, "Next", 7910, "106 = 780", {}},
        {"70 on 1 January: 184 days at 35%, 182 at 40%", "27 = \"01/01/1938\"\n" + PolicyRow(" | 2400 | | | | 100"),
         5803, "Next", 7910, "106 = 900", {}},
        {"aged 67, half the premium", "27 = \"01/09/1940\"\n" + PolicyRow(" | 2400 | | | | 50"), 5803, "Next", 7910,
         "106 = 420", {}},
        {"aged 67, an amount at G is taken as it is", "27 = \"01/09/1940\"\n" + PolicyRow("500 | | | | | 100"), 5803,
         "Next", 7910, "106 = 500", {}},
        {"rebates 10.50 and 0.00", PolicyRow("10.50 | | | | | 100") + PolicyRow("0 | | | | | 100", "HBF"), 5803, "Next", 7910,
         "106 = 10", {}},
        {"a total of 0 empties the rebate", PolicyRow("0 | | | | | 100") + "106 = 5\n", 5803, "Next", 7910, "106 = empty",
         {}},
        {"a wrong insurer code", PolicyRow("500 | | | | | 100", "XYZ"), 5803, "Next", 5803, "",
         {"XYZ is an incorrect health insurer identification code.\rCheck the details of the health insurer ID and "
          "enter the correct code."}},
        {"a wrong insurer code, going back", PolicyRow("500 | | | | | 100", "XYZ"), 5803, "Prev", 5803, "",
         {"XYZ is an incorrect health insurer identification code.\rCheck the details of the health insurer ID and "
          "enter the correct code."},
         {5802}},
        {"two NIB rows, one notice", PolicyRow("500 | | | | | 100", "NIB") + PolicyRow("50 | | | | | 100", "NIB"), 5803, "Next",
         7910, "106 = 550", {NibNotice()}},
        {"no share", PolicyRow("500 | | | | |"), 5803, "Next", 5803, "",
         {"You must enter the Share %. Valid values are between 0 and 100."}},
        {"neither G nor gross", PolicyRow(" | | | | | 100"), 5803, "Next", 5803, "",
         {"You must enter an amount in either 'G' or 'Gross premium'."}},
        {"no membership number", "813 | 01/07/2007 | 30/06/2008 | H | HCF | | 500 | | | | | 100 | |\n", 5803, "Next",
         5803, "", {"Membership number must be entered."}},
        {"an OTH insurer", PolicyRow("500 | | | | | 100", "OTH"), 5803, "Next", 5804, "962 = yes", {}},
        {"5804 OTH without a name", PolicyRow("500 | | | | | 100", "OTH"), 5804, "Next", 5804, "",
         {"Enter the name of the private health insurer\rin the 'Other insurer details' column in the table."}},
        {"5804 OTH named", PolicyRow("500 | | | | | 100", "OTH", "H", "Local Fund"), 5804, "Next", 7910, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, HealthInsuranceRebateRows)
{
    Preset(PolicyRow(" | | | | 400 | 100") + PolicyRow(" | 1000 | | | | 50"));
    ShowFresh(5803);
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    QCoreApplication::processEvents();
    // The incentive amount is capped for a year of hospital cover (350 × 366 / 365).
    EXPECT_EQ(grid->Cells(9, 1), "351");
    EXPECT_EQ(grid->Cells(11, 1).trimmed(), "350.96");
    EXPECT_EQ(grid->Cells(11, 2).trimmed(), "150.00");

    // G wins over the gross premium.
    EXPECT_TRUE(Step("cell XGrid1 5 2 200").isEmpty());
    EXPECT_EQ(grid->Cells(6, 2), "");
    EXPECT_EQ(grid->Cells(5, 2), "200");

    // A start outside the year is emptied and keeps the user in the cell.
    dialogs_.clear();
    EXPECT_TRUE(Step("cell XGrid1 0 1 01/01/2007").isEmpty());
    grid->FocusCell(1, 1, true);
    EXPECT_EQ(dialogs_.texts(), QStringList{"The start date must be within the current income year."});
    EXPECT_EQ(grid->Cells(0, 1), "");
    EXPECT_EQ(grid->Col(), 0);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(ScreenFlowTest, HealthInsurancePagesShowTheirScreens)
{
    const std::pair<int, const char *> pages[] = {
        {5801, "TQR6_10"}, {5802, "TQR6_11"}, {5803, "TQr6_13"}, {5804, "TQR6_15"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
