// The family claim's tables after a refused Next, on a real X display: what
// the user types goes into the cell the check named, and no other cell of
// the table changes (tests/modules/shell/ModuleGridRefusalFocus.h).
#include "tests/modules/ftb/FTBScreenFixture.h"
#include "tests/modules/shell/ModuleGridRefusalFocus.h"

#include <gmock/gmock.h>

namespace dulo {
namespace {

using test::TModuleRefusalCase;
using ::testing::IsEmpty;

class FTBGridRefusalFocusOnXDisplay : public test::ModuleGridRefusalFocus<test::FTBScreenTest> {};

TEST_F(FTBGridRefusalFocusOnXDisplay, TheCellAtFaultTakesWhatIsTyped)
{
    // The claimant's periods overseas: the second row has a return and no
    // departure.
    const TModuleRefusalCase c{"periods overseas: a return without a departure",
                               [this] {
                                   Start(7814, {7814});
                                   Rows(Grid(), {{"01/01/2005", "30/06/2005"}, {"", "01/09/2007"}});
                               },
                               QStringLiteral("XGrid1"),
                               0,
                               2,
                               QStringLiteral("01/08/2007"),
                               QStringLiteral("01/08/2007"),
                               QStringLiteral("You must enter a departure date for every arrival date.")};
    EXPECT_THAT(RunRefusal(c), IsEmpty());
}

}  // namespace
}  // namespace dulo
