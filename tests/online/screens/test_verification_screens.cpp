#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "online/base/ServiceSettings.h"
#include "online/screens/VerificationScreens.h"
#include "tests/framework/SettingsFileWriter.h"

namespace dulo {
namespace {

using ::testing::IsEmpty;

class VerificationScreens : public test::ScreenFlowTest {};

TEST_F(VerificationScreens, SimplePagesOfTheRoad)
{
    const test::TFlowCase cases[] = {
        {"lock-out goes back to the declaration", "", 8206, "Next", 8204, "", {}},
        {"number right: other options", "", 8209, "Yes", 8210, "", {}},
        {"number wrong: change it", "", 8209, "No", 8221, "", {}},
        {"baby bonus road: number wrong", "", 7956, "No", 7966, "", {}},
        {"other options lead to printing", "", 8210, "Next", 8103, "", {}},
        {"previous verification leads to sending", "", 8212, "Next", 8213, "", {}},
    };
    for (const test::TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(VerificationScreens, NumberAndPostalAddressShown)
{
    test::SettingsFileWriter settings;
    settings.SetPlain(QStringLiteral("Text\\PaperReturnAddress"), QStringLiteral("Box 1\nTown"));
    EXPECT_EQ(PaperReturnAddress(), QStringLiteral("Box 1\nTown"));
    SetFieldStr(1, QStringLiteral("123 456 782"));
    Show(8209);
    EXPECT_TRUE(Control<TTextLbl>(QStringLiteral("TextLbl1"))->plainText().contains(QLatin1String("123 456 782")));
    Show(8210);
    EXPECT_TRUE(Control<TTextLbl>(QStringLiteral("TextLbl1"))->plainText().contains(QLatin1String("Box 1")));
}

}  // namespace
}  // namespace dulo
