// The family module's store and window: list texts, the blank-date test, the
// review mark, the module's dates, and the help it opens.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/HelpViewer.h"
#include "framework/base/HelpMapping.h"
#include "modules/ftb/FTBFields.h"
#include "modules/ftb/FTBModule.h"
#include "modules/ftb/FTBModuleDateConstants.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "modules/shell/ModuleScreen.h"
#include "store/CommonUtilsUnit.h"
#include "store/ModuleStoreSwitches.h"
#include "store/ReviewManager.h"
#include "tests/modules/ftb/FTBStandIns.h"

namespace dulo {
namespace {

class FTBStoreTest : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return ftb::FTBModuleConfig(); }
    void SetUp() override
    {
        ModuleTest::SetUp();
        ModuleWholeListTexts = true;
    }
    void TearDown() override
    {
        ModuleWholeListTexts = false;
        TDuloHelpViewer::Instance()->hide();
        ModuleTest::TearDown();
    }
};

TEST_F(FTBStoreTest, AListFieldShowsEveryLine)
{
    SetFieldLst(1264, QStringList{QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(GetFieldText(1264), QStringLiteral("a\r\nb\r\n"));
    SetFieldLst(1264, QStringList{});
    EXPECT_EQ(GetFieldText(1264), QString());
}

TEST_F(FTBStoreTest, DateTextIsEmpty)
{
    struct Case { const char *text; bool empty; };
    const Case cases[] = {
        {"", true}, {"     ", true}, {"  /  /    ", true}, {"  /  /    x", true},
        {"31/12/2007", false}, {"99999999", false}, {"  /12/2007", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ftb::DateTextIsEmpty(QLatin1String(c.text)), c.empty) << c.text;
}

TEST_F(FTBStoreTest, ClearingAReviewMarkChangesDataOnlyWhenOneIsPending)
{
    DataChanged = false;
    ftb::ClearLookupReviewMark(ftb::kSpouseLookup);
    EXPECT_FALSE(DataChanged);
    TReviewManager::RegisterLookup(ftb::kSpouseLookup, QStringLiteral("FTB|Spouse"));
    TReviewManager::MarkLookupForReview(ftb::kSpouseLookup);
    ASSERT_TRUE(ftb::FTBLookupNeedsReview(ftb::kSpouseLookup));
    ftb::ClearLookupReviewMark(ftb::kSpouseLookup);
    EXPECT_TRUE(DataChanged);
    EXPECT_FALSE(ftb::FTBLookupNeedsReview(ftb::kSpouseLookup));
}

TEST_F(FTBStoreTest, TheModulesOwnDates)
{
    EXPECT_EQ(ftb::ConstDate19910702(), QDate(1991, 7, 2));
    EXPECT_EQ(ftb::ConstDate19900101(), QDate(1990, 1, 1));
    EXPECT_EQ(ftb::ConstDate20071231(), QDate(2007, 12, 31));
}

class TPlain : public shell::TModuleScreen {
public:
    TPlain()
    {
        setObjectName(QStringLiteral("TQFTB_38"));
        ShowNextButton = true;
        HelpContext = 553;
    }
};
TChildForm *MakePlain() { return new TPlain; }

TEST_F(FTBStoreTest, HelpOpensTheFamilySection)
{
    test::TFTBStandIns standIns;
    standIns.Put(QStringLiteral("TQFTB_38"), &MakePlain);
    Start(7812, {7812});
    EXPECT_EQ(shell::ApplicationHelpFile, HelpFileName(QStringLiteral("ftb")));
    TDuloHelpViewer::Instance()->hide();
    main_->HelpBtn->click();
    EXPECT_TRUE(TDuloHelpViewer::Instance()->isVisible());
    EXPECT_FALSE(HelpPageURL(QStringLiteral("0"), 2).isEmpty());
    EXPECT_EQ(TDuloHelpViewer::Instance()->CurrentAddress(), HelpPageURL(QStringLiteral("0"), 2));
    // F1 asks for the screen's topic and leaves an emptied help file empty.
    shell::ApplicationHelpFile.clear();
    TDuloHelpViewer::Instance()->hide();
    QTest::keyClick(main_.get(), Qt::Key_F1);
    EXPECT_TRUE(shell::ApplicationHelpFile.isEmpty());
    EXPECT_EQ(TDuloHelpViewer::Instance()->CurrentAddress(), HelpPageURL(QStringLiteral("553"), 2));
    main_.reset();
}

}  // namespace
}  // namespace dulo
