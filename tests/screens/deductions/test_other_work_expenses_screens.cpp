// Other work-related expenses: the total with its whole-dollar rounding, the
// decline-in-value box and the way to its worksheets.
#include "tests/screens/ScreenFlow.h"

#include "framework/TaxEdit.h"
#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "screens/deductions/OtherWorkExpensesScreens.h"
#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
const QString kManualFigures = QStringLiteral(
    "Manual figures have been entered; unable to process depreciation worksheet.\rDelete manual input.");

TEST_F(ScreenFlowTest, OtherWorkExpensesFlow)
{
    const TFlowCase cases[] = {
        {"Yes to the table", "", 4001, "Yes", 4002, "", {}},
        {"cents push the total to the next dollar", "", 4002,
         "cell XGrid1 0 1 Union; cell XGrid1 1 1 99.51; Next", 4006, "591 = 99.51; 88 = 100", {}},
        {"whole dollars stay", "", 4002, "cell XGrid1 0 1 Union; cell XGrid1 1 1 99.00; Next", 4006, "88 = 99", {}},
        {"a cent above a half", "", 4002, "cell XGrid1 0 1 Union; cell XGrid1 1 1 100.01; Next", 4006,
         "591 = 100.01; 88 = 101", {}},
        {"the typed decline in value and the further amount", "590 = 10\n", 4002,
         "cell XGrid1 0 1 Tools; cell XGrid1 1 1 20.25; type edDepreciation 50; Next", 4006,
         "951 = 50; 591 = 70.25; 88 = 81", {}},
        {"the total page goes on to the next item", "88 = 81\n", 4006, "Next", 4101, "", {}},
        {"manual figures refuse the worksheets", "", 4002, "type edDepreciation 50; answer OK; click DepnButton",
         4002, "", {kManualFigures}},
        {"No with data, accepted", "453 | Union | 99.51 |\n591 = 99.51\n951 = 5\nws 10/1: 710 = \"Laptop\"\n", 4001,
         "answer Yes; No", 4101, "453 = empty; 591 = empty; 951 = empty; 761 = empty", {kDataExists}},
        {"No with data, declined", "453 | Union | 99.51 |\n591 = 99.51\n", 4001, "answer No; No", 4101,
         "591 = 99.51", {kDataExists}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

class OtherWorkExpensesTest : public ScreenFlowTest {
protected:
    QString Steps(const QString &steps)
    {
        for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (const QString fault = Step(step); !fault.isEmpty())
                return fault;
        return QString();
    }
};

TEST_F(OtherWorkExpensesTest, ShownTotalAndRecomputeAgree)
{
    // 100.01 shows 101, stores 101 and stays 101 after a recompute.
    Preset(QString());
    ShowFresh(4002);
    EXPECT_EQ(Steps("cell XGrid1 0 1 Union; cell XGrid1 1 1 100.01"), "");
    auto *screen = dynamic_cast<TQ25_04 *>(frame_->CurrentScreen());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(double(screen->ShownTotal()), 101.0);
    screen->XGrid1->OnClick();   // a click in the table shows the total
    screen->TextLbl5->repaint();
    EXPECT_TRUE(screen->TextLbl5->plainText().contains("$101")) << screen->TextLbl5->plainText().toStdString();
    EXPECT_EQ(Steps("Next"), "");
    EXPECT_THAT(Expect("88 = 101"), IsEmpty());
    RecalculateReturnToFixedPoint();
    EXPECT_THAT(Expect("88 = 101"), IsEmpty());
    EXPECT_EQ(ShownClass(), "TQ25_05");
    auto *label = Control<TTextLbl>("TextLbl1");
    label->repaint();
    EXPECT_TRUE(label->plainText().contains("$101")) << label->plainText().toStdString();
}

TEST_F(OtherWorkExpensesTest, DeclineInValueWorksheets)
{
    // Without a typed amount the button goes to the worksheets of type 10.
    Preset(QString());
    ShowFresh(4002);
    EXPECT_FALSE(Control<TTaxEdit>("edDepreciation")->isReadOnly());
    EXPECT_EQ(Steps("click DepnButton"), "");
    EXPECT_EQ(Shown(), 4003);
    EXPECT_EQ(FrameWnd->CallerWorksheetType, 10);

    // A worksheet holding a value makes the box read-only with its amount,
    // and the button still opens the worksheets.
    Preset(QStringLiteral("ws 10/1: 710 = \"Laptop\"; 725 = 300\n"));
    ShowFresh(4002);
    auto *box = Control<TTaxEdit>("edDepreciation");
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(double(box->NumValue()), 300.0);
    EXPECT_EQ(FrameWnd->CallerWorksheetType, 0);
    EXPECT_EQ(Steps("click DepnButton"), "");
    EXPECT_EQ(Shown(), 4003);
    EXPECT_TRUE(dialogs_.texts().isEmpty());

    // The screen's review mark stays while the worksheets' download awaits review.
    Preset(QString());
    MarkForReview(QStringLiteral("TQ25_04"));
    MarkForReview(QStringLiteral("D5.Depn"));
    ShowFresh(4002);
    EXPECT_EQ(Steps("Next"), "");
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQ25_04")));
    ClearReviewMark(QStringLiteral("D5.Depn"));
    ShowFresh(4002);
    EXPECT_EQ(Steps("Next"), "");
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQ25_04")));
}

TEST_F(ScreenFlowTest, OtherWorkExpensesPagesShowTheirClasses)
{
    const std::pair<int, const char *> pages[] = {{4001, "TQ25_03"}, {4002, "TQ25_04"}, {4006, "TQ25_05"}};
    for (auto [page, cls] : pages) {
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), QString::fromLatin1(cls));
    }
}

}  // namespace
}  // namespace dulo
