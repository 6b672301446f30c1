// Deferred non-commercial business losses: the item question, the activity
// worksheet with its checks, the questions carried across one worksheet, the
// ruling checks and the summary that fills the return's slots.
#include "tests/screens/ScreenFlow.h"

#include "program/FrameWnd.h"
#include "store/IndustryCodes.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"

#include <QTest>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;

// Builds one preset line for stored worksheet 6, record number. Field 710 gets the quoted
// description, the field named by type is set to yes, 728 gets pp and 729 gets npp, and more is
// appended as is, so a caller's extra text must begin with "; " to continue the list. For example,
// Activity(1, "Shop", "711", 0, 1000) gives ws 6/1: 710 = "Shop"; 711 = yes; 728 = 0; 729 = 1000,
// ended by a newline.
QString Activity(int number, const QString &description, const char *type, int pp, int npp, const char *more = "")
{
    return QStringLiteral("ws 6/%1: 710 = \"%2\"; %3 = yes; 728 = %4; 729 = %5%6\n")
        .arg(number)
        .arg(description, QLatin1String(type))
        .arg(pp)
        .arg(npp)
        .arg(QLatin1String(more));
}

// Every test here starts with the industry codes loaded and the first four descriptions kept, so
// activities can be named by descriptions that have codes behind them.
class DeferredLossesFlow : public ScreenFlowTest {
protected:
    void SetUp() override
    {
        ScreenFlowTest::SetUp();
        LoadAnzsicCodes();
        // A fatal failure in SetUp skips the test body, so neither the loop below nor any test can
        // index past the fourth code.
        ASSERT_GE(IndustryCodeList().size(), 4);
        for (int i = 0; i < 4; ++i)
            industries_ << IndustryCodeList().at(i).description;
    }
    // A field of a stored worksheet of the activities.
    static QString WorksheetText(int number, int field)
    {
        // Loads record number of worksheet 6, reads one field, then empties the current worksheet
        // fields before returning, so a GetFieldText that follows in the test reads with that
        // record no longer loaded.
        LoadWorksheet(6, number);
        const QString text = GetFieldText(field);
        EmptyCurrentWorksheetFields();
        return text;
    }
    // Descriptions of the first four industry codes, in list order. The summary checks expect slot
    // descriptions cut from these and a slot code equal to the matching list entry's code.
    QStringList industries_;
};

TEST_F(DeferredLossesFlow, ItemQuestion)
{
    // At 1801, Yes routes by what items 13 to 15 hold: nothing goes to 1802, field 131 alone goes
    // to 1803, and field 151 goes to 1804. No with stored data raises the data-exists dialog.
    // Declining it keeps 383; accepting it empties 383 and 757. In both cases the flow moves on to
    // 1901.
    const TFlowCase cases[] = {
        {"nothing at items 13 to 15", "", 1801, "Yes", 1802, "", {}},
        {"no partnership income", "131 = 500\n", 1801, "Yes", 1803, "", {}},
        {"partnership income", "151 = 500\n", 1801, "Yes", 1804, "", {}},
        {"no applies", "", 1802, "Next", 1901, "", {}},
        {"No declined keeps the data", "383 = 1000\n" + Activity(1, "Shop", "711", 0, 1000), 1801, "answer No; No",
         1901, "383 = 1000", {kDataExists}},
        {"No accepted clears the item", "383 = 1000\n" + Activity(1, "Shop", "711", 0, 1000), 1801,
         "answer Yes; No", 1901, "383 = empty; 757 = empty", {kDataExists}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(DeferredLossesFlow, ActivityWorksheetChecks)
{
    const QString d = industries_[0];
    // Page 1805 stays put and shows one message for each incomplete mix of description, amount and
    // type. The texts are compared exactly, including the \r and the double space after the first
    // full stop. A complete partnership entry goes on to 1806, a complete sole trader entry to
    // 1808, and an empty page to 1815.
    const TFlowCase cases[] = {
        {"nothing entered moves to the last question", "", 1805, "Next", 1815, "", {}},
        {"description without amount or type", "", 1805, "choose DescriptionComboBox " + d + "; Next", 1805, "",
         {"Details entered are incomplete. Either complete the loss amount\rand select the type of loss or clear the "
          "business activity description entered."}},
        {"description and amount without type", "", 1805, "choose DescriptionComboBox " + d + "; type edtPP 100; Next",
         1805, "", {"Details entered are incomplete. Select the type of loss."}},
        {"description and type without amount", "", 1805,
         "choose DescriptionComboBox " + d + "; choose TypeComboBox Sole trader; Next", 1805, "",
         {"Details entered are incomplete.  Complete the loss amount."}},
        {"type and amount without description", "", 1805, "choose TypeComboBox Sole trader; type edtPP 100; Next",
         1805, "", {"Business activity description must be present."}},
        {"amount alone", "", 1805, "type edtPP 100; Next", 1805, "",
         {"You must select a current worksheet or enter a description for business activity."}},
        {"a partnership loss", "", 1805,
         "choose DescriptionComboBox " + d + "; choose TypeComboBox Partnership; type edtNPP 1000; Next", 1806, "",
         {}},
        {"a sole trader loss", "", 1805,
         "choose DescriptionComboBox " + d + "; choose TypeComboBox Sole trader; type edtNPP 1000; Next", 1808, "",
         {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(DeferredLossesFlow, OneActivityThroughToTheSummary)
{
    // A partnership loss of 1000 entered as the non-primary amount, then four No answers, Next and
    // a final No, ends at summary page 1816. The 1000 is carried into 383, 2217, 392 and 1339,
    // while 391 is left empty.
    const TFlowCase c = {"deferred partnership loss", "", 1805,
                         "choose DescriptionComboBox " + industries_[0] +
                             "; choose TypeComboBox Partnership; type edtNPP 1000; Next; No; No; No; No; Next; No",
                         1816, "383 = 1000; 391 = empty; 2217 = 1000; 392 = 1000; 1339 = 1000", {}};
    EXPECT_THAT(RunFlow(c), IsEmpty());
    EXPECT_EQ(WorksheetText(1, 721), QStringLiteral("X"));
    // left(35) returns the whole description when it is shorter, so this also holds for short
    // names.
    EXPECT_EQ(GetFieldText(227), industries_[0].left(35));
    EXPECT_EQ(GetFieldText(228), QStringLiteral("P"));
    EXPECT_EQ(GetFieldText(229), QStringLiteral("8"));
    // Ties the chosen description back to its industry code, the first list entry.
    EXPECT_EQ(GetFieldInt(231), IndustryCodeList().at(0).code);
}

TEST_F(DeferredLossesFlow, ActivityAwaitingReviewShowsTheNotice)
{
    // The description is appended with no separator; the same text with a space follows
    // "Q15|Deferred worksheets" as the registered name.
    const QString key = QStringLiteral("Q15.DeferredWorksheets") + industries_[1];
    // Each pass presets the activity again, so both passes start from the same stored record and
    // differ only in whether the lookup is marked.
    for (const bool marked : {true, false}) {
        Preset(Activity(1, industries_[1], "712", 0, 300));
        // As the roll-over registers and marks a carried-forward activity.
        TReviewManager::RegisterLookup(key, QStringLiteral("Q15|Deferred worksheets ") + industries_[1]);
        if (marked)
            MarkLookupRequiresSave(key);
        // Points the frame at worksheet 1, the record Preset just wrote, before 1805 is shown
        // fresh.
        frame_->ContinueWorksheet = true;
        frame_->RememberedWorksheetNo = 1;
        ShowFresh(1805);
        TChildForm *screen = frame_->CurrentScreen();
        ASSERT_NE(screen, nullptr);
        // The review notice shows only when the lookup was marked before the screen appeared.
        EXPECT_EQ(screen->ReviewLabelShown(), marked) << marked;
        // Showing the screen leaves the lookup unmarked in both passes, including the one that
        // marked it.
        EXPECT_FALSE(LookupRequiresSave(key));
    }
}

TEST_F(DeferredLossesFlow, EachBranchClearsWhatTheOthersWrote)
{
    // The activity had a ruling; the passive investment answer takes it away.
    const QString ws = Activity(1, "Shop", "711", 0, 500, "; 724 = \"PR\"; 727 = \"2003\"; 726 = \"40B\"; 720 = yes");
    // Yes to the passive investment question at 1806 goes on to 1807, and No to the discretion
    // question at 1812 goes on to 1814. Each path must empty the ruling type 724 and keep the
    // description 710.
    const TFlowCase cases[] = {
        {"passive investment", ws, 1806, "Yes", 1807, "", {}},
        {"no discretion", ws, 1812, "No", 1814, "", {}},
    };
    for (const TFlowCase &c : cases) {
        EXPECT_THAT(RunFlow(c), IsEmpty());
        ShowFresh(1815);
        EXPECT_EQ(WorksheetText(1, 724), QString()) << c.name;
        EXPECT_EQ(WorksheetText(1, 710), QStringLiteral("Shop")) << c.name;
    }
    // Read once, after the last case, so this checks that the 1812 No branch also clears the
    // ruling flag 720.
    EXPECT_EQ(WorksheetText(1, 720), QString());
}

TEST_F(DeferredLossesFlow, TestsAndExceptions)
{
    const QString ws = Activity(1, "Shop", "712", 0, 500);
    // The exception page 1809 needs at least one category ticked, and two ticks pass to 1815. The
    // test page 1811 needs one test ticked. In both pages, Next with nothing ticked keeps the page
    // and shows its message.
    const TFlowCase cases[] = {
        {"exception without a category", ws, 1809, "Next", 1809, "",
         {"Type of exemption business activity must be present."}},
        {"exception category", ws, 1809, "click chkArts; click chkPrimary; Next", 1815, "", {}},
        {"no test ticked", ws, 1811, "Next", 1811, "", {"Type of business activity test must be present."}},
        {"a test ticked", ws, 1811, "click chkProfits; Next", 1815, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
    // Read after the final case, which ticked chkProfits and moved on to 1815.
    EXPECT_EQ(WorksheetText(1, 717), QStringLiteral("X"));
}

TEST_F(DeferredLossesFlow, RulingChecks)
{
    const QString ws = Activity(1, "Shop", "712", 0, 500);
    const QString invalidPrivate =
        QStringLiteral("Private Ruling number is invalid. Check that you have entered the correct ruling number.");
    // On page 1813, type, year and number are checked in that order of messages. A missing year or
    // type on a combo gives the drop-down message. The private ruling (AN) cases bound its number:
    // 200000 passes, while 200001 and 12A are refused. A product ruling number must not start with
    // a letter: B40 fails and 40B passes.
    const TFlowCase cases[] = {
        {"nothing", ws, 1813, "Next", 1813, "", {"Enter type, year and number of product or private ruling."}},
        {"type only", ws, 1813, "choose TypeComboBox PR; Next", 1813, "",
         {"Enter year and number of product or private ruling."}},
        {"product ruling without number", ws, 1813, "choose TypeComboBox PR; choose YearComboBox 2003; Next", 1813,
         "", {"Enter number of product ruling."}},
        {"number without type", ws, 1813, "type edtNumber 40; choose YearComboBox 2003; Next", 1813, "",
         {"Entry must match one of the drop-down list entries."}},
        {"product ruling without year", ws, 1813, "choose TypeComboBox PR; type edtNumber 40B; Next", 1813, "",
         {"Entry must match one of the drop-down list entries."}},
        {"private ruling 200000", ws, 1813, "choose TypeComboBox AN; type edtNumber 200000; Next", 1815, "", {}},
        {"private ruling 200001", ws, 1813, "choose TypeComboBox AN; type edtNumber 200001; Next", 1813, "",
         {invalidPrivate}},
        {"private ruling 12A", ws, 1813, "choose TypeComboBox AN; type edtNumber 12A; Next", 1813, "",
         {invalidPrivate}},
        {"product ruling number with a letter first", ws, 1813,
         "choose TypeComboBox PR; choose YearComboBox 2003; type edtNumber B40; Next", 1813, "",
         {"Product Ruling or Private Ruling number is invalid.\r\nCheck that you have entered the correct ruling "
          "number."}},
        {"product ruling 2003/40B", ws, 1813,
         "choose TypeComboBox PR; choose YearComboBox 2003; type edtNumber 40B; Next", 1815, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
    // Left by the last case, product ruling 2003/40B: the ruling flag is ticked and the number is
    // stored as typed.
    EXPECT_EQ(WorksheetText(1, 720), QStringLiteral("X"));
    EXPECT_EQ(WorksheetText(1, 726), QStringLiteral("40B"));
}

TEST_F(DeferredLossesFlow, SummaryTotalsAndSlots)
{
    // Two deferred losses, 1000 and 0, both ticked in 721. The grid still lists the zero activity,
    // with the same type text as the first.
    const TFlowCase zero = {"deferred losses 1,000 and 0",
                            Activity(1, industries_[0], "711", 0, 1000, "; 721 = yes") +
                                Activity(2, industries_[1], "711", 0, 0, "; 721 = yes"),
                            1816, "", 1816, "383 = 1000.0011; 391 = empty", {}};
    EXPECT_THAT(RunFlow(zero), IsEmpty());
    auto *grid = Control<TXGrid>(QStringLiteral("XGrid1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("8 - Deferred loss"));
    EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("8 - Deferred loss"));

    // Activity totals, primary plus non-primary, are 100, 400, 300 and 200. The top three totals
    // land in 1339 to 1341 and 381 counts all four activities. The third activity's ruling fills
    // 2086, 2089 and 2092, and 2095 holds them joined.
    const TFlowCase four = {"four activities",
                            Activity(1, industries_[0], "712", 100, 0, "; 721 = yes") +
                                Activity(2, industries_[1], "712", 0, 400, "; 716 = yes") +
                                Activity(3, industries_[2], "711", 200, 100, "; 724 = \"PR\"; 727 = \"2003\"; "
                                                                          "726 = \"40B\"; 720 = yes") +
                                Activity(4, industries_[3], "712", 0, 200, "; 721 = yes"),
                            1816, "", 1816,
                            "1339 = 400; 1340 = 300; 1341 = 200; 391 = 300; 381 = 4; 2086 = \"PR\"; 2089 = 2003; "
                            "2092 = \"40B\"; 2095 = \"PR2003/40B\"",
                            {}};
    EXPECT_THAT(RunFlow(four), IsEmpty());
    grid = Control<TXGrid>(QStringLiteral("XGrid1"));
    ASSERT_NE(grid, nullptr);
    QStringList shown;
    // Row 0 is skipped. The expected list has four entries, so the grid must hold exactly one row
    // per activity after it.
    for (int r = 1; r < grid->RowCount(); ++r)
        shown << grid->Cells(4, r);
    // Rows are ordered by total, largest first: 400, 300, 200, 100 from the totals of activities
    // 2, 3, 4 and 1.
    EXPECT_EQ(shown, (QStringList{"400", "300", "200", "100"}));
    // Row 2 is the 300 activity, the third one, whose ruling shows joined in column 11.
    EXPECT_EQ(grid->Cells(11, 2), QStringLiteral("PR2003/40B"));
    // Each slot spans six fields, so 227 + 12 is the third slot's description. That slot is the
    // 200 activity, the fourth one, named from industries_[3].
    EXPECT_EQ(GetFieldText(227 + 6 * 2), industries_[3].left(35));
    // The second slot is the ruling activity, and its type code differs from the 8 a plain
    // deferred loss gets.
    EXPECT_EQ(GetFieldText(229 + 6), QStringLiteral("5"));

    // Moving along a row skips from the prior-year amount straight to the
    // primary production amount and back.
    grid->setFocus();
    grid->FocusCell(3, 1, true);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 12);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 13);
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Left);
    // Two Left presses return from 13 through 12 to column 3, and the row never changes.
    EXPECT_EQ(grid->Col(), 3);
    EXPECT_EQ(grid->Row(), 1);
}

TEST_F(DeferredLossesFlow, PagesShowTheirScreens)
{
    // Every page id maps to the form class it must show. The three questions and the worksheet
    // pages all belong to the TQDNCBL family.
    const std::pair<int, const char *> pages[] = {
        {1801, "TQDNCBL_02"}, {1802, "TQDNCBL_03"}, {1803, "TQDNCBL_05"}, {1804, "TQDNCBL_04"},
        {1805, "TQDNCBL_06"}, {1806, "TQDNCBL_17"}, {1807, "TQDNCBL_18"}, {1808, "TQDNCBL_07"},
        {1809, "TQDNCBL_08"}, {1810, "TQDNCBL_09"}, {1811, "TQDNCBL_10"}, {1812, "TQDNCBL_11"},
        {1813, "TQDNCBL_12"}, {1814, "TQDNCBL_13"}, {1815, "TQDNCBL_14"}, {1816, "TQDNCBL_15"}};
    for (auto [page, cls] : pages) {
        // The data is emptied before each page, so no page is reached with data left by the one
        // before.
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
