// The family tax benefit host screens: the claim questions with the claim's
// deletion, and the module status screens of both modules.
#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "program/ModuleHandOver.h"
#include "screens/offsets/FamilyBenefitEntryScreens.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

const QString kOtherQuestion = QStringLiteral(
    "You have previously entered FTB data, are you sure you want to continue with this deletion?\rIf you select "
    "\"Yes\" all FTB data will be lost.");
const QString kScreen99Question = QStringLiteral(
    "Data exists for this item. Are you sure you want to delete it? If you select 'Yes' all data for this item will "
    "be lost.");
const QString kBenefitClaim = QStringLiteral("1242 = 1\n2458 = yes\n2460 = yes\n");

TEST_F(ScreenFlowTest, FamilyBenefitClaimQuestions)
{
    const TFlowCase cases[] = {
        {"7801 to the question", "", 7801, "Next", 7802, "", {}},
        {"7801 after a direct claim", "2342 = yes\n", 7801, "Next", 7899, "", {}},
        {"7802 Yes without the module", kBenefitClaim, 7802, "Yes", 7800, "2458 = no; 2460 = no; 1070 = 0", {}},
        {"7899 Yes", kBenefitClaim + "2342 = yes\n", 7899, "Yes", 7800, "2458 = no; 2460 = no", {}},
        {"7802 No without a claim", "", 7802, "No", 7901, "2458 = yes", {}},
        {"7802 No declined stays", kBenefitClaim, 7802, "answer No; No", 7802, "1242 = 1", {kOtherQuestion}},
        {"7802 No confirmed", kBenefitClaim, 7802, "answer Yes; No", 7901, "1242 = empty; 2458 = yes", {kOtherQuestion}},
        {"7899 No confirmed", kBenefitClaim + "2342 = yes\n", 7899, "answer Yes; No", 7901, "1242 = empty; 2458 = yes",
         {kScreen99Question}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // The plain question empties the history after the deletion, the one of
    // screen 99 keeps it.
    const TFlowCase plain = {"history emptied", kBenefitClaim, 7802, "answer Yes; No", 7901, "", {kOtherQuestion},
                             {7701, 7801}};
    EXPECT_THAT(RunFlow(plain), IsEmpty());
    EXPECT_FALSE(InterviewHistory.contains(7701));
    const TFlowCase faoQuestion = {"history kept", kBenefitClaim + "2342 = yes\n", 7899, "answer Yes; No", 7901, "",
                                   {kScreen99Question}, {7701, 7801}};
    EXPECT_THAT(RunFlow(faoQuestion), IsEmpty());
    EXPECT_TRUE(InterviewHistory.contains(7701));
}

TEST(FamilyBenefitEntry, MissingModuleNotice)
{
    struct Row {
        int status;
        bool capitalGains;
        int text;
        int link;
    };
    const Row rows[] = {
        {0, false, 0, -1}, {1, false, 1, 1}, {2, false, 0, -1}, {3, false, 0, -1},
        {0, true, 3, -1},  {1, true, 3, -1}, {2, true, 2, 2},   {3, true, 3, -1},
        // A refused file: the item's own refusal text, no link.
        {kModuleStatusFTBRefused, false, kModuleStatusFTBRefused, -1},
        {kModuleStatusCGTRefused, false, kModuleStatusFTBRefused, -1},
        {kModuleStatusFTBRefused, true, kModuleStatusCGTRefused, -1},
        {kModuleStatusCGTRefused, true, kModuleStatusCGTRefused, -1},
    };
    for (const Row &r : rows) {
        const TModuleNotice n = MissingModuleNotice(r.status, r.capitalGains);
        EXPECT_EQ(n.text, r.text) << r.status << " " << r.capitalGains;
        EXPECT_EQ(n.link, r.link) << r.status << " " << r.capitalGains;
    }
}

TEST_F(ScreenFlowTest, ModuleStatusScreens)
{
    struct Row {
        int page;
        int status;
        const char *label;
        const char *link;
        const char *heading;
        bool linkShown;
        QString title;
        int next;
    };
    const Row rows[] = {
        {7800, 2, "TextLbl1", "TextLbl2", "Missing FTB module", false, "Family tax benefit", 7901},
        {2000, 1, "TextLbl1", "TextLbl2", "Missing CGT module", false, "18 – Income – Capital gains", 2201},
        {7869, 1, "lblCaption", "lblDownloadLink", "Incompatible FTB module version", true, "Family tax benefit",
         7901},
        {2099, 2, "lblCaption", "lblDownloadLink", "Incompatible CGT module version", true,
         "18 – Income – Capital gains", 2201},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.page);
        Preset(QStringLiteral("1070 = %1\n").arg(r.status));
        ShowFresh(r.page);
        ASSERT_EQ(Shown(), r.page);
        EXPECT_EQ(FrameWnd->CurrentScreen()->windowTitle(), r.title);
        auto *label = Control<TTextLbl>(r.label);
        EXPECT_TRUE(label->plainText().contains(r.heading)) << label->plainText().toStdString();
        auto *link = Control<TTextLbl>(r.link);
        EXPECT_EQ(link->isVisible(), r.linkShown);
        if (r.linkShown)
            EXPECT_EQ(link->CurrentSection(), r.status);
        EXPECT_EQ(Step("Next"), "");
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(InterviewPosition.pageIndex(), r.next);
    }
}

}  // namespace
}  // namespace dulo
