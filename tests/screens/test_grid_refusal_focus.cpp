// The payment summary table after a refused Next, on a real X display: the
// amount asked for goes into the row's "Tax withheld" and both payers'
// business numbers stay as they were (tests/screens/GridRefusalFocus.h).
#include "tests/screens/GridRefusalFocus.h"

namespace dulo {
namespace {

using test::GridRefusalFocusOnXDisplay;
using test::TRefusalCase;
using ::testing::IsEmpty;

TEST_F(GridRefusalFocusOnXDisplay, PaymentSummaryTaxWithheldTypedAfterTheBox)
{
    // Two typed payers; the second has a gross salary and no tax withheld.
    const TRefusalCase c{"gross salary without tax withheld",
                         QStringLiteral("587 = \"Abattoir worker\"\n"
                                        "404 | 51824753556 | | 2000 | | | | 100 | | N | 3 |\n"
                                        "404 | 53004085616 | | 50000 | | | | | | N | 3 |\n"),
                         504,
                         QStringLiteral("XGrid1"),
                         6,
                         2,
                         QStringLiteral("12000"),
                         QStringLiteral("12000"),
                         QStringLiteral("You have entered an amount of gross salary without showing an amount")};
    EXPECT_THAT(RunRefusal(c), IsEmpty());
}

}  // namespace
}  // namespace dulo
