// T8, first part: the zone eligibility tests, the days per zone and the
// overseas forces days.
#include "tests/screens/ScreenFlow.h"

#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "screens/offsets/ZoneEligibilityScreens.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// The day counts decide the next page. 183 days this year goes straight to the zone days (6212), 1
// to 182 asks about the previous year (6204), and 0 goes to 6209.
TEST(ZoneEligibility, StepsFromTheDayCounts)
{
    // One row type serves both tables: the previous-year days, this year's days and the page
    // expected.
    struct TStep {
        int previous, thisYear, page;
    };
    EXPECT_EQ(ZonePageAfterThisYear(0), 6209);
    EXPECT_EQ(ZonePageAfterThisYear(182), 6204);
    EXPECT_EQ(ZonePageAfterThisYear(183), 6212);
    // A combined 183 (100 + 83, or 182 + 1) leads to 6205, and a combined 182 to 6209. A previous
    // year of 365 leads to 6206, while 183 or 364 previous days lead to 6209.
    const TStep previous[] = {{365, 1, 6206}, {100, 83, 6205}, {100, 82, 6209}, {182, 1, 6205},
                              {183, 100, 6209}, {364, 100, 6209}, {0, 182, 6209}};
    for (const TStep &s : previous)
        EXPECT_EQ(ZonePageAfterPreviousYear(s.previous, s.thisYear), s.page) << s.previous << " " << s.thisYear;
    // After a first year, a combined 183 leads to 6208. A combined 182, or 183 previous days with
    // 100 this year, leads to 6209.
    const TStep first[] = {{182, 1, 6208}, {100, 83, 6208}, {100, 82, 6209}, {183, 100, 6209}};
    for (const TStep &s : first)
        EXPECT_EQ(ZonePageAfterFirstYear(s.previous, s.thisYear), s.page) << s.previous << " " << s.thisYear;
}

using test::kDataExists;

TEST_F(ScreenFlowTest, ZoneEligibilityFlow)
{
    // Confirming No on 6201 empties 486 and 464 but keeps 470 and 476. 183 days on 6203 store 927
    // = 183 and empty 487. On 6205, No stores 83 + 100 = 183 in 927. On 6212 the zone days must
    // add up to 486: 100 + 83 = 183 passes. On 6215, 100 + 50 overseas days store 150 in 424.
    // Going back with a short total is refused on 6211 but allowed on 6210 and 6212.
    const TFlowCase cases[] = {
        {"6201 No confirmed: the item and the unclaimed T1 details cleared",
         "486 = 100\n464 = 500\n819 = 6\n470 = 300\n818 = 1\n476 = 30\n817 = 4\n", 6201, "answer Yes; No", 6301,
         "486 = empty; 464 = empty; 470 = 300; 476 = 30", {kDataExists}},
        {"6201 No declined keeps the data", "486 = 100\n", 6201, "answer No; No", 6301, "486 = 100", {kDataExists}},
        {"6202 Yes", "", 6202, "Yes", 6203, "1461 = yes", {}},
        {"6202 No", "488 = 10\n1461 = yes\n", 6202, "answer Yes; No", 6214, "488 = empty; 1461 = no", {kDataExists}},
        {"183 days this year", "487 = 5\n", 6203, "type TaxEdit1 183; Next", 6212, "487 = empty; 927 = 183", {}},
        {"182 days this year", "", 6203, "type TaxEdit1 182; Next", 6204, "486 = 182", {}},
        {"no days this year", "1461 = yes\n", 6203, "type TaxEdit1 0; Next", 6209, "1461 = no", {}},
        {"previous year 365", "486 = 1\n", 6204, "type TaxEdit1 365; Next", 6206, "", {}},
        {"previous 100 and this 83", "486 = 83\n", 6204, "type TaxEdit1 100; Next", 6205, "", {}},
        {"previous 100 and this 82", "486 = 82\n427 = 4\n", 6204, "type TaxEdit1 100; Next", 6209, "427 = empty", {}},
        {"6205 No", "486 = 83\n487 = 100\n", 6205, "No", 6211, "927 = 183", {}},
        {"6205 Yes", "", 6205, "Yes", 6209, "1461 = no", {}},
        {"6206 No", "427 = 4\n", 6206, "No", 6209, "427 = empty", {}},
        {"first year enough", "486 = 100\n", 6207, "type TaxEdit1 83; Next", 6208, "", {}},
        {"6208 No", "486 = 300\n427 = 100\n", 6208, "No", 6210, "927 = 366", {}},
        {"6209", "488 = 4\n491 = 100\n1461 = yes\n", 6209, "Next", 6214, "488 = empty; 491 = empty; 1461 = no", {}},
        {"zone days adding up", "486 = 183\n", 6212, "type TaxEdit1 100; type TaxEdit2 83; Next", 6213,
         "488 = 100; 489 = 83", {}},
        {"zone days short", "486 = 183\n", 6212, "type TaxEdit1 100; Next", 6212, "",
         {"The total number of days should be equal to 183. Correct before continuing."}},
        {"6210 short", "486 = 100\n427 = 100\n", 6210, "type TaxEdit1 100; Next", 6210, "",
         {"The total number of days entered should be equal to 200. Correct before continuing."}},
        {"6211 short going back is refused", "486 = 83\n487 = 100\n", 6211, "type TaxEdit1 100; Prev", 6211, "",
         {"The total number of days should be equal to 183. Correct before continuing."}, {6205}},
        {"6210 short going back", "486 = 100\n427 = 100\n", 6210, "type TaxEdit1 100; Prev", 6208, "", {}, {6208}},
        {"6212 short going back", "486 = 183\n", 6212, "type TaxEdit1 100; Prev", 6203, "", {}, {6203}},
        {"6213", "", 6213, "type TaxEdit1 500; Next", 6214, "491 = 500", {}},
        {"6214 No with the zone offset claimed", "1461 = yes\n", 6214, "No", 6217, "", {}},
        {"6214 No without it", "478 = 5\n", 6214, "answer Yes; No", 6301, "478 = empty", {kDataExists}},
        {"6215 overseas days", "", 6215, "type TaxEdit1 100; type TaxEdit2 50; Next", 6217, "424 = 150; 430 = 0", {}},
        {"6215 none", "", 6215, "Next", 6216, "", {}},
        {"6216 with zone days", "488 = 183\n", 6216, "Next", 6217, "", {}},
        {"6216 without", "", 6216, "Next", 6301, "", {}},
    };
    // Each case starts from its own preset, so the cases do not depend on one another.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, ZoneDaysAboveTheExpectedTotalReset)
{
    // Both pages are run from the same 183-day preset.
    for (int page : {6211, 6212}) {
        Preset("486 = 183\n");
        ShowFresh(page);
        dialogs_.clear();
        const int beeps = BeepCount();
        EXPECT_TRUE(Step("type TaxEdit1 100").isEmpty());
        // 100 + 84 = 184 passes the 183 expected. Typing the second box brings the message and one
        // beep.
        EXPECT_TRUE(Step("type TaxEdit2 84").isEmpty());
        EXPECT_EQ(dialogs_.texts(),
                  QStringList{"The total number of days is greater than 183. Correct before continuing."});
        EXPECT_EQ(BeepCount(), beeps + 1);
        // All three boxes are reset to zero, including TaxEdit3, which was never typed in.
        for (const char *name : {"TaxEdit1", "TaxEdit2", "TaxEdit3"})
            EXPECT_EQ(Control<TTaxEdit>(name)->NumValue(), 0) << page << name;
        // Page 6212 resets before the message and shows the new total; the
        // others leave the total that was refused on show.
        EXPECT_EQ(Control<QLabel>("NoDays")->text(),
                  page == 6212 ? "Total number of days entered: 0" : "Total number of days entered: 184")
            << page;
    }
}

TEST_F(ScreenFlowTest, OverseasForcesRemoteDaysNeedOverseasDays)
{
    Preset(QString());
    ShowFresh(6215);
    // The remote-days box stays disabled until a nonzero number of overseas days is typed.
    auto *remote = Control<TTaxEdit>("TaxEdit2");
    ASSERT_TRUE(remote);
    EXPECT_FALSE(remote->isEnabled());
    EXPECT_TRUE(Step("type TaxEdit1 0").isEmpty());
    EXPECT_FALSE(remote->isEnabled());
    EXPECT_EQ(remote->text(), "");
    // A click on the disabled box explains it.
    dialogs_.clear();
    QTest::mouseClick(remote, Qt::LeftButton, {}, QPoint(5, 5));
    // Posted events are delivered here, so the explanatory dialog exists before the count is
    // checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dialogs_.texts().size(), 1);
    EXPECT_TRUE(dialogs_.texts().value(0).startsWith("You must enter the number of days during the tax year (excluding "
                                                     "those days for which your Australian Defence Force"));
    EXPECT_TRUE(Step("type TaxEdit1 300").isEmpty());
    EXPECT_TRUE(remote->isEnabled());
    dialogs_.clear();
    const int beeps = BeepCount();
    // 300 + 67 = 367 is over 366. The message and a beep follow, TaxEdit1 is reset to 0, and the
    // remote box is disabled again.
    EXPECT_TRUE(Step("type TaxEdit2 67").isEmpty());
    EXPECT_EQ(dialogs_.texts(), QStringList{"Check the number of days entered. The total number of days cannot exceed "
                                            "366. Correct before continuing."});
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(Control<TTaxEdit>("TaxEdit1")->NumValue(), 0);
    EXPECT_FALSE(remote->isEnabled());
}

TEST_F(ScreenFlowTest, ZonePagesShowTheirScreens)
{
    // Each page number is paired with the screen class it must show.
    const std::pair<int, const char *> pages[] = {
        {6201, "TQT7_00"},  {6202, "TQT7_01"},  {6203, "TQ38_01"}, {6204, "TQ38_01a"}, {6205, "TQ38_02"},
        {6206, "TQ38_02b"}, {6207, "TQ38_01b"}, {6208, "TQ38_02c"}, {6209, "TQ38_02a"}, {6210, "TQ38_03"},
        {6211, "TQ38_03a"}, {6212, "TQ38_03b"}, {6213, "TQ38_06"}, {6214, "TQT7_02"},  {6215, "TQ38_07"},
        {6216, "TQ38_08"}};
    for (auto [page, cls] : pages) {
        // A fresh, empty preset for each page keeps stored data from sending one page on to
        // another.
        Preset(QString());
        ShowFresh(page);
        EXPECT_EQ(ShownClass(), cls) << page;
    }
}

}  // namespace
}  // namespace dulo
