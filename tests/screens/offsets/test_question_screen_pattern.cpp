// What every offset and Medicare screen shares: Next without an answer
// handler, a refused leave keeping the user's entries, and a screen that
// knows the page it was created for.
#include "tests/screens/ScreenFlow.h"

#include "framework/Child.h"
#include "screens/offsets/OffsetScreens.h"
#include "store/DuloFields.h"

#include <QCheckBox>
#include <QPushButton>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using ::testing::IsEmpty;

TEST_F(ScreenFlowTest, QuestionScreenWithoutAnswerHandler)
{
    // Page 7503 registers only its leave check: Next is screen + 1, and Yes
    // and No (shown here by hand) do nothing.
    Preset(QString());
    ShowFresh(7503);
    EXPECT_FALSE(AnswerHandler);
    for (QPushButton *button : {frame_->BtnYes, frame_->BtnNo}) {
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Shown(), 7503);
    }
    EXPECT_TRUE(Step("type TaxEdit2 2").isEmpty());
    EXPECT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 7504);
}

TEST_F(ScreenFlowTest, QuestionScreenRefusalKeepsTheEntries)
{
    // A leave check that refuses.
    ASSERT_THAT(RunFlow({"spouse without a period", "", 7403, "type TaxEdit1 Smith; type TaxEdit6 1200; Next", 7403,
                         "262 = empty", {"No period has been entered."}}),
                IsEmpty());
    EXPECT_EQ(Control<QLineEdit>("TaxEdit1")->text(), "Smith");
    EXPECT_EQ(Control<QLineEdit>("TaxEdit6")->text(), "1200");
    EXPECT_FALSE(Control<QCheckBox>("spouseFullYearCheckBox")->isChecked());

    // An answer handler that refuses on Next keeps the screen as well, boxes
    // and all, and stores nothing.
    ASSERT_THAT(RunFlow({"category 3 typed 0", "", 7405, "type TaxEdit3 0; type TaxEdit5 \"\"; Next", 7405,
                         "519 = empty", {}}),
                IsEmpty());
    EXPECT_EQ(Control<QLineEdit>("TaxEdit3")->text(), "0");

    // A declined clearing question on a screen that stays.
    ASSERT_THAT(RunFlow({"declined", "521 = 4\n", 7404, "answer No; No", 7404, "521 = 4",
                         {"Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all "
                          "data for this item will be lost"}}),
                IsEmpty());
}

TEST_F(ScreenFlowTest, QuestionScreenKnowsItsPage)
{
    // Page 6301 of a non-resident is recorded as 6303: the screen keeps the
    // page it was made for, whatever the position moves to later.
    Preset("3 = yes\n");
    ShowFresh(6301);
    auto *screen = qobject_cast<TQuestionScreen *>(frame_->CurrentScreen());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->CreatedPage(), 6303);
    EXPECT_EQ(screen->windowTitle(),
              "T9 – Tax offsets – 20% Tax offset on net medical expenses over the threshold amount");
    // One class for pages 7416 and 7417 of one item: each shows its own days.
    Preset("519 = 100\n521 = 30\n");
    ShowFresh(7416);
    EXPECT_EQ(GetFieldInt(927), 30);
    EXPECT_EQ(GetFieldInt(928), 100);
    ShowFresh(7417);
    EXPECT_EQ(GetFieldInt(927), 100);
    EXPECT_EQ(GetFieldInt(928), 30);
}

}  // namespace
}  // namespace dulo
