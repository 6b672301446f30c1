// The capital gains factory, the ceasing-residency question and the capital
// gains rules at the edges of the module's pages.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/NavigatorFrame.h"
#include "modules/cgt/CGTModule.h"
#include "modules/cgt/CGTScreenFactory.h"
#include "modules/shell/ModuleScreen.h"

#include <QLabel>

#include <memory>

namespace dulo {
namespace {

// Stand-ins for screens of later pages, so that the question's targets show.
class TStandIn : public shell::TModuleScreen {
public:
    TStandIn()
    {
        ShowNextButton = true;
        ShowPrevButton = true;
    }
};
template <const char *Name> TChildForm *MakeStandIn()
{
    auto *screen = new TStandIn;
    screen->setObjectName(QLatin1String(Name));
    return screen;
}
constexpr char kNotice[] = "TQCGT_60";
constexpr char kShares[] = "TQCGT_39a";

class CGTScreensTest : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return cgt::CGTModuleConfig(); }
};

TEST_F(CGTScreensTest, TheFactoryKnowsItsPagesOnly)
{
    struct Case { int page; const char *className; };
    const Case cases[] = {
        {2003, ""}, {2127, ""}, {2008, ""}, {2124, ""}, {2110, ""}, {2099, ""},
        {2004, "TQCGT_83"}, {2029, "TQCGT_58"}, {2069, "TQCGT_20"}, {2101, "TQCGT02_05"}, {2126, "TQCGT_CeaseResidency"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cgt::CGTScreenClassOfPage(c.page), QLatin1String(c.className)) << c.page;
    for (int page : {2003, 2127, 2008, 2124})
        EXPECT_EQ(cgt::CreateCGTScreen(page), nullptr) << page;
    std::unique_ptr<TChildForm> screen(cgt::CreateCGTScreen(2126));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("18 \u2013 Income \u2013 Capital gains"));
    EXPECT_EQ(screen->objectName(), "TQCGT_CeaseResidency");
    EXPECT_EQ(screen->HelpContext, 235);
}

TEST_F(CGTScreensTest, TheCeasingResidencyQuestion)
{
    cgt::RegisterCGTScreenClass(QLatin1String(kNotice), &MakeStandIn<kNotice>);
    cgt::RegisterCGTScreenClass(QLatin1String(kShares), &MakeStandIn<kShares>);
    struct Case { bool yes; int shown; const char *className; };
    for (const Case &c : {Case{true, 2088, kNotice}, Case{false, 2006, kShares}}) {
        main_.reset();
        Start(2126, {2001});
        EXPECT_EQ(frame_->TitleLabel->text(), QStringLiteral("18 \u2013 Income \u2013 Capital gains"));
        EXPECT_TRUE(frame_->BtnYes->isVisible() && frame_->BtnNo->isVisible() && frame_->BtnPrev->isVisible());
        EXPECT_FALSE(frame_->BtnNext->isVisible());
        Click(c.yes ? frame_->BtnYes : frame_->BtnNo);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(ShownClass(), QLatin1String(c.className));
        EXPECT_EQ(InterviewHistory, (QList<int32_t>{2001, 2126, c.shown}));
    }
    // While going back the answer changes nothing.
    Click(frame_->BtnPrev);
    ASSERT_EQ(Shown(), 2126);
    frame_->GoingBack = true;
    Click(frame_->BtnYes);
    frame_->GoingBack = false;
    EXPECT_EQ(Shown(), 2126);
    cgt::RegisterCGTScreenClass(QLatin1String(kNotice), nullptr);
    cgt::RegisterCGTScreenClasses();
}

TEST_F(CGTScreensTest, ANavigatorPickMovesToItsTopic)
{
    cgt::RegisterCGTScreenClass(QLatin1String(kNotice), &MakeStandIn<kNotice>);
    Start(2126, {2001});
    ASSERT_TRUE(frame_->NavigatorFrame->isVisible());
    TNavigatorItem *item = TCGTNavigatorData::Instance()->FindItem(2088);
    ASSERT_TRUE(item);
    frame_->SelectItem(item);
    EXPECT_EQ(Shown(), 2088);
    EXPECT_EQ(InterviewHistory, (QList<int32_t>{2001, 2126, 2088}));
    cgt::RegisterCGTScreenClass(QLatin1String(kNotice), nullptr);
    cgt::RegisterCGTScreenClasses();
}

TEST_F(CGTScreensTest, TheEdgesOfTheModulesPages)
{
    struct Case { const char *name; int page; QList<int32_t> history; bool back; int failed; int mark; };
    const Case cases[] = {
        {"a page without its class", 2110, {}, false, 2110, 0},
        {"back to the program's 2122", 2126, {2001, 2120, 2122}, true, 2122, 1},
        {"back to the program's 2120", 2126, {2001, 2120}, true, 2120, 0},
    };
    for (const Case &c : cases) {
        main_.reset();
        shell::FailedScreenIndex = 0;
        host_.back = 0;
        ClearField(2175);
        Start(c.page, c.history);
        if (c.back)
            Click(frame_->BtnPrev);
        EXPECT_EQ(shell::FailedScreenIndex, c.failed) << c.name;
        EXPECT_EQ(host_.back, 1) << c.name;
        EXPECT_EQ(GetFieldVal(2175), c.mark) << c.name;
        EXPECT_FALSE(main_->isVisible()) << c.name;
    }
    // Screen 99 of section 20 goes on to the manual calculation table.
    main_.reset();
    Start(2099, {});
    EXPECT_EQ(Shown(), 2101);
    EXPECT_EQ(ShownClass(), "TQCGT02_05");
}

}  // namespace
}  // namespace dulo
