// The trust distributions table and the manual calculation table.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/NavigatorFrame.h"
#include "framework/XGrid.h"
#include "modules/cgt/CGTChoiceTable.h"
#include "modules/cgt/CGTGainTables.h"
#include "modules/cgt/CGTModule.h"

namespace dulo {
namespace {

using namespace cgt::choicecol;

// Fixture that runs each test under the CGT module's configuration. Grid() looks the table up by
// object name on whatever screen is current, so it yields nullptr when that screen has no child
// named XGrid1.
class GainTablesTest : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return cgt::CGTModuleConfig(); }
    TXGrid *Grid() { return frame_->CurrentScreen()->findChild<TXGrid *>(QStringLiteral("XGrid1")); }
};

// Both tables ask the frame for its delete button and to hide the
// navigator; the frame reads neither setting, and each table shows the
// navigator itself.
TEST_F(GainTablesTest, TheDeleteButtonAndNavigatorSettings)
{
    // Each pair is a page and the one page placed before it in the history handed to Start.
    // Resetting main_ first means the second page's run does not begin in the window the first
    // page's run left behind.
    for (const auto &[page, before] : {std::pair{2019, 2018}, std::pair{2101, 2098}}) {
        SCOPED_TRACE(page);
        main_.reset();
        Start(page, {before});
        ASSERT_EQ(Shown(), page);
        TChildForm *screen = frame_->CurrentScreen();
        EXPECT_TRUE(screen->ShowDeleteButton);
        EXPECT_TRUE(screen->HideNavigator);
        EXPECT_TRUE(frame_->NavigatorFrame->isVisible());
        EXPECT_FALSE(frame_->btnRemove->isVisible());
    }
}

TEST_F(GainTablesTest, ManualTableChecks)
{
    // The six cells are in the same order as the cols array below. A null message means Next must
    // pass with no dialog. col is the grid column where the cursor must sit after a refusal.
    struct Case {
        std::array<const char *, 6> cells;   // description, type, indexed, discount, other, loss
        const char *message;
        int col;
    };
    // Worked cases: indexed 500 with discount 400 is refused because 400 < 500, while 500/500 and
    // a blank discount both pass on Next. A loss of "0" on type P passes but "1" does not. A Land
    // row with indexed "0" and loss "0" is refused, so a zero indexed amount still counts as
    // entered. Note that the discount refusal puts the cursor on Description, not on Discount.
    const Case cases[] = {
        {{"Painting", "SN", "500", "400", "", ""}, "The discount amount must be greater than or equal to the indexed amount.", Description},
        {{"Painting", "SN", "500", "500", "", ""}, nullptr, 0},
        {{"Painting", "SN", "500", "", "", ""}, nullptr, 0},
        {{"Boat", "P", "", "", "", "0"}, nullptr, 0},
        {{"Boat", "P", "", "", "", "1"}, "A loss cannot be recorded against an asset of type 'P'.", Description},
        {{"Land", "RN", "0", "", "", "0"},
         "Check loss entered. A loss cannot be present if a discount, indexed or other gain has been entered.", Loss},
        {{"Land", "RN", "100", "", "50", ""},
         "Check gains entered. 'Other gain' cannot be present if a discount gain or indexed gain has been entered.", Other},
        {{"", "RN", "", "", "", ""}, "Each row of data must have an asset description present.", Description},
        {{"Land", "", "", "", "", ""}, "You must select the asset type for each CGT asset/event.", Type},
    };
    for (const Case &c : cases) {
        // The trace names each case by its description, type, indexed and discount cells, which
        // are enough to tell the cases apart.
        SCOPED_TRACE(c.cells[0] + std::string(" ") + c.cells[1] + " " + c.cells[2] + "/" + c.cells[3]);
        // Each case starts a fresh run so that the grid contents, dialogs and page left by the
        // previous case cannot affect it.
        main_.reset();
        dialogs_.clear();
        Start(2101, {2098});
        ASSERT_EQ(ShownClass(), "TQCGT02_05");
        TXGrid *grid = Grid();
        const int cols[6] = {Description, Type, Indexed, Discount, Other, Loss};
        // Only row 1 is filled. Blank cells are written as empty strings, so no column keeps a
        // value from the fixture's start.
        for (int k = 0; k < 6; ++k)
            grid->SetCells(cols[k], 1, QLatin1String(c.cells[size_t(k)]));
        Click(frame_->BtnNext);
        if (!c.message) {
            // QList::value(0) yields an empty string when there is no dialog, so the streamed text
            // is only non-empty when an unexpected message appeared.
            EXPECT_TRUE(dialogs_.texts().isEmpty()) << dialogs_.texts().value(0).toStdString();
            EXPECT_NE(Shown(), 2101);
            continue;
        }
        // On a refusal the first dialog carries the message, the page stays at 2101 and the cursor
        // is moved to the offending cell in row 1.
        EXPECT_EQ(dialogs_.texts().value(0), QLatin1String(c.message));
        EXPECT_EQ(Shown(), 2101);
        EXPECT_EQ(grid->Col(), c.col);
        EXPECT_EQ(grid->Row(), 1);
    }
}

// Row 2 gets values only in the NetGain and Source columns. Next must accept this without a
// message and store a table whose joined text is empty, so those two cells are dropped, not
// stored.
TEST_F(GainTablesTest, ManualTableRowOfHiddenValuesIsEmptiedSilently)
{
    Start(2101, {2098});
    Grid()->SetCells(NetGain, 2, QStringLiteral("5"));
    Grid()->SetCells(Source, 2, QStringLiteral("1201"));
    Click(frame_->BtnNext);
    EXPECT_TRUE(dialogs_.texts().isEmpty());
    const QStringList *stored = GetFieldLst(cgt::kManualTableField);
    // GetFieldLst may return null, and the join below would then dereference it.
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->join(QString()).isEmpty());
}

// XGrid1ExitCell is called directly with the column being left and row 1. aCol and aRow are the
// target cell and enter is the in/out permission to move, so the screen's verdict is read from
// those three values and the dialogs.
TEST_F(GainTablesTest, ManualTableLeavingACell)
{
    Start(2101, {2098});
    auto *screen = qobject_cast<cgt::TQCGT02_05 *>(frame_->CurrentScreen());
    ASSERT_TRUE(screen);
    TXGrid *grid = Grid();
    struct Case {
        const char *type, *indexed, *discount, *loss;
        int leaving;
        const char *message;
        bool moves;
    };
    // The blank discount is refused here even though Next accepts it (the third case of
    // ManualTableChecks). The loss on type P also gives a different message from the one Next
    // gives.
    const Case cases[] = {
        {"SN", "500", "400", "", Discount, "The discount amount must be greater than or equal to the indexed amount.", true},
        {"SN", "500", "", "", Discount, "The discount amount must be greater than or equal to the indexed amount.", true},
        {"SN", "500", "500", "", Discount, nullptr, true},
        {"P", "", "", "1", Loss, "You cannot have a loss if asset type is 'P'.", false},
        {"P", "", "", "0", Loss, nullptr, true},
    };
    // Row 1 is not cleared between cases; every case rewrites all five cells it relies on.
    for (const Case &c : cases) {
        dialogs_.clear();
        grid->SetCells(Description, 1, QStringLiteral("Painting"));
        grid->SetCells(Type, 1, QLatin1String(c.type));
        grid->SetCells(Indexed, 1, QLatin1String(c.indexed));
        grid->SetCells(Discount, 1, QLatin1String(c.discount));
        grid->SetCells(Loss, 1, QLatin1String(c.loss));
        // The target starts as the column to the right of the one being left, so any change to
        // aCol comes from the exit handler.
        int aCol = c.leaving + 1, aRow = 1;
        bool enter = true;
        screen->XGrid1ExitCell(c.leaving, 1, aCol, aRow, enter);
        SCOPED_TRACE(std::string(c.type) + c.indexed + "/" + c.discount + "/" + c.loss);
        // A case with no message expects value(0) to be the empty string that QList::value returns
        // for an empty list.
        EXPECT_EQ(dialogs_.texts().value(0), c.message ? QLatin1String(c.message) : QLatin1String(""));
        EXPECT_EQ(enter, c.moves);
        // A discount refusal still lets the move happen (enter stays true), but it points aCol
        // back at Indexed and empties both amounts. A refused loss instead clears the loss cell
        // and blocks the move.
        if (c.message && c.leaving == Discount) {
            EXPECT_EQ(aCol, Indexed);
            EXPECT_TRUE(grid->Cells(Indexed, 1).isEmpty() && grid->Cells(Discount, 1).isEmpty());
        }
        if (c.message && c.leaving == Loss) {
            EXPECT_TRUE(grid->Cells(Loss, 1).isEmpty());
        }
    }
    // 'Defer auto?' only beside a deferrable gain.
    dialogs_.clear();
    grid->SetCells(CanDefer, 1, QStringLiteral("No"));
    grid->SetCells(DeferAuto, 1, QStringLiteral("Yes"));
    // aCol is given as 11 for this call, and the refusal must set enter to false whatever the
    // target.
    int aCol = 11, aRow = 1;
    bool enter = true;
    screen->XGrid1ExitCell(DeferAuto, 1, aCol, aRow, enter);
    EXPECT_EQ(dialogs_.texts().value(0), "'Defer auto?' must be blank unless 'Can the gain be deferred?' is 'Yes'.");
    EXPECT_TRUE(grid->Cells(DeferAuto, 1).isEmpty());
    EXPECT_FALSE(enter);
}

// ManualRowSection is a free function, so this test needs no fixture. Both "A" and "P" map to
// "Personal use", and an empty type maps to an empty section.
TEST(ManualRowSection, ByAssetType)
{
    const std::pair<const char *, const char *> cases[] = {
        {"UA", "Fixed trust"}, {"SN", "Shares"}, {"RA", "Real estate"}, {"G", "Intellectual"}, {"A", "Personal use"},
        {"P", "Personal use"}, {"ON", "Other assets"}, {"FA", "Not Allocated"}, {"", ""},
    };
    for (const auto &[type, section] : cases)
        EXPECT_EQ(cgt::ManualRowSection(QLatin1String(type)), QLatin1String(section)) << type;
}

TEST_F(GainTablesTest, TrustTable)
{
    Start(2019, {2018});
    ASSERT_EQ(ShownClass(), "TQCGT02_04");
    auto *screen = qobject_cast<cgt::TQCGT02_04 *>(frame_->CurrentScreen());
    TXGrid *grid = Grid();
    // Row 1 has the name Fund and the values 100, 23 and 7 in columns 1, 5 and 9. Row 2 has 40 in
    // column 2 but no name.
    grid->SetCells(0, 1, QStringLiteral("Fund"));
    grid->SetCells(1, 1, QStringLiteral("100"));
    grid->SetCells(5, 1, QStringLiteral("23"));
    grid->SetCells(9, 1, QStringLiteral("7"));
    grid->SetCells(2, 2, QStringLiteral("40"));
    // The click recomputes column 10 of row 1 as 100 + 23 + 7 = 130. Row 2's 40 plays no part in
    // row 1's total.
    screen->XGrid1Click();
    EXPECT_EQ(grid->Cells(10, 1), "130");

    // A row with gains and no name is refused, on Prev as on Next.
    for (QPushButton *button : {frame_->BtnPrev, frame_->BtnNext}) {
        dialogs_.clear();
        Click(button);
        EXPECT_EQ(Shown(), 2019);
        EXPECT_EQ(dialogs_.texts().value(0), "Each row of data must have an asset description present.");
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(grid->Col(), 0);
    }
    // Naming row 2 is all the table needs for Next to store it without a message.
    grid->SetCells(0, 2, QStringLiteral("Second"));
    dialogs_.clear();
    Click(frame_->BtnNext);
    EXPECT_TRUE(dialogs_.texts().isEmpty());
    const QStringList *stored = GetFieldLst(cgt::kTrustTableField);
    ASSERT_TRUE(stored);
    // The assertion expects row 2's name at index 41 of the flattened stored list.
    EXPECT_EQ(stored->value(41), "Second");
}

}  // namespace
}  // namespace dulo
