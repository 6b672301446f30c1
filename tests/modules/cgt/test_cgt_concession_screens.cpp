// The small business concession elections, the 15-year exemption list and
// scrip for scrip rollover, in the module's frame.
#include "tests/modules/cgt/CGTAssetFixture.h"

#include "framework/XGrid.h"
#include "modules/cgt/CGTChoiceTable.h"
#include "modules/cgt/CGTConcessions.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGTModule.h"
#include "store/WorksheetTotals.h"

#include <functional>

namespace dulo {
namespace {

class ConcessionScreensTest : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return cgt::CGTModuleConfig(); }

    // A field of the CGT schedule worksheet.
    long double Schedule(int field)
    {
        LoadWorksheetFromList(WorksheetList(cgt::kKindSchedule), 1);
        const long double v = GetFieldVal(field, false);
        EmptyCurrentWorksheetFields();
        return v;
    }
    QString ScheduleText(int field)
    {
        LoadWorksheetFromList(WorksheetList(cgt::kKindSchedule), 1);
        const QString v = GetFieldStr(field);
        EmptyCurrentWorksheetFields();
        return v;
    }
    // Callers use the result directly, so the screen shown must have a grid named XGrid1.
    TXGrid *Grid() { return frame_->CurrentScreen()->findChild<TXGrid *>(QStringLiteral("XGrid1")); }
};

// CheckConcessionRow judges one row of cells with no frame: cell 0 holds the asset code, cells 1
// to 3 the gain columns and cells 4 to 6 the SBAA, SBRE and SBRO elections. A passing row gives an
// empty message and column 0; a failing row names the election column to fix. With a gain of
// 1000.00, SBAA 500 passes and 500.01 fails at column 4. Elections totalling 1000 pass, but a
// total of 1100 fails, and that failure is reported at column 4.
TEST(ConcessionRowCheck, TheLimitsOfTheElections)
{
    const QString sbaa =
        QStringLiteral("Check amount. The SBAA concession cannot be greater than 50% of the net capital gain.");
    const QString sbre =
        QStringLiteral("Check amount. The SBRE concession cannot be greater than 50% of the net capital gain.");
    const QString sbro =
        QStringLiteral("Check amount. The SBRO concession cannot be greater than 50% of the net capital gain.");
    const QString total =
        QStringLiteral("Check amounts. The total concession cannot be greater than 50% of the net capital gain.");
    struct Case { QStringList cells; QString message; int col; };
    const Case cases[] = {
        {{"A", "1000.00", "", "", "500", "", ""}, "", 0},
        {{"A", "1000.00", "", "", "500.01", "", ""}, sbaa, 4},
        {{"A", "", "1000.00", "", "", "501", ""}, sbre, 5},
        {{"A", "", "", "1000.00", "", "", "501"}, sbro, 6},
        {{"A", "1000.00", "", "", "500", "400", "200"}, total, 4},
        {{"A", "1000.00", "", "", "500", "400", "100"}, "", 0},
        // The first filled gain column is the gain.
        {{"A", "", "600.00", "1000.00", "400", "", ""}, sbaa, 4},
    };
    // The joined cells are streamed with each expectation, so a failure shows which case broke.
    for (const Case &c : cases) {
        const cgt::TConcessionFailure failure = cgt::CheckConcessionRow(c.cells);
        EXPECT_EQ(failure.message, c.message) << c.cells.join(',').toStdString();
        EXPECT_EQ(failure.col, c.col) << c.cells.join(',').toStdString();
    }
}

// Two elections are entered on the concession grid, and Next writes them to each asset's list 719
// and their totals to the schedule. SBAA elections of 0.50 and 2.00 total 2.50, which is stored in
// 1116 as 2. Elections of 1.50 and 2.00 total 3.50, which is stored as 4. The SBRE of 3.00 goes to
// 1119, and 1125 holds the sum of 1116 and 1119.
TEST_F(ConcessionScreensTest, ElectionsGoBackToTheAssetsAndTheirTotalsToTheSchedule)
{
    struct Case { const char *first, *second; long double stored; };
    for (const Case &c : {Case{"0.50", "2.00", 2}, Case{"1.50", "2.00", 4}}) {
        main_.reset();
        for (int n : {1, 2})
            test::StoreCGTWorksheet(cgt::kKindShares, n,
                                    [n] { SetFieldStr(cgt::fld::Description, QStringLiteral("Asset %1").arg(n)); });
        // Each concession row spans nine cells: the description, six amount slots, then the source
        // kind and record number that lead back to the asset worksheet.
        SetFieldLst(cgt::kConcessionListField, QStringList{"Asset 1 - Disposal", "     10.00", "", "", "", "", "", "451", "1",
                                                           "Asset 2 - Disposal", "     20.00", "", "", "", "", "", "451", "2"});
        Start(2104, {2103});
        ASSERT_EQ(ShownClass(), "TQCGT_64");
        TXGrid *grid = Grid();
        // Grid column 4 takes the SBAA election and column 5 the SBRE, matching the cells that
        // CheckConcessionRow reads.
        grid->SetCells(4, 1, QLatin1String(c.first));
        grid->SetCells(4, 2, QLatin1String(c.second));
        grid->SetCells(5, 2, QStringLiteral("3.00"));
        Click(frame_->BtnNext);
        EXPECT_EQ(Schedule(1116), c.stored);
        EXPECT_EQ(Schedule(1119), 3);
        EXPECT_EQ(Schedule(1125), c.stored + 3);
        LoadWorksheetFromList(WorksheetList(cgt::kKindShares), 2);
        ASSERT_TRUE(GetFieldLst(719));
        // The asset's list 719 holds the heading, then the SBAA, SBRE and third election texts as
        // entered.
        EXPECT_EQ(*GetFieldLst(719), (QStringList{"SBAA concessions", c.second, "3.00", ""}));
        EmptyCurrentWorksheetFields();
    }
    // Shown again, the grid takes the elections back from the worksheets.
    main_.reset();
    // The list now names only asset 2, so its saved SBRE of 3.00 must come back into grid row 1.
    SetFieldLst(cgt::kConcessionListField, QStringList{"Asset 2 - Disposal", "     20.00", "", "", "", "", "", "451", "2"});
    Start(2104, {2103});
    EXPECT_EQ(Grid()->Cells(5, 1), "3.00");
}

// The small business 50% active asset reduction applies unless the taxpayer
// chooses not to apply it: a row of an asset registered as active and never
// elected is offered the reduction in full; an election once saved (even
// of nothing) stands; rows of the trust table name no worksheet and keep
// none.
TEST_F(ConcessionScreensTest, TheActiveAssetReductionIsTheDefaultChoice)
{
    // Asset 1 has no saved list 719, so its row is offered the reduction in full.
    test::StoreCGTWorksheet(cgt::kKindShares, 1, [] { SetFieldStr(cgt::fld::Description, QStringLiteral("Asset 1")); });
    test::StoreCGTWorksheet(cgt::kKindShares, 2, [] {
        SetFieldStr(cgt::fld::Description, QStringLiteral("Asset 2"));
        // An empty saved election for asset 2 still counts as a choice made, so its row stays
        // blank.
        SetFieldLst(719, new QStringList{"SBAA concessions", "", "", ""});
    });
    test::StoreCGTWorksheet(cgt::kKindShares, 3, [] { SetFieldStr(cgt::fld::Description, QStringLiteral("Asset 3")); });
    // The schedule as the choice table left it: an active discount gain of
    // 16,000 after losses, discount 8,000 (1115), so 8,000 without the
    // reduction.
    test::StoreCGTWorksheet(cgt::kKindSchedule, 1, [] {
        SetFieldVal(1109, 16000);
        SetFieldVal(1112, 16000);
        SetFieldVal(1115, 8000);
    });
    // Asset 1's gain is in the second amount slot and asset 3's in the third, which shows that the
    // first filled slot sets the default. The trust row has source 1215 and record 0.
    SetFieldLst(cgt::kConcessionListField,
                QStringList{"Asset 1 - Disposal", "", "   8000.00", "", "", "", "", "451", "1",
                            "Asset 2 - Disposal", "    500.00", "", "", "", "", "", "451", "2",
                            "Asset 3 - Disposal", "", "", "    101.01", "", "", "", "451", "3",
                            "Trust - Trust SBAA/Ind", "    300.00", "", "", "", "", "", "1215", "0"});
    Start(2104, {2103});
    ASSERT_EQ(ShownClass(), "TQCGT_64");
    TXGrid *grid = Grid();
    EXPECT_EQ(grid->Cells(4, 1), "4000.00");   // 8,000 / 2
    EXPECT_EQ(grid->Cells(4, 2), "");          // elected nothing before
    // 101.01 halved is 50.505, which is truncated to 50.50 rather than rounded.
    EXPECT_EQ(grid->Cells(4, 3), "50.50");     // 101.01 / 2, cut to the cent
    EXPECT_EQ(grid->Cells(4, 4), "");
    Click(frame_->BtnNext);
    // Next must raise no dialog, since every default election is within half of its gain.
    EXPECT_TRUE(dialogs_.texts().isEmpty()) << dialogs_.texts().join('|').toStdString();
    // 1117 = 4,000; 1126 = 8,000 + 4,000; 1129 = 16,000 - 12,000 = 4,000.
    EXPECT_EQ(Schedule(1117), 4000);
    EXPECT_EQ(Schedule(1118), 50);   // 50.50 rounded to even
    EXPECT_EQ(Schedule(1129), 4000);
    // The return's net capital gain field must match the schedule's final line after the
    // elections.
    EXPECT_EQ(GetFieldVal(1578, false), Schedule(1131));
    LoadWorksheetFromList(WorksheetList(cgt::kKindShares), 1);
    ASSERT_TRUE(GetFieldLst(719));
    EXPECT_EQ(*GetFieldLst(719), (QStringList{"SBAA concessions", "4000.00", "", ""}));
    EmptyCurrentWorksheetFields();
    // The trust row wrote no worksheet list anywhere.
    EXPECT_NE(FieldCell(cgt::WorksheetListField(1215))->type, dtWorksheet);
}

// A refused SBAA election (500.01 against a 1000.00 gain) blocks Prev as well as Next. The screen
// stays shown, the message appears and focus goes to the offending column.
TEST_F(ConcessionScreensTest, ARefusedElectionKeepsTheUserAlsoOnPrev)
{
    SetFieldLst(cgt::kConcessionListField, QStringList{"Asset 1 - Disposal", "   1000.00", "", "", "", "", "", "451", "1"});
    test::StoreCGTWorksheet(cgt::kKindShares, 1, [] { SetFieldStr(cgt::fld::Description, QStringLiteral("Asset 1")); });
    Start(2104, {2103});
    Grid()->SetCells(4, 1, QStringLiteral("500.01"));
    Click(frame_->BtnPrev);
    EXPECT_EQ(Shown(), 2104);
    EXPECT_EQ(dialogs_.texts().value(0),
              "Check amount. The SBAA concession cannot be greater than 50% of the net capital gain.");
    EXPECT_EQ(Grid()->Col(), 4);
}

// Enter stays in its column except in SBRO; Tab from SBRO and Shift+Tab
// from SBAAR wrap round the elections of the rows.
TEST_F(ConcessionScreensTest, EnterAndTabInTheElections)
{
    SetFieldLst(cgt::kConcessionListField, QStringList{"Asset 1 - Disposal", "     10.00", "", "", "", "", "", "451", "1",
                                                       "Asset 2 - Disposal", "     20.00", "", "", "", "", "", "451", "2"});
    Start(2104, {2103});
    auto *screen = qobject_cast<cgt::TQCGT_64 *>(frame_->CurrentScreen());
    ASSERT_TRUE(screen);
    TXGrid *grid = screen->XGrid1;
    ASSERT_EQ(grid->RowCount(), 3);
    // key is passed in by reference; the handler sets it to 0 when it consumes the keystroke, and
    // swallowed records that expectation.
    struct Case { int col, row, key; Qt::KeyboardModifiers mods; bool swallowed; int toCol, toRow; };
    // Enter in columns 4 and 5 stays put. In column 6, Enter and Tab move to column 4 of the next
    // row, wrapping from the last row to the first. Backtab, or Tab with Shift, from column 4 goes
    // to column 6 of the previous row, wrapping upward. Plain Tab from column 4 and Backtab from
    // column 5 are left to the grid. Ctrl+Delete is swallowed without moving.
    const Case cases[] = {
        {4, 1, Qt::Key_Return, Qt::NoModifier, true, 4, 1},
        {5, 2, Qt::Key_Enter, Qt::NoModifier, true, 5, 2},
        {6, 1, Qt::Key_Return, Qt::NoModifier, true, 4, 2},
        {6, 2, Qt::Key_Return, Qt::NoModifier, true, 4, 1},
        {6, 1, Qt::Key_Tab, Qt::NoModifier, true, 4, 2},
        {6, 2, Qt::Key_Tab, Qt::NoModifier, true, 4, 1},
        {4, 2, Qt::Key_Backtab, Qt::ShiftModifier, true, 6, 1},
        {4, 1, Qt::Key_Tab, Qt::ShiftModifier, true, 6, 2},
        {4, 1, Qt::Key_Tab, Qt::NoModifier, false, 4, 1},
        {5, 1, Qt::Key_Backtab, Qt::ShiftModifier, false, 5, 1},
        {5, 1, Qt::Key_Delete, Qt::ControlModifier, true, 5, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + "/" + std::to_string(c.row) + " key " + std::to_string(c.key));
        // Focus is set before each key, so no case depends on where the previous case left the
        // cursor.
        grid->FocusCell(c.col, c.row, true);
        int key = c.key;
        screen->XGrid1KeyDown(key, c.mods);
        EXPECT_EQ(key == 0, c.swallowed);
        EXPECT_EQ(grid->Col(), c.toCol);
        EXPECT_EQ(grid->Row(), c.toRow);
    }
}

// An empty return gives a zero total in 1134 and no text in 1135. Three exempt assets are stored,
// but the one with only a capital loss gets no row. Goodwill's 900 comes from field 1135 and
// Forest's 300 from field 1138; together they give the 1200 total. The FA code is shown as O in
// the grid.
TEST_F(ConcessionScreensTest, TheFifteenYearExemptionList)
{
    // Nothing qualifies: a zero total and no code.
    Start(2105, {2104});
    ASSERT_EQ(ShownClass(), "TQCGT_65");
    Click(frame_->BtnNext);
    EXPECT_EQ(Schedule(1134), 0);
    EXPECT_EQ(ScheduleText(1135), "");

    // The empty-return pass has already written a schedule, so it is reset before the assets are
    // stored.
    main_.reset();
    test::StoreCGTWorksheet(cgt::kKindOtherAsset, 1, [] {
        SetFieldStr(cgt::fld::Description, QStringLiteral("Forest"));
        SetFieldStr(cgt::fld::AssetCode, QStringLiteral("FA"));
        SetFieldChecked(cgt::fld::FifteenYearExemption);
        SetFieldVal(1138, 300);
    });
    test::StoreCGTWorksheet(cgt::kKindOtherAsset, 2, [] {
        SetFieldStr(cgt::fld::Description, QStringLiteral("Goodwill"));
        SetFieldStr(cgt::fld::AssetCode, QStringLiteral("G"));
        SetFieldChecked(cgt::fld::FifteenYearExemption);
        SetFieldVal(1135, 900);
    });
    test::StoreCGTWorksheet(cgt::kKindOtherAsset, 3, [] {
        SetFieldStr(cgt::fld::Description, QStringLiteral("With a loss"));
        SetFieldStr(cgt::fld::AssetCode, QStringLiteral("OA"));
        SetFieldChecked(cgt::fld::FifteenYearExemption);
        SetFieldVal(cgt::fld::CapitalLoss, 10);
    });
    Start(2105, {2104});
    TXGrid *grid = Grid();
    EXPECT_EQ(grid->Cells(0, 1), "Goodwill");
    EXPECT_EQ(grid->Cells(1, 1), "G");
    EXPECT_EQ(grid->Cells(2, 1), "900");
    EXPECT_EQ(grid->Cells(0, 2), "Forest");
    EXPECT_EQ(grid->Cells(1, 2), "O");
    EXPECT_EQ(grid->Cells(0, 3), "");
    Click(frame_->BtnNext);
    EXPECT_EQ(Schedule(1134), 1200);
    // The schedule's code text comes from the Goodwill row, the first row in the grid.
    EXPECT_EQ(ScheduleText(1135), "G");
}

// An asset appears in the rollover grid only when field 1148 is Yes. Its 1137 value fills column 1
// and its 1136 value (total proceeds) fills column 4. Next compares market value plus other
// consideration with the proceeds. 700 plus 200 against 1000 is refused, and the cursor is put on
// the market value cell. The test expects 999.60 plus 0 to pass.
TEST_F(ConcessionScreensTest, ScripForScripRollover)
{
    // No rollover: an empty grid, an unticked 1136 and zero totals.
    Start(2106, {2105});
    ASSERT_EQ(ShownClass(), "TQCGT_66");
    Click(frame_->BtnNext);
    LoadWorksheetFromList(WorksheetList(cgt::kKindSchedule), 1);
    EXPECT_FALSE(FieldChecked(1136));
    EXPECT_EQ(GetFieldVal(1137, false), 0);
    EXPECT_EQ(GetFieldVal(1138, false), 0);
    EmptyCurrentWorksheetFields();

    main_.reset();
    test::StoreCGTWorksheet(cgt::kKindShares, 1, [] {
        SetFieldStr(cgt::fld::Description, QStringLiteral("Exchanged"));
        SetFieldChecked(cgt::fld::ScripYes);
        SetFieldStr(1148, QStringLiteral("Yes"));
        SetFieldVal(1137, 400);
        SetFieldVal(1136, 1000);
    });
    test::StoreCGTWorksheet(cgt::kKindShares, 2, [] {
        SetFieldStr(cgt::fld::Description, QStringLiteral("Not deferred"));
        SetFieldChecked(cgt::fld::ScripYes);
        SetFieldStr(1148, QStringLiteral("No"));
    });
    Start(2106, {2105});
    TXGrid *grid = Grid();
    EXPECT_EQ(grid->Cells(0, 1), "Exchanged");
    EXPECT_EQ(grid->Cells(1, 1), "400");
    EXPECT_EQ(grid->Cells(4, 1), "1000");
    EXPECT_EQ(grid->Cells(0, 2), "");
    struct Case { const char *market, *cash; bool passes; };
    for (const Case &c : {Case{"700", "200", false}, Case{"999.60", "0", true}}) {
        // The dialog record is cleared so that each pass checks only its own messages.
        dialogs_.clear();
        grid->SetCells(2, 1, QLatin1String(c.market));
        grid->SetCells(3, 1, QLatin1String(c.cash));
        Click(frame_->BtnNext);
        if (c.passes) {
            EXPECT_TRUE(dialogs_.texts().isEmpty());
            EXPECT_EQ(Shown(), 2107);
        } else {
            EXPECT_EQ(dialogs_.texts().value(0),
                      "Market value of replacement plus other consideration must equal total capital proceeds.");
            EXPECT_EQ(Shown(), 2106);
            EXPECT_EQ(grid->Col(), 2);
            EXPECT_EQ(grid->Row(), 1);
        }
    }
    // The accepted market value reaches both the schedule's field 1138 and the asset's field 1146.
    LoadWorksheetFromList(WorksheetList(cgt::kKindSchedule), 1);
    EXPECT_TRUE(FieldChecked(1136));
    EXPECT_EQ(GetFieldVal(1138, false), 999.60L);
    EmptyCurrentWorksheetFields();
    LoadWorksheetFromList(WorksheetList(cgt::kKindShares), 1);
    EXPECT_EQ(GetFieldVal(1146, false), 999.60L);
    EmptyCurrentWorksheetFields();
}

}  // namespace
}  // namespace dulo
