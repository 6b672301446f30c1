// C1: the interest on early payments, worked out per quarter, and the
// payment grid's checks.
#include "tests/screens/ScreenFlow.h"

#include "framework/XGrid.h"
#include "program/FrameWnd.h"
#include "screens/offsets/EarlyPaymentInterestScreens.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

TEST(EarlyPaymentInterest, RowInterest)
{
    struct Row {
        const char *name;
        TEarlyPayment payment;
        long double interest;
    };
    const long double perDayQ1 = 10000 * 6.37L / 36600;
    const Row rows[] = {
        {"exactly 14 days early", {"01/11/2007", "15/11/2007", "10000"}, 0},
        {"15 days early: 16 days counted", {"01/08/2007", "16/08/2007", "10000"}, 16 * perDayQ1},
        {"over two quarters", {"15/09/2007", "15/11/2007", "10000"}, 16 * perDayQ1 + 46 * 10000 * 6.75L / 36600},
        {"over every quarter into the next year",
         {"01/07/2007", "30/09/2008", "36600"},
         92 * 6.37L + 92 * 6.75L + 91 * 7.15L + 91 * 7.69L + 92 * 7.75L},
        {"due after 30/09/2008", {"01/08/2007", "01/10/2008", "10000"}, 0},
        {"paid before the year", {"30/06/2007", "15/11/2007", "10000"}, 0},
        {"paid after the year", {"01/07/2008", "30/09/2008", "10000"}, 0},
        {"no amount", {"01/08/2007", "30/09/2007", ""}, 0},
        {"an unreadable due date", {"01/08/2007", "xx", "10000"}, 0},
    };
    for (const Row &r : rows)
        EXPECT_NEAR(double(EarlyPaymentRowInterest(r.payment)), double(r.interest), 1e-9) << r.name;

    EXPECT_NEAR(double(EarlyPaymentInterest({{"15/09/2007", "15/11/2007", "10,000.00"}})), 112.68, 1e-9);
    // 16 days in the first quarter: 175.96 earns 0.48999, 179.56 earns 0.50002.
    EXPECT_EQ(EarlyPaymentInterest({{"01/08/2007", "16/08/2007", "175.96"}}), 0);
    EXPECT_NEAR(double(EarlyPaymentInterest({{"01/08/2007", "16/08/2007", "179.56"}})), 0.5, 1e-9);
    // Rows without a payment date are passed over.
    EXPECT_EQ(EarlyPaymentInterest({{"", "16/08/2007", "100000"}}), 0);
}

TEST_F(ScreenFlowTest, EarlyPaymentInterestFlow)
{
    const QString dataExists = QStringLiteral(
        "Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for this "
        "item will be lost");
    const QString payments = QStringLiteral("509 | 15/09/2007 | 15/11/2007 | 10000.00\n226 = 112.68\n");
    const TFlowCase cases[] = {
        {"Yes", "", 6901, "Yes", 6902, "", {}},
        {"No declined goes on, data kept",
         payments,
         6901,
         "answer No; No",
         7001,
         "226 = 112.68; 509 | 15/09/2007 | 15/11/2007 | 10000.00",
         {dataExists}},
        {"No confirmed empties", payments, 6901, "answer Yes; No", 7001, "226 = empty; 509 = empty", {dataExists}},
        {"Next works the credit out", "509 | 15/09/2007 | 15/11/2007 | 10000.00\n", 6902, "Next", 7001,
         "226 = 112.68", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// The grid enters its first cell when it takes the focus; cells typed
// afterwards are then the ones asked for.
void FocusGrid(TXGrid *grid)
{
    grid->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

TEST_F(ScreenFlowTest, EarlyPaymentInterestCellChecks)
{
    struct Row {
        const char *name;
        QString preset;
        int col;
        QString text;
        QString message;
    };
    const Row rows[] = {
        {"payment before the year", "", 0, "30/06/2007",
         "Date of payment (or issue) must have been during the income year."},
        {"due date too late", "509 | 01/08/2007 | | \n", 1, "01/10/2008", "Due date cannot be later than 30/09/2008."},
        {"no amount", "509 | 01/08/2007 | 30/09/2007 | \n", 2, "", "Enter a payment amount."},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        Preset(r.preset);
        ShowFresh(6902);
        FocusGrid(Control<TXGrid>("XGrid1"));
        dialogs_.clear();
        EXPECT_EQ(Step(QStringLiteral("cell XGrid1 %1 1 %2").arg(r.col).arg(r.text)), "");
        // Moving on to the next row runs the check of the cell left.
        auto *grid = Control<TXGrid>("XGrid1");
        grid->FocusCell(0, 2, true);
        EXPECT_EQ(dialogs_.texts(), QStringList{r.message});
        EXPECT_EQ(grid->Col(), r.col);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Cells(r.col, 1), r.text);
    }

    // Each exit works the credit out again.
    Preset("");
    ShowFresh(6902);
    FocusGrid(Control<TXGrid>("XGrid1"));
    for (const char *step : {"cell XGrid1 0 1 15/09/2007", "cell XGrid1 1 1 15/11/2007", "cell XGrid1 2 1 10000"})
        EXPECT_EQ(Step(step), "");
    Control<TXGrid>("XGrid1")->FocusCell(0, 2, true);
    EXPECT_NEAR(double(GetFieldVal(226, false)), 112.68, 1e-9);

    // A row without its amount keeps the screen, the cursor on the amount.
    Preset("509 | 01/08/2007 | 30/09/2007 | \n");
    ShowFresh(6902);
    FocusGrid(Control<TXGrid>("XGrid1"));
    dialogs_.clear();
    EXPECT_EQ(Step("Next"), "");
    EXPECT_EQ(dialogs_.texts(), QStringList{"Every row must be completed."});
    EXPECT_EQ(Shown(), 6902);
    auto *grid = Control<TXGrid>("XGrid1");
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 1);
}

}  // namespace
}  // namespace dulo
