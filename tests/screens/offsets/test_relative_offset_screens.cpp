// T10: the dependants and shares tables and the offset worked out from them.
#include "tests/screens/ScreenFlow.h"

#include "framework/XGrid.h"
#include "screens/offsets/RelativeOffsetScreens.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Builds one preset line for a row of table 480: name, type, SNI and days joined by bars.
QString Dependant(const QString &name, const QString &type, const QString &sni, const QString &days)
{
    return QStringLiteral("480 | %1 | %2 | %3 | %4\n").arg(name, type, sni, days);
}

TEST_F(ScreenFlowTest, RelativeOffsetWorkedOut)
{
    struct TOffsetCase {
        const char *name;
        QString fields;
        long double offset;
    };
    // Traced: 183 of 366 days halves the yearly amount to 385, and two dependants add, 1540 + 385
    // = 1925. A 50/50 share halves 1540 to 770 only when 482 = yes, and the share row named MUM
    // still matches Mum. SNI 285 leaves 1540, 286 lowers it to 1539, and 6442 reduces it to 0. A
    // row without a name adds nothing.
    const TOffsetCase cases[] = {
        {"a parent for the year", Dependant("Mum", "P", "0", "366"), 1540},
        {"an invalid relative for half the year", Dependant("Bro", "I", "0", "183"), 385},
        {"SNI 285, no reduction", Dependant("Mum", "P", "285", "366"), 1540},
        {"SNI 286 reduced", Dependant("Mum", "P", "286", "366"), 1539},
        {"SNI 6442 takes it all", Dependant("Mum", "P", "6442", "366"), 0},
        {"more days than the year count 366", Dependant("Mum", "P", "0", "400"), 1540},
        {"shared 50/50", Dependant("Mum", "P", "0", "366") + "482 = yes\n481 | MUM | 50 | 50\n", 770},
        {"shares ignored unless another helped", Dependant("Mum", "P", "0", "366") + "481 | Mum | 50 | 50\n", 1540},
        {"half a dollar rounds up", Dependant("Bro", "I", "288", "366"), 769},
        {"two dependants", Dependant("Mum", "P", "0", "366") + Dependant("Bro", "I", "0", "183"), 1925},
        {"a row without a name", Dependant("", "P", "0", "366"), 0},
    };
    // Each case checks the returned value and both stored fields, 222 and 483, against the same
    // number.
    for (const auto &c : cases) {
        Preset(c.fields);
        EXPECT_EQ(StoreRelativeOffset(), c.offset) << c.name;
        EXPECT_EQ(GetFieldVal(222), c.offset) << c.name;
        EXPECT_EQ(GetFieldVal(483), c.offset) << c.name;
    }
    // Not rounded to even: 768.5 gives 769.
    Preset(Dependant("Bro", "I", "288", "366"));
    EXPECT_EQ(RelativeOffsetTotal(), 768.5L);
}

TEST_F(ScreenFlowTest, RelativeOffsetFlow)
{
    const QString mum = Dependant("Mum", "P", "0", "366");
    const QString dataExists = QStringLiteral(
        "Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for this "
        "item will be lost");
    // Declining No keeps all five fields yet moves on to 6501. A named row missing its type, SNI
    // or days is refused on Prev as well as Next. No on 6403 clears the shares and recomputes 222
    // at the full 1540. Entering 50 as Yours on 6404 stores the share row and halves the offset to
    // 770.
    const TFlowCase cases[] = {
        {"Yes", "", 6401, "Yes", 6402, "", {}},
        {"No declined: the five fields kept, on to the next item", mum + "222 = 1540\n483 = 1540\n482 = yes\n", 6401,
         "answer No; No", 6501, "222 = 1540; 483 = 1540; 482 = yes; 480 | Mum | P | 0 | 366", {dataExists}},
        {"No accepted", mum + "222 = 1540\n", 6401, "answer Yes; No", 6501, "222 = empty; 480 = empty", {dataExists}},
        {"a named row without a type", Dependant("Mum", "", "0", "366"), 6402, "Next", 6402, "",
         {"'Type' must be completed."}},
        {"a named row without SNI", Dependant("Mum", "P", "", "366"), 6402, "Next", 6402, "", {"'SNI' must be completed."}},
        {"a named row without days, going back", Dependant("Mum", "P", "0", ""), 6402, "Prev", 6402, "",
         {"'Number of days' must be completed."}, {6401}},
        {"complete rows", mum, 6402, "Next", 6403, "", {}},
        {"nobody helped", mum + "482 = yes\n481 | Mum | 50 | 50\n", 6403, "No", 6405, "482 = no; 481 = empty; 222 = 1540",
         {}},
        {"another helped", mum, 6403, "Yes", 6404, "482 = yes", {}},
        {"shares without Yours", mum, 6404, "Next", 6404, "", {"'Yours' must be completed."}},
        {"shares 50/50", mum, 6404, "cell XGrid1 1 1 50; Next", 6405, "481 | Mum | 50 | 50; 222 = 770; 483 = 770", {}},
        {"the result", mum, 6405, "Next", 6501, "222 = 1540", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, RelativeSharesFollowTheDependants)
{
    // Share rows are preset for Dad and for names with no dependant. The grid rows follow the
    // dependants in order, Mum then Dad, and row 3 shows empty, so no unmatched share row is
    // listed.
    Preset(Dependant("Mum", "P", "0", "366") + Dependant("Dad", "P", "0", "366") +
           "481 | Old | 30 | 70\n481 | Dad | 40 | 60\n481 | Gone | 10 | 90\n");
    ShowFresh(6404);
    auto *grid = Control<TXGrid>("XGrid1");
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->Cells(0, 1), "Mum");
    EXPECT_EQ(grid->Cells(0, 2), "Dad");
    EXPECT_EQ(grid->Cells(0, 3), "");
    EXPECT_EQ(grid->Cells(1, 3), "");
    QCoreApplication::processEvents();
    // More than 100 becomes 100, and Others follows.
    EXPECT_TRUE(Step("cell XGrid1 1 1 120").isEmpty());
    EXPECT_EQ(grid->Cells(1, 1), "100");
    EXPECT_EQ(grid->Cells(2, 1), "0");
    // A row without a name takes no share.
    EXPECT_TRUE(Step("cell XGrid1 1 4 30").isEmpty());
    EXPECT_EQ(grid->Cells(1, 4), "");
    EXPECT_EQ(grid->Cells(2, 4), "");
}

TEST_F(ScreenFlowTest, RelativeOffsetPages)
{
    // With 3 = yes and 222 preset, asking for 6401 redirects to 6406 (TQ42_NON) and clears 222.
    // Next from there goes straight to 6501.
    Preset("3 = yes\n222 = 100\n");
    ShowFresh(6401);
    EXPECT_EQ(Shown(), 6406);
    EXPECT_EQ(ShownClass(), "TQ42_NON");
    EXPECT_TRUE(FieldIsEmpty(222));
    EXPECT_TRUE(Step("Next").isEmpty());
    EXPECT_EQ(Shown(), 6501);
    const std::pair<int, const char *> pages[] = {
        {6401, "TQ42_01"}, {6402, "TQ42_02"}, {6403, "TQ42_03"}, {6404, "TQ42_04"}, {6405, "TQ42_05"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
