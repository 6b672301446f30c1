// The business and depreciation tables after a refused Next, on a real X
// display: what the user types goes into the cell the check named and no
// other cell of the table changes (tests/screens/GridRefusalFocus.h).
#include "tests/screens/GridRefusalFocus.h"

namespace dulo {
namespace {

using test::GridRefusalFocusOnXDisplay;
using test::TRefusalCase;
using ::testing::IsEmpty;

// A general pool's second row: an asset of the given category and amount,
// with no business use percentage (so that no worked-out cell changes with
// its amount). A worksheet's table is typed in, as a user does.
QString PoolRow(int category, int amount)
{
    return QStringLiteral("cell XGrid1 0 2 Shed; cell XGrid1 1 2 %1; cell XGrid1 3 2 %2").arg(category).arg(amount);
}

TEST_F(GridRefusalFocusOnXDisplay, BusinessAndDepreciationTables)
{
    const TRefusalCase cases[] = {
        {"a category 5 amount under $1,000", QString(), 1747, QStringLiteral("XGrid1"), 3, 2, QStringLiteral("1500"),
         QStringLiteral("1500"), QStringLiteral("Category 5 amounts must be $1,000 or more."), PoolRow(5, 500)},
        {"a category 6 amount of $1,000", QString(), 1747, QStringLiteral("XGrid1"), 3, 2, QStringLiteral("999"),
         QStringLiteral("999"), QStringLiteral("Category 6 amounts must be less than $1,000."), PoolRow(6, 1000)},
    };
    for (const TRefusalCase &c : cases)
        EXPECT_THAT(RunRefusal(c), IsEmpty()) << c.name;
}

}  // namespace
}  // namespace dulo
