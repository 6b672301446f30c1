// M1: the levy reduction question, the spouse, the exemption categories and
// the day routing over the full and half exemption pages.
#include "tests/screens/ScreenFlow.h"

#include "framework/FrameServices.h"
#include "framework/TaxEdit.h"
#include "screens/offsets/MedicareDays.h"
#include "store/DuloFields.h"

#include <QLabel>

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Expected refusal when the days typed on a half or full exemption page exceed the category 1 and
// 2 days still left. The \r breaks are part of the dialog text and must match exactly.
const QString kOver12 = QStringLiteral(
    "Days entered are greater than days entered for Category\r1 and 2. Please correct days entered before continuing");
// Expected refusal when the days typed on 7416 exceed the days stored for categories 3 to 6.
const QString kOver36 = QStringLiteral(
    "Days entered are greater than days entered for Category 3 and 4 \rand Category 5 and 6. Please correct days "
    "entered before continuing");
// Fixture fields for a spouse named Jane Smith with 266 = yes. The routing cases below send 266 =
// yes to 7406 and a spouse without it to 7407, so 266 marks a spouse for the whole year.
const QString kSpouseFullYear = QStringLiteral("262 = \"Smith\"\n263 = \"Jane\"\n266 = yes\n");

// Each case gives a name, the preset fields, the start page, the steps, the page expected after
// the steps, the field values expected and the dialog texts expected. RunFlow returns its
// mismatches, so an empty result is a pass.
TEST_F(ScreenFlowTest, MedicareReductionFlow)
{
    // A typed 0 is stored as 0.0011, as in "113 = 0.0011". This keeps it apart from an empty box.
    // In the "answer No; No" steps, the first part answers the kDataExists prompt that the second
    // part raises. A declined deletion keeps 113 and 517, and an accepted one empties them. Worked
    // half exemption: 517 = 100 category 1 days less 531 = 60 full exemption days leaves 40. So 41
    // is refused with kOver12, and 40 is stored in 116 and 876. On 7408 the sum 60 + 41 = 101
    // exceeds 517 = 100 and is refused in the same way.
    const TFlowCase cases[] = {
        {"7401 Yes", "", 7401, "Yes", 7402, "2002 = empty", {}},
        {"7401 No, deletion declined: data kept, on to M2", "113 = 2\n517 = 10\n", 7401, "answer No; No", 7501,
         "113 = 2; 517 = 10; 2002 = yes", {kDataExists}},
        {"7401 No, deletion accepted", "113 = 2\n517 = 10\n", 7401, "answer Yes; No", 7501,
         "113 = empty; 517 = empty; 2002 = yes", {kDataExists}},
        {"7402 empty", "", 7402, "Next", 7402, "",
         {"You must enter the number of your dependent children or students.\r\rIf you have no dependent children, "
          "enter '0'."}},
        {"7402 without a spouse", "", 7402, "type TaxEdit2 2; Next", 7404, "113 = 2", {}},
        {"7402 with a spouse", "262 = \"Smith\"\n", 7402, "type TaxEdit2 0; Next", 7403, "113 = 0.0011", {}},
        {"7403 no period", "", 7403, "type TaxEdit1 Smith; Next", 7403, "", {"No period has been entered."}},
        {"7403 from without to", "", 7403, "type fromTaxEdit 01/08/2007; Next", 7403, "",
         {"If Date From is entered then Date To must also be entered.\r\rIf Date To is the end of the year, enter "
          "30/06/2008."}},
        {"7403 from outside the year", "", 7403, "type fromTaxEdit 01/08/2006; type toTaxEdit 01/08/2007; Next", 7403,
         "", {"If Date From is entered then it must\rbe within the current year."}},
        {"7403 to without from", "", 7403, "type toTaxEdit 01/08/2007; Next", 7403, "",
         {"If Date To is entered then Date From must also be entered.\r\rIf Date From is the start of the year, enter "
          "01/07/2007."}},
        {"7403 to outside the year", "", 7403, "type fromTaxEdit 01/08/2007; type toTaxEdit 01/08/2008; Next", 7403,
         "", {"If Date To is entered then it must\rbe within the current year."}},
        {"7403 full year without income", "", 7403, "click spouseFullYearCheckBox; Next", 7403, "",
         {"Enter your spouse's taxable income. If it is zero, enter '0'."}},
        {"7403 without a family name", "", 7403, "click spouseFullYearCheckBox; type TaxEdit6 0; Next", 7403, "",
         {"Enter your spouse's family name."}},
        {"7403 complete", "", 7403,
         "type TaxEdit1 Smith; type TaxEdit2 Jane; type TaxEdit3 \" Ann \"; type fromTaxEdit 01/08/2007; "
         "type toTaxEdit 30/06/2008; type TaxEdit6 1000; Next",
         7404, "262 = \"Smith\"; 263 = \"Jane Ann\"; 266 = no; 267 = yes; 268 = \"01/08/2007\"; 270 = 1000", {}},
        {"7404 No with data declined stays", "517 = 10\n", 7404, "answer No; No", 7404, "517 = 10", {kDataExists}},
        {"7404 No without data", "", 7404, "No", 7501, "", {}},
        {"7404 Yes", "", 7404, "Yes", 7405, "", {}},
        {"category 3 for the whole year", "", 7405, "type TaxEdit3 366; Next", 7415, "519 = 366", {}},
        {"... then its page", "519 = 366\n531 = 0\n", 7415, "Next", 7501, "532 = 366; 114 = 366; 115 = empty", {}},
        {"category 3 for 200 days", "", 7405, "type TaxEdit3 200; Next", 7416, "519 = 200", {}},
        {"category 6 alone", "", 7405, "type TaxEdit6 30; Next", 7416, "", {}},
        {"categories 3 and 5", "", 7405, "type TaxEdit3 30; type TaxEdit5 30; Next", 7417, "", {}},
        {"a typed 0 alone in category 3", "", 7405, "type TaxEdit3 0; Next", 7405, "", {}},
        {"no days at all", "880 = 5\n", 7405, "Next", 7501, "880 = empty", {}},
        {"category 1, full-year spouse, all days at 872", kSpouseFullYear, 7405,
         "type TaxEdit1 100; Next; type TaxEdit1 100; Next", 7501, "871 = 0; 531 = 100; 114 = 100", {}},
        {"category 1, no spouse, 60 condition days", "", 7405, "type TaxEdit1 100; Next; type TaxEdit1 60; Next", 7413,
         "873 = empty; 531 = 60; 114 = 60", {}},
        {"half exemption above the days left", "517 = 100\n531 = 60\n", 7413, "type TaxEdit1 41; Next", 7413,
         "116 = empty; 876 = empty", {kOver12}},
        {"half exemption within the days left", "517 = 100\n531 = 60\n", 7413, "type TaxEdit1 40; Next", 7501,
         "116 = 40; 876 = 40", {}},
        {"full exemption above categories 1 and 2", "517 = 100\n", 7408, "type TaxEdit1 60; type TaxEdit2 41; Next",
         7408, "531 = empty", {kOver12}},
        {"part-year spouse, family agreement", "262 = \"Smith\"\n517 = 100\n", 7407, "type TaxEdit5 40; Next", 7412,
         "531 = 40", {}},
        {"full-year spouse, no agreement, some days left", kSpouseFullYear + "517 = 100\n876 = 3\n", 7406,
         "type TaxEdit1 40; Next", 7409, "876 = empty", {}},
        {"half exemption agreement at 878", kSpouseFullYear + "517 = 100\n531 = 40\n", 7409, "type TaxEdit2 20; Next",
         7414, "116 = 20", {}},
        {"7416 more days than categories 3 to 6", "519 = 100\n", 7416, "type taxedt1 60; type taxedt2 41; Next", 7416,
         "532 = empty", {kOver36}},
        {"7417 with category 6 days", "519 = 100\n522 = 50\n531 = 10\n", 7417, "type taxedt1 50; Next", 7501,
         "532 = 50; 114 = 60; 115 = \"C\"", {}},
        {"7417 without category 6 days", "519 = 100\n521 = 50\n", 7417, "type taxedt1 50; Next", 7501,
         "532 = 50; 115 = empty", {}},
        {"7414 without categories 3 to 6", "879 = 4\n", 7414, "Next", 7501, "879 = empty", {}},
        {"7414 with category 5", "521 = 40\n", 7414, "Next", 7416, "", {}},
    };
    // EXPECT rather than ASSERT, so every case runs even after one fails.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// 200 + 16 = 216 days passes without a message. With 167 in TaxEdit2 the total becomes 200 + 167 =
// 367, which is past 366. That key shows one dialog, gives one beep and sets all six boxes to the
// entered-zero value rather than to empty.
TEST_F(ScreenFlowTest, MedicareCategoryTotalAbove366EmptiesEveryBox)
{
    Preset(QString());
    ShowFresh(7405);
    // Baseline taken after the page is shown, so that only the beep caused by the overflow is
    // counted.
    const int beeps = BeepCount();
    EXPECT_TRUE(Step("type TaxEdit1 200").isEmpty());
    EXPECT_TRUE(Step("type TaxEdit2 16").isEmpty());
    EXPECT_THAT(dialogs_.texts(), IsEmpty());
    // The key that takes the total past 366 resets every box at once.
    EXPECT_TRUE(Step("type TaxEdit2 167").isEmpty());
    EXPECT_EQ(dialogs_.texts(),
              QStringList{QStringLiteral("Total Days are greater than 366. Please correct before continuing")});
    EXPECT_EQ(BeepCount(), beeps + 1);
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(Control<TTaxEdit>(QStringLiteral("TaxEdit%1").arg(i))->NumValue(), kEnteredZero) << i;
}

// Fields 7 and 8 hold the taxpayer's family and given names, which combine into "John Doe" and are
// stored in 397. The spouse name is built from 263 and 262 as "Jane Smith". With days typed on
// 7406 the claiming person shown is the spouse.
TEST_F(ScreenFlowTest, MedicareFamilyAgreementNames)
{
    ASSERT_THAT(RunFlow({"agreement at 875", kSpouseFullYear + "517 = 100\n7 = \"Doe\"\n8 = \"John\"\n", 7406,
                         "type TaxEdit4 100; Next", 7414, "397 = \"John Doe\"; 876 = empty", {}}),
                IsEmpty());
    EXPECT_EQ(Control<QLabel>("sttYourName")->text(), "John Doe");
    EXPECT_EQ(Control<QLineEdit>("tedSpouseName")->text(), "Jane Smith");
    EXPECT_EQ(Control<QLineEdit>("tedClaimingPersonName")->text(), "Jane Smith");

    // No steps are run: showing 7414 with 878 = 20 already stored is enough to name the taxpayer
    // as the claiming person.
    ASSERT_THAT(RunFlow({"agreement at 878", kSpouseFullYear + "517 = 100\n531 = 40\n878 = 20\n7 = \"Doe\"\n"
                                                               "8 = \"John\"\n",
                         7414, "", 7414, "", {}}),
                IsEmpty());
    EXPECT_EQ(Control<QLineEdit>("tedClaimingPersonName")->text(), "John Doe");
}

// The routing alone, from the stored day fields.
TEST_F(ScreenFlowTest, MedicareDayRoutingFollowsTheDayFields)
{
    // The page expected from RouteAfterCategoryDays for the given stored fields. The last case
    // expects 0, where only typed zeros are stored.
    struct TRouteCase {
        const char *name;
        QString fields;
        int page;
    };
    // Worked example: 519 = 200 and 520 = 166 sum to 366 and route to 7415, as 520 = 366 alone
    // does, but 520 = 365 goes to 7416. A typed zero counts as a day in category 2 ("518 = 0.0011"
    // goes to 7408) but not when every stored day is a typed zero.
    const TRouteCase cases[] = {
        {"nothing", "", 7501},
        {"category 1, no spouse", "517 = 5", 7408},
        {"category 2 typed 0, no spouse", "518 = 0.0011", 7408},
        {"category 1, full-year spouse", "517 = 5\n262 = \"S\"\n266 = yes", 7406},
        {"category 1, part-year spouse", "517 = 5\n262 = \"S\"", 7407},
        {"category 4 whole year", "520 = 366", 7415},
        {"categories 3 and 4 make the year", "519 = 200\n520 = 166", 7415},
        {"category 4 part year", "520 = 365", 7416},
        {"category 5", "521 = 5", 7416},
        {"categories 4 and 6", "520 = 5\n522 = 5", 7417},
        {"only typed zeros", "519 = 0.0011\n522 = 0.0011", 0},
    };
    for (const TRouteCase &c : cases) {
        test::LoadFixtureInputs(c.fields);
        EXPECT_EQ(RouteAfterCategoryDays().page, c.page) << c.name;
    }

    // TDayRoute pairs the next page with a list of field numbers. In the flow cases such fields
    // end up empty, such as 876 on the way to 7409. With 100 category 1 days and a full-year
    // spouse, 60 full exemption days leave days over and route to 7409, or to 7410 with the flag.
    // All 100 days route to 7414 with the flag, or to 7501 without it, with the longest list.
    test::LoadFixtureInputs("517 = 100\n262 = \"S\"\n266 = yes");
    EXPECT_EQ(RouteAfterFullExemption(60, false), (TDayRoute{7409, {876}}));
    EXPECT_EQ(RouteAfterFullExemption(60, true), (TDayRoute{7410, {876, 878}}));
    EXPECT_EQ(RouteAfterFullExemption(100, true), (TDayRoute{7414, {876, 877, 878}}));
    EXPECT_EQ(RouteAfterFullExemption(100, false), (TDayRoute{7501, {876, 877, 878, 406, 407, 879, 880, 532}}));
    // Without 266 the spouse is treated as part-year, and the same 60 days go to 7411 or 7412
    // instead.
    test::LoadFixtureInputs("517 = 100\n262 = \"S\"");
    EXPECT_EQ(RouteAfterFullExemption(60, false), (TDayRoute{7411, {}}));
    EXPECT_EQ(RouteAfterFullExemption(60, true), (TDayRoute{7412, {878}}));
    // Category 3 and 5 days (519, 521) send the routes on towards the category 3 to 6 pages,
    // reaching 7417 because two of those categories are used.
    test::LoadFixtureInputs("517 = 100\n519 = 10\n521 = 10");
    EXPECT_EQ(RouteAfterFullExemption(60, false), (TDayRoute{7413, {877, 878}}));
    EXPECT_EQ(RouteAfterHalfExemption(false), (TDayRoute{7417, {406, 407}}));
    EXPECT_EQ(RouteAfterHalfExemption(true), (TDayRoute{7414, {}}));
    EXPECT_EQ(RouteCategories3To6(false), (TDayRoute{7417, {}}));
}

}  // namespace
}  // namespace dulo
