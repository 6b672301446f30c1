// T4: the offset on the super income streams of item 7: the age bands, the
// maximum offsets and the amounts written back into the stream worksheets.
#include "tests/screens/ScreenFlow.h"

#include "framework/XGrid.h"
#include "screens/offsets/SuperIncomeStreamOffsetScreens.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

const QString kUpdated = QStringLiteral(
    "You have changed the Tax offset amount that you entered at item 7. The Tax offset amount at item 7 has been "
    "updated.");
using test::kDataExists;
const QString kUnder55 = QStringLiteral(
    "If you are less than 55 years of age, you cannot claim an offset for the taxed element unless \ryou are in "
    "receipt of a disability benefit or a death benefit.");
const QString kStreamUnder60 = QStringLiteral(
    "If you are less than 60 years of age, you cannot claim an offset for the untaxed element \runless you are in "
    "receipt of a death benefit income stream and the deceased passed away \rafter their 60th birthday.");
const QString kExceeds = QStringLiteral(
    "The tax offset entered for Fund A exceeds the maximum tax offset allowed. Check that you have entered the "
    "correct information.");

TEST(SuperIncomeStreamOffset, RowRules)
{
    struct Row {
        const char *name;
        QDate birth;
        TStreamRowCells cells;
        QString refusal;
    };
    const QDate none;
    const Row rows[] = {
        {"55 at the year end, the most", {1953, 6, 30}, {"Fund A", "10000", "", "A", "1500"}, {}},
        {"55 at the year end, over", {1953, 6, 30}, {"Fund A", "10000", "", "A", "1501"}, kExceeds},
        {"a day under 55", {1953, 7, 1}, {"Fund A", "10000", "", "A", "100"}, kUnder55},
        {"a day under 55 with B", {1953, 7, 1}, {"Fund A", "10000", "", "B", "1500"}, {}},
        {"turned 60, both elements", {1948, 3, 15}, {"Fund A", "10000", "5000", "A", "2000"}, {}},
        {"turned 60, one over", {1948, 3, 15}, {"Fund A", "10000", "5000", "A", "2001"}, kExceeds},
        {"under 55 with D", {1960, 1, 1}, {"Fund A", "0", "8000", "D", "800"}, {}},
        {"under 55 with D, over", {1960, 1, 1}, {"Fund A", "0", "8000", "D", "801"}, kExceeds},
        {"under 60, untaxed without D", {1950, 1, 1}, {"Fund A", "", "5000", "C", "100"}, kStreamUnder60},
        {"no date of birth: only the untaxed element", none, {"Fund A", "10000", "5000", "A", "500"}, {}},
        {"no date of birth, over", none, {"Fund A", "10000", "5000", "A", "501"}, kExceeds},
        {"a blank offset", {1960, 1, 1}, {"Fund A", "10000", "", "", ""}, {}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(StreamRowRefusal(r.birth, r.cells), r.refusal) << r.name;
}

const QString kTwoStreams = QStringLiteral("27 = \"01/01/1940\"\n"
                                           "ws 1675/1: 710 = \"Fund A\"; 713 = 0; 714 = 5000; 716 = 100\n"
                                           "ws 1675/2: 710 = \"Fund B\"; 713 = 10000; 714 = 0; 716 = 200\n");
const QString kTable = QStringLiteral("408 | Fund A | | 5000 | | 100\n408 | Fund B | 10000 | | | 200\n");

long double StreamOffset(int number)
{
    LoadWorksheet(1675, number);
    return GetFieldVal(716, false);
}

TEST_F(ScreenFlowTest, SuperIncomeStreamOffsetFlow)
{
    const TFlowCase cases[] = {
        {"5706 Yes", kTwoStreams + kTable, 5706, "Yes", 5707, "", {}},
        {"5708 empties the table", kTable, 5708, "", 5708, "408 = empty", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// The grid enters its first editable cell when it takes the focus; the
// cells typed afterwards are then the ones asked for.
void FocusStreamGrid(TXGrid *grid)
{
    grid->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

TEST_F(ScreenFlowTest, SuperIncomeStreamOffsetCellChecks)
{
    // The code is refused at the cell, before the rows are checked.
    Preset(kTwoStreams + "408 | Fund A | | 5000 | | 100\n408 | Fund B | 10000 | | | \n");
    ShowFresh(5707);
    auto *grid = Control<TXGrid>("XGrid1");
    FocusStreamGrid(grid);
    dialogs_.clear();
    EXPECT_EQ(Step("cell XGrid1 3 1 B"), "");
    EXPECT_EQ(Step("Next"), "");
    EXPECT_EQ(dialogs_.texts(),
              QStringList{"You cannot select 'B – Disability superannuation benefit' because you have not received "
                          "a \rtaxable component taxed element for this income stream."});
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(), 5707);
    EXPECT_EQ(grid->Cells(3, 1), "B");

    // Over the maximum: the amount still reaches the worksheet, leaving is
    // refused with the row's description.
    Preset(kTwoStreams + "408 | Fund A | | 5000 | | 100\n408 | Fund B | 10000 | | B | 200\n");
    ShowFresh(5707);
    grid = Control<TXGrid>("XGrid1");
    FocusStreamGrid(grid);
    dialogs_.clear();
    EXPECT_EQ(Step("cell XGrid1 4 1 501"), "");
    EXPECT_EQ(Step("Next"), "");
    EXPECT_EQ(dialogs_.texts(), (QStringList{kUpdated, kExceeds}));
    EXPECT_EQ(Shown(), 5707);
    EXPECT_EQ(StreamOffset(1), 501);
}

TEST_F(ScreenFlowTest, SuperIncomeStreamOffsetWritesTheWorksheets)
{
    // No empties every stream's offset (the table, rebuilt from the streams,
    // holds data: the question is asked).
    Preset(kTwoStreams);
    ShowFresh(5706);
    dialogs_.clear();
    EXPECT_EQ(Step("answer Yes"), "");
    EXPECT_EQ(Step("No"), "");
    EXPECT_EQ(dialogs_.texts(), (QStringList{kDataExists, kUpdated}));
    EXPECT_EQ(StreamOffset(1), 0);
    EXPECT_EQ(StreamOffset(2), 0);
    EXPECT_FALSE(FieldHasData(716));

    // A typed 0 reaches the worksheet of the row as an entered zero.
    Preset(kTwoStreams + kTable);
    ShowFresh(5707);
    auto *grid = Control<TXGrid>("XGrid1");
    FocusStreamGrid(grid);
    EXPECT_EQ(Step("cell XGrid1 4 2 0"), "");
    EXPECT_EQ(Step("Next"), "");
    EXPECT_NEAR(double(StreamOffset(2)), 0.0011, 1e-9);
    EXPECT_EQ(StreamOffset(1), 100);
}

}  // namespace
}  // namespace dulo
