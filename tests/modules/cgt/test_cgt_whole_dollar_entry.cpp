// Cents typed into the module's whole-dollar boxes: the point and the
// digits after it are refused, the box keeps the dollars typed.
#include "tests/modules/cgt/CGTAssetFixture.h"

namespace dulo {
namespace {

class CGTWholeDollarEntry : public test::CGTAssetTest {};

TEST_F(CGTWholeDollarEntry, ProceedsTypedWithCentsKeepTheDollars)
{
    StartAsset(2013, 451, Asset(QStringLiteral("SN"), QStringLiteral("01/01/2000")));
    ASSERT_EQ(Reached(), 2013);
    TTaxEdit *box = Get<TTaxEdit>("CapitalProceedsEdit");
    ASSERT_TRUE(box);
    ASSERT_EQ(box->NumericType(), ntCurrency);
    box->setFocus(Qt::TabFocusReason);
    Type("CapitalProceedsEdit", QStringLiteral("12345.67"));
    EXPECT_EQ(box->text(), QStringLiteral("12345"));
    EXPECT_EQ(double(box->NumValue()), 12345.0);
}

}  // namespace
}  // namespace dulo
