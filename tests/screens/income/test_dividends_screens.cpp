// Dividends: the question, the dividends table with its downloaded rows, the
// non-resident question and its table.
#include "tests/screens/ScreenFlow.h"

#include "framework/GridRules.h"
#include "framework/XGrid.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Compared exactly against the dialog text, including the \r after the colon.
const QString kInvalidCharacters = QStringLiteral(
    "There are invalid characters. Valid characters for this table are:\rA...Z a...z 0...9 ! @ $ % & * ( ) - = [ ] ; "
    ": ' \" , . ? / or a space character.");

// A typed row of table 508 with thirteen cells. Grid column 5, the sixth cell, is N here and Y in
// kPrefilledRow; the row-rules test finds the downloaded row by that Y.
QString TypedRow(const char *company, const char *unfranked, const char *tfn)
{
    return QStringLiteral("508 | %1 | %2 | | | %3 | N | N/A | N/A | N/A | N/A | N/A | 3\n").arg(company, unfranked, tfn);
}
// A downloaded row: its Y cell and its repeated figures are what lock the company and the figure
// columns in the row-rules test.
const QString kPrefilledRow =
    QStringLiteral("508 | Bank shares | 40.00 | 60.00 | 25.71 | | Y | 1 | 40.00 | 60.00 | 25.71 | 0.00 | 0\n");

TEST_F(ScreenFlowTest, DividendsFlow)
{
    const QString nonResident = QStringLiteral("2007 | Mining Ltd | 120\n");
    // Cents are dropped only from 75, and only after summing. For example, 100.99 + 200.99 =
    // 301.98 is stored as 301, while 10.55 + 0.10 keeps 10.65 in 78, and a single 100.99 gives
    // 100. On the 1404 table, a # blocks Next but Prev passes unchecked.
    const TFlowCase cases[] = {
        {"through the item", "", 1401,
         "Yes; cell DividendsGrid 0 1 Mining Ltd; cell DividendsGrid 1 1 100.99; Next; Yes; "
         "cell AdditionalInfoXGrid 0 1 Mining Ltd; cell AdditionalInfoXGrid 1 1 120; Next",
         301, "75 = 100; 2007 | Mining Ltd | 120", {}},
        {"cents dropped after summing", TypedRow("A", "100.99", "10.55") + TypedRow("B", "200.99", "0.10"), 1402,
         "Next", 1403, "75 = 301; 78 = 10.65", {}},
        {"1401 No with data, declined", TypedRow("A", "100.00", ""), 1401, "answer No; No", 301, "75 = 100",
         {kDataExists}},
        {"1401 No with data, accepted", TypedRow("A", "100.00", "") + "75 = 100\n", 1401, "answer Yes; No", 301,
         "75 = empty; 508 =", {kDataExists}},
        {"1403 Yes", "", 1403, "Yes", 1404, "", {}},
        {"1403 No", "", 1403, "No", 301, "", {}},
        {"1403 No with data, declined", nonResident, 1403, "answer No; No", 1403, "2007 | Mining Ltd | 120",
         {kDataExists}},
        {"1404 invalid character", "2007 | Mining #1 | 120\n", 1404, "Next", 1404, "", {kInvalidCharacters}},
        {"1404 going back skips the check", "2007 | Mining #1 | 120\n", 1404, "Prev", 1403, "", {}, {1403}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, DividendsTableRowRules)
{
    // Typed rows only: no blank row is added, edits are kept.
    Preset(TypedRow("Alpha", "10.00", "") + TypedRow("Beta", "20.00", ""));
    ShowFresh(1402);
    // Lets queued events run after the page is shown, before the grid is read.
    QCoreApplication::processEvents();
    auto *grid = Control<TXGrid>("DividendsGrid");
    ASSERT_TRUE(grid);
    // Kept so the edit below can be shown to add no row.
    const int rows = grid->RowCount();
    EXPECT_TRUE(Step("cell DividendsGrid 0 1 Gamma").isEmpty());
    EXPECT_EQ(grid->Cells(0, 1), "Gamma");
    EXPECT_EQ(grid->RowCount(), rows);
    EXPECT_THAT(dialogs_.texts(), IsEmpty());

    // A downloaded row: its source shows as a label; its company and its
    // downloaded figures cannot be changed.
    Preset(kPrefilledRow + TypedRow("Alpha", "10.00", ""));
    ShowFresh(1402);
    QCoreApplication::processEvents();
    grid = Control<TXGrid>("DividendsGrid");
    ASSERT_TRUE(grid);
    // Finds the downloaded row without assuming it is listed first.
    const int downloaded = grid->Cells(5, 1) == "Y" ? 1 : 2;
    EXPECT_EQ(grid->Cells(11, downloaded), "PRE-FILL");
    // With a downloaded row present, a blank last row is added, unlike the typed-only table above.
    EXPECT_EQ(grid->Cells(0, grid->RowCount() - 1), "");
    EXPECT_TRUE(Step(QStringLiteral("cell DividendsGrid 0 %1 Other").arg(downloaded)).isEmpty());
    EXPECT_EQ(grid->Cells(0, downloaded), "Bank shares");
    EXPECT_EQ(dialogs_.texts(), QStringList{PrefilledColumnMessage()});
    // Cleared so the key press below is judged by its own dialog alone.
    dialogs_.clear();
    grid->setFocus();
    grid->FocusCell(7, downloaded, true);
    QCoreApplication::processEvents();
    // Typing into a downloaded figure leaves 40.00 unchanged and only raises the information
    // message.
    QTest::keyClick(grid, Qt::Key_5);
    EXPECT_EQ(grid->Cells(7, downloaded), "40.00");
    EXPECT_EQ(dialogs_.texts(), QStringList{InformationOnlyColumnsMessage()});
}

TEST_F(ScreenFlowTest, DividendsPagesShowTheirScreens)
{
    const std::pair<int, const char *> pages[] = {
        {1401, "TQ17_01"}, {1402, "TQ17_02"}, {1403, "TDividends_NonResident"}, {1404, "TQ17_02a"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
