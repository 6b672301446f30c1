/*
 * Tests the declaration page 8204 and the pages that lead into it, using ScreenFlowTest's RunFlow,
 * which shows a start page, performs a step and returns a list of mismatches, empty when the case
 * passed. Whether a return counts as saved depends only on CurrentReturnFileName, so each case
 * sets it and the fixture's TearDown clears it. The second test checks how DeclarationSection
 * picks a section from the baby bonus worksheet and field 2328. It then checks that answering Yes
 * on 8204 runs the registered lodgment session reset once.
 */
#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "online/screens/DeclarationScreens.h"
#include "program/FrameWnd.h"
#include "store/LodgmentRoutines.h"
#include "store/Worksheets.h"

#include <QPushButton>

namespace dulo {
namespace {

using ::testing::IsEmpty;

class DeclarationScreens : public test::ScreenFlowTest {
protected:
    // CurrentReturnFileName is cleared before the base teardown, because the cases below set it
    // and the declaration's route depends on it being empty or not.
    void TearDown() override
    {
        CurrentReturnFileName.clear();
        test::ScreenFlowTest::TearDown();
    }
};

TEST_F(DeclarationScreens, RoadIntoTheLodgment)
{
    const QString unsaved = QStringLiteral(
        "Your tax return must be saved before it can be lodged.\n"
        "You can do this by clicking on the third button of the toolbar at the top");
    // Each case pairs a flow with whether a saved file name is set before it runs; the flow holds
    // the name, the preset fields, the start page, the step, the page expected and the dialog
    // texts expected.
    struct Case {
        test::TFlowCase flow;
        bool saved;
    } cases[] = {
        {{"further information leads to the estimate", "", 8001, "Next", 8101, "", {}}, false},
        {{"pre-lodgment leads to the estimate", "", 8002, "Next", 8101, "", {}}, false},
        {{"declaring an unsaved return", "1482 = \"0123456789ABCDEF\"\n", 8204, "Yes", 8204, "", {unsaved}}, false},
        {{"declaring goes to the verification", "1482 = \"0123456789ABCDEF\"\n", 8204, "Yes", 8205, "", {}}, true},
        {{"verification kept", "1481 = \"R1234\"\n2169 = \"Ann\"\n", 8204, "Yes", 8212, "", {}}, true},
        {{"reference without a confirmed name", "1481 = \"R1234\"\n", 8204, "Yes", 8205, "", {}}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flow.name);
        // An empty name counts as unsaved: the third case then stays on 8204 with the save
        // message, while the fourth, with a name, reaches 8205.
        CurrentReturnFileName = c.saved ? FilePath(QStringLiteral("mine.tax")) : QString();
        EXPECT_THAT(RunFlow(c.flow), IsEmpty());
        // Only the declaration cases preset field 1482, so only they check it; the first two start
        // on 8001 and 8002.
        if (c.flow.start == 8204)   // the kept password goes whatever follows
            EXPECT_TRUE(GetFieldStr(1482).isEmpty());
    }
}

TEST_F(DeclarationScreens, DeclarationShowsYesAndTheSectionOfTheClaims)
{
    ClearLodgmentGlobals();
    int cleared = 0;
    // The reset callback stays registered while the registration object lives, which is to the end
    // of the test, so the Yes step below can be counted.
    const TResetRegistration registration = RegisterLodgmentSessionReset([&cleared] { ++cleared; });

    struct Case {
        bool babyBonus;
        const char *familyBenefit;
        int section;
    } cases[] = {{false, "", 1}, {true, "", 2}, {false, "1", 5}, {true, "1", 6}, {false, "2", 1}};
    for (const Case &c : cases) {
        // Fields are cleared for each case so a worksheet saved by an earlier baby bonus case does
        // not carry into the next.
        ClearAllFields();
        if (c.babyBonus) {
            // A baby bonus claim is made here by filling field 710 of worksheet 18 and saving that
            // worksheet.
            LoadWorksheet(18, 0);
            SetFieldStr(710, QStringLiteral("Baby"));
            SaveWorksheet(18, 1);
        }
        SetFieldStr(2328, QLatin1String(c.familyBenefit));
        EXPECT_EQ(TLodgeScr::DeclarationSection(), c.section);
    }
    // Cleared again so the page shown has no claims, which gives the section 1 that TextLbl1 is
    // expected to show.
    ClearAllFields();
    Show(8204);
    EXPECT_EQ(ShownClass(), QStringLiteral("TLodgeScr"));
    EXPECT_TRUE(frame_->BtnYes->isVisible());
    EXPECT_FALSE(frame_->BtnNext->isVisible());
    EXPECT_FALSE(frame_->BtnNo->isVisible());
    EXPECT_EQ(Control<TTextLbl>(QStringLiteral("TextLbl1"))->CurrentSection(), 1);
    // The test never sets a file name, so Yes does not move on here, yet the reset callback must
    // still run exactly once.
    ASSERT_EQ(Step("Yes"), "");
    EXPECT_EQ(cleared, 1);
}

}  // namespace
}  // namespace dulo
