// The question about unapplied net capital losses as the capital gains module
// shows it at page 2125 (the program's page 2121 is tested with the program's
// capital gains screens).
#include "tests/modules/shell/ModuleFixture.h"

#include "modules/cgt/CGTModule.h"
#include "modules/cgt/CGTScreenFactory.h"
#include "modules/shell/ModuleScreen.h"

#include <QLabel>

#include <memory>

namespace dulo {
namespace {

class TLossesStandIn : public shell::TModuleScreen {
public:
    TLossesStandIn()
    {
        setObjectName(QStringLiteral("TQCGT_56"));
        ShowNextButton = true;
        ShowPrevButton = true;
    }
};
TChildForm *MakeLossesStandIn() { return new TLossesStandIn; }

class CGTUnappliedLossesTest : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return cgt::CGTModuleConfig(); }
};

TEST_F(CGTUnappliedLossesTest, ModulePageAnswers)
{
    cgt::RegisterCGTScreenClass(QStringLiteral("TQCGT_56"), &MakeLossesStandIn);
    struct Case { bool yes; int shown; const char *className; const char *field175; };
    for (const Case &c : {Case{true, 2005, "TQCGT_56", "1000"}, Case{false, 2126, "TQCGT_CeaseResidency", ""}}) {
        main_.reset();
        SetFieldVal(175, 1000);
        Start(2125, {2004});
        ASSERT_EQ(ShownClass(), QStringLiteral("TQCGT_UnappliedNCLs"));
        EXPECT_EQ(frame_->CurrentScreen()->HelpContext, 32);
        EXPECT_EQ(frame_->TitleLabel->text(), QStringLiteral("18 \u2013 Income \u2013 Capital gains"));
        Click(c.yes ? frame_->BtnYes : frame_->BtnNo);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(ShownClass(), QLatin1String(c.className));
        EXPECT_EQ(GetFieldText(175), QLatin1String(c.field175));
    }
    // While going back the answer changes nothing, but the frame shows its
    // position again.
    main_.reset();
    SetFieldVal(175, 1000);
    Start(2125, {2004});
    frame_->GoingBack = true;
    Click(frame_->BtnNo);
    frame_->GoingBack = false;
    EXPECT_EQ(Shown(), 2125);
    EXPECT_EQ(GetFieldText(175), QStringLiteral("1000"));
    cgt::RegisterCGTScreenClasses();
}

}  // namespace
}  // namespace dulo
