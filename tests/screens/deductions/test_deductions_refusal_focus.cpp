// The deduction tables after a refused Next, on a real X display: what the
// user types once the window has the focus back goes into the cell the
// refusal named, never into the table's first cell
// (tests/screens/GridRefusalFocus.h).
#include "tests/screens/GridRefusalFocus.h"

namespace dulo {
namespace {

using test::GridRefusalFocusOnXDisplay;
using test::TRefusalCase;
using ::testing::IsEmpty;

TEST_F(GridRefusalFocusOnXDisplay, DeductionTables)
{
    const TRefusalCase cases[] = {
        // The second contribution is dated past the limit for a taxpayer of
        // 75: its row is emptied and the user is put on its date.
        {"super contributions: a date past the 75th birthday limit",
         QStringLiteral("27 = \"10/11/1932\"\n"
                        "574 | 01/12/2007 | Fund A | 123 | 51824753556 | | 2000 |\n"
                        "574 | 03/01/2008 | Fund B | 456 | | 123456782 | 500 |\n"),
         4804, QStringLiteral("XGrid1"), 0, 2, QStringLiteral("20/12/2007"), QStringLiteral("20/12/2007"),
         QStringLiteral("The deduction is limited to contributions made on or before")},
        {"super contributions: a date before the year",
         QStringLiteral("574 | 01/03/2008 | Fund A | 123 | 51824753556 | | 2000 |\n"
                        "574 | 15/06/2007 | Fund B | 456 | | 123456782 | 500 |\n"),
         4804, QStringLiteral("XGrid1"), 0, 2, QStringLiteral("02/03/2008"), QStringLiteral("02/03/2008"),
         QStringLiteral("The date of your last contribution must be within the current year.")},
        {"other deductions: expense type missing", QStringLiteral("462 | Premiums | I | 500\n462 | Fees | | 100\n"),
         5002, QStringLiteral("ExpensesXGrid"), 1, 2, QStringLiteral("O"), QStringLiteral("O"),
         QStringLiteral("Expense type for other deductions required.")},
        {"other deductions: amount missing", QStringLiteral("462 | Premiums | I | 500\n462 | Fees | O |\n"), 5002,
         QStringLiteral("ExpensesXGrid"), 2, 2, QStringLiteral("100"), QStringLiteral("100"),
         QStringLiteral("Amount of other deductions required.")},
    };
    for (const TRefusalCase &c : cases)
        EXPECT_THAT(RunRefusal(c), IsEmpty()) << c.name;
}

}  // namespace
}  // namespace dulo
