// Gross interest: the question, the interest table with its 50% rule on the
// totals, the non-resident question and its table.
#include "tests/screens/ScreenFlow.h"

#include "program/MainForm.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Expected when the TFN amount is at least half of the interest. The check compares the table
// totals, after the interest has lost its cents.
const QString kInterestHalf = QStringLiteral(
    "The amount you entered at ‘Your share of TFN amounts withheld’ cannot be equal to or greater than 50% of the "
    "amount of income shown.\r\nCheck that you have entered the correct amounts.");

QString InterestRow(const char *description, const char *interest, const char *tfn)
{
    // Builds one interest table row for field 409 from text amounts. The remaining columns are
    // fixed, so cases differ only in description, interest and TFN amount.
    return QStringLiteral("409 | %1 | %2 | %3 | N | N/A | N/A | N/A | 3 | |\n").arg(description, interest, tfn);
}

TEST_F(ScreenFlowTest, GrossInterestFlow)
{
    const QString nonResident = QStringLiteral("842 | Term deposit | 300\n");
    // 250.75 is saved as 73 = 250 while the TFN amount keeps its cents, as 74 = 49.99 shows.
    // 100.99 becomes 100, so a TFN amount of 50.00 is refused and 49.99 passes. Row B alone is 50
    // of 100, yet the totals 95 of 200 pass. Going back from 1302 applies the check, but going
    // back from 1304 skips the character check.
    const TFlowCase cases[] = {
        {"through the item", "", 1301,
         "Yes; cell GrossInterestGrid 0 1 Savings; cell GrossInterestGrid 1 1 250.75; "
         "cell GrossInterestGrid 2 1 20; Next; Yes; cell XGrid1 0 1 Term deposit; cell XGrid1 1 1 300; Next",
         1401, "73 = 250; 74 = 20; 842 | Term deposit | 300", {}},
        {"1301 No with data, accepted", InterestRow("Savings", "100.00", "10.00") + "73 = 100\n2146 = \"x\"\n", 1301,
         "answer Yes; No", 1401, "73 = empty; 409 =; 2146 = empty", {kDataExists}},
        {"1301 No with data, declined", InterestRow("Savings", "100.00", "10.00"), 1301, "answer No; No", 1401,
         "409 | Savings | 100.00 | 10.00 | N | N/A | N/A | N/A | 3 | |", {kDataExists}},
        {"cents dropped, TFN half refused", InterestRow("Savings", "100.99", "50.00"), 1302, "Next", 1302, "73 = 100",
         {kInterestHalf}},
        {"TFN below half", InterestRow("Savings", "100.99", "49.99"), 1302, "Next", 1303, "73 = 100; 74 = 49.99", {}},
        {"TFN 0 accepted", InterestRow("Savings", "100.00", "0.00"), 1302, "Next", 1303, "73 = 100", {}},
        {"interest 0 with TFN 1", InterestRow("Savings", "0.00", "1.00"), 1302, "Next", 1302, "", {kInterestHalf}},
        {"the totals count, not a row", InterestRow("A", "100.00", "45.00") + InterestRow("B", "100.00", "50.00"),
         1302, "Next", 1303, "73 = 200; 74 = 95", {}},
        {"going back applies the check", InterestRow("Savings", "100.99", "50.00"), 1302, "Prev", 1302, "", {kInterestHalf},
         {1301}},
        {"1303 No with data, declined", nonResident, 1303, "answer No; No", 1303, "842 | Term deposit | 300",
         {kDataExists}},
        {"1303 No with data, accepted", nonResident, 1303, "answer Yes; No", 1401, "842 =", {kDataExists}},
        {"1304 invalid character", "842 | Term #2 | 300\n", 1304, "Next", 1304, "",
         {"There are invalid characters. Valid characters for this table are:\rA...Z a...z 0...9 ! @ $ % & * ( ) - = "
          "[ ] ; : ' \" , . ? / or a space character."}},
        {"1304 going back skips the check", "842 | Term #2 | 300\n", 1304, "Prev", 1303, "", {}, {1303}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, GrossInterestNonResidentQuestionMustBeAnsweredBeforeSaving)
{
    Preset(QString());
    ShowFresh(1303);
    // Until the non-resident question is answered, the save button is disabled and SaveReturn
    // fails with the message below.
    EXPECT_FALSE(window_->SaveBtn->isEnabled());
    EXPECT_FALSE(window_->SaveReturn());
    EXPECT_EQ(dialogs_.texts(), QStringList{"You must complete this section before saving."});
}

TEST_F(ScreenFlowTest, GrossInterestPagesShowTheirScreens)
{
    // Maps each page number to the class name of the screen it must show.
    const std::pair<int, const char *> pages[] = {
        {1301, "TQ09_01"}, {1302, "TQ09_02"}, {1303, "TQ09_02a"}, {1304, "TQ09_03"}};
    for (auto [page, cls] : pages) {
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
