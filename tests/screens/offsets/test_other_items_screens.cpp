// A1 under 18, A2 part-year tax-free threshold and A3 family trust
// distribution tax.
#include "tests/screens/ScreenFlow.h"

#include "framework/Textlbl.h"
#include "program/FrameWnd.h"
#include "screens/offsets/OtherItemsScreens.h"
#include "store/DuloFields.h"

namespace dulo {
namespace {

using test::ScreenFlowTest;
using test::TFlowCase;
using ::testing::IsEmpty;

using test::kDataExists;
// Base preset for the minor cases: a birth date of 01/01/1995 leaves the user well under 18 at the
// 30/06/2008 year end that the messages below use.
const QString kMinor = QStringLiteral("27 = \"01/01/1995\"\n");

// Each row gives PartYearThreshold a became-resident date, a stopped date and the pension flag,
// then checks the months counted, the date kept and the threshold. The rows fit a threshold of
// months × 500, e.g. 10 × 500 = 5000 and 3 × 500 = 1500, with 6000 whenever no months are counted.
TEST(PartYearThreshold, MonthsAndDate)
{
    struct Row {
        const char *name;
        QString became, stopped;
        bool pension;
        int months;
        QString kept;
        int threshold;
    };
    // Traced: 15/09/2007 counts September to June, 10 months. 20/03/2008 counts July to March, 9.
    // Dates 03/03 to 20/05 count March to May, 3. Out on 01/08 and back on 01/05 counts July,
    // August, May and June, 4. Out in October and back in November counts 0 but keeps the return
    // date. A pension, or text that is not a date, keeps no date at all.
    const Row rows[] = {
        {"became a resident in September", "15/09/2007", "", false, 10, "15/09/2007", 5000},
        {"stopped in March", "", "20/03/2008", false, 9, "20/03/2008", 4500},
        {"stopped in October, back in November", "05/11/2007", "10/10/2007", false, 0, "05/11/2007", 6000},
        {"became in March, stopped in May", "03/03/2008", "20/05/2008", false, 3, "03/03/2008", 1500},
        {"stopped in August, back in May", "01/05/2008", "01/08/2007", false, 4, "01/05/2008", 2000},
        {"a pension: the dates do not count", "15/09/2007", "20/03/2008", true, 0, "", 6000},
        {"unreadable dates", "xx", "  /  /    ", false, 0, "", 6000},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        const TPartYearThreshold t = PartYearThreshold(r.became, r.stopped, r.pension);
        EXPECT_EQ(t.months, r.months);
        EXPECT_EQ(t.dateKept, r.kept);
        EXPECT_EQ(t.Threshold(), r.threshold);
    }
}

TEST_F(ScreenFlowTest, UnderEighteenFlow)
{
    // No date of birth counts as age 0.
    Preset("");
    // An empty preset shows TQ46_01 at 7001. A birth date of 30/06/1990, which turns 18 exactly on
    // 30/06/2008, shows TQ46_03 there instead.
    ShowFresh(7001);
    EXPECT_EQ(ShownClass(), "TQ46_01");
    Preset("27 = \"30/06/1990\"\n");
    ShowFresh(7001);
    EXPECT_EQ(ShownClass(), "TQ46_03");

    // With 511 and 512 holding amounts, Yes on 7001 raises the data-exists question. Confirming
    // sets 969, clears both amounts and moves to 7101. Declining stays on 7001 with nothing
    // changed.
    const QString income = kMinor + "511 = 500\n512 = 100\n";
    // The 7002 cases expect 121 to hold the difference of the two boxes, 1000 − 400 = 600, and
    // both raw amounts to be stored. Next with both boxes empty is refused, but Prev from the same
    // state is allowed.
    const TFlowCase cases[] = {
        {"7001 Yes confirmed", income, 7001, "answer Yes; Yes", 7101, "969 = yes; 511 = empty; 512 = empty",
         {kDataExists}},
        {"7001 Yes declined stays", income, 7001, "answer No; Yes", 7001, "969 = empty; 511 = 500", {kDataExists}},
        {"7001 No", kMinor + "121 = 5\n969 = yes\n", 7001, "No", 7002, "969 = no; 2329 = no", {}},
        {"7002 net excepted income", kMinor, 7002, "type TaxEdit1 1000; type TaxEdit2 400; Next", 7101,
         "121 = 600; 511 = 1000; 512 = 400", {}},
        {"7002 both empty refused", kMinor, 7002, "Next", 7002, "",
         {"You must complete both data fields on this screen."}},
        {"7002 both empty, Prev allowed", kMinor, 7002, "Prev", 7001, "", {}, {7001}},
        {"7003 Next", "27 = \"30/06/1990\"\n", 7003, "Next", 7101, "", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    // Deductions above the income: the entered-zero marker and the warning.
    const QString zero = QStringLiteral(
        "You have entered '0' as your excepted income. All of your income will be taxed\rat the special rates "
        "applicable to minors. If this is correct, click 'OK'.\rClick 'Cancel' to enter the correct details of your "
        "excepted income.");
    // 1000 − 1500 would be negative. Both answers to the warning leave the same 0.0011 in 121, and
    // only OK lets the flow reach 7101.
    const QString typed = QStringLiteral("type TaxEdit1 1000; type TaxEdit2 1500; ");
    const TFlowCase zeroCases[] = {
        {"OK leaves", kMinor, 7002, typed + "answer OK; Next", 7101, "121 = 0.0011", {zero}},
        {"Cancel stays", kMinor, 7002, typed + "answer Cancel; Next", 7002, "121 = 0.0011", {zero}},
    };
    for (const TFlowCase &c : zeroCases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

TEST_F(ScreenFlowTest, PartYearThresholdFlow)
{
    const QString outside = QStringLiteral(
        "The date the change in residency status occurred must be between 01/07/2007 and 30/06/2008.");
    // Preset for the 7101 No cases. Confirming the deletion sets 514 to -1 and clears 513 and 123.
    // Declining still moves on to 7201, keeping the date.
    const QString dates = QStringLiteral("513 = \"15/09/2007\"\n123 = 10\n124 = \"15/09/2007\"\n");
    // On 7102 a date in TaxEdit1 goes to 7103 and no date skips to 7105. A TaxEdit2 date after
    // 30/06/2008 is refused with the out-of-year message. On 7103 Yes also clears 869.
    const TFlowCase cases[] = {
        {"7101 Yes", "", 7101, "Yes", 7102, "", {}},
        {"7101 No confirmed", dates, 7101, "answer Yes; No", 7201, "514 = -1; 513 = empty; 123 = empty",
         {kDataExists}},
        {"7101 No declined goes on", dates, 7101, "answer No; No", 7201, "514 = empty; 513 = \"15/09/2007\"",
         {kDataExists}},
        {"7102 a date", "", 7102, "type TaxEdit1 15/09/2007; Next", 7103, "513 = \"15/09/2007\"", {}},
        {"7102 no date", "", 7102, "Next", 7105, "", {}},
        {"7102 a date outside the year", "", 7102, "type TaxEdit2 01/07/2008; Next", 7102, "", {outside}},
        {"7103 Yes", "869 = 1\n", 7103, "Yes", 7105, "458 = yes; 869 = empty", {}},
        {"7103 No", "458 = yes\n", 7103, "No", 7105, "458 = no", {}},
        {"7105 Next leaves the section", dates, 7105, "Next", 7201, "123 = 10; 125 = 0", {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());

    struct Row {
        const char *name;
        QString preset;
        QString shown;
        QString expect;
    };
    // Each row presets the residency dates and checks that 7105 shows the same threshold
    // PartYearThreshold gave for those dates (10 months, $5,000; 9 months, $4,500), storing months
    // and kept date in 123 and 124. With no months counted, $6,000 is shown and a preset 123 of 4
    // is cleared. A pension clears both fields.
    const Row rows[] = {
        {"became in September", "513 = \"15/09/2007\"\n", "$5,000", "123 = 10; 124 = \"15/09/2007\""},
        {"stopped in March", "515 = \"20/03/2008\"\n", "$4,500", "123 = 9; 124 = \"20/03/2008\""},
        {"out in October, back in November", "515 = \"10/10/2007\"\n513 = \"05/11/2007\"\n123 = 4\n", "$6,000",
         "123 = empty"},
        {"a pension", "513 = \"15/09/2007\"\n458 = yes\n123 = 10\n", "$6,000", "123 = empty; 124 = empty"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        Preset(r.preset);
        ShowFresh(7105);
        ASSERT_EQ(ShownClass(), "TQ47_02a");
        EXPECT_TRUE(Control<TTextLbl>("TextLbl1")->plainText().contains(r.shown))
            << Control<TTextLbl>("TextLbl1")->plainText().toStdString();
        EXPECT_THAT(Expect(r.expect), IsEmpty());
    }
}

TEST_F(ScreenFlowTest, FamilyTrustDistributionTaxFlow)
{
    // 129 − 130 = 1000 − 200 = 800, the value the 7202 case expects in 107.
    const QString amounts = QStringLiteral("129 = 1000\n130 = 200\n107 = 800\n");
    // When deductions exceed the distribution (1000 − 1500), 107 is expected to be 0 rather than
    // the 0.0011 page 7002 stores. Both No answers on 7201 move on to 7303.
    const TFlowCase cases[] = {
        {"7201 Yes", "", 7201, "Yes", 7202, "", {}},
        {"7201 No declined goes on", amounts, 7201, "answer No; No", 7303, "107 = 800; 129 = 1000",
         {kDataExists}},
        {"7201 No confirmed", amounts, 7201, "answer Yes; No", 7303, "107 = empty; 129 = empty", {kDataExists}},
        {"7202 deductions above distributions", "", 7202, "type TaxEdit1 1000; type TaxEdit2 1500; Next", 7303,
         "107 = 0", {}},
        {"7202 the amount", "", 7202, "type TaxEdit1 1000; type TaxEdit2 200; Next", 7303, "107 = 800",
         {}},
    };
    for (const TFlowCase &c : cases)
        EXPECT_THAT(RunFlow(c), IsEmpty());
}

}  // namespace
}  // namespace dulo
