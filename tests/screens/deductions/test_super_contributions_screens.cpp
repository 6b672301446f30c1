// Personal superannuation contributions: the questions, the 75th-birthday
// limit, the row checks of the contributions table and the fund details
// written into the return.
#include "tests/screens/ScreenFlow.h"

#include "screens/deductions/SuperContributionsScreens.h"
#include "store/ReviewRegistrations.h"

#include <QKeyEvent>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Both the 15/06/2007 and the 01/07/2008 rows get this message. Rows dated 28/12/2007, 01/03/2008
// and 30/06/2008 pass, and in the editing test a refused 15/06/2007 is replaced by 01/07/2007.
const QString kContributionOutsideYear = QStringLiteral("The date of your last contribution must be within the current year.");
// The text holds a bare carriage return, so the dialog text must match it character for character.
const QString kPastLimit = QStringLiteral(
    "The deduction is limited to contributions made on or before the 28th day of the month\rfollowing the "
    "taxpayer's 75th birthday.");
// Shown in the editing test when the ABN column holds 123; the ABN in the row constants passes.
const QString kBadABN = QStringLiteral("Invalid Australian business number (ABN)");
// After the table number 574 the columns are date, fund name, account number, ABN, TFN and amount,
// as the row message cases bear out.
const QString kOneFund = QStringLiteral("574 | 01/03/2008 | Fund A | 123 | 51824753556 | | 2000 |\n");
// The second fund has a TFN instead of an ABN. With two rows the flow writes the total 2000 + 500
// = 2500 to 214 and puts "See Attachments" in place of the name and the account.
const QString kTwoFunds = kOneFund + QStringLiteral("574 | 02/03/2008 | Fund B | 456 | | 123456782 | 500 |\n");

TEST(SuperContributionLimit, SeventyFifthBirthday)
{
    // Worked: born 10/11/1932, the 75th birthday is 10/11/2007 and the following month is
    // December, so the limit is 28/12/2007.
    const struct {
        QDate birth, limit;
    } cases[] = {
        {QDate(1932, 11, 10), QDate(2007, 12, 28)},
        {QDate(1933, 1, 31), QDate(2008, 2, 28)},    // 31/01/2008 on to 29/02/2008
        {QDate(1932, 2, 29), QDate(2007, 3, 28)},    // 28/02/2007, then March
        {QDate(1932, 12, 31), QDate(2008, 1, 28)},   // across the year's end
    };
    for (const auto &c : cases)
        EXPECT_EQ(ContributionLimitDate(c.birth), c.limit) << c.birth.toString().toStdString();
    // A null birth date gives an invalid limit, which matches the flow case where no date of birth
    // means no limit.
    EXPECT_FALSE(ContributionLimitDate(QDate()).isValid());
}

TEST_F(ScreenFlowTest, SuperContributionsFlow)
{
    // Declining the data-exists question at 4801 keeps 214 but still moves on to 4901, while
    // declining it at 4802 keeps the user on 4802. The birthday cases use the 28/12/2007 limit, so
    // 03/01/2008 is refused and 28/12/2007 itself passes.
    const TFlowCase cases[] = {
        {"4801 Yes", "", 4801, "Yes", 4802, "", {}},
        {"4801 No, data cleared", kOneFund + "214 = 2000\n", 4801, "answer Yes; No", 4901,
         "214 = empty; 574 = empty", {kDataExists}},
        {"4801 No, data kept", kOneFund + "214 = 2000\n", 4801, "answer No; No", 4901, "214 = 2000", {kDataExists}},
        {"4802 Yes", "", 4802, "Yes", 4803, "", {}},
        {"4802 No, declined, stays", kOneFund, 4802, "answer No; No", 4802, "", {kDataExists}},
        {"4802 No without data", "", 4802, "No", 4805, "", {}},
        {"4803 Yes", "", 4803, "Yes", 4804, "", {}},
        {"4803 No, cleared", kOneFund, 4803, "answer Yes; No", 4805, "574 = empty", {kDataExists}},
        {"4805 Next", "", 4805, "Next", 4901, "", {}},
        {"one fund", kOneFund, 4804, "Next", 4901,
         "214 = 2000; 212 = \"Fund A\"; 213 = \"123\"; 1437 = \"51824753556\"; 1467 = empty", {}},
        {"two funds", kTwoFunds + "1437 = \"x\"\n1467 = \"y\"\n", 4804, "Next", 4901,
         "214 = 2500; 212 = \"See Attachments\"; 213 = \"See Attachments\"; 1437 = empty; 1467 = empty", {}},
        {"before the year", "574 | 15/06/2007 | Fund A | 123 | 51824753556 | | 2000 |\n", 4804, "Next", 4804,
         "", {kContributionOutsideYear}},
        {"after the year", "574 | 01/07/2008 | Fund A | 123 | 51824753556 | | 2000 |\n", 4804, "Prev", 4804, "",
         {kContributionOutsideYear}, {4803}},
        {"past the 75th birthday",
         "27 = \"10/11/1932\"\n574 | 03/01/2008 | Fund A | 123 | 51824753556 | | 2000 |\n", 4804, "Next", 4804,
         "", {kPastLimit}},
        {"on the limit date", "27 = \"10/11/1932\"\n574 | 28/12/2007 | Fund A | 123 | 51824753556 | | 2000 |\n",
         4804, "Next", 4901, "214 = 2000", {}},
        {"no date of birth, no limit", "574 | 30/06/2008 | Fund A | 123 | 51824753556 | | 2000 |\n", 4804, "Next",
         4901, "", {}},
    };
    // A case passes only when what RunFlow returns is empty.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// Each incomplete row is refused on Next and on Prev alike, and the page stays at 4804 either way.
TEST_F(ScreenFlowTest, SuperContributionRowMessages)
{
    const struct {
        const char *row;
        const char *message;
    } cases[] = {
        {"574 | | Fund A | | 51824753556 | | 100 |", "'Date of last contribution' must be completed."},
        {"574 | 01/03/2008 | Fund A | 12 | | | 100 |", "'Fund ABN' or 'Fund TFN' must be completed."},
        {"574 | 01/03/2008 | | | 51824753556 | | 100 |", "'Name of fund or RSA' or 'Account No.' must be completed."},
        {"574 | 01/03/2008 | Fund A | | 51824753556 | | |", "'Amount paid' must be completed."},
    };
    for (const auto &c : cases) {
        const QString row = QString::fromUtf8(c.row) + QLatin1Char('\n');
        const QStringList message{QString::fromUtf8(c.message)};
        EXPECT_THAT(RunFlow({"on Next", row, 4804, "Next", 4804, "", message}), IsEmpty());
        EXPECT_THAT(RunFlow({"on Back", row, 4804, "Prev", 4804, "", message, {4803}}), IsEmpty());
    }
    // After the loop, only the last dialog shown is checked for the error icon.
    EXPECT_EQ(dialogs_.shown().back().icon, BoxIcon::Error);
}

TEST_F(ScreenFlowTest, SuperContributionsTableEditing)
{
    // Born 10/11/1932: the label names the day after the limit; the refused
    // row is emptied.
    Preset(QStringLiteral("27 = \"10/11/1932\"\n"));
    ShowFresh(4804);
    ASSERT_EQ(ShownClass(), QStringLiteral("TQ28_05"));
    auto *label = Control<QLabel>(QStringLiteral("lblAllowableDeductionDateMessage"));
    EXPECT_TRUE(label->isVisible());
    // The label names 29/12/2007, the day after the 28/12/2007 limit for this birth date.
    EXPECT_EQ(label->text(),
              QStringLiteral("Only contributions with contribution dates prior to 29/12/2007 are allowable deductions."));
    auto *grid = Control<TXGrid>(QStringLiteral("XGrid1"));
    // Step returns an empty string when the step went through.
    ASSERT_EQ(Step("cell XGrid1 0 1 03/01/2008"), QString());
    ASSERT_EQ(Step("cell XGrid1 1 1 Fund A"), QString());   // the click into the row checks it
    EXPECT_EQ(dialogs_.texts(), QStringList{kPastLimit});
    EXPECT_EQ(grid->Cells(0, 1), QString());
    // The cursor returns to the date column of the refused row.
    EXPECT_EQ(grid->Col(), 0);

    // A date moved into the year; a cell typed without a date is emptied.
    ASSERT_EQ(Step("cell XGrid1 1 2 Fund B"), QString());
    // Row 2 has no date, so the name typed into it does not stay.
    EXPECT_EQ(grid->Cells(1, 2), QString());
    ASSERT_EQ(Step("cell XGrid1 0 1 15/06/2007"), QString());
    // Clearing first leaves only the message raised by leaving the out-of-year date.
    dialogs_.clear();
    grid->FocusCell(1, 1, true);
    EXPECT_EQ(dialogs_.texts(), QStringList{kContributionOutsideYear});
    // The refused 15/06/2007 is replaced by 01/07/2007 rather than emptied.
    EXPECT_EQ(grid->Cells(0, 1), QStringLiteral("01/07/2007"));

    // A business number that fails the strict check keeps the cursor.
    dialogs_.clear();
    ASSERT_EQ(Step("cell XGrid1 3 1 123"), QString());
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Tab);
    EXPECT_EQ(dialogs_.texts(), QStringList{kBadABN});
    // Tab is refused and the cursor stays in the ABN column.
    EXPECT_EQ(grid->Col(), 3);

    // Shift+Tab from the first column goes to the amount of the row above.
    ASSERT_EQ(Step("cell XGrid1 3 1 51824753556"), QString());
    grid->FocusCell(0, 2, true);
    ASSERT_EQ(grid->Row(), 2);
    QTest::keyClick(grid->InplaceEditor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->Col(), 5);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(ScreenFlowTest, SuperContributionsDateLabel)
{
    // By the limit rule, these births give limits of 28/02/2008, 28/09/2008 and 28/02/1995. The
    // label is shown only for the first, and never without a birth date.
    const struct {
        const char *birth;
        bool shown;
    } cases[] = {{"31/01/1933", true}, {"01/08/1933", false}, {"", false}, {"01/01/1920", false}};
    for (const auto &c : cases) {
        Preset(QStringLiteral("27 = \"%1\"\n").arg(QString::fromLatin1(c.birth)));
        ShowFresh(4804);
        EXPECT_EQ(Control<QLabel>(QStringLiteral("lblAllowableDeductionDateMessage"))->isVisible(), c.shown)
            << c.birth;
    }
    Preset(QStringLiteral("27 = \"31/01/1933\"\n"));
    ShowFresh(4804);
    // Born 31/01/1933, the limit is 28/02/2008, and the label names the day after, which is
    // 29/02/2008 in this leap year.
    EXPECT_TRUE(Control<QLabel>(QStringLiteral("lblAllowableDeductionDateMessage"))->text().contains("29/02/2008"));

    const std::pair<int, const char *> pages[] = {
        {4801, "TQ28_01"}, {4802, "TQ28_04"}, {4803, "TQ28_02"}, {4804, "TQ28_05"}, {4805, "TQ28_06"}};
    for (auto [page, cls] : pages) {
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), QString::fromLatin1(cls));
    }
    MarkForReview(QStringLiteral("TQ28_05"));
    // With no rows, Next writes 214 = 0 and clears the review mark set just before.
    EXPECT_THAT(RunFlow({"Next clears the review mark", "", 4804, "Next", 4901, "214 = 0", {}}), IsEmpty());
    EXPECT_FALSE(NeedsReview(QStringLiteral("TQ28_05")));
}

}  // namespace
}  // namespace dulo
