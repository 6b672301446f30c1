/*
 * Runs the whole tax estimate on a field store set up through the EstimateTest fixture and checks
 * the numbered fields it writes. Each test fills inputs with the SetField helpers, calls
 * RunTaxEstimate and reads results back with GetFieldVal, GetFieldStr, GetFieldInt or
 * GetFieldText. Table-driven tests call ClearAllFields before each case, so no input or result
 * carries over between cases. The cases cover payable and refund results, repeated runs,
 * thresholds, the levy and surcharge, offsets, repayments and the return of an open worksheet.
 */
#include "EstimateFixture.h"

#include "calc/TaxCalcUnit.h"
#include "store/DuloFields.h"
#include "store/OffsetItems.h"
#include "store/Worksheets.h"

#include <functional>

namespace dulo {
namespace {

using test::EstimateTest;

// With no inputs at all the estimate still writes the payable label, its tagged form and a date,
// and gives field 91 the currency type.
TEST_F(EstimateTest, EmptyReturnShowsNilPayable)
{
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(91, false), 0.0011L, 1e-12L);
    EXPECT_NEAR(GetFieldVal(675, false), 0.0011L, 1e-12L);
    EXPECT_EQ(GetFieldStr(699), QStringLiteral("Estimated tax payable"));
    EXPECT_EQ(GetFieldStr(1699), QStringLiteral("<C10>Estimated tax payable"));
    EXPECT_EQ(GetFieldStr(396), QStringLiteral("15/07/2008"));
    EXPECT_EQ(GetFieldType(91), dtCurrencyCnt);
}

// At 40000 the tax of 6600 plus the levy of 600 gives 7200 at 664. Less the 350 offset, that
// leaves 6850 at both 91 and 675.
TEST_F(EstimateTest, AmountPayableAndRefundEndToEnd)
{
    Resident(40000);
    SetFieldStr(6, QStringLiteral("Ms"));
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(8, QStringLiteral("Jane"));
    RunTaxEstimate();
    const struct {
        int field;
        long double value;
    } payable[] = {{661, 6600}, {662, 600}, {666, 0}, {679, 350}, {692, 350}, {670, 350},
                   {671, 350},  {664, 7200}, {695, 40000}, {883, 6000}, {91, 6850}, {675, 6850}};
    for (const auto &c : payable)
        EXPECT_NEAR(GetFieldVal(c.field, false), c.value, 1e-9L) << "field " << c.field;
    EXPECT_EQ(GetFieldStr(699), QStringLiteral("Estimated tax payable"));
    // 397 joins the given name and surname, and 2295 puts the title in front of them.
    EXPECT_EQ(GetFieldStr(397), QStringLiteral("Jane Citizen"));
    EXPECT_EQ(GetFieldStr(2295), QStringLiteral("Ms Jane Citizen"));

    // 10000 entered at 72 appears at 665 and turns the result into 6850 - 10000 = -3150. 675 keeps
    // the size, 3150, and both labels switch to the refund wording.
    SetFieldVal(72, 10000);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(665, false), 10000, 1e-9L);
    EXPECT_NEAR(GetFieldVal(91, false), -3150, 1e-9L);
    EXPECT_NEAR(GetFieldVal(675, false), 3150, 1e-9L);
    EXPECT_EQ(GetFieldStr(699), QStringLiteral("Estimated refund due"));
    EXPECT_EQ(GetFieldStr(1699), QStringLiteral("<C3>Estimated refund due"));
}

// A second run on the unchanged store must reproduce every field from 661 to 698 and the result at
// 91. The estimate therefore must not build on what its previous run wrote.
TEST_F(EstimateTest, RunsAreRepeatable)
{
    Resident(83456.78L);
    SetFieldVal(72, 20000);
    SetFieldVal(544, 9000);
    SetFieldVal(65, 1200);
    RunTaxEstimate();
    std::vector<long double> first;
    for (int n = 661; n <= 698; ++n)
        first.push_back(GetFieldVal(n, false));
    const long double result = GetFieldVal(91, false);
    RunTaxEstimate();
    for (int n = 661; n <= 698; ++n)
        EXPECT_EQ(GetFieldVal(n, false), first[static_cast<size_t>(n - 661)]) << "field " << n;
    EXPECT_EQ(GetFieldVal(91, false), result);
}

// Fields 123 and 125 are written only when the case gives them, so the zero case checks the
// default of 6000 on a cleared store. Six months gives 3000, while an extra 1000 with a full
// twelve months still gives 6000.
TEST_F(EstimateTest, ReducedThreshold)
{
    struct {
        long double months, extra, expected;
    } cases[] = {{6, 0, 3000}, {12, 1000, 6000}, {0, 0, 6000}};
    for (const auto &c : cases) {
        ClearAllFields();
        Resident(20000);
        if (c.months != 0)
            SetFieldVal(123, c.months);
        if (c.extra != 0)
            SetFieldVal(125, c.extra);
        RunTaxEstimate();
        EXPECT_NEAR(GetFieldVal(883, false), c.expected, 1e-9L) << "months " << static_cast<double>(c.months);
    }
    // Part-year threshold 3000: (6000 - 3000) at 15% on top of the scale.
    EXPECT_NEAR(GetFieldVal(661, false), 2100, 1e-9L);
}

// The same 1000 of income gives 0 on the adult scale, as the second run shows. The 385.44 under
// code M is therefore the larger, minor result.
TEST_F(EstimateTest, MinorTaxedAtTheLargerOfMinorAndAdultTax)
{
    Resident(1000);
    SetFieldStr(27, QStringLiteral("01/01/1995"));
    SetFieldStr(122, QStringLiteral("M"));
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(661, false), 385.44L, 1e-9L);

    // Without the code the adult scale applies.
    SetFieldStr(122, QStringLiteral("X"));
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(661, false), 0, 1e-9L);
}

// Each levy is 10 cents for each dollar above 17309 until that passes 1.5% of income. For example,
// 18000 gives 691 x 0.10 = 69.10 and 20363 gives 305.40. At 20364, 1.5% is 305.46, below 305.50,
// so the flat rate takes over, and 40000 gives 600.
TEST_F(EstimateTest, MedicareLevyPhaseIn)
{
    struct {
        long double income, levy;
    } cases[] = {{17309, 0}, {17310, 0.10L}, {18000, 69.10L}, {20363, 305.40L}, {20364, 305.46L}, {40000, 600}};
    for (const auto &c : cases) {
        ClearAllFields();
        Resident(c.income);
        RunTaxEstimate();
        EXPECT_NEAR(GetFieldVal(662, false), c.levy, 1e-9L) << "income " << static_cast<double>(c.income);
    }
}

// Each stage adds to the fields the stage before left, until the store is cleared for the
// exempt-days stage.
TEST_F(EstimateTest, MedicareFamilyExemptionDaysAndNonResident)
{
    // Two children: family threshold 34571, shade-in limit 40671.
    Resident(34000);
    SetFieldVal(113, 2);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(662, false), 0, 1e-9L);

    // Within the shade-in range the levy is reduced by 8.5 cents a dollar.
    SetFieldVal(96, 38000);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(662, false), 570 - 227.10L, 1e-9L);
    // A spouse's income joins the family income; the reduction is shared by
    // income and the spouse keeps their part.
    SetFieldVal(96, 20000);
    SetFieldChecked(266);
    SetFieldVal(270, 20000);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(662, false), 269.10L - 28.55L, 1e-9L);

    // Half the year exempt halves the levy.
    ClearAllFields();
    Resident(40000);
    // 183 of 366 days exempt scales the 600 levy to 300.
    SetFieldVal(114, 183);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(662, false), 300, 1e-9L);

    // Nothing marks residency in this stage, and no levy is expected.
    ClearAllFields();
    SetFieldVal(96, 40000);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(662, false), 0, 1e-9L);
    EXPECT_NEAR(GetFieldVal(661, false), 8700 + 10000 * 0.30L, 1e-9L);
}

TEST_F(EstimateTest, SurchargeWithoutCover)
{
    // Without cover (M2 unanswered or answered No) the surcharge is 1% of
    // the income for the days the income is above the threshold: 50,000
    // single, 100,000 a family plus 1,500 for each child after the first.
    struct {
        const char *name;
        long double income;
        // more runs after the income is set, so it can add inputs or replace the income. An empty
        // lambda leaves the base case.
        std::function<void()> more;
        long double surcharge;
    } cases[] = {
        {"below the low-income threshold", 6749.50L, [] {}, 0},
        {"with fringe benefits, taxable income below the low-income threshold", 15000,
         [] { SetFieldVal(126, 60000); }, 0},
        {"single below the threshold", 40000, [] {}, 0},
        {"single at the threshold", 50000, [] {}, 0},
        {"single above it", 60000, [] {}, 600},
        {"single above it, half the year not liable", 60000, [] { SetFieldVal(117, 183); }, 300},
        {"fringe benefits lift the income above it", 45000, [] { SetFieldVal(126, 10000); }, 550},
        {"three children answered at M2, below 103,000", 102000, [] { SetFieldInt(118, 3); }, 0},
        {"three children answered at M2, above it", 104000, [] { SetFieldInt(118, 3); }, 1040},
        {"M2 unanswered: the children of M1", 102000, [] { SetFieldInt(113, 3); }, 0},
        {"one child: the family threshold", 90000, [] { SetFieldInt(118, 1); }, 0},
        {"spouse all year, family income below 100,000", 60000,
         [] {
             SetFieldChecked(266);
             SetFieldVal(270, 30000);
         },
         0},
        {"spouse all year, family income above it: on the own income", 60000,
         [] {
             // 60000 plus the spouse's 50000 passes the 100000 family threshold, so 1% is charged
             // on the taxpayer's own 60000.
             SetFieldChecked(266);
             SetFieldVal(270, 50000);
         },
         600},
        {"a spouse for the second half only: the single days", 60000,
         [] {
             // 1 Jan to 30 Jun 2008 is 182 spouse days, which leaves 184 single days of 366. The
             // single surcharge of 600 is scaled by 184/366.
             SetFieldStr(268, QStringLiteral("01/01/2008"));
             SetFieldStr(269, QStringLiteral("30/06/2008"));
         },
         Cents(184 * 600 / 366.0L)},
        {"a spouse for the second half only, family income above 100,000 on those days", 60000,
         [] {
             SetFieldStr(268, QStringLiteral("01/01/2008"));
             SetFieldStr(269, QStringLiteral("30/06/2008"));
             SetFieldVal(270, 90000);
         },
         600},
        {"a spouse for the second half, both halves below their thresholds", 45000,
         [] {
             SetFieldStr(268, QStringLiteral("01/01/2008"));
             SetFieldStr(269, QStringLiteral("30/06/2008"));
             SetFieldVal(270, 50000);
         },
         0},
        {"M2 unanswered, 183 days exempt from the levy", 60000, [] { SetFieldInt(114, 183); }, 300},
        {"M2 unanswered, exempt from the levy all year", 60000, [] { SetFieldInt(114, 366); }, 0},
        {"exempt days and days not liable at M2: the larger counts", 60000,
         [] {
             // The 183 exempt days outweigh the 100 days not liable, so half the year is charged:
             // 300.
             SetFieldInt(114, 183);
             SetFieldVal(117, 100);
         },
         300},
        {"covered all year", 200000, [] { SetFieldChecked(120); }, 0},
    };
    for (const auto &c : cases) {
        ClearAllFields();
        SetFieldChecked(2);
        // Field 2 is checked in every case before the income and the extra inputs are set.
        SetFieldVal(96, c.income);
        c.more();
        RunTaxEstimate();
        EXPECT_NEAR(GetFieldVal(666, false), c.surcharge, 1e-9L) << c.name;
    }
}

TEST_F(EstimateTest, FrankingCreditsNeedResidency)
{
    // Dividend and trust franking credits, and Australian franking credits
    // from a New Zealand company, reduce a resident's tax and the rest is
    // refunded; a taxpayer who answered No to residency gets neither.
    struct {
        const char *name;
        int residency;   // 2 yes, 3 no, 0 unanswered
        long double credits, newZealand, result;
    } cases[] = {
        {"resident", 2, 500, 0, 6850 - 500},
        {"resident, credits above the tax", 2, 9000, 0, 6850 - 9000},
        {"non-resident", 3, 500, 0, 11700},
        {"non-resident, credits above the tax", 3, 9000, 0, 11700},
        {"residency unanswered", 0, 500, 0, 11700 - 500},
        {"resident, New Zealand credits", 2, 0, 12000, 6850 - 12000},
        {"non-resident, New Zealand credits above the tax", 3, 0, 12000, 11700},
        {"non-resident, both kinds", 3, 500, 300, 11700},
    };
    for (const auto &c : cases) {
        ClearAllFields();
        SetFieldChecked(120);
        // A residency of 0 leaves both 2 and 3 unchecked.
        if (c.residency)
            SetFieldChecked(c.residency);
        SetFieldVal(96, 40000);
        if (c.credits > 0) {
            // The credits are split across 77 and 158. 685 is expected to hold their sum unless
            // the taxpayer is a non-resident.
            SetFieldVal(77, c.credits - 20);
            SetFieldVal(158, 20);
        }
        if (c.newZealand > 0)
            SetFieldVal(2006, c.newZealand);
        RunTaxEstimate();
        EXPECT_NEAR(GetFieldVal(685, false), c.residency == 3 ? 0 : c.credits, 1e-9L) << c.name;
        // Every non-resident case expects 11700 whatever the credits, so neither kind of credit
        // reduces the result. An unanswered residency still takes off the 500.
        EXPECT_NEAR(GetFieldVal(91, false), c.result, 1e-9L) << c.name;
        EXPECT_EQ(GetFieldText(699), c.result >= 0 ? QStringLiteral("Estimated tax payable")
                                                   : QStringLiteral("Estimated refund due"))
            << c.name;
    }
}

TEST_F(EstimateTest, SurchargeDaysAtM2AreTheDaysTheEstimateCharges)
{
    // Item M2's days liable and the estimate's surcharge come from one
    // threshold test: whenever M2 shows days, the estimate charges them, less
    // the days M2 finds covered by the policies.
    const auto policies = [](std::initializer_list<std::pair<const char *, const char *>> periods) {
        QStringList cells;
        for (const auto &[from, to] : periods)
            cells << QStringList{from, to, "H", "HCF", "1", "", "N", "3"};
        SetFieldLst(972, cells);
    };
    struct {
        const char *name;
        std::function<void()> inputs;
        int days;
        long double surcharge;
        // The default of -1 makes the check expect 366 minus the days liable.
        int notLiable = -1;  // the days not liable when not 366 less the days
    } cases[] = {
        {"single above the threshold", [] { SetFieldVal(96, 60000); }, 366, 600},
        {"not a resident",
         [] {
             SetFieldUnchecked(2);
             SetFieldChecked(3);
             SetFieldVal(96, 60000);
         },
         0, 0},
        {"fringe benefits above the threshold, taxable income below the low-income threshold",
         [] {
             SetFieldVal(96, 15000);
             SetFieldVal(126, 60000);
         },
         0, 0},
        {"M2's children unanswered: the three children of M1",
         [] {
             SetFieldVal(96, 102000);
             SetFieldInt(113, 3);
         },
         0, 0},
        {"of pension age without the senior offset: the ordinary low-income threshold",
         [] {
             SetFieldChecked(4);
             SetFieldStr(27, QStringLiteral("01/01/1940"));
             SetFieldStr(262, QStringLiteral("Jane"));
             SetFieldChecked(266);
             SetFieldVal(96, 20000);
             SetFieldVal(270, 90000);
         },
         366, 200},
        {"a spouse for the second half, family income above 100,000",
         [] {
             SetFieldVal(96, 60000);
             SetFieldStr(268, QStringLiteral("01/01/2008"));
             SetFieldStr(269, QStringLiteral("30/06/2008"));
             SetFieldVal(270, 90000);
         },
         366, 600},
        {"183 days exempt from the levy",
         [] {
             SetFieldVal(96, 60000);
             SetFieldInt(114, 183);
         },
         183, 300},
        {"a spouse for the second half below the family threshold, covered on those days",
         [&] {
             SetFieldVal(96, 60000);
             SetFieldStr(268, QStringLiteral("01/01/2008"));
             SetFieldStr(269, QStringLiteral("30/06/2008"));
             SetFieldVal(270, 10000);
             // The 182 spouse days are covered and the 184 single days are charged: 600 x 184/366
             // = 301.64.
             policies({{"01/01/2008", "30/06/2008"}});
         },
         184, 301.64L, 182},
        {"two policies over the same first half",
         [&] {
             SetFieldVal(96, 60000);
             // The same half-year twice counts its 184 days once. 182 days are charged, 600 x
             // 182/366 = 298.36, and 184 are not liable.
             policies({{"01/07/2007", "31/12/2007"}, {"01/07/2007", "31/12/2007"}});
         },
         366, 298.36L, 184},
        {"a fund switch with a day in both policies",
         [&] {
             SetFieldVal(96, 60000);
             // 1 Jul 2007 to 1 Jan 2008 is 185 days and 1 Jan to 31 Mar 2008 is 91. The shared day
             // counts once, so 275 days are covered and 91 are charged: 600 x 91/366 = 149.18.
             policies({{"01/07/2007", "01/01/2008"}, {"01/01/2008", "31/03/2008"}});
         },
         366, 149.18L, 275},
    };
    for (const auto &c : cases) {
        ClearAllFields();
        SetFieldChecked(2);
        SetFieldChecked(860);
        c.inputs();
        // In each case the two item M2 calculations run and are checked before the estimate, which
        // then sees what they wrote to 814 and 117.
        MedicareSurchargeDaysLiable();
        EXPECT_EQ(GetFieldInt(814), c.days) << c.name;
        MedicareSurchargeDaysNotLiable();
        EXPECT_EQ(GetFieldInt(117), c.notLiable < 0 ? 366 - c.days : c.notLiable) << c.name;
        RunTaxEstimate();
        EXPECT_NEAR(GetFieldVal(666, false), c.surcharge, 1e-9L) << c.name;
    }
}

// The offset is 750 up to 30000 and then falls by 4 cents a dollar. 40000 gives 750 - 400 = 350,
// and 48749 gives 750 - 749.96 = 0.04. A non-resident gets none.
TEST_F(EstimateTest, LowIncomeOffset)
{
    struct {
        bool resident;
        long double income, offset;
    } cases[] = {{true, 20000, 750},  {true, 30000, 750},  {true, 40000, 350},
                 {true, 48749, 0.04L}, {true, 48750, 0},   {false, 20000, 0}};
    for (const auto &c : cases) {
        ClearAllFields();
        SetFieldVal(96, c.income);
        if (c.resident)
            SetFieldChecked(2);
        RunTaxEstimate();
        EXPECT_NEAR(GetFieldVal(679, false), c.offset, 1e-9L) << "income " << static_cast<double>(c.income);
    }
}

// The tax on 10000 is 600. The 750 offset at 692 counts only up to that 600 at 670, but the 100
// entered at 106 lifts 670 to 700, above the tax.
TEST_F(EstimateTest, OffsetsUsedOnlyUpToTheTax)
{
    // Tax 600 on 10000; the low income offset of 750 is used only up to it.
    Resident(10000);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(661, false), 600, 1e-9L);
    EXPECT_NEAR(GetFieldVal(692, false), 750, 1e-9L);
    EXPECT_NEAR(GetFieldVal(670, false), 600, 1e-9L);
    // The health insurance offset is used in full.
    SetFieldVal(106, 100);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(670, false), 700, 1e-9L);
}

// The expected repayment is 5% of 50000 = 2500, cut to the debt when the debt is smaller. Nothing
// is repaid at 39824, and a 0.01 debt is repaid whole.
TEST_F(EstimateTest, HelpRepayment)
{
    struct {
        long double income, debt, repayment;
    } cases[] = {{50000, 5000, 2500}, {50000, 1000, 1000}, {39824, 5000, 0}, {80000, 0.01L, 0.01L}};
    for (const auto &c : cases) {
        ClearAllFields();
        Resident(c.income);
        SetFieldVal(544, c.debt);
        RunTaxEstimate();
        EXPECT_NEAR(GetFieldVal(1402, false), c.repayment, 1e-9L) << "income " << static_cast<double>(c.income);
    }
}

// A debt of 500 is repaid whole, while 5000 is limited to 1500 at this income.
TEST_F(EstimateTest, FinancialSupplementRepayment)
{
    Resident(50000);
    SetFieldVal(824, 500);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(663, false), 500, 1e-9L);
    SetFieldVal(824, 5000);
    RunTaxEstimate();
    EXPECT_NEAR(GetFieldVal(663, false), 1500, 1e-9L);
}

// The estimate loads worksheets into the shared current-worksheet fields. Afterwards the open
// worksheet's type, number and unsaved edits must be back, and the baby bonus field 721 must be
// empty again.
TEST_F(EstimateTest, OpenWorksheetIsLeftAsItWas)
{
    // A baby bonus claim and a termination payment make the estimate load
    // worksheets into the current-worksheet fields.
    AddWorksheet(18, 1, {{721, 30000}, {722, 4000}}, {{714, "01/01/2008"}, {719, "2007"}});
    AddWorksheet(1684, 1, {{712, 5000}}, {{717, "01/03/2008"}});
    Resident(10000);

    // Loading worksheet 1 of type 1684 and then editing 712 and 1150 without storing them leaves
    // an open worksheet that is not yet saved.
    LoadWorksheet(1684, 1);
    CurrentWorksheetNumber = 1;
    SetFieldVal(712, 7777);            // edited, not yet stored
    SetFieldStr(1150, QStringLiteral("note"));
    RunTaxEstimate();
    EXPECT_EQ(CurrentWorksheetType, 1684);
    EXPECT_EQ(CurrentWorksheetNumber, 1);
    EXPECT_EQ(GetFieldVal(712, false), 7777);
    EXPECT_EQ(GetFieldStr(1150), QStringLiteral("note"));
    EXPECT_TRUE(FieldIsEmpty(721));
    EXPECT_GT(GetFieldVal(693, false), 0);

    // The stored termination payment is the one the estimate used.
    EXPECT_NEAR(GetFieldVal(695, false), 10000, 1e-9L);
}

}  // namespace
}  // namespace dulo
