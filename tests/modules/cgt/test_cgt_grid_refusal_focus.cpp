// The capital gains tables after a refused Next, on a real X display: what
// the user types goes into the cell the check named, and no other cell of
// the table changes (tests/modules/shell/ModuleGridRefusalFocus.h).
#include "tests/modules/cgt/CGTAssetFixture.h"
#include "tests/modules/shell/ModuleGridRefusalFocus.h"

#include "modules/cgt/CGTChoiceTable.h"
#include "modules/cgt/CGTData.h"

#include <gmock/gmock.h>

namespace dulo {
namespace {

using test::TModuleRefusalCase;
using ::testing::IsEmpty;

class CGTGridRefusalFocusOnXDisplay : public test::ModuleGridRefusalFocus<test::CGTAssetTest> {
protected:
    // Shows a page with the rows of its table as given (row 1 first).
    std::function<void()> Page(int page, int before, const QList<QStringList> &rows,
                               const std::function<void()> &store = {})
    {
        return [=, this] {
            if (store)
                store();
            Start(page, {before});
            for (int r = 0; r < rows.size(); ++r)
                Row(r + 1, rows[r]);
        };
    }
};

TEST_F(CGTGridRefusalFocusOnXDisplay, TheCellAtFaultTakesWhatIsTyped)
{
    using namespace cgt::choicecol;
    // Two rows of the manual calculation table for the choice table: the
    // second needs a method choice.
    const auto manualRows = [] {
        QStringList manual(2 * cgt::kManualValues);
        const auto put = [&](int k, int col, const char *text) {
            manual[k * cgt::kManualValues + col] = QLatin1String(text);
        };
        put(0, Description, "House");
        put(0, cgt::choicecol::Type, "RN");
        put(0, Other, "500");
        put(1, Description, "Shares");
        put(1, cgt::choicecol::Type, "SN");
        put(1, Indexed, "100");
        put(1, Discount, "200");
        SetFieldLst(cgt::kManualTableField, manual);
    };
    // Two assets with their concession rows; the second elects more than
    // half its gain as the retirement exemption.
    const auto concessionRows = [] {
        for (int n : {1, 2})
            test::StoreCGTWorksheet(cgt::kKindShares, n, [n] {
                SetFieldStr(cgt::fld::Description, QStringLiteral("Asset %1").arg(n));
                SetFieldLst(719, new QStringList{"SBAA concessions", "", n == 2 ? "600" : "", ""});
            });
        SetFieldLst(cgt::kConcessionListField,
                    QStringList{"Asset 1 - Disposal", "   1000.00", "", "", "", "", "", "451", "1",
                                "Asset 2 - Disposal", "   1000.00", "", "", "", "", "", "451", "2"});
    };
    const TModuleRefusalCase cases[] = {
        {"trust table: a row without the trust's name", Page(2019, 2018, {{"Alpha Trust", "100"}, {"", "", "200"}}),
         QStringLiteral("XGrid1"), 0, 2, QStringLiteral("Beta Trust"), QStringLiteral("Beta Trust"),
         QStringLiteral("Each row of data must have an asset description present.")},
        {"manual table: a row without its description",
         Page(2101, 2098,
              {{"Real estate", "House", "RN", "", "", "", "", "500"}, {"Shares", "", "SN", "", "", "", "", "300"}}),
         QStringLiteral("XGrid1"), Description, 2, QStringLiteral("Bank shares"), QStringLiteral("Bank shares"),
         QStringLiteral("Each row of data must have an asset description present.")},
        {"cost elements: more excluded than the amount",
         [this] {
             StartAsset(2011, cgt::kKindShares, Asset(QStringLiteral("SA"), QStringLiteral("10/10/1995")));
             Row(1,
                 {QStringLiteral("1 \u2013 Purchase/Acquisition cost"), "10/10/1995", "", "Purchase", "1000", "1500"});
         },
         QStringLiteral("XGrid1"), 4, 1, QStringLiteral("2000"), QStringLiteral("2000.00"),
         QStringLiteral("Check cost base adjustment amount entered.")},
        {"concessions: the retirement exemption above half the gain", Page(2104, 2103, {}, concessionRows),
         QStringLiteral("XGrid1"), 5, 2, QStringLiteral("500"), QStringLiteral("500.00"),
         QStringLiteral("Check amount. The SBRE concession cannot be greater than 50% of the net capital gain.")},
        {"choice table: a gain without its method", Page(2103, 2102, {}, manualRows), QStringLiteral("XGrid1"), Indexed,
         2, QStringLiteral("150"), QStringLiteral("150"),
         QStringLiteral("You must choose the method you wish to use.")},
    };
    for (const TModuleRefusalCase &c : cases)
        EXPECT_THAT(RunRefusal(c), IsEmpty()) << c.name;
}

}  // namespace
}  // namespace dulo
