// Special professional income and the other income entry: the questions,
// the professional and averaging incomes, the other category 1 table and the
// move to the next chosen category.
#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "screens/income/OtherIncomeEntryScreens.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;

TEST_F(ScreenFlowTest, SpecialProfessionalAndOtherIncomeQuestions)
{
    // Each case gives a name, the preset store, the start page, the steps, the page the flow must
    // end on, the field values expected there and the dialog texts expected; an "answer" step
    // comes before the step that raises its question.
    const TFlowCase cases[] = {
        {"2601 Yes", "", 2601, "Yes", 2602, "", {}},
        {"2601 No clears the professional amounts", "412 = 1000\n543 = 1000\n", 2601, "answer Yes; No", 2603,
         "412 = empty; 543 = empty", {kDataExists}},
        {"2601 No declined", "412 = 1000\n", 2601, "answer No; No", 2603, "412 = 1000", {kDataExists}},
        {"2603 Yes", "", 2603, "Yes", 2604, "", {}},
        {"2603 No clears other income", "448 | Prize | 100 | \n852 = 100\n552 = 2\n", 2603, "answer Yes; No", 2701,
         "448 =; 852 = empty; 552 = empty", {kDataExists}},
        {"2607 to category 2", "552 = 10\n448 | Prize | 100 | \n", 2607, "Next", 2609, "852 = 100", {}},
        {"2607 last category", "552 = 2\n448 | Prize | 100 | \n448 | Gift | 50 | \n", 2607, "Next", 2701,
         "852 = 150", {}},
        {"2607 amount before a description is emptied", "552 = 2\n", 2607,
         "cell XGrid1 0 1 \"\"; cell XGrid1 1 1 70; Next", 2701, "852 = 0", {}},
    };
    // In "2607 last category" the rows 100 and 50 give 852 = 150, and with only 552 = 2 the flow
    // ends on 2701; in the last case the 70 typed beside an emptied description is not counted, so
    // 852 is 0.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    const std::pair<int, const char *> pages[] = {
        {2601, "TQ19_05"}, {2602, "TQ19_06"}, {2603, "TQ19_01"}, {2607, "TQ19_08"}};
    for (auto [page, cls] : pages) {
        // Each page is shown after a fresh preset, so its class does not depend on the store the
        // cases above left behind.
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

TEST_F(ScreenFlowTest, SpecialProfessionalIncomeWorkedOut)
{
    Preset("");
    ShowFresh(2602);
    for (const char *step : {"type edt412 1000", "type edt413 1500"})
        ASSERT_TRUE(Step(step).isEmpty());
    auto *screen = qobject_cast<TQ19_06 *>(frame_->CurrentScreen());
    ASSERT_TRUE(screen);
    // With edt412 and edt413 typed but edt414 still empty, ProfessionalIncome stays 0 and no value
    // reaches field 543.
    EXPECT_EQ(screen->ProfessionalIncome, 0);
    EXPECT_EQ(GetFieldVal(543, false), 0);
    ASSERT_TRUE(Step("type edt414 2000").isEmpty());
    // Once edt414 holds 2000 the averaging income comes out 1500, and the result label shows it as
    // $1,500.
    EXPECT_EQ(screen->AveragingIncome, 1500);
    screen->ResultLbl->repaint();
    EXPECT_THAT(screen->ResultLbl->plainText().toStdString(), ::testing::HasSubstr("$1,500"));
    ASSERT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 2603);
    // Next stores the typed 1000 in field 412 before the flow moves on to 2603.
    EXPECT_EQ(GetFieldVal(412, false), 1000);

    // An amount field saved as text becomes an amount field again.
    Preset("412 = \"abc\"\n");
    ShowFresh(2602);
    EXPECT_EQ(GetFieldType(412), dtCurrency);
}

TEST_F(ScreenFlowTest, OtherIncomeCategoryPages)
{
    // Field 552, the screen left and the page reached.
    const struct {
        int chosen, screen, page;
    } cases[] = {
        {9, 4, 2606},  {2, 4, 2607},  {8, 4, 2609},  {0, 4, 2701},  {9, 6, 2609}, {1, 6, 2701},
        {10, 7, 2609}, {2, 7, 2701},  {14, 7, 2701}, {8, 9, 2701},  {3, 6, 2607},
    };
    // The category choice tests show the box values: 1 for category 1 LSPA, 2 for other category 1
    // and 8 for category 2. So 552 = 9 leads from screen 4 to 2606 and then from screen 6 to 2609,
    // while 0 from screen 4 goes straight to 2701.
    for (const auto &c : cases) {
        SetFieldInt(552, c.chosen);
        EXPECT_EQ(NextOtherIncomeCategoryPage(c.screen), c.page) << c.chosen << " from " << c.screen;
    }
}

}  // namespace
}  // namespace dulo
