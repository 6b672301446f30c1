// The small business pool worksheets: results into the summary's fields,
// the percentage split, the category rules and the write-off warning.
#include "tests/screens/ScreenFlow.h"

#include "framework/XGrid.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Split message of the general pool page. The long-life pool page uses its own wording, without
// spaces around %, so the two are checked separately.
const QString kPoolSplit = QStringLiteral("Total apportioned (PP % + NPP %) must equal 100%.");
const QString kCategory5 = QStringLiteral(
    "Category 5 amounts must be $1,000 or more. Select the correct category before continuing.");
const QString kCategory6 =
    QStringLiteral("Category 6 amounts must be less than $1,000. Select the correct category before continuing.");
// One new-asset row on grid row 2: Shed in column 0, the category (%1) in column 1, 100 in column
// 2 and the amount (%2) in column 3.
const QString kAsset = QStringLiteral("cell XGrid1 0 2 Shed; cell XGrid1 1 2 %1; cell XGrid1 2 2 100; "
                                      "cell XGrid1 3 2 %2");

TEST_F(ScreenFlowTest, SmallBusinessPoolFlow)
{
    // An opening balance of 10000 gives 3000, and a category 1 asset of 2000 gives 300; the 3300
    // split 60/40 gives 1980 and 1320. The long-life 10000 gives 500. A write-off of 600 with 50
    // in column 1 gives 300, split 50/50 to 150 each.
    const TFlowCase cases[] = {
        {"opening balance under $1,000 written off",
         "",
         1747,
         "cell XGrid1 3 1 900; type edtPP 100; Next",
         1745,
         "1381 = 900; 1382 = 0; 1456 = 0",
         {}},
        {"opening balance and a new asset",
         "",
         1747,
         "cell XGrid1 3 1 10000; " + kAsset.arg(1).arg(2000) + "; type edtPP 60; type edtNPP 40; Next",
         1745,
         "1381 = 1980; 1382 = 1320",
         {}},
        {"percentages not adding up",
         "",
         1747,
         "cell XGrid1 3 1 10000; type edtPP 60; type edtNPP 30; Next",
         1747,
         "1381 = 0; 1382 = 0",
         {kPoolSplit}},
        {"long-life pool, its own message",
         "",
         1748,
         "cell XGrid1 3 1 10000; type edtPP 60; type edtNPP 30; Next",
         1748,
         "",
         {"Total apportioned (PP% + NPP%) must equal 100%."}},
        {"long-life pool result", "", 1748, "cell XGrid1 3 1 10000; type edtPP 100; Next", 1745, "1383 = 500", {}},
        {"no result, no percentages needed", "", 1747, "Next", 1745, "", {}},
        // A refused amount keeps the page, with its box shown once.
        {"category 5 under $1,000", "", 1747, kAsset.arg(5).arg(999) + "; Next", 1747, "", {kCategory5}},
        {"category 6 of $1,000", "", 1747, kAsset.arg(6).arg(1000) + "; Next", 1747, "", {kCategory6}},
        {"category 5 of $1,000", "", 1747, kAsset.arg(5).arg(1000) + "; cell XGrid1 6 2 5", 1747, "", {}},
        {"write-off over $999 warns, user goes on",
         "",
         1746,
         "cell XGrid1 0 1 Laptop; cell XGrid1 1 1 100; cell XGrid1 2 1 1500; type edtPP 100; Next",
         1745,
         "1379 = 1500; 1380 = 0",
         {"The deductible amount must be less than $1,000."}},
        {"write-off split and termination typed as 0",
         "",
         1746,
         "cell XGrid1 0 1 Laptop; cell XGrid1 1 1 50; cell XGrid1 2 1 600; cell XGrid1 4 1 0; type edtPP 50; "
         "type edtNPP 50; Next",
         1745,
         "1379 = 150; 1380 = 150; 1454 = 0",
         {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, SmallBusinessPoolRows)
{
    Preset("");
    ShowFresh(1747);
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    // Row 1 holds the opening balance label, so new assets start on row 2.
    EXPECT_EQ(grid->Cells(0, 1), "Opening general small business pool balance for current year");
    // The amount of a refused row is not left; a move from another cell of
    // the row goes back to the amount. One box each time, not a box again
    // and again.
    const struct {
        QString steps;
        int to;  // the column the user moves to
    } refused[] = {{kAsset.arg(5).arg(500), 6}, {kAsset.arg(1).arg(500) + "; cell XGrid1 1 2 5", 2}};
    // Each refused row ends as a category 5 amount of 500, either typed that way or made by
    // changing category 1 to 5 afterwards. The user then tries to move to column r.to.
    for (const auto &r : refused) {
        Preset("");
        ShowFresh(1747);
        grid = Control<TXGrid>("XGrid1");
        for (const QString &step : r.steps.split(';'))
            EXPECT_TRUE(Step(step).isEmpty());
        // Dialogs are cleared after typing, so only the refusal raised by the move is counted.
        dialogs_.clear();
        grid->FocusCell(r.to, 2, true);
        // Three passes of events give a queued refusal the chance to repeat. Exactly one
        // kCategory5 box, with the cursor back on the amount at row 2, column 3, shows that it
        // fires once.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(dialogs_.texts(), QStringList{kCategory5});
        EXPECT_EQ(grid->Col(), 3);
        EXPECT_EQ(grid->Row(), 2);
    }
    // Rows 1 and 2: 10,000 opening, 2,000 new asset at 100%: 3,000 + 300.
    Preset("");
    ShowFresh(1747);
    grid = Control<TXGrid>("XGrid1");
    for (const QString &step : ("cell XGrid1 3 1 10000;" + kAsset.arg(1).arg(2000) + "; type edtPP 100").split(';'))
        EXPECT_TRUE(Step(step).isEmpty());
    grid->setFocus();
    // Moving to row 3 after focusing the grid is expected to fill the result column 5 for rows 1
    // and 2.
    grid->FocusCell(0, 3, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->Cells(5, 1), "3000");
    EXPECT_EQ(grid->Cells(5, 2), "300");
    // Field 747 is expected to be 10000 + 2000 - 3000 - 300 = 8700.
    EXPECT_EQ(GetFieldVal(747, true), 8700);
}

}  // namespace
}  // namespace dulo
