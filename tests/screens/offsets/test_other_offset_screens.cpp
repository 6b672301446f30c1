// T14: the interest offset and the hand-worked area offset.
#include "tests/screens/ScreenFlow.h"

#include "screens/offsets/OtherOffsetScreens.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// The rows fit 30% of the interest rounded to whole dollars: 11 gives 3.3 → 3, 12 gives 3.6 → 4,
// and 5 gives 1.5 → 2. 333330 gives exactly 99999 with no fraction to round.
TEST(OtherOffsets, InterestOffsetToTheEvenDollar)
{
    const std::pair<long double, long double> rows[] = {{10, 3}, {11, 3}, {12, 4}, {5, 2}, {333330, 99999}};
    for (const auto &[interest, offset] : rows)
        EXPECT_EQ(InterestOffset(interest), offset) << double(interest);
}

TEST_F(ScreenFlowTest, OtherOffsetsFlow)
{
    const QString dataExists = QStringLiteral(
        "Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for this "
        "item will be lost");
    // The first case passes through 6601 and the screen after it, and its 506 = 4 matches
    // InterestOffset(12). Declining the deletion question still leaves for 6701, with 505 and 506
    // kept.
    const TFlowCase cases[] = {
        {"Yes through both screens",
         "",
         6601,
         "Yes; type TaxEdit1 12; Next; type TaxEdit1 50; Next",
         6701,
         "505 = 12; 506 = 4; 1701 = 50",
         {}},
        {"No declined still leaves",
         "505 = 100\n506 = 30\n",
         6601,
         "answer No; No",
         6701,
         "505 = 100; 506 = 30",
         {dataExists}},
        {"No accepted",
         "505 = 100\n506 = 30\n1701 = 5\n",
         6601,
         "answer Yes; No",
         6701,
         "505 = empty; 506 = empty; 1701 = empty",
         {dataExists}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

}  // namespace
}  // namespace dulo
