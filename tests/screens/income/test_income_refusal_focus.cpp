// The income item tables after a refused Next, on a real X display: what the
// user types once the window has the focus back goes into the cell the
// refusal named, never into the table's first cell
// (tests/screens/GridRefusalFocus.h).
#include "tests/screens/GridRefusalFocus.h"

namespace dulo {
namespace {

using test::GridRefusalFocusOnXDisplay;
using test::TRefusalCase;
using ::testing::IsEmpty;

// Every case presets an item table, shows its page and leads to a refusal. Judging by the cases,
// the fields after the name, preset and page are these: the grid's object name, a column and a
// row, the text typed, the text the cell must then show, and the refusal's text. Some of those
// texts are only the message's opening words. Row 1 is the first data row, so row 2 is always the
// second preset row, the one the refusal is about.
TEST_F(GridRefusalFocusOnXDisplay, IncomeItemTables)
{
    // Template for one row of field 2367. The two-string arg fills %1 and %2, and the following
    // arg(n) fills the %3 that is left. For example, reason.arg("Duplicate", "").arg(1) gives
    // "2367 | Newstart allowance | 5000 | 400 | Duplicate |  | CL1". Column 3 holds the reason and
    // column 4 the further information.
    const QString reason = QStringLiteral("2367 | Newstart allowance | 5000 | 400 | %1 | %2 | CL%3\n");
    // The first row (Pine) is always complete; the four placeholders shape the Gum row. For
    // example, forestry.arg("", "PR", "2004", "15") leaves Gum's amount in column 1 empty, so that
    // cell is the one named.
    const QString forestry = QStringLiteral("2430 | Pine | 500 | PR | 2003 | 14\n2430 | Gum | %1 | %2 | %3 | %4\n");
    // Expected text can differ from typed text when the cell formats it. In the FIF case, typing 7
    // into the empty credit cell of row F2 must show "7.00".
    const TRefusalCase cases[] = {
        {"allowances: gross received without tax withheld",
         QStringLiteral("405 | Fees | 100 | 10 | N | 3 |\n405 | Tips | 50 | | N | 3 |\n"), 602,
         QStringLiteral("XGrid1"), 2, 2, QStringLiteral("5"), QStringLiteral("5"),
         QStringLiteral("You have entered an amount in the 'Gross received' column")},
        {"item 5 payments: gross without tax withheld",
         QStringLiteral(
             "401 | Rent assistance | 100 | 10 | N | 3 | | | 0\n401 | Youth allowance | 200 | | N | 3 | | | 1\n"),
         802, QStringLiteral("XGrid1"), 2, 2, QStringLiteral("20"), QStringLiteral("20"),
         QStringLiteral("You have entered an amount in the 'Gross amount' column")},
        {"item 6 pensions: tax withheld missing",
         QStringLiteral("402 | Age pension | 100 | 10 | N | 3 |\n402 | Carer payment | 200 | | N | 3 |\n"), 902,
         QStringLiteral("XGrid1"), 2, 2, QStringLiteral("20"), QStringLiteral("20"),
         QStringLiteral("Enter the amount of tax withheld.")},
        {"item 5 reasons: a reason missing", reason.arg("Duplicate", "").arg(1) + reason.arg("", "").arg(2), 804,
         QStringLiteral("XGrid1"), 3, 2, QStringLiteral("Incorrect"), QStringLiteral("Incorrect"),
         QStringLiteral("You must provide a reason for each of the records displayed.")},
        {"item 5 reasons: Other without further information",
         reason.arg("Duplicate", "").arg(1) + reason.arg("Other", "").arg(2), 804, QStringLiteral("XGrid1"), 4, 2,
         QStringLiteral("paid twice"), QStringLiteral("paid twice"),
         QStringLiteral("You must provide further information if you have chosen the reason Other")},
        {"FIF: attributed income without a credit", QStringLiteral("841 | F1 | 500 | 12.50\n841 | F2 | 100 |\n"), 2207,
         QStringLiteral("XGrid1"), 2, 2, QStringLiteral("7"), QStringLiteral("7.00"),
         QStringLiteral("You have entered an amount of attributed foreign income")},
        {"category 2 income: income type missing",
         QStringLiteral("552 = 8\n847 | Fees | O | 250 | N | 3\n847 | Sick pay | | 500 | N | 3\n"), 2609,
         QStringLiteral("Category2IncomeXGrid"), 1, 2, QStringLiteral("O"), QStringLiteral("O"),
         QStringLiteral("Income Type is required when entering category 2 income.")},
        {"category 2 income: amount missing",
         QStringLiteral("552 = 8\n847 | Fees | O | 250 | N | 3\n847 | Sick pay | S | | N | 3\n"), 2609,
         QStringLiteral("Category2IncomeXGrid"), 2, 2, QStringLiteral("250"), QStringLiteral("250"),
         QStringLiteral("Amount is required when entering category 2 income.")},
        {"FMIS deductions: amount missing", forestry.arg("", "PR", "2004", "15"), 5902, QStringLiteral("XGrid1"), 1, 2,
         QStringLiteral("250"), QStringLiteral("250"),
         QStringLiteral("You must enter an Amount claimed for each Description entered.")},
        {"FMIS deductions: ruling number missing", forestry.arg("250", "AN", "", ""), 5902, QStringLiteral("XGrid1"), 4,
         2, QStringLiteral("123456"), QStringLiteral("123456"), QStringLiteral("If 'PR' is selected you must enter")},
    };
    // The case name is streamed so a failure says which table misbehaved. An empty result means
    // the typed text landed in the named cell.
    for (const TRefusalCase &c : cases)
        EXPECT_THAT(RunRefusal(c), IsEmpty()) << c.name;
}

}  // namespace
}  // namespace dulo
