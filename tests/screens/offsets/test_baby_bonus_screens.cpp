// The baby bonus claim's eligibility questions in both runs, the pages that
// report the person is not eligible, the transfer question and leaving the
// claim.
#include "tests/screens/ScreenFlow.h"

#include "program/FrameWnd.h"
#include "screens/offsets/BabyBonusScreens.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// A spouse keeps page 6101 from turning into its no-spouse page.
const QString kBonusBase = QStringLiteral("262 = \"Smith\"\n");
// A claim with a child entered. With it, a No on an earlier question asks before anything is
// deleted.
const QString kClaim = kBonusBase + "ws 18/1: 710 = \"Citizen\"; 712 = \"Jane\"; 714 = \"01/03/2004\"\n";
const QString kDeleteClaim = QStringLiteral(
    "You have answered \"Yes\" to this question previously. Answering \"No\" will\r\ncause information to be "
    "deleted.\r\n\r\nAnswering \"No\" to this question means your baby bonus application will not be lodged\r\nand "
    "baby bonus information already entered will be deleted.\r\n\r\nAre you sure you wish to continue with this "
    "deletion?");
// Expected when Yes is clicked with neither checkbox ticked.
const QString kTickOne = QStringLiteral("Tick either the Yes or No checkbox on the screen.");
const QString kRefusedBack = QStringLiteral(
    "For data integrity reasons this button has been disabled.\r\n\r\nYou must work forward to the next "
    "question.\r\nIf you wish to make changes to your baby bonus application you will need to re-enter the \r\n "
    "information from the start of the question.");
// A record of the claim as the agency's reply holds it (row 0 unused, row 1
// the tax file number).
const QString kRecord = QStringLiteral(
    "1493 | | 123456789 | Jane | Ann | Citizen | John | Paul | Citizen | | 01/03/2004 | 05/03/2004 | 02/02/1970 | "
    "2004 | 45000 | 3000\n");

// Walks the eligibility questions one answer at a time, on the taxpayer's pages and the spouse's.
// It checks the page reached, the fields stored and any dialog.
TEST_F(ScreenFlowTest, BabyBonusEligibility)
{
    // 7911 Yes goes to 7912, or to 7926 once 731 = yes. Step 4 No empties 747 and skips 7916. 7925
    // Yes empties the child unless 731 was already yes.
    const TFlowCase cases[] = {
        {"7910 Next", kBonusBase, 7910, "Next", 7911, "", {}},
        {"7911 No without a claim", kBonusBase, 7911, "No", 6101, "", {}},
        {"7911 No with a claim, declined", kClaim, 7911, "answer No; No", 7911, "", {kDeleteClaim}},
        {"7911 No with a claim, confirmed", kClaim, 7911, "answer Yes; No", 6101, "769 = empty", {kDeleteClaim}},
        {"7911 Yes", kBonusBase, 7911, "Yes", 7912, "", {}},
        {"7911 Yes as transferee", kBonusBase + "ws 18/1: 731 = yes\n", 7911, "Yes", 7926, "", {}},
        {"step 2 Yes without a box", kBonusBase, 7913, "Yes", 7913, "", {kTickOne}},
        {"step 2 Yes", kBonusBase, 7913, "click CheckBox2; Yes", 7914, "746 = yes; 745 = no", {}},
        {"step 7 Yes without a box", kBonusBase, 7918, "Yes", 7918, "", {kTickOne}},
        {"step 4 No skips step 5", kBonusBase + "ws 18/1: 747 = yes\n", 7915, "No", 7917, "747 = empty", {}},
        {"step 5 Yes", kBonusBase, 7916, "Yes", 7988, "", {}},
        {"7988 Yes: the other person had care", kBonusBase, 7988, "Yes", 7973, "1214 = 3; 747 = yes; 748 = no", {}},
        {"7989 No", kBonusBase, 7989, "No", 7931, "747 = no; 748 = yes", {}},
        {"step 6 Yes without a download", kBonusBase, 7917, "Yes", 7919, "1494 = \"Claimant\"", {}},
        {"spouse's step 6 Yes", kBonusBase, 7931, "Yes", 7933, "1494 = \"Transfer\"", {}},
        {"7925 Yes", kClaim, 7925, "Yes", 7926, "731 = yes; 714 = empty; 712 = empty", {}},
        {"7925 Yes again keeps the child", kClaim + "ws 18/1: 731 = yes\n", 7925, "Yes", 7926,
         "731 = yes; 714 = \"01/03/2004\"", {}},
        {"7925 No", kClaim, 7925, "No", 6101, "769 = empty", {}},
    };
    // Each case runs on its own preset, and an empty failure list is a pass.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, BabyBonusNotEligiblePages)
{
    // One answer that makes the person not eligible: the page, the steps, the reason code expected
    // in 1214, the page reached and its class.
    struct Row {
        int page;
        const char *steps;
        int code;
        int reached;
        const char *shownClass;
    };
    // Codes above 100 are the spouse's-run forms of 1, 2, 4 and 7. They lead to the same classes
    // as the taxpayer's pages.
    const Row rows[] = {
        {7912, "No", 1, 7971, "TQBB_12a"},   {7913, "No", 2, 7972, "TQBB_12b"},
        {7918, "No", 4, 7974, "TQBB_12d"},   {7914, "Yes", 7, 7977, "TQBB_12g"},
        {7926, "No", 101, 7981, "TQBB_12a"}, {7927, "No", 102, 7982, "TQBB_12b"},
        {7932, "No", 104, 7984, "TQBB_12d"}, {7928, "Yes", 107, 7987, "TQBB_12g"},
    };
    for (const Row &r : rows) {
        // Tags each failure with the page being checked.
        SCOPED_TRACE(r.page);
        const TFlowCase c = {"reason", kBonusBase, r.page, r.steps, r.reached,
                             QStringLiteral("1214 = %1").arg(r.code), {}};
        EXPECT_THAT(RunFlow(c), IsEmpty());
        EXPECT_EQ(ShownClass(), r.shownClass);
        // Each reason page has its own help context. Codes 1, 2, 4 and 7 give 3026, 3021, 3050 and
        // 3033. Codes 101, 102 and 104 give 3049, 3055 and 3060, and 107 gives 3001.
        EXPECT_EQ(FrameWnd->CurrentScreen()->HelpContext, r.code > 100 ? (r.code == 101   ? 3049
                                                                          : r.code == 102 ? 3055
                                                                          : r.code == 104 ? 3060
                                                                                          : 3001)
                                                                        : (r.code == 1   ? 3026
                                                                           : r.code == 2 ? 3021
                                                                           : r.code == 4 ? 3050
                                                                                         : 3033));
    }

    // 7971 Next leads to the transfer question 7925, and 7975 Next leads to 7924. The last case is
    // a refused Prev from 7971.
    const TFlowCase cases[] = {
        {"taxpayer's page leads to the transfer question", kBonusBase + "1214 = 1\n", 7971, "Next", 7925, "", {}},
        {"the base year page leads to 7924", kBonusBase + "1214 = 5\n", 7975, "Next", 7924, "", {}},
        {"step 1 declined after a child was entered", kClaim, 7912, "answer No; No", 7912, "",
         {"You have answered yes to this question previously. Answering no will\r\ncause information to be "
          "deleted.\r\n\r\nAnswering no to this question means you will not be eligible for baby bonus\r\nand baby "
          "bonus information already entered will be deleted.\r\n\r\nAre you sure you wish to continue with this "
          "deletion?"}},
        {"Prev without a claim refused", kBonusBase + "1214 = 1\n", 7971, "Prev", 7971, "", {kRefusedBack}, {7912}},
    };
    // Each case runs on its own preset, and an empty failure list is a pass.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
    // The page is back at the end of the history: the next Prev walks on.
    EXPECT_EQ(InterviewHistory.value(InterviewHistory.size() - 1), 7971);
    EXPECT_FALSE(FrameWnd->GoingBack);

    // The spouse's step 1 answered No: Next deletes the claim and trims the
    // history back to the last visit of 7910.
    const TFlowCase spouse = {"spouse not eligible", kClaim + "ws 18/1: 731 = yes\n", 7926, "answer Yes; No; Next", 6101,
                              "769 = empty; 1214 = 101",
                              {"You have answered yes to this question previously. Answering no will\r\ncause "
                               "information to be deleted.\r\n\r\nAnswering no to this question means you will not "
                               "be eligible for baby bonus\r\nand baby bonus information already entered will be "
                               "deleted.\r\n\r\nAre you sure you wish to continue with this deletion?"},
                              {7801, 7910, 7911, 7925}};
    // The case starts with a history of 7801, 7910, 7911, 7925 and ends on 6101 with 1214 = 101.
    EXPECT_THAT(RunFlow(spouse), IsEmpty());
    // The entries after 7910 are replaced by 6101.
    EXPECT_EQ(InterviewHistory, (QList<int32_t>{7801, 7910, 6101}));
    // The deletion leaves worksheet list 18 empty.
    EXPECT_FALSE(WorksheetListNotEmpty(18));
}

// Checks the step 7 page filling the claim from a record, and where the auto-completion pages 7991
// and 7993 lead.
TEST_F(ScreenFlowTest, BabyBonusAutoCompletion)
{
    // 7991 No without a record stores 1112 = yes and 1111 = no. 7993 Next empties the entered
    // details, sets 2279 = no and goes to 7919.
    const TFlowCase cases[] = {
        {"step 7 fills the claim from the record", kBonusBase + kRecord + "ws 18/1: 710 = \"Worksheet No.1\"\n", 7918,
         "click CheckBox1; Yes", 7919, "1494 = \"Claimant\"", {}},
        {"a record of 10 rows", kBonusBase + "1493 | | 123456789 | Jane | Ann | Citizen | John | Paul | Citizen | | "
                                        "01/03/2004\n",
         7918, "click CheckBox1; Yes", 7919, "", {}},
        {"7991 No without a record", kBonusBase, 7991, "No", 7993, "1112 = yes; 1111 = no", {}},
        {"7991 Yes", kBonusBase, 7991, "Yes", 7933, "", {}},
        {"7993 empties the details", kBonusBase + "1494 = \"Claimant\"\n2279 = yes\n" +
                                         "ws 18/1: 710 = \"Citizen\"; 714 = \"01/03/2004\"; 725 = \"Smith\"\n",
         7993, "Next", 7919, "710 = empty; 714 = empty; 725 = empty; 2279 = no", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// The claim as stored when its screen was left.
std::vector<std::string> StoredClaim(const QString &expect)
{
    // Loads the claim's worksheet, so that the checks read what was stored when the screen was
    // left.
    LoadWorksheet(18, 1);
    QString lines;
    // Each "field = value" part becomes one expect line for the fixture checker.
    for (const QString &e : expect.split(';'))
        lines += "expect " + e.trimmed() + "\n";
    // One text comes back for each failed line and is converted for gtest's IsEmpty.
    QStringList failures = test::CheckFixtureExpectations("stored claim", lines);
    std::vector<std::string> out;
    for (const QString &f : failures)
        out.push_back(f.toStdString());
    return out;
}

// Checks which record rows fill which claim fields, for a full record and for a short one.
TEST_F(ScreenFlowTest, BabyBonusClaimFilledFromTheRecord)
{
    // The default name of an unnamed worksheet counts as no name.
    EXPECT_THAT(RunFlow({"15 rows", kBonusBase + kRecord + "ws 18/1: 710 = \"Worksheet No.1\"\n", 7918,
                         "click CheckBox1; Yes", 7919, "", {}}),
                IsEmpty());
    // The 15-row record fills the child, base year 2004, income 45000 and tax 3000. The family
    // name Citizen replaces the default worksheet name.
    EXPECT_THAT(StoredClaim("710 = \"Citizen\"; 712 = \"Jane\"; 714 = \"01/03/2004\"; 719 = \"2004\"; "
                            "721 = 45000; 722 = 3000"),
                IsEmpty());
    // A record of 10 rows fills rows 2 to 9 and nothing more.
    EXPECT_THAT(RunFlow({"10 rows",
                         kBonusBase + "1493 | | 123456789 | Jane | Ann | Citizen | John | Paul | Citizen | | 01/03/2004\n",
                         7918, "click CheckBox1; Yes", 7919, "", {}}),
                IsEmpty());
    // With ten rows the later claim fields stay empty.
    EXPECT_THAT(StoredClaim("712 = \"Jane\"; 714 = \"01/03/2004\"; 715 = empty; 727 = empty; 719 = empty; "
                            "721 = empty; 722 = empty"),
                IsEmpty());
}

}  // namespace
}  // namespace dulo
