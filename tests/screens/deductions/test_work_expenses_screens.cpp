// Work-related travel and clothing expenses: the questions, the tables'
// totals, the amounts kept only beside a description and the clothing claim
// code.
#include "tests/screens/ScreenFlow.h"

#include "store/ReviewRegistrations.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Shown when Next is pressed on 3804 with no clothing type picked. After OK the page stays and 84
// is emptied.
const QString kNoClothingType =
    QStringLiteral("Select item that best describes the majority of the clothing for which you are claiming.");

// Traced totals: 100 + 20 writes 83 = 120, and a 40 typed in a row without a description is
// dropped, so 83 stays 100. A clothing amount of 80.5 appears in 84 as 80.
TEST_F(ScreenFlowTest, TravelAndClothingFlow)
{
    // RadioButton1 to RadioButton4 store S, P, C and N in 85, and a stored code is shown again and
    // kept on Next. Prev from 3804 with no type picked goes to 3803 without the type message.
    const TFlowCase cases[] = {
        {"travel table totalled", "", 3701,
         "Yes; cell XGrid1 0 1 Taxi; cell XGrid1 1 1 100; cell XGrid1 0 2 Bus; cell XGrid1 1 2 20; Next", 3801,
         "83 = 120", {}},
        // The first cell step takes the focus into the grid, which starts at
        // the first column; the second one then reaches the amount column.
        {"travel amount without a description is emptied", "449 | Taxi | 100\n", 3702,
         "cell XGrid1 0 1 Taxi; cell XGrid1 1 2 40; Next", 3801, "83 = 100; 449 | Taxi | 100", {}},
        {"travel No with data, accepted", "449 | Taxi | 100\n83 = 100\n", 3701, "answer Yes; No", 3801,
         "83 = empty; 449 = empty", {kDataExists}},
        {"travel No with data, declined", "449 | Taxi | 100\n83 = 100\n", 3701, "answer No; No", 3801, "83 = 100",
         {kDataExists}},
        {"clothing Yes skips to the laundry page", "", 3801, "Yes; Next", 3804, "", {}},
        {"no clothing type", "450 | Boots | 80 |\n", 3804, "answer OK; Next", 3804, "84 = empty", {kNoClothingType}},
        {"occupation-specific", "450 | Boots | 80.5 |\n", 3804, "click RadioButton1; Next", 3901,
         "85 = \"S\"; 84 = 80", {}},
        {"protective", "450 | Boots | 80 |\n", 3804, "click RadioButton2; Next", 3901, "85 = \"P\"; 84 = 80", {}},
        {"compulsory uniform", "450 | Boots | 80 |\n", 3804, "click RadioButton3; Next", 3901, "85 = \"C\"", {}},
        {"non-compulsory uniform", "450 | Boots | 80 |\n", 3804, "click RadioButton4; Next", 3901, "85 = \"N\"",
         {}},
        {"clothing amount without a description is emptied", "450 | Boots | 80 |\n", 3804,
         "cell XGrid1 0 1 Boots; cell XGrid1 1 2 40; click RadioButton1; Next", 3901, "84 = 80", {}},
        {"stored code shown again", "450 | Boots | 80 |\n85 = \"P\"\n", 3804, "Next", 3901, "85 = \"P\"", {}},
        {"going back without a type", "", 3804, "Prev", 3803, "", {}, {3803}},
        {"clothing No with data", "450 | Boots | 80 |\n84 = 80\n85 = \"P\"\n", 3801, "answer Yes; No", 3901,
         "84 = empty; 85 = empty; 450 = empty", {kDataExists}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// Besides the page classes, an empty travel table on 3702 writes 83 = 0 on Next, and that Next
// clears the review mark on TQ22_03.
TEST_F(ScreenFlowTest, TravelAndClothingPagesShowTheirClasses)
{
    const std::pair<int, const char *> pages[] = {
        {3701, "TQ22_01"}, {3702, "TQ22_03"}, {3801, "TQ23_01"}, {3803, "TQ23_02a"}, {3804, "TQ23_03"}};
    for (auto [page, cls] : pages) {
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), QString::fromLatin1(cls));
    }
    MarkForReview(QStringLiteral("TQ22_03"));
    EXPECT_THAT(RunFlow({"Next clears the review mark", "", 3702, "Next", 3801, "83 = 0", {}}), IsEmpty());
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQ22_03")));
}

}  // namespace
}  // namespace dulo
