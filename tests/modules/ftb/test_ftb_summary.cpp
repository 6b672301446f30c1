// The claim's summary screen on its eleven pages: its texts and help, the
// validation at the end of the claim, the error list and its jumps, and the
// question whether FTB was claimed through the FAO.
#include "tests/modules/shell/ModuleFixture.h"

#include "framework/NavigatorFrame.h"
#include "framework/NavigatorUnit.h"
#include "framework/Textlbl.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBFrame.h"
#include "modules/ftb/FTBModule.h"
#include "modules/ftb/FTBScreenFactory.h"
#include "modules/ftb/QFTB_38.h"
#include "store/TextVariables.h"
#include "tests/modules/ftb/FTBStandIns.h"

#include <QListWidget>

#include <functional>
#include <memory>

namespace dulo {
namespace {

constexpr char kSpouseDetails[] = "TQFTB_06";
constexpr char kMaritalTable[] = "TQFTB_08";
constexpr char kInitialCircumstance[] = "TQFTB_49";
constexpr char kFAOPeriods[] = "TQFTB_21";

// The text a label shows (as its last paint laid it out).
QString ShownText(TTextLbl *label)
{
    label->grab();
    return label->plainText().simplified();
}

void AddPersonFilled(int kind, int number, const std::function<void()> &fill)
{
    LoadWorksheet(kind, number);
    fill();
    SaveWorksheet(kind, number);
    EmptyCurrentWorksheetFields();
}

// No spouse, payers answered none, one dependant fully answered.
void CleanClaim()
{
    SetFieldStr(1269, QStringLiteral("0"));
    SetFieldChecked(1265);
    SetFieldStr(1257, QStringLiteral("1"));
    AddPersonFilled(22, 1, [] {
        SetFieldStr(710, QStringLiteral("Kid 1"));
        SetFieldStr(713, QStringLiteral("01/01/2003"));
        for (int f : {718, 719, 720, 723, 724})
            SetFieldVal(f, 0.0011L);
        SetFieldVal(725, 0);
        for (int f : {727, 728, 731, 715, 730, 1104})
            SetFieldVal(f, 2);
        SetFieldStr(1106, QStringLiteral("1"));
    });
}

// Problems: Alpha Test missing from the marital status table (screen 21,
// row 0) and a day missing there (21, 1); a dependant of 16 without
// circumstances (32, row 1).
void ClaimWithProblems()
{
    CleanClaim();
    SetFieldStr(1269, QStringLiteral("1"));
    AddPersonFilled(19, 1, [] {
        SetFieldStr(710, QStringLiteral("Alpha Test"));
        SetFieldStr(1106, QStringLiteral("1"));
    });
    SetFieldLst(1250, {QStringLiteral("alpha test"), QStringLiteral("01/07/2007"), QStringLiteral("31/12/2007"),
                       QStringLiteral("100"), QStringLiteral("Single"), QStringLiteral("02/01/2008"),
                       QStringLiteral("30/06/2008"), QString()});
    AddPersonFilled(22, 2, [] {
        SetFieldStr(710, QStringLiteral("Kid 2"));
        SetFieldStr(713, QStringLiteral("01/07/1991"));
        SetFieldVal(725, 11928.99L);
        for (int f : {718, 719, 720, 723, 724})
            SetFieldVal(f, 0.0011L);
    });
}

class FTBSummaryTest : public test::ModuleTest {
protected:
    shell::TModuleConfig Config() override { return ftb::FTBModuleConfig(); }
    void SetUp() override
    {
        ModuleTest::SetUp();
        standIns_ = std::make_unique<test::TFTBStandIns>();
        standIns_->Put<kSpouseDetails>();
        standIns_->Put<kMaritalTable>();
        standIns_->Put<kInitialCircumstance>();
        standIns_->Put<kFAOPeriods>();
    }
    void TearDown() override
    {
        main_.reset();
        standIns_.reset();
        TFTBNavigatorData::Instance()->ClearTopics();
        ModuleTest::TearDown();
    }
    ftb::TQFTB_38 *Summary() const { return qobject_cast<ftb::TQFTB_38 *>(frame_->CurrentScreen()); }
    QStringList Warnings() const
    {
        QStringList items;
        for (int i = 0; i < Summary()->ListBoxWarnings->count(); ++i)
            items << Summary()->ListBoxWarnings->item(i)->text();
        return items;
    }
    QStringList Topics() const
    {
        QStringList captions;
        TFTBNavigatorData *topics = TFTBNavigatorData::Instance();
        for (int i = 0; i < topics->TopicCount(); ++i)
            captions << topics->Topic(i)->GetCaption();
        return captions;
    }
    void ClickWarning(int row)
    {
        QListWidget *list = Summary()->ListBoxWarnings;
        list->setCurrentRow(row);
        emit list->itemClicked(list->item(row));
        Flush();
    }
    std::unique_ptr<test::TFTBStandIns> standIns_;
};

TEST_F(FTBSummaryTest, EachPageHasItsTextAndHelp)
{
    CleanClaim();
    struct Case { int page; int section; int help; const char *begins; };
    const Case cases[] = {
        {7804, 1, 530, "Start of FTB tax claim"},
        {7812, 2, 553, "You have now completed the section relating to FTB eligibility."},
        {7816, 3, 553, "You have now completed the section relating to your details."},
        {7822, 4, 553, "You have now completed the section relating to your spouse details and marital status"},
        {7826, 5, 553, "You have now completed the section relating to special circumstances that may affect"},
        {7837, 6, 5, "You have now completed the section relating to your dependants."},
        {7842, 7, 583, "You have now entered a complete list of maintenance payers."},
        {7849, 8, 553, "You have now completed the section relating to spousal maintenance received by"},
        {7858, 0, 553, "Your FTB claim is now complete."},
        {7859, -1, 546, "Dulo has found the following errors in your FTB claim."},
        {7866, 9, 545, "You have now completed the section relating to a return to work."},
    };
    Start(7804, {7804});
    for (const Case &c : cases) {
        Go(c.page);
        ASSERT_EQ(Shown(), c.page);
        ASSERT_TRUE(Summary()) << c.page;
        EXPECT_EQ(Summary()->windowTitle(), QStringLiteral("Family tax benefit"));
        EXPECT_EQ(Summary()->TextLblIntro->CurrentSection(), c.section) << c.page;
        EXPECT_EQ(Summary()->HelpContext, c.help) << c.page;
        EXPECT_TRUE(ShownText(Summary()->TextLblIntro).startsWith(QLatin1String(c.begins)))
            << c.page << " " << ShownText(Summary()->TextLblIntro).toStdString();
        EXPECT_EQ(Summary()->ListBoxWarnings->isVisible(), c.page == 7859) << c.page;
        EXPECT_TRUE(frame_->NavigatorFrame->isVisible()) << c.page;
        EXPECT_TRUE(frame_->BtnNext->isVisible() && frame_->BtnPrev->isVisible()) << c.page;
    }
    EXPECT_EQ(GetFieldStr(2328), "1");
    EXPECT_TRUE(dialogs_.shown().empty());

    // A click in the frame's free-form list marks a jump, also once the
    // summary is gone.
    for (int page : {7866, 7821}) {
        Go(page);
        ftb::SetNavigatorJumpFlag(false);
        ftb::ListBoxFFSClick();
        EXPECT_TRUE(FieldChecked(1277)) << page;
    }
}

TEST_F(FTBSummaryTest, NextLeadsOnFromEachSummary)
{
    struct Case { int page; bool maintenanceDependant; int next; };
    const Case cases[] = {
        {7804, false, 7805}, {7812, false, 7813}, {7837, false, 7865}, {7849, true, 7851},
        {7849, false, 7850}, {7866, false, 7839}, {7858, true, 6601},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        CleanClaim();
        if (!c.maintenanceDependant)
            AddPersonFilled(22, 1, [] { SetFieldStr(713, QStringLiteral("01/01/1985")); });
        SetFieldStr(1281, QStringLiteral("12"));
        Start(c.page, {c.page});
        ASSERT_EQ(Shown(), c.page);
        frame_->BtnNext->click();
        Flush();
        // The next claim screen shows, or the module ends at a page it has
        // no screen for and reports it.
        EXPECT_EQ(Shown() > 0 ? Shown() : shell::FailedScreenIndex, c.next) << c.page;
        EXPECT_EQ(GetFieldStr(1281), "-1") << c.page;
        main_.reset();
        shell::ResetModuleState();
        shell::HostFrame = &host_;
    }
}

// A clean claim is complete; Next leaves the claim and marks it so.
TEST_F(FTBSummaryTest, ACleanClaimIsComplete)
{
    CleanClaim();
    SetFieldChecked(2460);
    Start(7858, {7858});
    EXPECT_EQ(Shown(), 7858);
    EXPECT_FALSE(FieldChecked(2460));
    Click(frame_->BtnNext);
    EXPECT_EQ(shell::FailedScreenIndex, 6601);
    EXPECT_TRUE(FieldChecked(2458));
    EXPECT_EQ(host_.back, 1);
}

TEST_F(FTBSummaryTest, AClaimWithProblemsNeverReadsComplete)
{
    ClaimWithProblems();
    Start(7804, {7804});
    InterviewPosition = {78, 58};
    frame_->ShowCurrentScreen();
    // Made at 58, it has handed over to the error list at once.
    ASSERT_TRUE(Summary());
    EXPECT_NE(Summary()->TextLblIntro->CurrentSection(), 0);
    EXPECT_EQ(InterviewPosition.screen, 59);
    Flush();
    EXPECT_EQ(Shown(), 7859);
    EXPECT_EQ(Summary()->TextLblIntro->CurrentSection(), -1);
    EXPECT_EQ(Warnings(), (QStringList{QStringLiteral("Alpha Test Not in marital status table"),
                                       QStringLiteral("Missing or overlapping dates in marital status table"),
                                       QStringLiteral("Dependant circumstance data incomplete")}));
    EXPECT_TRUE(FieldChecked(2460));
    EXPECT_EQ(GetFieldStr(2328), "1");
    EXPECT_EQ(Topics().last(), QStringLiteral("FTB claim is not complete"));

    // Leaving the listed claim does not mark it complete.
    Click(frame_->BtnNext);
    EXPECT_EQ(shell::FailedScreenIndex, 6601);
    EXPECT_FALSE(FieldChecked(2458));
}

TEST_F(FTBSummaryTest, ASpouseMissingFromTheMaritalTable)
{
    struct Case { TModalResult answer; int shown; int currentSpouse; };
    for (const Case &c : {Case{mrYes, 7821, -1}, Case{mrNo, 7818, 0}}) {
        ClearAllFields();
        ClaimWithProblems();
        Start(7859, {7858});
        dialogs_.clear();
        dialogs_.answer(c.answer);
        ClickWarning(0);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(ftb::CurrentSpouse(), c.currentSpouse);
        EXPECT_EQ(ftb::PrevBlockedScreen(), c.shown % 100);
        ASSERT_EQ(dialogs_.shown().size(), 1u);
        EXPECT_EQ(dialogs_.shown()[0].caption, QStringLiteral("Question"));
        EXPECT_EQ(dialogs_.shown()[0].text,
                  QStringLiteral(
                      "Alpha Test does not appear in the marital status table. Do You wish to change the marital "
                      "status table?\r\n\r\nThe reason for this error message is that you have entered spouse "
                      "details for Alpha Testbut have not included this spouse in the table of marital status at "
                      "any time during the income year 1 July 2007 to 30 June 2008. \r\n\r\nIf you wish to edit the "
                      "marital status table select \"Yes\" and Dulo will now return you to the marital status "
                      "table. If Alpha Test was not your partner at any time throughout the income You should "
                      "delete their details from Dulo. To delete this spouse's details select \"No\" and Dulo will "
                      "return you to the \"Spouse Details\" screen from where you can delete the record for Alpha "
                      "Test"));
        main_.reset();
        shell::ResetModuleState();
        shell::HostFrame = &host_;
        ftb::ResetFTBProblems();
    }
}

// A dependant's problem makes that dependant current; Back is refused on
// the screen reached, and the same problems are listed on coming back.
TEST_F(FTBSummaryTest, ADependantProblemAndComingBack)
{
    ClaimWithProblems();
    SetFieldStr(1280, QStringLiteral("0"));
    Start(7858, {7858});
    ASSERT_EQ(Shown(), 7859);
    ClickWarning(2);
    EXPECT_EQ(Shown(), 7832);
    EXPECT_EQ(ftb::CurrentDependant(), 1);
    EXPECT_TRUE(FieldChecked(1277));
    EXPECT_EQ(GetFieldStr(1282), "0");
    Click(frame_->BtnPrev);
    EXPECT_EQ(Shown(), 7832);
    EXPECT_EQ(dialogs_.texts(), QStringList{QString::fromLatin1(ftb::kPrevBlockedMessage)});

    // Mended meanwhile, the claim still lists what the list showed.
    AddPersonFilled(22, 2, [] {
        for (int f : {727, 728, 731, 715, 730, 1104})
            SetFieldVal(f, 2);
    });
    Go(7858);
    EXPECT_EQ(Shown(), 7859);
    EXPECT_EQ(Warnings().size(), 3);
    // Another summary left, the claim is validated afresh.
    Go(7837);
    Click(frame_->BtnNext);
    EXPECT_FALSE(ftb::FTBProblemListCurrent());
    Go(7858);
    EXPECT_EQ(Shown(), 7859);
    EXPECT_EQ(Warnings().size(), 2);
}

TEST_F(FTBSummaryTest, ClaimedThroughTheFAO)
{
    struct Case { QPushButton *(*button)(shell::TFrameWnd *); int shown; };
    const Case cases[] = {
        {[](shell::TFrameWnd *f) { return f->BtnYes; }, 7811},
        {[](shell::TFrameWnd *f) { return f->BtnNo; }, 7812},
    };
    RegisterTextVariables();   // as the run export does
    for (const Case &c : cases) {
        Start(7868, {7868});
        ASSERT_EQ(ShownClass(), QStringLiteral("TClaimFTBThroughFAO"));
        EXPECT_EQ(frame_->CurrentScreen()->HelpContext, 504);
        EXPECT_TRUE(frame_->BtnYes->isVisible() && frame_->BtnNo->isVisible());
        EXPECT_FALSE(frame_->BtnNext->isVisible());
        auto *question = frame_->CurrentScreen()->findChild<TTextLbl *>(QStringLiteral("lblQuestion"));
        ASSERT_TRUE(question);
        EXPECT_EQ(ShownText(question).toStdString(), QStringLiteral("Did you or your spouse claim any FTB directly through the "
                                                        "FAO during the 2007\u201308 income year?").toStdString());
        Click(c.button(frame_));
        EXPECT_EQ(Shown(), c.shown);
        main_.reset();
    }
    EXPECT_TRUE(dialogs_.shown().empty());
}

}  // namespace
}  // namespace dulo
