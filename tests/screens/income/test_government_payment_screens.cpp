// Australian Government allowances, payments and pensions: the questions
// and the beneficiary tax offset note.
#include "tests/screens/ScreenFlow.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

const QString kDataExists = QStringLiteral(
    "Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for this item "
    "will be lost");

TEST_F(ScreenFlowTest, GovernmentPaymentQuestionsAndOffset)
{
    const TFlowCase cases[] = {
        {"801 Yes", "", 801, "Yes", 802, "", {}},
        {"801 No, data kept", "65 = 1000", 801, "answer No; No", 901, "65 = 1000", {kDataExists}},
        {"801 No, data cleared", "65 = 1000\n423 = 5", 801, "answer Yes; No", 901, "65 = empty; 423 = empty",
         {kDataExists}},
        {"901 Yes", "", 901, "Yes", 902, "", {}},
        {"901 No", "67 = 100", 901, "answer Yes; No", 1001, "67 = empty", {kDataExists}},
        {"offset of 6000", "65 = 6000", 803, "Next", 901, "423 = 0", {}},
        {"offset of 30000", "65 = 30000", 803, "Next", 901, "423 = 3600", {}},
        {"offset of 30001", "65 = 30001", 803, "Next", 901, "423 = 3601", {}},
        {"offset of 40000", "65 = 40000", 803, "Next", 901, "423 = 6600", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
    const std::pair<int, const char *> pages[] = {{801, "TQ01_02"}, {803, "TQ01_04"}, {901, "TQ02_01"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
