// The baby bonus claim's base year, child details, claim period variation and
// spouse details pages in both runs, and a kept download whose child matches
// the transferee's claim.
#include "tests/screens/ScreenFlow.h"

#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "prefill/base/PrefillRows.h"
#include "program/FrameWnd.h"
#include "screens/offsets/BabyBonusDetailsScreens.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "store/ScreenConfig.h"
#include "store/Worksheets.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// Every case starts from this return text, one "field = value" per line. Later lines that begin
// "ws 18/1:" set fields of the claim's worksheet, the one LoadWorksheet(18, 1) loads.
const QString kBase = QStringLiteral("262 = \"Smith\"\n580 = \"John\"\n96 = 30000\n");
// The user as the spouse's transferee.
const QString kTransferee = kBase + "ws 18/1: 731 = yes\n";
// A child born in the 2004 income year.
const QString kChild2004 = kBase + "ws 18/1: 714 = \"01/03/2004\"\n";

// This is expected when Next leaves a refused base year. The click on a closed amount box at the
// end of BabyBonusBaseYear shows the same text with its line break turned into a blank.
const QString kOwnYears = QStringLiteral(
    "You must enter a base year of 2001, 2002, 2003 or 2004 before these fields can be accessed.\r\nYou cannot claim "
    "the baby bonus unless you nominate 2001, 2002, 2003 or 2004 as your base year.");
// This is expected when the child in kChild2004 makes the typed base year too early, as a 2002
// base year does below.
const QString kYearBefore = QStringLiteral(
    "Your base year must be the year before legal responsibility for your child started,\r\nunless you choose the "
    "year that legal responsibility started.");

// Builds the steps that fill the base year page: the year, a fixed income of 40000 and tax of
// 5000, any extra steps, then Next. For example, BaseYearSteps("2007", "type tedSpouseBase 2004;
// ") gives "type tedBaseYear 2007; type tedBaseIncome 40000; type tedBaseTax 5000; type
// tedSpouseBase 2004; Next". Extra steps must end in "; " so that Next stays a step of its own.
QString BaseYearSteps(const QString &year, const QString &more = QString())
{
    // QString's multi-argument arg() fills %1 and %2 in one pass, so a year or extra steps that
    // contain % markers are never substituted a second time. An empty more leaves just "Next"
    // after the tax step.
    return QStringLiteral("type tedBaseYear %1; type tedBaseIncome 40000; type tedBaseTax 5000; %2Next")
        .arg(year, more);
}

// Checks the base year page: 7919 on the taxpayer's run and 7933 on the transferee's, both of
// class TQBB_08. It covers which years pass on to the child page, each refusal message, the tax
// calculator, and the message for a click on a closed box.
TEST_F(ScreenFlowTest, BabyBonusBaseYear)
{
    // Each allowed year runs as its own case, and the year is streamed into the failure so that a
    // failing year is named.
    for (const char *year : {"2001", "2002", "2003", "2004"}) {
        // A passing year moves to page 7920 and stores the three typed values. For 2003, for
        // example, the stored values are 719 = "2003", 721 = 40000 and 722 = 5000.
        const TFlowCase c = {"taxpayer's base years pass", kBase, 7919, BaseYearSteps(QLatin1String(year)), 7920,
                             QStringLiteral("719 = \"%1\"; 721 = 40000; 722 = 5000").arg(QLatin1String(year)), {}};
        EXPECT_THAT(RunFlow(c), IsEmpty()) << year;
    }
    // Each case gives its name, the preset return, the start page, the steps, the page that must
    // be shown afterwards, the field expectations ("" for none) and the dialog texts that must
    // appear. With kChild2004 the child was born in the 2004 year, so 2004 passes and 2002 is
    // refused with kYearBefore.
    const TFlowCase cases[] = {
        {"the year legal responsibility started", kChild2004, 7919, BaseYearSteps("2004"), 7920, "", {}},
        {"two years before it", kChild2004, 7919, BaseYearSteps("2002"), 7919, "", {kYearBefore}},
        {"taxpayer's 2007 closes the amounts and is refused", kBase, 7919, "type tedBaseYear 2007; Next", 7919, "",
         {kOwnYears}},
        // 2008 sets its reason and its page, which the leave check refuses.
        {"taxpayer's 2008", kBase, 7919, "type tedBaseYear 2008; Next", 7919, "1214 = 5", {kOwnYears}},
        {"transferee's 2007", kTransferee, 7933, BaseYearSteps("2007", "type tedSpouseBase 2004; "), 7934,
         "719 = \"2007\"; 2004 = \"2004\"; 735 = \"2004\"", {}},
        {"transferee without the spouse's election", kTransferee, 7933, BaseYearSteps("2007"), 7933, "",
         {"You must make a base year selection for your spouse."}},
        {"transferee's 2008", kTransferee, 7933, "type tedBaseYear 2008; Next", 7933, "",
         {"Your base year is the income year before eligibility was first transferred for the child."}},
        {"spouse's election outside the child's years", kTransferee + "ws 18/1: 714 = \"01/03/2004\"\n", 7933,
         BaseYearSteps("2004", "type tedSpouseBase 2002; "), 7933, "",
         {"Your spouse's base year election must be 2004 or 2003."}},
        {"no base year", kBase, 7919, "Next", 7919, "", {"You must make a base year selection."}},
        {"tax above income", kBase, 7919,
         "type tedBaseYear 2003; type tedBaseIncome 100; type tedBaseTax 200; Next", 7919, "",
         {"Base year gross tax cannot be greater than base year taxable income."}},
        {"tax missing", kBase, 7919, "type tedBaseYear 2003; type tedBaseIncome 100; Next", 7919, "",
         {"Ensure all fields are complete before moving on."}},
        {"calculator with 2001", kBase + "ws 18/1: 719 = \"2001\"; 721 = 5000\n", 7919, "click BtnTaxCalc", 7919, "",
         {"Invalid tax year for tax calculation: 2001"}},
        {"calculator over a typed tax", kBase, 7919,
         "type tedBaseYear 2003; type tedBaseIncome 50000; type tedBaseTax 10; click BtnTaxCalc", 7919, "",
         {"Value has been entered manually.\rDelete base year gross tax value before using the tax calculator."}},
        // No tax below the threshold: kept as an entered zero, so the page
        // counts it as given.
        {"calculated tax of 0", kBase, 7919, "type tedBaseYear 2003; type tedBaseIncome 5000; click BtnTaxCalc; Next",
         7920, "722 = 0.0011", {}},
    };
    // Each case runs on its own preset. RunFlow returns the checks that failed, so an empty list
    // is a pass.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // The calculator fills the tax box with the whole-dollar tax.
    EXPECT_THAT(RunFlow({"calculated tax", kBase, 7919, "type tedBaseYear 2003; type tedBaseIncome 40000; click BtnTaxCalc",
                         7919, "", {}}),
                IsEmpty());
    // After the calculator runs on 40000 of 2003 income, the tax box holds a value, and the check
    // that follows shows it has no decimal point.
    EXPECT_FALSE(Control<QLineEdit>("tedBaseTax")->text().isEmpty());
    EXPECT_FALSE(Control<QLineEdit>("tedBaseTax")->text().contains('.'));

    // A click on a closed box says which base years open it.
    Preset(kBase);
    // With no base year stored, the page opens with its amount boxes disabled.
    ShowFresh(7919);
    // Dialogs recorded while the page opened are dropped, so that only the click's message is
    // compared.
    dialogs_.clear();
    auto *income = Control<QLineEdit>("tedBaseIncome");
    // A disabled box takes no clicks itself. The click is therefore sent to the screen at the
    // box's position, and the page's own handler must answer it.
    ASSERT_FALSE(income->isEnabled());
    // mapTo turns the point (5, 5) inside the box into the screen's coordinates.
    QTest::mouseClick(FrameWnd->CurrentScreen(), Qt::LeftButton, {},
                      income->mapTo(FrameWnd->CurrentScreen(), QPoint(5, 5)));
    // The expected text is kOwnYears with its "\r\n" break given as a single blank.
    EXPECT_EQ(dialogs_.texts(), QStringList{"You must enter a base year of 2001, 2002, 2003 or 2004 before these "
                                            "fields can be accessed. You cannot claim the baby bonus unless you "
                                            "nominate 2001, 2002, 2003 or 2004 as your base year."});
}

// Checks a claim marked prefilled by 2279 = yes on the base year page and on the child page. The
// YellowBoxLbl label is shown, and the downloaded values are locked.
TEST_F(ScreenFlowTest, BabyBonusPrefilledClaimIsLocked)
{
    // The prefilled claim holds the child Mia Lee, born 05/03/2004, and a 2004 base year with its
    // income and tax.
    const QString prefilled =
        kBase + "2279 = yes\nws 18/1: 710 = \"Lee\"; 712 = \"Mia\"; 714 = \"05/03/2004\"; 719 = \"2004\"; "
                "721 = 40000; 722 = 5000\n";
    // The base year: once a box is left the base year is locked, the
    // amounts stay open, and a click on the locked box explains nothing.
    Preset(prefilled);
    // Opens the base year page on the prefilled return.
    ShowFresh(7919);
    EXPECT_TRUE(Control<QWidget>("YellowBoxLbl")->isVisible());
    // The year box shows the stored 719 value.
    EXPECT_EQ(Control<QLineEdit>("tedBaseYear")->text(), "2004");
    // The income box is typed into and then left. The year box is read only after the leave,
    // because leaving a box is what locks the year.
    EXPECT_EQ(Step("type tedBaseIncome 41000"), "");
    EXPECT_EQ(Step("leave"), "");
    auto *year = Control<QLineEdit>("tedBaseYear");
    // The year box is disabled, while the income box stays enabled for correction.
    EXPECT_FALSE(year->isEnabled());
    EXPECT_TRUE(Control<QLineEdit>("tedBaseIncome")->isEnabled());
    dialogs_.clear();
    // On an open claim this same click on a closed box gives kOwnYears; here it must give no
    // dialog at all.
    QTest::mouseClick(FrameWnd->CurrentScreen(), Qt::LeftButton, {}, year->mapTo(FrameWnd->CurrentScreen(), QPoint(5, 5)));
    EXPECT_TRUE(dialogs_.texts().isEmpty());

    // The child's details cannot be edited.
    Preset(prefilled);
    // The child page is opened on a fresh preset, so the income typed on the base year page does
    // not carry over.
    ShowFresh(7920);
    EXPECT_TRUE(Control<QWidget>("YellowBoxLbl")->isVisible());
    // Every downloaded child detail box is disabled, and the name is streamed so that a failing
    // box is named.
    for (const char *name : {"tedFamily", "tedGiven", "tedOtherName", "tedDOB", "tedChildEventDate"})
        EXPECT_FALSE(Control<QLineEdit>(name)->isEnabled()) << name;
    // Of the child boxes, only the date of death stays editable.
    EXPECT_TRUE(Control<QLineEdit>("tedDOD")->isEnabled());
    // The family name box shows the preset's 710 value.
    EXPECT_EQ(Control<QLineEdit>("tedFamily")->text(), "Lee");
}

// Builds the child page steps: family name Citizen, given name Jane, the birth date, any extra
// steps, then Next. As in BaseYearSteps, extra steps must end in "; ".
QString ChildSteps(const QString &birth, const QString &more = QString())
{
    return QStringLiteral("type tedFamily Citizen; type tedGiven Jane; type tedDOB %1; %2Next").arg(birth, more);
}

// Checks the child details page, 7920 on the taxpayer's run and 7934 on the transferee's. It
// covers the age limit, the eligible days Next writes to 717, where Next leads with and without a
// claim period variation (746), and the date refusals.
TEST_F(ScreenFlowTest, BabyBonusChildDetails)
{
    // A claim with a 2004 base year and no variation.
    const QString claim = kBase + "ws 18/1: 719 = \"2004\"\n";
    // The same claim with 746 = yes, which sends Next to the claim period page 7921 instead of
    // 7922.
    const QString varies = kBase + "ws 18/1: 719 = \"2004\"; 746 = yes\n";
    // The year runs from 1/7/2007 to 30/6/2008. A child born 30/06/2002 turns five the day before
    // that start and is refused. A child born 01/07/2002 turns five on the start day itself and
    // still passes. Without a variation the eligible days are the whole year: 366, because
    // February 2008 has 29 days.
    const TFlowCase cases[] = {
        {"five at the start of the year", kBase, 7920, ChildSteps("30/06/2002"), 7920, "",
         {"This child was older than five at the start of the tax year.\r\nAs the baby bonus only applies to "
          "children under the age of five,\r\nyou must enter the details of a younger child or go back\r\nand click "
          "'No' at the previous eligibility question."}},
        {"four at the start of the year", kBase + "ws 18/1: 719 = \"2003\"\n", 7920, ChildSteps("01/07/2002"), 7922,
         "714 = \"01/07/2002\"", {}},
        {"no variation passes over the claim period", claim, 7920, ChildSteps("01/03/2004"), 7922,
         "717 = 366; 1109 = \"Jane\"", {}},
        // The transferee's claim takes the return's spouse until the user
        // gives another.
        {"the transferee's claim", kTransferee, 7934, ChildSteps("01/03/2004"), 7936,
         "717 = 366; 725 = \"Smith\"; 726 = \"John\"; 733 = \"Jane Citizen\"; 732 = \"John Smith\"", {}},
        {"a variation asks for the claim period", varies, 7920, ChildSteps("01/03/2004"), 7921, "", {}},
        {"died on the year's last day", varies, 7920, ChildSteps("01/03/2004", "type tedDOD 30/06/2008; "), 7922,
         "717 = 366; 716 = \"30/06/2008\"", {}},
        {"died after the year", claim, 7920, ChildSteps("01/03/2004", "type tedDOD 01/07/2008; "), 7920, "",
         {"The bereavement date must be during the current tax year (1/7/2007 to 30/6/2008); otherwise, leave this "
          "field blank."}},
        {"no given name", claim, 7920, "type tedFamily Citizen; type tedDOB 01/03/2004; Next", 7920, "",
         {"You must complete 'Given name' before moving on."}},
        {"born after the eligibility window", claim, 7920, ChildSteps("01/07/2004"), 7920, "",
         {"To be eligible for the baby bonus the child must have been born before 1/7/2004."}},
        {"event before the birth", claim, 7920, ChildSteps("01/03/2004", "type tedChildEventDate 01/02/2004; "),
         7920, "",
         {"The date you gained legal responsibility for the child cannot be earlier than the child's date of "
          "birth."}},
        {"base year outside the child's years", kBase + "ws 18/1: 719 = \"2002\"\n", 7920, ChildSteps("01/03/2004"),
         // The eligible days Next wrote before the refusal stay.
         7920, "717 = 366",
         {"Based on the eligible child details entered, your base year selection must be 2003 or 2004.\rEither "
          "check child's date of birth or legal responsibility date entered on this\rscreen, or click 'Change base "
          "year' to correct your base year,\rtaxable income and tax details."}},
    };
    // Each case runs on its own preset, and an empty failure list is a pass.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
    // The last case leaves the page on the base year refusal, where the button to change the base
    // year is visible.
    EXPECT_TRUE(Control<QPushButton>("btnBaseYearChange")->isVisible());

    // The frame's default name of an unnamed claim is no family name.
    Preset(kBase + "ws 18/1: 710 = \"Worksheet No.1\"; 714 = \"01/03/2004\"\n");
    // A claim whose 710 holds the frame's default worksheet name in place of a family name.
    ShowFresh(7920);
    EXPECT_EQ(ShownClass(), "TQBB_03");
    // The default name is shown as an empty family name box.
    EXPECT_EQ(Control<QLineEdit>("tedFamily")->text(), "");
}

// Checks the claim period page 7921 for a child born 10/01/2003. It covers the days counted into
// 717, the refusal of a date past the fifth birthday, clearing a pair that is not open, a refused
// Prev, and where the focus goes.
TEST_F(ScreenFlowTest, BabyBonusClaimPeriod)
{
    // Born 10/01/2003: five on 10/01/2008, so the claim ends the day before.
    const QString child = kBase + "ws 18/1: 714 = \"10/01/2003\"; 719 = \"2003\"; 746 = yes\n";
    // From 01/07/2007 to 10/01/2008 Next counts 193 days: 184 for July to December and 9 for
    // January, so 10/01/2008 itself is not counted. In the second case the out-of-range To box is
    // emptied. Days then run from 01/09/2007 to 9/1/2008, which is 122 + 9 = 131, and the page
    // still moves on to 7922.
    const TFlowCase cases[] = {
        {"to the fifth birthday", child, 7921, "type TaxEdit1 01/07/2007; type TaxEdit2 10/01/2008; Next", 7922,
         "1104 = \"10/01/2008\"; 717 = 193", {}},
        {"past the fifth birthday", child, 7921, "type TaxEdit1 01/09/2007; type TaxEdit2 11/01/2008; Next", 7922,
         "1103 = \"01/09/2007\"; 1104 = empty; 717 = 131",
         {"The date from must be within the claim period range of 01/07/2007 to 10/01/2008. Correct before "
          "continuing."}},
        {"an open pair left empty", child, 7921, "Next", 7921, "",
         {"Date From and Date To fields need to be completed."}},
        {"the other pairs are closed", child + "ws 18/1: 1105 = \"01/08/2007\"\n", 7921, "type TaxEdit1 01/07/2007; Next",
         7922, "1105 = empty", {}},
        {"back without the eligible days", child, 7921, "Prev", 7921, "",
         {"You must enter the number of eligible days."}, {7920}},
    };
    // Each case runs on its own preset, and an empty failure list is a pass.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
    // After the last case the page still shows the claim period box. The second pair's From box is
    // read-only, because only 746 is set.
    EXPECT_TRUE(Control<QLineEdit>("tedClaimPeriod")->isVisible());
    EXPECT_TRUE(Control<QLineEdit>("TaxEdit3")->isReadOnly());

    // Only the second pair open: its From box takes the focus and leads the
    // tab order.
    Preset(kBase + "ws 18/1: 714 = \"10/01/2003\"; 748 = yes\n");
    // 748 = yes alone opens the second pair, TaxEdit3 and TaxEdit4.
    ShowFresh(7921);
    // Pending events are processed so that the focus set as the page opens has taken effect before
    // it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("TaxEdit3"));
    // TaxEdit1 follows TaxEdit3 in the focus chain, so tabbing reaches the open pair first.
    EXPECT_EQ(Control<QWidget>("TaxEdit3")->nextInFocusChain(), Control<QWidget>("TaxEdit1"));
    // The first pair stays read-only while the second pair's To box is open.
    EXPECT_TRUE(Control<QLineEdit>("TaxEdit1")->isReadOnly());
    EXPECT_FALSE(Control<QLineEdit>("TaxEdit4")->isReadOnly());
    // No pair open: Next has the focus.
    Preset(kBase + "ws 18/1: 714 = \"10/01/2003\"\n");
    // With neither 746 nor 748 set, no pair is open.
    ShowFresh(7921);
    QCoreApplication::processEvents();
    // The focus goes to the frame's Next button.
    EXPECT_EQ(QApplication::focusWidget(), FrameWnd->BtnNext);
}

// Checks the spouse details page 7936 on the transferee's run. It covers the order in which
// missing entries are reported, what a complete page stores, and where Next leads when the child
// has died.
TEST_F(ScreenFlowTest, BabyBonusSpouseDetails)
{
    // A transferee's claim with a child and 1109 = "Jane"; the complete case expects Next to empty
    // 1109.
    const QString claim = kTransferee + "ws 18/1: 714 = \"01/03/2004\"; 1109 = \"Jane\"\n";
    // Fills the date of birth, family name and given name but leaves the name change question
    // unanswered. The string ends in "; " so that later steps can be appended.
    const QString named = "type edtSpouseDOB 30/11/1975; type TaxEdit1 Lee; type TaxEdit2 Sam; ";
    // Refusals come one at a time in a fixed order: date of birth, family name, the name change
    // answer, then the previous surname once Yes is ticked. A death date of 01/01/2008 sends Next
    // to 7938 with 730 = yes instead of 7937.
    const TFlowCase cases[] = {
        {"nothing entered", claim, 7936, "Next", 7936, "", {"Enter your spouse's date of birth."}},
        {"no family name", claim, 7936, "type edtSpouseDOB 30/11/1975; Next", 7936, "",
         {"Enter your spouse's family name."}},
        {"no name change answer", claim, 7936, named + "Next", 7936, "",
         {"Indicate whether your spouse's name has changed since their last tax return."}},
        {"a change without the previous surname", claim, 7936, named + "click cbxYesNmChng; Next", 7936, "",
         {"Enter your spouse's previous surname. This is required even if your spouse's surname has not changed."}},
        {"complete", claim, 7936, named + "click cbxYesNmChng; type tedPrevNm Ray; Next", 7937,
         "725 = \"Lee\"; 727 = \"30/11/1975\"; 728 = yes; 729 = \"Ray\"; 1109 = empty", {}},
        {"the child died under five", claim + "ws 18/1: 716 = \"01/01/2008\"\n", 7936,
         named + "click cbxNoNmChng; Next", 7938, "730 = yes", {}},
    };
    // Each case runs on its own preset, and an empty failure list is a pass.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // The previous surname is open only while a change is ticked.
    Preset(claim);
    // Opens the spouse page on the claim with neither name change box ticked.
    ShowFresh(7936);
    auto *previous = Control<QLineEdit>("tedPrevNm");
    // With no answer ticked, the previous surname box is read-only.
    EXPECT_TRUE(previous->isReadOnly());
    EXPECT_EQ(Step("click cbxYesNmChng"), "");
    // Ticking Yes opens the box.
    EXPECT_FALSE(previous->isReadOnly());
    EXPECT_EQ(Step("type tedPrevNm Ray"), "");
    // Ticking No closes the box again and clears the typed "Ray".
    EXPECT_EQ(Step("click cbxNoNmChng"), "");
    EXPECT_TRUE(previous->isReadOnly());
    EXPECT_EQ(previous->text(), "");
}

// Opens each baby bonus page on the base return and checks three things: the page is shown as
// itself, it has the listed class, and it has the shared window title. Several pages share a
// class; for example, 7920 and 7934 are both TQBB_03.
TEST_F(ScreenFlowTest, BabyBonusPagesShowTheirClasses)
{
    // Each entry pairs a page number with the class name that ShownClass must report for it.
    const std::pair<int, const char *> pages[] = {
        {7910, "TQBB_00"},  {7911, "TQBB_01"},  {7912, "TQBB_02"},     {7913, "TQBB_13"},      {7914, "TQBB_21"},
        {7915, "TQBB_14"},  {7916, "TQBB_06"},  {7917, "TQBB_04"},     {7918, "TQBB_05"},      {7919, "TQBB_08"},
        {7920, "TQBB_03"},  {7921, "TQBB_07"},  {7922, "TQBB_11"},     {7924, "TQBB_16"},      {7925, "TQBB_09"},
        {7926, "TQBB_02"},  {7927, "TQBB_13"},  {7928, "TQBB_21"},     {7929, "TQBB_14"},      {7930, "TQBB_06"},
        {7931, "TQBB_04"},  {7932, "TQBB_05"},  {7933, "TQBB_08"},     {7934, "TQBB_03"},      {7935, "TQBB_07"},
        {7936, "TQBB_18"},  {7937, "TQBB_17"},  {7938, "TQBB_11"},     {7971, "TQBB_12a"},     {7972, "TQBB_12b"},
        {7973, "TQBB_12c"}, {7974, "TQBB_12d"}, {7975, "TQBB_12e"},    {7977, "TQBB_12g"},     {7980, "TQBB_12j"},
        {7981, "TQBB_12a"}, {7982, "TQBB_12b"}, {7983, "TQBB_12c"},    {7984, "TQBB_12d"},     {7986, "TQBB_12f"},
        {7987, "TQBB_12g"}, {7988, "TQBB_06A"}, {7989, "TQBB_06A"},    {7990, "TQBB_17a"},     {7991, "TAutoScrAA"},
        {7992, "TQBBConfirm"}, {7993, "TQBBNoPrePop"}};
    // Each page is shown fresh on the base return, so no earlier page's state carries over.
    for (auto [page, cls] : pages) {
        Preset(kBase);
        ShowFresh(page);
        // The page itself must be shown, not a page it redirects to.
        EXPECT_EQ(Shown(), page);
        EXPECT_EQ(ShownClass(), cls) << page;
        // Every page carries the same title. The dash in it is an en dash, so the literal must
        // keep that character.
        EXPECT_EQ(FrameWnd->CurrentScreen()->windowTitle(), QStringLiteral("T6 – Tax offsets – Baby bonus")) << page;
    }
}

// Checks the amount page when the transferee's amount is nothing. It covers the question about
// lodging the claim, deletion when that question is answered No, and the refused Prev from the
// transfer question.
TEST_F(ScreenFlowTest, BabyBonusTransfereesAmountOfNothing)
{
    // No base year: the transferee's amount is $0, which asks whether to
    // lodge the claim at all.
    const QString claim = kTransferee + "ws 18/1: 710 = \"Citizen\"; 712 = \"Jane\"; 714 = \"01/03/2004\"\n";
    // Next on 7938 writes 711 = -1 and goes to 7992. Answering No there, after confirming the
    // dialog with Yes, empties 769 and leads to 6101.
    const TFlowCase cases[] = {
        {"the amount page leads to the question", claim, 7938, "Next", 7992, "711 = -1", {}},
        {"No deletes the claim", claim, 7938,
         "Next; answer Yes; No", 6101, "769 = empty",
         {"Answering \"No\" to this question means your baby bonus application will not be lodged\r\nand baby "
          "bonus information already entered will be deleted.\r\n\r\nAre you sure you wish to continue with this "
          "deletion?"}},
    };
    // Each case runs on its own preset, and an empty failure list is a pass.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
    // The confirmed deletion leaves worksheet list 18 empty.
    EXPECT_FALSE(WorksheetListNotEmpty(18));

    // Back from the transfer question while claiming as transferee is
    // refused; the page the user came from is put back in the history.
    const TFlowCase back = {"7925 Prev as transferee", claim, 7925, "Prev", 7925, "",
                            {"For data integrity reasons this button has been disabled.\r\nYou must work forward "
                             "to the next question."},
                            {7912, 7971}};
    // Runs the refused Prev from 7925 on the transferee's claim.
    EXPECT_THAT(RunFlow(back), IsEmpty());
    // After the refusal the last history entry is 7924.
    EXPECT_EQ(InterviewHistory.value(InterviewHistory.size() - 1), 7924);
    // The refused Prev leaves the frame's GoingBack flag cleared.
    EXPECT_FALSE(FrameWnd->GoingBack);
}

// A downloaded reply applied as the download applies it: the data kept in
// the return, the baby bonus item kept in field 2393 and recorded as
// downloaded.
void ApplyKeptDownload(const QString &fixture)
{
    // The fixture path is the DULO_TEST_PREFILL_FIXTURES directory joined with the file name.
    QFile file(QStringLiteral(DULO_TEST_PREFILL_FIXTURES "/") + fixture);
    // A fatal assertion in a void helper only returns from the helper. The calling test keeps
    // running and its later checks fail on the missing data.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Wraps the fixture in the SOAP envelope of a GetITRData reply, in the namespace that
    // PrefillServiceNamespace returns, so the reader parses it as a received reply.
    const QByteArray envelope =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><GetITRDataResponse xmlns=\"" +
        PrefillServiceNamespace().toUtf8() + "\"><GetITRDataResult>" + file.readAll() +
        "</GetITRDataResult></GetITRDataResponse></soap:Body></soap:Envelope>";
    // Parses the envelope; a null result ends the helper with a failure.
    const std::unique_ptr<TRemotable> response = ReadGetITRDataReply(envelope);
    ASSERT_TRUE(response);
    // The download keeps its data in the return first; each item's section
    // then takes its own part.
    ASSERT_TRUE(PrefillDownloadedData(response.get()));
    // Field 2391 keeps the downloaded data in the return before any section applies its part.
    StoreRemotableInField(*PrefillDownloadedData(response.get()), 2391);
    // The section classes are registered before any item is applied.
    RegisterPrefillSectionClasses();
    // The screen configuration is released by the unique_ptr when the helper returns, including on
    // an early assertion exit.
    const std::unique_ptr<TDuloXMLResource> config(OpenScreenConfig());
    const QDomElement prefill = config->GetNode(QStringLiteral("Prefill"));
    bool applied = false;
    // Walks the children of the Prefill node and applies only those whose id is BB. If more than
    // one matched, applied holds the last result.
    for (QDomElement e = prefill.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (e.attribute(QStringLiteral("id")) == QLatin1String("BB"))
            applied = ApplyPrefillItem(response.get(), nullptr, e);
    // The configuration is saved after the item has been applied.
    SaveScreenConfig(config.get());
    // Fails when no BB item was found or applying it returned false.
    ASSERT_TRUE(applied);
}

// Applies the kept download on the transferee's return and on the user's own return, and follows
// the same-child question in each.
TEST_F(ScreenFlowTest, BabyBonusDownloadedChildOnTheTransfereesRun)
{
    // Review screens are registered so that NeedsReview can report on the base year page's class.
    RegisterReviewScreens();
    // The spouse is the eligible person: the download's child and spouse fit
    // a transferee's claim, so the same-child question follows.
    Preset(kTransferee);
    ApplyKeptDownload(QStringLiteral("response_baby_bonus_transfer.xml"));
    // Field list 2393 must hold the kept baby bonus item.
    ASSERT_TRUE(GetFieldLst(2393) && !GetFieldLst(2393)->isEmpty());
    // Applying the download marks the base year class TQBB_08 for review.
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQBB_08")));
    // Starts on 7932, the spouse's step 7 page of class TQBB_05.
    Show(7932);
    EXPECT_EQ(Step("click CheckBox1"), "");
    EXPECT_EQ(Step("Yes"), "");
    // Ticking CheckBox1 and answering Yes leads to the same-child question 7991.
    EXPECT_EQ(Shown(), 7991);
    EXPECT_EQ(ShownClass(), "TAutoScrAA");
    // The fixture was taken as a transferee's claim, with 1494 = "Transfer", 2279 = yes, the
    // child, and the spouse's birth date.
    EXPECT_THAT(Expect("1494 = \"Transfer\"; 2279 = yes; 712 = \"Mia\"; 714 = \"05/03/2004\"; 727 = \"30/11/1975\""),
                IsEmpty());

    // Not the same child, no auto-completion record: the details are
    // entered by hand.
    EXPECT_EQ(Step("No"), "");
    // No on 7991 goes to 7993, the page with no auto-completion record.
    EXPECT_EQ(Shown(), 7993);
    EXPECT_EQ(Step("Next"), "");
    // Next on 7993 goes to the transferee's base year page.
    EXPECT_EQ(Shown(), 7933);
    EXPECT_EQ(ShownClass(), "TQBB_08");
    // Next also emptied every downloaded detail and set 2279 = no.
    EXPECT_THAT(Expect("2279 = no; 712 = empty; 714 = empty; 725 = empty; 727 = empty; 719 = empty"), IsEmpty());
    // The frame's name of the stored unnamed claim, which counts as none.
    EXPECT_TRUE(ClaimNameIsDefault()) << GetFieldText(710).toStdString();

    // On the user's own run the same download does not fit a claimant.
    Preset(kBase);
    // The same fixture is applied on the user's own return.
    ApplyKeptDownload(QStringLiteral("response_baby_bonus_transfer.xml"));
    // Starts on 7918, the taxpayer's step 7 page.
    Show(7918);
    EXPECT_EQ(Step("click CheckBox1"), "");
    EXPECT_EQ(Step("Yes"), "");
    // The download does not fit a claimant, so Yes goes straight to 7993 without asking 7991, and
    // stores 1494 = "Claimant" and 2279 = no.
    EXPECT_EQ(Shown(), 7993);
    EXPECT_THAT(Expect("1494 = \"Claimant\"; 2279 = no"), IsEmpty());
}

}  // namespace
}  // namespace dulo
