// The family module's frame: the pages it has screens for, the
// return-to-work redirect, the claim's completion mark when the interview
// runs off the module's pages, the refused Back, the navigator's closing
// topic, combo boxes by their whole text and the free-form list panel.
#include "tests/modules/shell/ModuleFixture.h"

#include "calc/FTBHelpers.h"
#include "framework/FrameServices.h"
#include "store/FieldArrayHelpers.h"
#include "framework/HelpViewer.h"
#include "framework/base/HelpMapping.h"
#include "framework/NavigatorFrame.h"
#include "framework/NavigatorUnit.h"
#include "framework/Textlbl.h"
#include "modules/ftb/FTBFrame.h"
#include "modules/ftb/FTBModule.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "modules/shell/ModuleScreen.h"
#include "tests/modules/ftb/FTBStandIns.h"

#include <QComboBox>
#include <QListWidget>

#include <memory>

namespace dulo {
namespace {

constexpr char kReturnToWork[] = "TQFTB_RTW01";
constexpr char kNotRequired[] = "TQFTB_33";
constexpr char kSummary[] = "TQFTB_38";

// A screen with one combo box bound to field 1279.
class TComboScreen : public shell::TModuleScreen {
public:
    TComboScreen()
    {
        setObjectName(QStringLiteral("TQFTB_06a"));
        ShowNextButton = true;
        combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("cboStatus"));
        combo->addItems({QStringLiteral("Married"), QStringLiteral("Married (separated)"), QStringLiteral("Single")});
        SetControlTag(combo, 1279);
        combo->setProperty("MaxLength", 3);
    }
    QComboBox *combo;
};
TChildForm *MakeComboScreen() { return new TComboScreen; }

// A screen that asks for no buttons and refuses to be left while `refuse`.
class TRefusingScreen : public shell::TModuleScreen {
public:
    static inline bool refuse = false;
    TRefusingScreen()
    {
        setObjectName(QStringLiteral("TQFTB_RTW01"));
        ShowYesButton = true;   // not read by the family frame
    }
    void ChildFormShow(QObject *) override
    {
        shell::ValidateCallback = [](QObject *, bool &) { shell::LeaveAllowed = !refuse; };
    }
};
TChildForm *MakeRefusingScreen() { return new TRefusingScreen; }

void AddNamedWorksheet(int kind, int number, const QString &name, const QString &born = QString())
{
    LoadWorksheet(kind, number);
    SetFieldStr(710, name);
    if (!born.isEmpty())
        SetFieldStr(713, born);
    SaveWorksheet(kind, number);
    EmptyCurrentWorksheetFields();
}

class FTBFrameTest : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return ftb::FTBModuleConfig(); }
    void SetUp() override
    {
        ModuleTest::SetUp();
        standIns_ = std::make_unique<test::TFTBStandIns>();
        standIns_->Put<kReturnToWork>();
        standIns_->Put<kNotRequired>();
        standIns_->Put<kSummary>();
    }
    void TearDown() override
    {
        main_.reset();
        standIns_.reset();
        ModuleTest::TearDown();
    }
    std::unique_ptr<test::TFTBStandIns> standIns_;
};

TEST_F(FTBFrameTest, TheFactoryKnowsItsPagesOnly)
{
    struct Case { int page; const char *className; };
    const Case cases[] = {
        {7802, ""}, {7869, ""}, {7899, ""}, {7803, "TQFTB_51"}, {7868, "TClaimFTBThroughFAO"},
        {7858, "TQFTB_38"}, {7859, "TQFTB_38"}, {7866, "TQFTB_38"}, {7865, "TQFTB_33"}, {7833, "TQFTB_13_Alternative"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ftb::FTBScreenClassOfPage(c.page), QLatin1String(c.className)) << c.page;
    int pages = 0;
    QSet<QString> classes;
    for (int page = 7700; page < 8000; ++page)
        if (const QString name = ftb::FTBScreenClassOfPage(page); !name.isEmpty()) {
            ++pages;
            classes.insert(name);
        }
    EXPECT_EQ(pages, 66);
    EXPECT_EQ(classes.size(), 53);
    std::unique_ptr<TChildForm> summary(ftb::CreateFTBScreen(7859));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->objectName(), kSummary);
}

TEST_F(FTBFrameTest, ReturnToWorkIsSkippedWhenNobodyQualifies)
{
    struct Case { const char *name; bool spouse; QString born; int shown; };
    const Case cases[] = {
        {"no spouse", false, QStringLiteral("01/01/2000"), 7865},
        {"a spouse, a young child", true, QStringLiteral("01/01/2000"), 7860},
        {"a spouse, a child of 16 not studying", true, QStringLiteral("01/07/1991"), 7865},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        if (c.spouse)
            AddNamedWorksheet(19, 1, QStringLiteral("Alpha Test"));
        AddNamedWorksheet(22, 1, QStringLiteral("Kid"), c.born);
        Start(7837, {7837});
        Go(7860);
        EXPECT_EQ(Shown(), c.shown) << c.name;
        EXPECT_EQ(InterviewHistory.last(), c.shown) << c.name;
        main_.reset();
    }
}

TEST_F(FTBFrameTest, RunningOffTheModulesPagesMarksTheClaim)
{
    struct Case { int page; bool warnings; bool complete; };
    const Case cases[] = {
        {7869, false, true}, {7869, true, false}, {8001, false, true}, {7802, false, false}, {7899, false, false},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        if (c.warnings)
            SetFieldChecked(ftb::kClaimWarningsField);
        host_.back = 0;
        Start(7804, {7804});
        Go(c.page);
        EXPECT_EQ(shell::FailedScreenIndex, c.page);
        EXPECT_EQ(FieldChecked(ftb::kClaimCompleteField), c.complete) << c.page;
        EXPECT_EQ(FieldChecked(ftb::kClaimWarningsField), c.warnings) << c.page;
        EXPECT_EQ(host_.back, 1) << c.page;
        main_.reset();
    }
}

TEST_F(FTBFrameTest, BackIsRefusedAtTheBlockedScreen)
{
    Start(7804, {7804});
    Go(7837);
    SetFieldStr(1281, QStringLiteral("37"));
    Click(frame_->BtnPrev);
    EXPECT_EQ(Shown(), 7837);
    EXPECT_EQ(dialogs_.texts(), QStringList{QString::fromLatin1(ftb::kPrevBlockedMessage)});
    SetFieldStr(1281, QStringLiteral("-1"));
    Click(frame_->BtnPrev);
    EXPECT_EQ(Shown(), 7804);
}

TEST_F(FTBFrameTest, TheClosingTopicOnlyTellsItsCaption)
{
    TFTBNavigatorData *topics = TFTBNavigatorData::Instance();
    topics->ClearTopics();
    topics->AddTopic(QStringLiteral("Start of FTB"), 7804);
    topics->AddTopic(QStringLiteral("FTB claim is not complete"), -1);
    Start(7837, {7837});
    frame_->NavigatorFrame->Clear();
    frame_->NavigatorFrame->Initialise(topics);
    frame_->SelectItem(topics->Topic(1));
    Flush();
    EXPECT_EQ(Shown(), 7837);
    EXPECT_EQ(dialogs_.texts(), QStringList{QStringLiteral("FTB claim is not complete")});
    frame_->SelectItem(topics->Topic(0));
    Flush();
    EXPECT_EQ(Shown(), 7804);
    topics->ClearTopics();
}

TEST_F(FTBFrameTest, ComboBoxesGoByTheirWholeText)
{
    standIns_->Put(QStringLiteral("TQFTB_06a"), &MakeComboScreen);
    struct Case { QString stored; int index; };
    const Case cases[] = {
        {QStringLiteral("Married (separated)"), 1}, {QStringLiteral("Mar"), -1}, {QStringLiteral("married"), -1},
    };
    for (const Case &c : cases) {
        SetFieldStr(1279, c.stored);
        Start(7819, {7819});
        auto *screen = dynamic_cast<TComboScreen *>(frame_->CurrentScreen());
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->combo->currentIndex(), c.index) << c.stored.toStdString();
        main_.reset();
    }
    Start(7819, {7819});
    auto *screen = dynamic_cast<TComboScreen *>(frame_->CurrentScreen());
    screen->combo->setCurrentIndex(1);
    frame_->SaveScreenToFields();
    EXPECT_EQ(GetFieldStr(1279), "Married (separated)");
}

// The frame's own places, font and buttons, and what a refused leave puts
// back.
TEST_F(FTBFrameTest, FramePlacesFontAndButtons)
{
    standIns_->Put(QStringLiteral("TQFTB_RTW01"), &MakeRefusingScreen);
    AddNamedWorksheet(19, 1, QStringLiteral("Alpha Test"));
    AddNamedWorksheet(22, 1, QStringLiteral("Kid"), QStringLiteral("01/01/2000"));
    Start(7804, {7804});
    EXPECT_EQ(frame_->NavigatorFrame->geometry(), QRect(0, 0, 149, 306));
    EXPECT_EQ(frame_->ActionPanel->y(), 100);
    main_->resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame_->NavigatorFrame->geometry(), QRect(0, 0, 149, 306));
    EXPECT_EQ(frame_->font().family(), QStringLiteral("System"));
    EXPECT_EQ(QFontInfo(frame_->BtnNext->font()).family(), QFontInfo(QFont(QStringLiteral("System"))).family());
    EXPECT_EQ(frame_->CurrentScreen()->font().family(), main_->font().family());

    // The worksheet panel stays shown across a change; Yes is not shown for
    // the screen's setting, Prev and Next are whatever it asks.
    ftb::ShowActionPanel();
    TRefusingScreen::refuse = true;
    Go(7860);
    ASSERT_EQ(ShownClass(), QStringLiteral("TQFTB_RTW01"));
    EXPECT_TRUE(frame_->ActionPanel->isVisible());
    EXPECT_FALSE(frame_->BtnYes->isVisible());
    EXPECT_TRUE(frame_->BtnPrev->isVisible() && frame_->BtnNext->isVisible() && frame_->BtnIntHelp->isVisible());

    // Refused: the section and screen come back; the page index stays.
    Go(7837);
    EXPECT_EQ(InterviewPosition.pageIndex(), 7860);
    EXPECT_EQ(shell::PageIndex, 7860);
    EXPECT_EQ(ShownClass(), QStringLiteral("TQFTB_RTW01"));
    TRefusingScreen::refuse = false;

    // The frame's help handler opens the family help, whatever it is asked.
    TDuloHelpViewer::Instance()->hide();
    EXPECT_TRUE(ftb::AppHelp(3, 42));
    EXPECT_TRUE(TDuloHelpViewer::Instance()->isVisible());
    EXPECT_EQ(TDuloHelpViewer::Instance()->CurrentAddress(), HelpPageURL(QString(), kHelpFTBModule));
    TDuloHelpViewer::Instance()->hide();
}

// The frame asks before it deletes a person's worksheet; a refusal deletes
// nothing and keeps the numbers.
TEST_F(FTBFrameTest, AWorksheetDeletionTheModuleRefuses)
{
    AddNamedWorksheet(22, 1, QStringLiteral("Ann"));
    AddNamedWorksheet(22, 2, QStringLiteral("Bob"));
    bool allow = false;
    QList<QPair<int, int>> asked;
    shell::TModuleConfig config = ftb::FTBModuleConfig();
    config.deletingWorksheet = [&](int kind, int number) {
        asked.append({kind, number});
        return allow;
    };
    shell::SetModuleConfig(config);
    Start(7804, {7804});
    CurrentWorksheetType = 22;
    EXPECT_FALSE(frame_->DeleteWorksheet(1));
    EXPECT_EQ(HighestWorksheetNumber(22), 2);
    EXPECT_EQ(FTBWorksheetText(22, 0, 710), QStringLiteral("Ann"));
    allow = true;
    EXPECT_TRUE(frame_->DeleteWorksheet(1));
    EXPECT_EQ(HighestWorksheetNumber(22), 1);
    EXPECT_EQ(FTBWorksheetText(22, 0, 710), QStringLiteral("Bob"));
    EXPECT_EQ(asked, (QList<QPair<int, int>>{{22, 1}, {22, 1}}));
    CurrentWorksheetType = 0;
}

TEST_F(FTBFrameTest, TheFreeFormPanel)
{
    Start(7804, {7804});
    auto *panel = frame_->findChild<QWidget *>(QStringLiteral("PanelFreeFormSelect"));
    auto *list = frame_->findChild<QListWidget *>(QStringLiteral("ListBoxFFS"));
    ASSERT_TRUE(panel && list);
    EXPECT_TRUE(frame_->findChild<QWidget *>(QStringLiteral("screenNumberStaticText")));
    EXPECT_FALSE(panel->isVisible());
    ftb::ShowFreeFormPanel(QStringLiteral("PanelFTBNavigator"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(frame_->findChild<TTextLbl *>(QStringLiteral("TextLbl3"))->CurrentSection(), 2);
    EXPECT_EQ(list->palette().color(QPalette::Base), QColor(0x80, 0x00, 0x80));

    list->addItems({QStringLiteral("** Create new worksheet **"), QStringLiteral("Alpha Test")});
    int clicks = 0;
    ftb::SetFreeFormClickHook([&](QObject *sender) {
        ++clicks;
        EXPECT_EQ(sender, list);
    });
    struct Case { int row; const char *kept; };
    for (const Case &c : {Case{1, "Alpha Test"}, Case{0, ""}}) {
        list->setCurrentRow(c.row);
        ftb::ListBoxFFSClick();
        EXPECT_EQ(ftb::FreeFormSelection(), QLatin1String(c.kept));
    }
    EXPECT_EQ(clicks, 2);
    ftb::ShowFreeFormPanel(QString());
    EXPECT_FALSE(panel->isVisible());
    ftb::SetFreeFormClickHook(nullptr);
}

}  // namespace
}  // namespace dulo
