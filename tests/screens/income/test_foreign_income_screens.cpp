// Foreign source income: the questions and what their No clears, the tables'
// row checks and totals, the capital gain page and the foreign assets answer.
#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "framework/XGrid.h"
#include "screens/income/ForeignIncomeScreens.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// The same text is used for pension, employment and interest rows, each time when the deductions
// column exceeds its income column. An equal amount passes.
const QString kDeductions = QStringLiteral("Deductions claimed cannot be greater than income received.");
const QString kForeignNoType = QStringLiteral("You must advise whether income received was an annuity or a pension.");
const QString kTaxAboveGain = QStringLiteral(
    "Check net foreign capital gain amount. Foreign tax paid on\r\nnet foreign capital gain amount cannot be greater "
    "than the\r\nnet foreign capital gain amount.");
const QString kGainWithoutTax = QStringLiteral(
    "Check foreign tax paid on net foreign capital gain.\r\nNet foreign capital gain amount is not required if\r\n"
    "there is no foreign tax paid on that amount.");

TEST_F(ScreenFlowTest, ForeignIncomeQuestions)
{
    // No at 2301 goes to the assets question 2320 and, once accepted, empties the whole item. No
    // at 2302 empties the pensions table and 434 but leaves the UPP amount 835. Field 2006 is 2070
    // plus 2071, so emptying 2071 at 2311 turns 8 = 5 + 3 into 3.
    const TFlowCase cases[] = {
        {"2301 Yes", "", 2301, "Yes", 2302, "", {}},
        {"2301 No goes to the assets question", "", 2301, "No", 2320, "", {}},
        {"2301 No clears the item", "441 | Pension | P | 1000 | | \n434 = 1000\n1396 = 50\n2179 | a | b\n", 2301,
         "answer Yes; No", 2320, "441 =; 434 = empty; 1396 = empty; 2179 =", {kDataExists}},
        {"2301 No declined keeps it", "434 = 1000\n", 2301, "answer No; No", 2320, "434 = 1000", {kDataExists}},
        {"2302 No clears its pensions", "441 | Pension | P | 1000 | | \n434 = 1000\n835 = 7\n", 2302,
         "answer Yes; No", 2304, "441 =; 434 = empty; 835 = 7", {kDataExists}},
        {"2304 No", "", 2304, "No", 2306, "", {}},
        {"2306 No", "1395 = 10\n", 2306, "answer Yes; No", 2311, "1395 = empty", {kDataExists}},
        {"2311 No redoes the franking total", "843 | NZ | 100 | | | 5\n2071 = 5\n2070 = 3\n2006 = 8\n", 2311,
         "answer Yes; No", 2317, "843 =; 2071 = empty; 2006 = 3", {kDataExists}},
        {"2320 Yes", "", 2320, "Yes", 2401, "194 = yes; 193 = no", {}},
        {"2320 No", "194 = yes\n", 2320, "No", 2401, "193 = yes; 194 = no", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, ForeignIncomeTables)
{
    // Each table's columns are summed into their own fields. A missing annuity/pension type blocks
    // Next only. Exempt employment stores income less expenses, for example 5000 − 1200 = 3800. In
    // the NZ table, credits add to 2070 through 2071: 4 + 25.5 = 29.5 in 2006. A credit of 0 there
    // is stored as none: 2071 = 0 and the cell emptied. A cell typed before the description is
    // emptied.
    const TFlowCase cases[] = {
        {"pension totals", "441 | P1 | P | 1000 | 100 | 50.25\n441 | A1 | A | 500 | | 0\n", 2303, "Next", 2304,
         "434 = 1500; 436 = 100; 435 = 50.25", {}},
        {"pension without a type blocks Next", "441 | P1 | | 1000 | | \n", 2303, "Next", 2303, "", {kForeignNoType}},
        {"pension without a type lets Prev go", "441 | P1 | | 1000 | | \n", 2303, "Prev", 2302, "", {}, {2302}},
        {"pension deductions above the amount", "441 | P1 | A | 1000 | 1001 | \n", 2303, "Next", 2303, "",
         {kDeductions}},
        {"UPP pensions", "442 | P1 | A | 1000 | 100 | 20 | 300\n", 2305, "Next", 2306,
         "835 = 1000; 837 = 100; 836 = 20; 211 = 300", {}},
        {"exempt employment expenses above income", "1394 | Emp | 5000 | 6000 | \n", 2307, "Next", 2307, "",
         {kDeductions}},
        {"exempt employment nets to 0", "1394 | Emp | 5000 | 5000 | \n", 2307, "Next", 2308, "1395 = 0", {}},
        {"exempt employment entered zero counts 0", "1394 | Emp | 0 | | \n", 2307, "Next", 2308, "1395 = 0", {}},
        {"exempt employment net", "1394 | Emp | 5000 | 1200 | \n", 2307, "Next", 2308, "1395 = 3800", {}},
        {"assessable employment", "444 | Emp | 9000 | 1000 | 300\n", 2308, "Next", 2311,
         "437 = 9000; 964 = 1000; 439 = 300", {}},
        {"lump sums", "844 | Fund | 4000 | 12.5\n", 2312, "Next", 2313, "865 = 4000; 866 = 12.5", {}},
        {"interest", "443 | Bank | 300 | 20 | 30\n", 2313, "Next", 2314, "861 = 300; 965 = 20; 862 = 30", {}},
        {"interest deductions above gross", "443 | Bank | 300 | 301 | \n", 2313, "Next", 2313, "", {kDeductions}},
        {"offshore banking", "493 | OBU | 700 | 70 | 7\n", 2315, "Next", 2316, "494 = 700; 967 = 70; 495 = 7", {}},
        {"other foreign income", "845 | Rent | 800 | 80 | 8\n", 2316, "Next", 2317, "867 = 800; 968 = 80; 868 = 8",
         {}},
        {"passive income and NZ franking credits", "843 | NZ Co | 1000 | 100 | 10 | 25.50\n2070 = 4\n", 2314,
         "Next", 2315, "863 = 1000; 966 = 100; 864 = 10; 2022 = 25.5; 2071 = 25.5; 2006 = 29.5", {}},
        {"passive income: a credit of 0 is none", "843 | NZ Co | 1000 | | | 0\n", 2314, "Next", 2315,
         "2071 = 0; 843 | NZ Co | 1000 | | |", {}},
        {"a cell before the description is emptied", "", 2313, "cell XGrid1 0 1 \"\"; cell XGrid1 1 1 300; Next", 2314,
         "861 = 0", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, ForeignCapitalGainAndCredits)
{
    // A gain needs foreign tax above 0, and the tax must not exceed the gain (100.01 on 100
    // fails). With neither, the credits page 2318 is skipped to 2319 and 1398 and 2179 are
    // emptied, unless FIF income (1464) or earlier credits (1316) exist. Prev is not checked. A
    // gain with tax builds one row each in 2179, with formatted amounts, and in 1398.
    const TFlowCase cases[] = {
        {"gain without tax refused", "", 2317, "type edtGain 1000; type edtTax 0; Next", 2317, "", {kGainWithoutTax}},
        {"tax above gain refused", "", 2317, "type edtGain 100; type edtTax 100.01; Next", 2317, "", {kTaxAboveGain}},
        {"no gain and no tax need no credits page", "1399 = 5\n", 2317, "Next", 2319, "1398 =; 2179 =", {}},
        {"FIF income goes to the credits page", "1464 = 10\n", 2317, "Next", 2318, "186 = 10", {}},
        {"earlier credits go to the credits page", "1316 = 3\n", 2317, "Next", 2318, "", {}},
        {"going back is not checked", "", 2317, "type edtGain 1000; Prev", 2316, "", {}, {2316}},
        {"gain and tax build the schedule", "1314 = 5\n", 2317, "type edtGain 1000; type edtTax 120.5; Next", 2318,
         "2179 | Net foreign capital gain amount: | $1,000 | Foreign tax paid on net foreign capital gain amount: | "
         "120.50;"
         "1398 | Amount of net foreign capital gain on which foreign tax has been paid. The allowable FTC attaching "
         "to the net capital gain is included in the amount shown at item 20 label O | 1000 | 120.50",
         {}},
        {"excess credits", "", 2318, "type edt1317 40.25; Next", 2319, "1317 = 40.25", {}},
        {"gifts", "", 2319, "type edtGifts 75; Next", 2320, "1399 = 75", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, ForeignIncomePagesShowTheirScreens)
{
    const std::pair<int, const char *> pages[] = {
        {2301, "TQ15_09"},  {2302, "TQ15_10"},  {2303, "TQ15_12"}, {2304, "TQ15_10a"}, {2305, "TQ15_12a"},
        {2306, "TQ15_13"},  {2307, "TQ15_14"},  {2308, "TQ15_16"}, {2311, "TQ15_21"},  {2312, "TQ15_24"},
        {2313, "TQ15_23"},  {2314, "TQ15_23A"}, {2315, "TQ15_23"}, {2316, "TQ15_23"},  {2317, "TQ15_26"},
        {2318, "TQ15_27"},  {2319, "TQ15_28"},  {2320, "TQ15_25"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
    // The shared page picks its table by the page it is made for.
    const std::pair<int, int> fields[] = {{2313, 443}, {2315, 493}, {2316, 845}};
    for (auto [page, field] : fields) {
        ShowFresh(page);
        auto *screen = qobject_cast<TQ15_23 *>(frame_->CurrentScreen());
        // qobject_cast gives null for any other class, and the fatal assertion then stops the test
        // before the dereference.
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->GridField(), field) << page;
        // The column help label shows only for the offshore banking table on 2315.
        EXPECT_EQ(screen->ColumnHelpLbl->isVisible(), page == 2315) << page;
    }
}

}  // namespace
}  // namespace dulo
