// Helpers of the family benefit screens: saved worksheet lists, the screen
// at which Previous is refused and the From/To order check of dated grids.
#include "calc/FTBHelpers.h"
#include "tests/calc/test_ftb_fixture.h"
#include "tests/support/TestSupport.h"

namespace dulo::test {
namespace {

using FtbHelpers = FtbTest;

TEST_F(FtbHelpers, WorksheetListRows)
{
    PutWorksheet(22, 1, {{710, "Kim"}, {747, {"01/01/2007", "02/02/2007"}}});
    PutWorksheet(22, 2, {{710, "Lee"}});
    QStringList rows{"left", "over"};
    GetWorksheetListRows(22, 0, 747, rows);
    EXPECT_EQ(rows, (QStringList{"01/01/2007", "02/02/2007"}));
    GetWorksheetListRows(22, 1, 747, rows);   // no value there: emptied
    EXPECT_TRUE(rows.isEmpty());
    rows = {"x"};
    GetWorksheetListRows(22, 0, 710, rows);   // a text, not a list
    EXPECT_TRUE(rows.isEmpty());
    GetWorksheetListRows(22, 70000, 747, rows);
    EXPECT_TRUE(rows.isEmpty());
}

TEST_F(FtbHelpers, NoReturnScreen)
{
    EXPECT_EQ(GetFTBNoReturnScreen(), -1);
    SetFieldStr(1281, QStringLiteral("12"));
    EXPECT_EQ(GetFTBNoReturnScreen(), 12);
    SetFieldStr(1281, QStringLiteral("twelve"));
    EXPECT_EQ(GetFTBNoReturnScreen(), -1);
    ResetFieldCell(1281, dtNone);
    SetFieldInt(1281, 7);
    EXPECT_EQ(GetFTBNoReturnScreen(), 7);
}

TEST_F(FtbHelpers, GridDateOrder)
{
    using Row = std::pair<const char *, const char *>;
    const struct {
        std::vector<Row> rows;   // data rows (row 0 holds the titles)
        bool ordered;
    } cases[] = {
        {{{"01/07/2007", "30/06/2008"}}, true},
        {{{"01/07/2007", "01/07/2007"}}, true},                          // From equal to To
        {{{"02/07/2007", "01/07/2007"}}, false},
        {{{"", "01/07/2007"}, {"02/07/2007", ""}}, true},                // an empty cell never fails
        {{{"01/07/2007", "02/07/2007"}, {"05/07/2007", "04/07/2007"}}, false},
        {{{"not a date", "01/07/2007"}}, true},
    };
    for (const auto &c : cases) {
        TGridCellsView grid;
        grid.rowCount = static_cast<int>(c.rows.size()) + 1;
        grid.cell = [&](int column, int row) {
            if (row == 0)
                return column == 0 ? QStringLiteral("From") : QStringLiteral("To");
            const Row &r = c.rows[row - 1];
            return QString::fromLatin1(column == 0 ? r.first : r.second);
        };
        ScriptedDialogs dialogs;
        EXPECT_EQ(CheckGridDateOrder(grid, 0, 1, false), c.ordered);
        EXPECT_TRUE(dialogs.shown().empty());
        EXPECT_EQ(CheckGridDateOrder(grid, 0, 1, true), c.ordered);
        ASSERT_EQ(dialogs.shown().size(), c.ordered ? 0u : 1u);
        if (!c.ordered) {
            EXPECT_EQ(dialogs.shown()[0].text, GridDateOrderMessage);
            EXPECT_EQ(dialogs.shown()[0].icon, BoxIcon::Error);
        }
    }
}

}  // namespace
}  // namespace dulo::test
