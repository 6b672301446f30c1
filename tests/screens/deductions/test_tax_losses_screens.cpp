// Tax losses of earlier income years: the losses available, their application
// against foreign and Australian income, the row checks and the amounts
// written into the return.
#include "tests/screens/ScreenFlow.h"

#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"

#include <QPixmap>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Losses of 10,000 PP and income of 5,000 left for them.
const QString kLosses = QStringLiteral("516 | Losses 2005–06 | 10000 | \n65 = 5000\n");
// Other foreign income of 1,500 besides.
const QString kForeign = kLosses + QStringLiteral("1560 = 1500\n");
// The grid takes its first cell when it gets the focus: a first step gives
// it the focus so that the next one reaches its cell.
const QString kFocus = QStringLiteral("cell XGrid2 2 2; ");
const QString kTooMuchOther =
    QStringLiteral("Tax losses applied against:  – Other foreign income cannot be greater than 1500");
const QString kCarriedForward = QStringLiteral(
    "PP Amount for Tax losses applied against:  – Other foreign income cannot be greater than 1000");

TEST_F(ScreenFlowTest, TaxLossesFlow)
{
    const TFlowCase cases[] = {
        {"5101 Yes", "", 5101, "Yes", 5102, "", {}},
        {"applied against Australian income", kLosses + "1393 | an earlier note\n", 5102,
         "cell XGrid2 2 2 2500; Next", 5201,
         "1323 = 5000; 208 = 5000; 209 = 0; 2040 = 7500; 2041 = 0; 2042 = 7500; 1324 = 0; 1393 = empty", {}},
        {"applied against other foreign income", kForeign, 5102, kFocus + "cell XGrid2 2 8 1500; Next", 5201,
         "1328 = 1500; 1324 = 1500; 1393 | " +
             QStringLiteral("The foreign tax credit has been calculated by Dulo and picks up foreign credits attaching "
                            "to items 18, 19 and 20. Further, it takes into account any Australian losses of earlier "
                            "income years applied against foreign income."),
         {}},
        {"No with data, confirmed", kLosses + "208 = 5000\n1313 | x | | 1 | 2\n1393 | note\n", 5101,
         "answer Yes; No", 5201, "208 = empty; 516 = empty; 1313 = empty; 1393 = empty", {kDataExists}},
        {"No with data, declined", kLosses + "208 = 5000\n", 5101, "answer No; No", 5201,
         "208 = 5000; 516 | Losses 2005–06 | 10000 |", {kDataExists}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, TaxLossesTableWorkedOut)
{
    Preset(kLosses);
    ShowFresh(5102);
    ASSERT_EQ(ShownClass(), QStringLiteral("TQL1_01"));
    auto *table = Control<TXGrid>(QStringLiteral("XGrid2"));
    ASSERT_EQ(Step("cell XGrid2 2 2 2500"), QString());
    const struct {
        int col, row;
        const char *text;
    } cells[] = {
        {0, 2, "Net exempt income for 2007–08"}, {2, 1, "10000"}, {2, 3, "7500"}, {1, 10, "5000"},
        {2, 10, "5000"},                         {3, 10, "0"},     {2, 11, "2500"}, {1, 11, "2500"},
    };
    for (const auto &c : cells)
        EXPECT_EQ(table->Cells(c.col, c.row), QString::fromUtf8(c.text)) << c.col << ", " << c.row;

    // No row can be added to the table.
    QTest::keyClick(table->InplaceEditor(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(table->RowCount(), 12);
    EXPECT_EQ(table->Cells(0, 2), QStringLiteral("Net exempt income for 2007–08"));
}

// A cell above its row's maximum or leaving less than nothing to carry
// forward is refused and emptied at once, and a table made wrong afterwards
// keeps the user on the page, going back as well.
TEST_F(ScreenFlowTest, TaxLossesCarriedForwardRefused)
{
    // 1,000 available against 1,500 of other foreign income.
    const QString small = QStringLiteral("516 | Losses | 1000 |\n1560 = 1500\n");
    const TFlowCase refusals[] = {
        {"more than the row's maximum", kForeign, 5102, kFocus + "cell XGrid2 2 8 3000", 5102, "", {kTooMuchOther}},
        {"applying more than available", small, 5102, kFocus + "cell XGrid2 2 8 1200", 5102, "", {kCarriedForward}},
    };
    for (const TFlowCase &c : refusals) {
        EXPECT_THAT(RunFlow(c), IsEmpty());
        EXPECT_EQ(Control<TXGrid>(QStringLiteral("XGrid2"))->Cells(2, 8), QString()) << c.name;
    }

    // A stored table that no longer fits the losses: refused on Next and Prev.
    const QString stale = small + QStringLiteral("1313 | a | | | \n1313 | b | | | \n1313 | c | | | \n"
                                                 "1313 | d | | | \n1313 | e | | | \n1313 | f | | | \n"
                                                 "1313 | g | | | \n1313 | h | 1500 | 1200 | \n");
    EXPECT_THAT(RunFlow({"refused on Next", stale, 5102, "Next", 5102, "208 = empty", {kCarriedForward}}), IsEmpty());
    EXPECT_THAT(RunFlow({"refused on Prev", stale, 5102, "Prev", 5102, "", {kCarriedForward}, {5101}}), IsEmpty());
}

TEST_F(ScreenFlowTest, TaxLossesPagesAndPicture)
{
    for (auto [page, cls] : {std::pair{5101, "TQ26_01"}, std::pair{5102, "TQL1_01"}}) {
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), QString::fromLatin1(cls));
    }
    Preset(kForeign + QStringLiteral("516 | Losses 2006–07 | 2000 | 300\n"));
    MarkForReview(QStringLiteral("TQL1_01"));
    ShowFresh(5102);
    ASSERT_EQ(Step("cell XGrid2 2 2 500"), QString());
    ASSERT_EQ(Step("cell XGrid2 2 8 1000"), QString());
    ASSERT_EQ(Step("cell XGrid2 3 8 300"), QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(Control<TXGrid>(QStringLiteral("XGrid2"))->Cells(0, 1),
              QStringLiteral("Total tax losses of earlier income years brought forward"));
    const QPixmap picture = window_->grab();
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QCoreApplication::applicationDirPath() + QStringLiteral("/tax_losses_5102.png")));
    ASSERT_EQ(Step("Next"), QString());
    EXPECT_EQ(Shown(), 5201);
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQL1_01")));
    EXPECT_THAT(Expect("1328 = 1300; 2040 = 10500; 2041 = 0"), IsEmpty());
}

}  // namespace
}  // namespace dulo
