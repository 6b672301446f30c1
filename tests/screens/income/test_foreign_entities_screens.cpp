// Foreign entities: the three questions with what their No clears, the
// tables' naming rule, totals and the credit check of the FIF/FLP table.
#include "tests/screens/ScreenFlow.h"

#include "framework/XGrid.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Raised on the FIF/FLP table 2207 whenever a row has income but an empty credit cell.
const QString kNoCredit = QStringLiteral(
    "You have entered an amount of attributed foreign income without showing an amount of foreign tax credits.");

// The grid steps begin on the first column: the grid's own entry on gaining
// the focus lands there.

// One value in every field the item's parts keep.
const QString kAllParts = QStringLiteral(
    "179 = yes\n182 = yes\n185 = yes\n180 = 100\n1462 = 100\n839 | Alpha | 100\n"
    "183 = 200\n1463 = 200\n1603 = 200\n840 | Beta | Trustee | 200\n"
    "186 = 300\n1464 = 300\n1602 = 300\n1330 = 10\n841 | Gamma | 300 | 10.00\n");

TEST_F(ScreenFlowTest, ForeignEntitiesQuestions)
{
    // Each part keeps a pair of answer fields: 179/178 for page 2202, 182/181 for 2204 and 185/184
    // for 2206. Yes sets the first field of the pair and clears the second. An accepted No at 2201
    // empties every part and answers No to all three. An accepted No at 2202, 2204 or 2206 empties
    // only its own part, as the untouched amounts of the other parts show. Declining keeps the
    // data and the answers.
    const TFlowCase cases[] = {
        {"2201 Yes", "", 2201, "Yes", 2202, "", {}},
        {"2201 No accepted clears all and ticks the no answers", kAllParts, 2201, "answer Yes; No", 2301,
         "180 = empty; 183 = empty; 186 = empty; 839 =; 840 =; 841 =; 1330 = empty; 1462 = empty; 1463 = empty;"
         "1464 = empty; 1602 = empty; 1603 = empty; 178 = yes; 181 = yes; 184 = yes; 179 = no; 182 = no; 185 = no",
         {kDataExists}},
        {"2201 No declined keeps data and answers", kAllParts, 2201, "answer No; No", 2301,
         "180 = 100; 841 | Gamma | 300 | 10.00; 178 = no; 179 = yes; 185 = yes", {kDataExists}},
        {"2202 Yes", "", 2202, "Yes", 2203, "179 = yes; 178 = no", {}},
        {"2202 No clears the CFC part", kAllParts, 2202, "answer Yes; No", 2204,
         "180 = empty; 839 =; 1462 = empty; 178 = yes; 179 = no; 183 = 200; 186 = 300", {kDataExists}},
        {"2204 Yes", "", 2204, "Yes", 2205, "182 = yes; 181 = no", {}},
        {"2204 No clears the trust part", kAllParts, 2204, "answer Yes; No", 2206,
         "183 = empty; 840 =; 1463 = empty; 1603 = empty; 181 = yes; 182 = no; 180 = 100", {kDataExists}},
        {"2204 No declined leaves the answers", kAllParts, 2204, "answer No; No", 2206, "182 = yes; 181 = no",
         {kDataExists}},
        {"2206 Yes", "", 2206, "Yes", 2207, "185 = yes; 184 = no", {}},
        {"2206 No clears the FIF part", kAllParts, 2206, "answer Yes; No", 2301,
         "186 = empty; 841 =; 1330 = empty; 1464 = empty; 1602 = empty; 184 = yes; 185 = no; 183 = 200",
         {kDataExists}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, ForeignEntitiesTables)
{
    // Each table's amount column is summed into its item fields, for example 100 + 250 = 350 into
    // 180 and 1462. A missing credit blocks both Next and Prev, while an entered 0 counts as a
    // credit. An amount in a row without a name is emptied on leaving. Trust rows need both name
    // columns filled before their amount is kept.
    const TFlowCase cases[] = {
        {"CFC totals", "839 | Alpha | 100\n839 | Beta | 250\n", 2203, "Next", 2204, "180 = 350; 1462 = 350", {}},
        {"trust totals", "840 | T1 | Trustee | 400\n", 2205, "Next", 2206, "183 = 400; 1603 = 400; 1463 = 400", {}},
        {"FIF totals", "841 | F1 | 500 | 12.50\n841 | F2 | 100 | 0\n", 2207, "Next", 2301,
         "186 = 600; 1602 = 600; 1464 = 600; 1330 = 12.5", {}},
        {"FIF income without credit blocks Next", "841 | F1 | 500 |\n", 2207, "Next", 2207, "", {kNoCredit}},
        {"FIF income without credit blocks Prev", "841 | F1 | 500 |\n", 2207, "Prev", 2207, "", {kNoCredit}, {2206}},
        {"a credit of 0 will do", "841 | F1 | 500 |\n", 2207, "cell XGrid1 0 1 F1; cell XGrid1 2 1 0; Next", 2301,
         "186 = 500; 841 | F1 | 500 | 0.00", {}},
        {"CFC amount before a name is emptied", "", 2203, "cell XGrid1 0 1 \"\"; cell XGrid1 1 1 500; Next", 2204,
         "180 = 0", {}},
        {"FIF amounts before a name are emptied", "", 2207,
         "cell XGrid1 0 1 \"\"; cell XGrid1 1 1 500; cell XGrid1 2 1 5; Next", 2301, "186 = 0; 1330 = 0", {}},
        {"CFC amount after a name stays", "", 2203, "cell XGrid1 0 1 Alpha; cell XGrid1 1 1 500; Next", 2204,
         "180 = 500", {}},
        {"trust amount needs both names", "840 | T1 | | \n", 2205, "cell XGrid1 0 1 T1; cell XGrid1 2 1 500; Next",
         2206, "183 = 0", {}},
        {"trust amount with both names stays", "840 | T1 | Trustee | \n", 2205,
         "cell XGrid1 0 1 T1; cell XGrid1 2 1 500; Next", 2206, "183 = 500", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, ForeignEntitiesPagesShowTheirScreens)
{
    // Page ids are not in class-name order: 2205 shows TQ14_03a.
    const std::pair<int, const char *> pages[] = {{2201, "TQ14_01"}, {2202, "TQ14_02"},  {2203, "TQ14_04"},
                                                  {2204, "TQ14_05"}, {2205, "TQ14_03a"}, {2206, "TQ14_07"},
                                                  {2207, "TQ14_08"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
