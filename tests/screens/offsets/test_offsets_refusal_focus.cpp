// The offset tables after a refused Next, on a real X display: what the user
// types goes into the cell the check named and no other cell of the table
// changes (tests/screens/GridRefusalFocus.h).
#include "tests/screens/GridRefusalFocus.h"

namespace dulo {
namespace {

using test::GridRefusalFocusOnXDisplay;
using test::TRefusalCase;
using ::testing::IsEmpty;

// Two item 7 income streams of a taxpayer over 60: the second claims an
// offset on a taxed element only, which is over its maximum of nothing.
const QString kStreams = QStringLiteral("27 = \"01/01/1940\"\n"
                                        "ws 1675/1: 710 = \"Fund A\"; 713 = 0; 714 = 5000; 716 = 100\n"
                                        "ws 1675/2: 710 = \"Fund B\"; 713 = 10000; 714 = 0; 716 = 200\n"
                                        "408 | Fund A | | 5000 | | 100\n"
                                        "408 | Fund B | 10000 | | | 200\n");

TEST_F(GridRefusalFocusOnXDisplay, OffsetTables)
{
    const TRefusalCase cases[] = {
        {"a second dependant without SNI", QStringLiteral("480 | Mum | P | 0 | 366\n480 | Dad | P | | 366\n"), 6402,
         QStringLiteral("XGrid1"), 2, 2, QStringLiteral("120"), QStringLiteral("120"),
         QStringLiteral("'SNI' must be completed.")},
        // Others already holds what the typed share leaves for them.
        {"a second dependant's share missing",
         QStringLiteral("480 | Mum | P | 0 | 366\n480 | Dad | I | 0 | 366\n482 = yes\n"
                        "481 | Mum | 50 | 50\n481 | Dad | | 70\n"),
         6404, QStringLiteral("XGrid1"), 1, 2, QStringLiteral("30"), QStringLiteral("30"),
         QStringLiteral("'Yours' must be completed.")},
        {"an early payment without its due date",
         QStringLiteral("509 | 15/09/2007 | 15/11/2007 | 10000.00\n509 | 01/08/2007 | | 500.00\n"), 6902,
         QStringLiteral("XGrid1"), 1, 2, QStringLiteral("30/09/2007"), QStringLiteral("30/09/2007"),
         QStringLiteral("Every row must be completed.")},
        {"a second stream's offset over its maximum", kStreams, 5707, QStringLiteral("XGrid1"), 3, 2,
         QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("The tax offset entered for Fund B exceeds")},
        // The check names the first row's details, wherever the OTH row is.
        {"an OTH policy without the insurer's name",
         QStringLiteral("972 | 01/07/2007 | 30/06/2008 | H | OTH | 1 | | N | 3\n"), 7509, QStringLiteral("XGrid1"), 5,
         1, QStringLiteral("Local Fund"), QStringLiteral("Local Fund"),
         QStringLiteral("Enter the name of the private health fund insurance fund")},
    };
    for (const TRefusalCase &c : cases)
        EXPECT_THAT(RunRefusal(c), IsEmpty()) << c.name;
}

}  // namespace
}  // namespace dulo
