// T7: the offset for super contributions on behalf of a low-income spouse.
#include "tests/screens/ScreenFlow.h"

#include "screens/offsets/SpouseContributionsScreens.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

// The rows fit 18% of the smaller of the whole-dollar contributions and 3000 less the income above
// 10800, rounded half up. For example, income 12000 leaves 3000 - 1200 = 1800, and 1800 × 0.18 =
// 324; income 13800 leaves 0.
TEST(SpouseContributionsOffset, Amounts)
{
    // The inputs are long double so that a fractional contribution such as 2997.5 can be passed in
    // as it stands.
    struct Row {
        long double income, contributions;
        long offset;
    };
    const Row rows[] = {
        {10800, 3000, 540},
        {10800, 2999, 540},    // 539.82 rounds half up
        {10800, 2997.5, 539},  // the contributions are whole dollars first
        {12000, 3000, 324},
        {12000, 1000, 180},
        {13800, 3000, 0},
        {13801, 3000, 0},
        {0, 2, 0},  // 0.36
        {0, 3, 1},  // 0.54
    };
    // On a failure the inputs are printed, converted to double, so the failing row can be
    // identified.
    for (const Row &r : rows)
        EXPECT_EQ(SpouseContributionsOffset(r.income, r.contributions), r.offset)
            << double(r.income) << " " << double(r.contributions);
}

// Preset text giving field 262 a value. The flow cases below that need a recorded spouse start
// from it.
const QString kContributionSpouse = QStringLiteral("262 = \"Smith\"\n");
// Ticking the full-year box first gets the period check out of the way, so the income boxes are
// the ones tested.
const QString kFull = QStringLiteral("click spouseFullYearCheckBox; ");

TEST_F(ScreenFlowTest, SpouseContributionsFlow)
{
    // In the 6103 cases the income boxes decide the page: 13000 + 800 = 13800 is still accepted
    // and goes to 6104. One dollar more goes to 6106 and empties 218, 219 and 856. In the 6105
    // cases 856 plus 808 gives 13800 and an offset of 0, while 12000 gives 324, as in the Amounts
    // table.
    const TFlowCase cases[] = {
        {"6101 No declined moves on all the same",
         kContributionSpouse + "218 = 3000\n",
         6101,
         "answer No; No",
         6201,
         "218 = 3000",
         {"Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for "
          "this item will be lost"}},
        {"6101 Yes", kContributionSpouse, 6101, "Yes", 6102, "", {}},
        {"6102 No empties without a question",
         kContributionSpouse + "218 = 3000\n219 = 540\n856 = 100\n",
         6102,
         "No",
         6201,
         "218 = empty; 219 = empty; 856 = empty",
         {}},
        {"6103 at the income limit",
         kContributionSpouse,
         6103,
         kFull + "type TaxEdit6 13000; type TaxEdit8 800; type TaxEdit7 13000; Next",
         6104,
         "856 = 13000; 266 = yes",
         {}},
        {"6103 over the limit",
         kContributionSpouse + "218 = 3000\n219 = 540\n856 = 100\n",
         6103,
         kFull + "type TaxEdit6 13000; type TaxEdit8 801; type TaxEdit7 13000; Next",
         6106,
         "218 = empty; 219 = empty; 856 = empty",
         {}},
        {"6104 empty",
         kContributionSpouse,
         6104,
         "Next",
         6104,
         "",
         {"Enter the total contributions you have made.  If it is zero, enter '0'"}},
        {"6104 given", kContributionSpouse, 6104, "type TaxEdit2 3000; Next", 6105, "218 = 3000", {}},
        {"6105 at the income limit",
         kContributionSpouse + "856 = 13000\n808 = 800\n218 = 3000\n",
         6105,
         "Next",
         6201,
         "219 = 0",
         {}},
        {"6105 partly reduced", kContributionSpouse + "856 = 12000\n218 = 3000\n", 6105, "Next", 6201, "219 = 324", {}},
        {"6107", "", 6107, "Next", 6201, "", {}},
    };
    // RunFlow's result is expected to be empty for every case. Any entry fails that case.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

// Each refusal leaves page 6103 shown. The checks are met one at a time: the period first, then
// the taxable income, the fringe benefits and the assessable income, as each earlier box gets
// filled.
TEST_F(ScreenFlowTest, SpouseContributionsSpouseChecks)
{
    const TFlowCase cases[] = {
        {"no period", kContributionSpouse, 6103, "Next", 6103, "", {"No period has been entered."}},
        {"from without to",
         kContributionSpouse,
         6103,
         "type fromTaxEdit 01/07/2007; Next",
         6103,
         "",
         {"If Date From is entered then Date To must also be entered.\r\rIf Date To is the end of the year, enter "
          "'30/06/2008'."}},
        {"to without from",
         kContributionSpouse,
         6103,
         "type toTaxEdit 30/06/2008; Next",
         6103,
         "",
         {"If Date To is entered then Date From must also be entered.\r\r      If Date From is the start of the "
          "year, enter '01/07/2007'."}},
        {"to after the year",
         kContributionSpouse,
         6103,
         "type fromTaxEdit 01/07/2007; type toTaxEdit 01/07/2008; Next",
         6103,
         "",
         {"If Date To is entered then it must be within the current year."}},
        {"taxable income",
         kContributionSpouse,
         6103,
         kFull + "Next",
         6103,
         "",
         {"Enter your spouse's taxable income. If it is zero, enter '0'."}},
        {"fringe benefits",
         kContributionSpouse,
         6103,
         kFull + "type TaxEdit6 0; Next",
         6103,
         "",
         {"Enter your spouse's total reportable fringe benefits amounts. If it is zero, enter '0'."}},
        {"assessable income",
         kContributionSpouse,
         6103,
         kFull + "type TaxEdit6 0; type TaxEdit8 0; Next",
         6103,
         "",
         {"Enter spouse's assessable income. If it is zero, enter '0'."}},
        {"Prev is never refused", kContributionSpouse, 6103, "Prev", 6102, "", {}, {6102}},
    };
    // Each case starts from its own preset, so the cases do not depend on one another.
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

}  // namespace
}  // namespace dulo
