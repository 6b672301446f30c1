// Life insurance and friendly society bonuses: the question, the table's
// one-kind-per-row rule and the item's amount and code.
#include "tests/screens/ScreenFlow.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;

// Rows of field 429 are a description, an amount and a friendly society amount. Field 200 totals
// both amount columns, and 201 holds a code for which columns have amounts.
TEST_F(ScreenFlowTest, LifeInsuranceBonuses)
{
    // Per the cases, code "A" means only the first amount column has amounts, "F" only the
    // friendly society one, "C" both, and "" neither. In "both kinds", 300 + 250 gives 200 = 550.
    // Typing an amount into a row clears that row's friendly society amount. The empty string
    // typed as a description blanks the amount typed after it.
    const TFlowCase cases[] = {
        {"Yes", "", 2501, "Yes", 2502, "", {}},
        {"No clears the item", "429 | Bond | 500 | \n428 = 500\n200 = 500\n201 = \"A\"\n540 = 3\n", 2501,
         "answer Yes; No", 3001, "429 =; 428 = empty; 200 = empty; 201 = empty; 540 = empty", {kDataExists}},
        {"No declined still moves on", "428 = 500\n", 2501, "answer No; No", 3001, "428 = 500", {kDataExists}},
        {"amounts only in the visible column", "429 | Bond | 500 | \n429 | Policy | 250 | \n", 2502, "Next", 3001,
         "428 = 750; 431 = 0; 200 = 750; 201 = \"A\"", {}},
        {"friendly society amounts only", "429 | Bond | | 300\n540 = 3\n", 2502, "Next", 3001,
         "428 = 0; 431 = 300; 200 = 300; 201 = \"F\"; 540 = 3", {}},
        {"both kinds", "429 | Bond | | 300\n429 | Policy | 250 | \n", 2502, "Next", 3001,
         "200 = 550; 201 = \"C\"", {}},
        {"no amounts", "429 | Bond | | \n201 = \"A\"\n540 = 3\n", 2502, "Next", 3001, "201 = \"\"; 540 = empty", {}},
        {"an amount typed empties the row's friendly society amount", "429 | Bond | | 300\n", 2502,
         "cell XGrid1 0 1 Bond; cell XGrid1 1 1 200; Next", 3001, "428 = 200; 431 = 0; 201 = \"A\"", {}},
        {"an amount before a description is emptied", "", 2502,
         "cell XGrid1 0 1 \"\"; cell XGrid1 1 1 200; Next", 3001, "428 = 0; 201 = \"\"", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // Preset(QString()) is repeated per page so each page's class is read from a return with no
    // data.
    for (auto [page, cls] : {std::pair<int, const char *>{2501, "TQ18_01"}, {2502, "TQ18_02"}}) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
