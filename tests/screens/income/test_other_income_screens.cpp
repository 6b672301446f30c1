// Other income categories: the choice and the walk through the chosen
// categories, unticking a category with data, the lump sum and category 2
// checks.
#include "tests/screens/ScreenFlow.h"

#include "framework/GridRules.h"
#include "program/MainForm.h"
#include "store/ReviewRegistrations.h"

#include <QCheckBox>
#include <QTest>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Dialog texts are compared word for word with what the screens show, carriage returns included.
const QString kOtherNoCategory = QStringLiteral(
    "A category type has not been selected.  If you did not have other\r\nincome, click ‘Prev’ then answer no to the "
    "question.");
const QString kTaxExceeds = QStringLiteral(
    "The amount you entered at 'Tax withheld' exceeds the amount of income shown.\rPlease check your payment summary "
    "to ensure that you have entered the correct amounts, or\rcheck the amounts with the payer.");
const QString kOtherSchedule = QStringLiteral(
    "Additional Information schedule must be completed. Click on the Additional Information button above and enter "
    "the years involved and for each year, the amount that accrued.");

// Builds one row of table field 447 with payment and tax as its third and fourth cells; an empty
// tax leaves that cell blank, as the case without tax withheld needs.
QString LumpSum(const char *payment, const char *tax)
{
    return QStringLiteral("447 | Arrears | %1 | %2 | N | 3 |\n").arg(QLatin1String(payment), QLatin1String(tax));
}

TEST_F(ScreenFlowTest, OtherIncomeFlow)
{
    // Two presses of Next in "lump sum tax above payment warns once" yield only these two texts,
    // so the tax warning is not repeated, and the missing schedule keeps the flow on 2606. A 926
    // row supplies the schedule, so the flow reaches 2701 with 849 = 1000 and 848 = 100. A payment
    // of 0 needs no schedule, but a payment of 1 does.
    const TFlowCase cases[] = {
        {"only other category 1", "", 2604, "click category1OtherCheckBox; Next", 2607, "552 = 2", {}},
        {"no category", "", 2604, "Next", 2604, "552 = 0", {kOtherNoCategory}},
        {"categories not chosen are cleared", "552 = 2\n448 | Prize | 500 |\n852 = 500\n", 2604,
         "click category1OtherCheckBox; click category2CheckBox; answer Yes; Next", 2609, "448 =; 852 = empty",
         {"Unchecking this check box will result in Category 1 payment data being deleted.\rAre you sure you want to "
          "delete this data?"}},
        {"lump sum tax above payment warns once", "552 = 1\n" + LumpSum("1000", "1200"), 2606, "Next; Next", 2606, "",
         {kTaxExceeds, kOtherSchedule}},
        {"lump sum with its schedule", "552 = 1\n926 | 2006: 1000\n" + LumpSum("1000", "100"), 2606, "Next", 2701,
         "849 = 1000; 848 = 100", {}},
        {"lump sum of zeros needs no schedule", "552 = 1\n" + LumpSum("0", "0"), 2606, "Next", 2701, "", {}},
        {"lump sum of 1 needs the schedule", "552 = 1\n" + LumpSum("1", "0"), 2606, "Next", 2606, "", {kOtherSchedule}},
        {"lump sum without tax withheld", "552 = 1\n" + LumpSum("1000", ""), 2606, "Next", 2606, "",
         {"You have entered an amount in the 'Amount Received' without showing an amount of Tax withheld.\rPlease "
          "enter the amount of Tax withheld as shown on your payment summary.\rIf no tax was withheld, please enter "
          "'0' in the Tax withheld column."}},
        {"category 2 without type", "552 = 8\n847 | Sick pay | | 500 | N | 3\n", 2609, "Next", 2609, "",
         {"Income Type is required when entering category 2 income."}},
        {"category 2 total", "552 = 8\n847 | Sick pay | S | 500 | N | 3\n847 | Fees | O | 250 | N | 3\n", 2609, "Next",
         2701, "542 = 750", {}},
    };
    for (const TFlowCase &c : cases) {
        // Review marks live outside the fields: a case starts without them.
        for (const char *screen : {"TQ19_02", "TQ19_04", "TQ19_08", "TQ19_10"})
            ClearReviewMark(QLatin1String(screen));
        EXPECT_THAT(RunFlow(c), IsEmpty());
    }
}

TEST_F(ScreenFlowTest, OtherIncomeCategoriesChosen)
{
    // Ticking category 1 LSPA (1) and category 2 (8) stores 552 = 9; the first Next goes to the
    // lump sum page 2606 and the second to 2609.
    const TFlowCase c = {"categories 1 and 2", "", 2604,
                         "click category1LSPACheckBox; click category2CheckBox; Next; Next", 2609, "552 = 9", {}};
    EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, OtherIncomeUntickingKeepsDataOnNo)
{
    // The No is queued ahead of the click, so the deletion question gets No: 552 and 542 keep
    // their values, and Next still goes to 2606 because category 1 LSPA stays ticked.
    const TFlowCase c = {"unticking category 2 with data, No", "552 = 9\n847 | Sick pay | S | 500 | N | 3\n542 = 500\n",
                         2604, "answer No; click category2CheckBox; Next", 2606, "552 = 9; 542 = 500",
                         {"Unchecking this check box will result in Category 2 data being deleted.\rAre you sure you "
                          "want to delete this data?"}};
    EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, CategoryChoiceBindsNoField)
{
    // Values in fields 1, 2 and 8 let the test see that ticking the category boxes writes nothing
    // into them.
    const QString identity = QStringLiteral("1 = \"123456782\"\n2 = yes\n8 = \"Jane\"\n");
    Preset(identity);
    ShowFresh(2604);
    for (const char *step : {"click category1LSPACheckBox", "click category2CheckBox"})
        EXPECT_THAT(Step(QLatin1String(step)).toStdString(), IsEmpty());
    // Close stores the screen without its check.
    frame_->SaveScreenToFields();
    EXPECT_THAT(Expect("1 = \"123456782\"; 2 = yes; 8 = \"Jane\""), IsEmpty());

    // Save runs the check and stays; Next then still finds every ticked box.
    Preset(QString());
    ShowFresh(2604);
    EXPECT_THAT(Step(QStringLiteral("click category1OtherCheckBox")).toStdString(), IsEmpty());
    EXPECT_THAT(Step(QStringLiteral("click category2CheckBox")).toStdString(), IsEmpty());
    // SaveReturn keeps 2604 shown. Next then counts both boxes, 2 for other category 1 plus 8 for
    // category 2, which gives 552 = 10, and goes first to 2607.
    window_->SaveReturn();
    ASSERT_EQ(Shown(), 2604);
    EXPECT_THAT(Step(QStringLiteral("Next")).toStdString(), IsEmpty());
    EXPECT_EQ(Shown(), 2607);
    EXPECT_THAT(Expect("552 = 10; 1 = empty; 2 = empty; 8 = empty"), IsEmpty());
}

TEST_F(ScreenFlowTest, Category2DownloadedDescriptionStands)
{
    // Both rows are category 2 income (552 = 8); they differ only in their last two cells, and the
    // test treats the first one as downloaded.
    Preset(QStringLiteral("552 = 8\n847 | Council allowance | O | 500 | Y | 0\n847 | Fees | O | 250 | N | 3\n"));
    ShowFresh(2609);
    auto *grid = Control<TXGrid>(QStringLiteral("Category2IncomeXGrid"));
    ASSERT_NE(grid, nullptr);
    int downloaded = 0, entered = 0;
    // Rows are searched by description from row 1 on, so a result of 0 means the row was not
    // found.
    for (int r = 1; r < grid->RowCount(); ++r) {
        if (grid->Cells(0, r) == QLatin1String("Council allowance"))
            downloaded = r;
        if (grid->Cells(0, r) == QLatin1String("Fees"))
            entered = r;
    }
    ASSERT_GT(downloaded, 0);
    ASSERT_GT(entered, 0);
    grid->setFocus();

    // Delete and typing in the downloaded row's description are refused.
    grid->FocusCell(0, downloaded, true);
    // The dialog list is cleared so that only the dialogs raised by the two keys are counted: one
    // prefilled-column message for each key, and the description stays as it was.
    dialogs_.clear();
    QTest::keyClick(grid, Qt::Key_Delete);
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_EQ(dialogs_.texts(), (QStringList{PrefilledColumnMessage(), PrefilledColumnMessage()}));
    EXPECT_EQ(grid->Cells(0, downloaded), QStringLiteral("Council allowance"));

    // An entered row's description is the user's to change.
    grid->FocusCell(0, entered, true);
    dialogs_.clear();
    QTest::keyClick(grid, Qt::Key_X);
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
}

TEST_F(ScreenFlowTest, OtherIncomePagesShowTheirScreens)
{
    const std::pair<int, const char *> pages[] = {{2604, "TQ19_02"}, {2606, "TQ19_04"}, {2609, "TQ19_10"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
