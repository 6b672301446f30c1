/*
 * Table-driven checks of the depreciation calculations: reconciling the totals, the method code,
 * and building the capital allowances schedule. Most cases go through RunTable, which hands each
 * named fixture text of field inputs and expectations, with the callable to run, to
 * test::RunRecalcFixture and reports the failure lines it returns. SmallBusinessPoolFlag and
 * BusinessAssetsInUse are globals set by those callables or by the tests themselves, and TearDown
 * resets both. A few tests call BuildCapitalAllowancesSchedule directly to see whether worksheet
 * list 13 is emptied, rebuilt or left as it was.
 */
#include "store/DepreciationSchedule.h"
#include "store/DuloFields.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "tests/store/RecalcFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

// Adds to the shared store base a reset of the two global flags and a loop over fixture tables.
class DepreciationScheduleTest : public test::StoreTest {
protected:
    // Both flags are process-wide. Clearing them before the base TearDown stops a value set by
    // kBuild or Reconcile(true) from carrying into the next test.
    void TearDown() override
    {
        SmallBusinessPoolFlag = false;
        BusinessAssetsInUse = false;
        test::StoreTest::TearDown();
    }
    // Each fixture runs on its own, so one failing row does not stop the rest. Its failure lines
    // are joined with newlines into the assertion message, so every mismatched field shows at
    // once.
    void RunTable(const std::vector<test::TRecalcFixture> &table)
    {
        for (const auto &fixture : table) {
            const QStringList failures = test::RunRecalcFixture(fixture);
            EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
        }
    }
};

// Returns the recalculation step for one reconciliation row. The flag is captured by value and set
// just before ReconcileDepreciationTotals runs, so each row picks pools or no pools whatever the
// flag held before.
std::function<void()> Reconcile(bool smallBusinessPools)
{
    return [smallBusinessPools] {
        SmallBusinessPoolFlag = smallBusinessPools;
        ReconcileDepreciationTotals();
    };
}

// In the first row 1342 goes in as 9 and is expected empty, so without pools the reconciliation
// clears it. In the second row 336 goes in as 999 and is expected as 150, so with pools it is
// overwritten rather than kept.
TEST_F(DepreciationScheduleTest, Reconciliation)
{
    RunTable({
        {"without the small business pools", R"(
            952 = 100
            1388 = 10
            1456 = 1
            1359 = 5
            953 = 40
            1360 = 0.0011
            336 = 1000
            1361 = 50
            1365 = 20
            1379 = 100
            1363 = 30
            337 = 7
            1342 = 9
            1371 = 0.5
            expect 1367 = 106
            expect 1368 = 40
            expect 1369 = 900
            expect 1370 = 7
            expect 1342 = empty
            expect 361 = 106.5
            expect 374 = 900
        )", Reconcile(false)},
        {"with the small business pools", R"(
            336 = 999
            1363 = 10
            1377 = 20
            1383 = 30
            1379 = 40
            1381 = 50
            1380 = 5
            1382 = 0.0011
            1384 = 2
            1359 = 0.0011
            1361 = 70
            1365 = 20
            952 = 8
            expect 336 = 150
            expect 337 = 7
            expect 1342 = 45
            expect 1343 = 50.0011
            expect 1344 = 32
            expect 1359 = 0
            expect 1367 = 8
            expect 1369 = 50
            expect 374 = 50
        )", Reconcile(true)},
    });
}

// Each row sets 338, a Y or N answer in 1446 or 1443 and some amount fields, then checks the code
// written to 2009. The fourth row starts 2009 at "S" and expects it blank, so a stale code is
// cleared rather than left in place.
TEST_F(DepreciationScheduleTest, MethodCode)
{
    // Adapts the argument-less DepreciationMethodCode to the callable the fixture runner takes.
    const auto code = [] { DepreciationMethodCode(); };
    RunTable({
        {"general pool and another amount", "338 = 10\n1446 = \"Y\"\n1377 = 5\n1380 = 1\nexpect 2009 = \"M\"", code},
        {"pool amounts only", "338 = 10\n1443 = \"Y\"\n1384 = 1\nexpect 2009 = \"S\"", code},
        {"other amounts only", "338 = 10\n1443 = \"Y\"\n1363 = 1\nexpect 2009 = \"\"", code},
        {"no depreciation claimed", "338 = 0.0011\n1443 = \"Y\"\n1384 = 1\n2009 = \"S\"\nexpect 2009 = \"\"", code},
        {"not answered Y", "338 = 10\n1443 = \"N\"\n1384 = 1\nexpect 2009 = \"\"", code},
    });
}

// Builds the schedule and loads it into the current-worksheet fields.
const auto kBuild = [] {
    // Set first because BuildCapitalAllowancesSchedule leaves an existing schedule alone when this
    // flag is false, as ScheduleRemovedWhenNotRequired shows.
    BusinessAssetsInUse = true;
    BuildCapitalAllowancesSchedule();
    // Entry 1 of list 13 is the built schedule whose fields the expect lines read.
    LoadWorksheet(13, 1);
};

// Fixture lines of the form ws N/M set fields of entry M in worksheet list N; list 12 holds the
// asset entries, with 1116 naming the category. In the first row the expected 712 of 301000 equals
// the 1000 and 300000 entries, and 370's 321000 adds the 20000 motor vehicle. The 500 entry dated
// 01/07/2008 and the 999.99 intangible asset are in neither sum.
TEST_F(DepreciationScheduleTest, CapitalAllowancesSchedule)
{
    // In the third row 739 is expected as 12, which is the 2 in 720 of worksheet 16/1 plus the 10
    // in 720 of worksheet 602/1. In the last row, with 2379 set to yes, 1345 stays empty while 711
    // still takes the 400 intangible cost.
    RunTable({
        {"assets first deducted, terminated and depreciated", R"(
            338 = 20000
            ws 12/1: 1116 = "Other than motor vehicles"; 711 = "30/06/2008"; 746 = 1000; 1115 = yes; 725 = 60
            ws 12/2: 1116 = "Other than motor vehicles"; 711 = "01/07/2008"; 746 = 500
            ws 12/3: 1116 = "Intangible depreciating asset"; 711 = "01/07/2007"; 746 = 999.99; 717 = "02/07/2007"; 718 = 15
            ws 12/4: 1116 = "Buildings"; 711 = "01/01/2008"; 746 = 300000; 717 = "01/03/2008"; 718 = 300; 719 = 50; 720 = 5; 725 = 40; 726 = 9; 745 = yes
            ws 12/5: 1116 = "Motor vehicles"; 711 = "15/08/2007"; 746 = 20000; 1127 = yes; 717 = "01/02/2008"; 718 = 700; 745 = yes; 725 = 100; 726 = 123.9; 1125 = yes; 716 = 55; 719 = 80; 728 = 30
            expect 710 = "Capital allowances schedule 2008"
            expect 711 = 999.99
            expect 712 = 301000
            expect 713 = 20000
            expect 714 = no
            expect 715 = yes
            expect 716 = 0
            expect 717 = 20000
            expect 718 = 50
            expect 719 = 0
            expect 720 = 100
            expect 721 = 60
            expect 722 = 123
            expect 730 = no
            expect 731 = yes
            expect 733 = 55
            expect 737 = 0
            expect 1345 = 999.99
            expect 370 = 321000
            expect 1346 = 15
            expect 371 = 700
        )", kBuild},
        {"a motor vehicle alone marks the other two as answered", R"(
            338 = 20000
            ws 12/1: 1116 = "Motor vehicles"; 711 = "01/07/2007"; 746 = 20000
            expect 711 = 0.0011
            expect 712 = 0.0011
            expect 713 = 20000
            expect 714 = yes
            expect 715 = no
            expect 730 = yes
        )", kBuild},
        {"the pool worksheet and the project pools", R"(
            338 = 20000
            ws 5/1: 712 = 11; 713 = 22; 715 = 200; 716 = 33; 718 = 44; 724 = 55
            ws 16/1: 730 = 1; 720 = 2; 724 = 3; 725 = 4; 726 = 5
            ws 602/1: 720 = 10
            expect 711 = 200
            expect 734 = 11
            expect 727 = 200
            expect 728 = 22
            expect 735 = 33
            expect 729 = 55
            expect 736 = 44
            expect 737 = 2
            expect 738 = 1
            expect 739 = 12
            expect 742 = 5
            expect 370 = 200
            expect 371 = 44
        )", kBuild},
        {"answered business income fields are kept when 2379 is yes", R"(
            338 = 20000
            2379 = yes
            ws 12/1: 1116 = "Intangible depreciating asset"; 711 = "01/07/2007"; 746 = 400
            expect 711 = 400
            expect 1345 = empty
        )", kBuild},
    });
}

// First part: a schedule entry already exists and a 9 motor vehicle is the only asset. The build
// empties list 13 yet still writes 370. Second part: with BusinessAssetsInUse false, the typed-in
// 711 of 5 survives the build.
TEST_F(DepreciationScheduleTest, ScheduleRemovedWhenNotRequired)
{
    // Starts from a typed-in schedule entry holding 711 = 5 and a single motor vehicle costing 9.
    test::LoadFixtureInputs("338 = 15000\nws 13/1: 711 = 5\nws 12/1: 1116 = \"Motor vehicles\"; 711 = \"01/07/2007\"; 746 = 9");
    BusinessAssetsInUse = true;
    BuildCapitalAllowancesSchedule();
    EXPECT_TRUE(WorksheetListEmpty(13));
    EXPECT_EQ(GetFieldVal(370), 9);   // the business income fields are still kept

    // Required but no business assets: the schedule stays as it was.
    test::LoadFixtureInputs("338 = 20000\nws 13/1: 711 = 5");
    // With the flag false the build leaves list 13 as loaded, so entry 1 still reads 5.
    BusinessAssetsInUse = false;
    BuildCapitalAllowancesSchedule();
    LoadWorksheet(13, 1);
    EXPECT_EQ(GetFieldVal(711), 5);
}

// Whether the schedule is required follows the asset costs the same build
// writes into 1345 and 370, not what an earlier build left there.
TEST_F(DepreciationScheduleTest, RequirementFollowsTheCostsJustWritten)
{
    // One case: its inputs, whether list 13 should be non-empty after the build, and the 370 the
    // build should write.
    struct TCase {
        const char *name;
        QString inputs;
        bool kept;
        long double cost370;
    };
    // An existing schedule entry with 711 set to 5. It is prepended to the cases that replace a
    // schedule, so the check at the end can see it was rebuilt.
    const QString schedule = QStringLiteral("ws 13/1: 711 = 5\n");
    // QString::arg fills %1 with the vehicle's cost; vehicle.arg(80000) gives 746 = 80000.
    const QString vehicle = QStringLiteral("ws 12/1: 1116 = \"Motor vehicles\"; 711 = \"01/07/2007\"; 746 = %1\n");
    // The fourth case starts with 370 at 80000 and a vehicle now costing 20000. It expects the
    // schedule dropped and 370 = 20000, so the decision uses the newly written cost. The fifth
    // case sets 1342, and the schedule is dropped even at 80000. The intangible asset keeps the
    // schedule while 370 stays 0.
    const std::vector<TCase> cases = {
        {"an 80,000 motor vehicle alone", vehicle.arg(80000), true, 80000},
        {"an 80,000 motor vehicle replacing a schedule", schedule + vehicle.arg(80000), true, 80000},
        {"a 90,000 intangible asset",
         "ws 12/1: 1116 = \"Intangible depreciating asset\"; 711 = \"01/07/2007\"; 746 = 90000", true, 0},
        {"a vehicle now costing 20,000 after 80,000 last time", schedule + "370 = 80000\n" + vehicle.arg(20000),
         false, 20000},
        {"an 80,000 motor vehicle under the small business pools", schedule + "1342 = 100\n" + vehicle.arg(80000),
         false, 80000},
    };
    for (const TCase &c : cases) {
        test::LoadFixtureInputs(c.inputs);
        BusinessAssetsInUse = true;
        BuildCapitalAllowancesSchedule();
        EXPECT_EQ(GetFieldVal(370), c.cost370) << c.name;
        EXPECT_EQ(WorksheetListNotEmpty(13), c.kept) << c.name;
        // Only a kept schedule has fields to check. The second condition avoids loading a missing
        // entry after the kept expectation has already failed.
        if (!c.kept || !WorksheetListNotEmpty(13))
            continue;
        LoadWorksheet(13, 1);
        EXPECT_EQ(GetFieldStr(710), "Capital allowances schedule 2008") << c.name;
        EXPECT_EQ(GetFieldVal(711, false), 0.0011L) << c.name;   // rebuilt, not the 5 it held
    }
}

// WorksheetTotals on list 12 sets BusinessAssetsInUse, and the ASSERT confirms it. Nothing resets
// the flag before the second return loads, so the build starts with it still true. The typed-in
// 711 of 5 surviving shows the build does not act on the flag left over from the previous return.
TEST_F(DepreciationScheduleTest, AnotherReturnDoesNotInheritTheBusinessAssetsOfTheLast)
{
    test::LoadFixtureInputs("ws 12/1: 710 = \"Desk\"; 725 = 99; 720 = 5");
    // Totals list 12, which holds one asset entry here; this is the call that sets
    // BusinessAssetsInUse.
    WorksheetTotals(12);
    ASSERT_TRUE(BusinessAssetsInUse);
    // The next return has no business assets: its typed-in schedule stays.
    test::LoadFixtureInputs("338 = 20000\nws 13/1: 711 = 5");
    BuildCapitalAllowancesSchedule();
    LoadWorksheet(13, 1);
    EXPECT_EQ(GetFieldVal(711), 5);
}

}  // namespace
}  // namespace dulo
