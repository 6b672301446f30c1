/*
 * Checks single edit rules, each run by id through OXREdit, against field values, list grids and
 * saved worksheets set up by each test. Every check goes through Fires, which returns whether the
 * edit fired and also fails the test when the run left a fault, so a rule that breaks while
 * evaluating cannot pass as silent. NewWorksheet and AddReturnToWork write type 1333 worksheets,
 * which the return-to-work edits then read back. FieldOnlyEdits clears every field before each of
 * its cases, while the grid test only replaces list 2109 between its cases.
 */
#include "tests/validation/ValidationFixture.h"

#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/Worksheets.h"
#include "validation/OXREdit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dulo;

namespace {
class EditChecks : public test::ValidationTest {
protected:
    // LastEditFault is read right after RunEdit, so the expectation checks the fault this run
    // left, and prints its text when there is one.
    bool Fires(const char *id)
    {
        const bool fired = OXREdit().RunEdit(id);
        EXPECT_TRUE(OXREdit().LastEditFault().isEmpty()) << qPrintable(OXREdit().LastEditFault());
        return fired;
    }
    // Opens an empty worksheet, creating the type's list when there is none.
    static void NewWorksheet(int type)
    {
        if (!WorksheetList(type))
            ResetFieldType(kWorksheetListBase + type, dtWorksheet);
        // Emptying the current fields before each worksheet keeps fields the caller does not set,
        // such as list 717 when no pairs are given, from carrying values into the next save.
        EmptyCurrentWorksheetFields();
    }
    // One return-to-work worksheet: period, spouse, stop and return dates, income date pairs.
    void AddReturnToWork(int number, int period, int spouse, const char *stopped, const char *returned,
                         const QStringList &pairs = {})
    {
        NewWorksheet(1333);
        SetFieldVal(711, period);
        SetFieldVal(712, number);
        SetFieldStr(713, stopped);
        SetFieldStr(714, returned);
        SetFieldVal(716, spouse);
        if (!pairs.isEmpty())
            SetFieldLst(717, pairs);
        // Each record is saved under its own number, so a second call with the same number
        // rewrites that record. ReturnToWorkPeriodOverlaps relies on this to replace record 2.
        SaveWorksheet(1333, number);
    }
};
}  // namespace

TEST_F(EditChecks, ActivityIncomeBelowTwentyThousand)
{
    SetFieldStr(234, "S");
    SetFieldStr(235, "1");
    SetFieldVal(304, 1000);
    SetFieldVal(310, 6000);
    SetFieldVal(1236, 14000);
    EXPECT_TRUE(Fires("V1640E"));   // 5,000 + 14,000 is below 20,000
    EXPECT_FALSE(Fires("V1640B"));  // the excess case is not the plain one
    // 6,000 - 1,000 + 15,000 reaches 20,000 exactly, so V1640E stays silent: only a total strictly
    // below the bound fires.
    SetFieldVal(1236, 15000);
    EXPECT_FALSE(Fires("V1640E"));
}

TEST_F(EditChecks, EntrepreneursOffsetGrid)
{
    struct Case {
        const char *id;
        QStringList cells;
        bool fires;
    };
    // Each case replaces the whole of list 2109, given as rows of three cells. In the V1988 pair,
    // a fourth cell holding only a space counts as empty, while 80000 fires the edit.
    const Case cases[] = {
        {"V1988", {"", "100", "S", "80000", "100", "S"}, true},
        {"V1988", {"", "100", "S", " ", "100", "S"}, false},
        {"V1994", {"1000", "100", "S", "1000", "100", " S ", "1000", "100", "P"}, true},
        {"V1994", {"1000", "100", "S", "1000", "100", "P"}, false},
        {"V1989", {"0", "100", "S"}, true},
        {"V1989", {"", "100", "S"}, false},
        {"V1992", {"1000", "100", ""}, true},
        {"V1998", {"1000", "", ""}, true},
        {"V1998", {"1000", "100", "S"}, false},
    };
    for (const Case &c : cases) {
        SetFieldLst(2109, c.cells);
        // The id and the cells joined with '|' name the failing case, since the loop gives no
        // other label.
        EXPECT_EQ(Fires(c.id), c.fires) << c.id << " " << qPrintable(c.cells.join('|'));
    }
}

TEST_F(EditChecks, PayerNumbersStartAtOneInOrderAndListsAreOnlyRead)
{
    // List 719 alternates a payer number with another cell; the numbers 1 then 3 skip 2, which
    // fires V2053.
    SetFieldLst(719, QStringList{"1", "x", "3", "y"});
    EXPECT_TRUE(Fires("V2053"));
    SetFieldLst(719, QStringList{"1", "x", "2", "y"});
    EXPECT_FALSE(Fires("V2053"));
    // After the runs, list 719 is unchanged and list 720, never set, is still absent, so the edit
    // neither rewrites nor creates lists.
    EXPECT_EQ(*GetFieldLst(719), QStringList({"1", "x", "2", "y"}));
    EXPECT_EQ(GetFieldLst(720), nullptr);
}

TEST_F(EditChecks, ReturnToWorkPeriodOverlaps)
{
    // The later period starts before the earlier one and ends inside it:
    // only the later stop date is tested, so no overlap is reported.
    AddReturnToWork(1, 1, 1, "01/09/2007", "01/12/2007");
    AddReturnToWork(2, 2, 1, "01/08/2007", "01/10/2007");
    EXPECT_FALSE(Fires("V2066"));
    // Record 2 now stops on 01/10/2007, inside record 1's 01/09/2007 to 01/12/2007 with the same
    // spouse 1. That fires V2066, while V2068 and V2040 stay silent.
    AddReturnToWork(2, 2, 1, "01/10/2007", "01/02/2008");
    EXPECT_TRUE(Fires("V2066"));
    EXPECT_FALSE(Fires("V2068"));
    EXPECT_FALSE(Fires("V2040"));
}

TEST_F(EditChecks, OtherIncomePairsOverlapWithinARecord)
{
    // The pairs 01/07/2007–31/12/2007 and 01/10/2007–01/03/2008 share October to December, which
    // fires V2067.
    AddReturnToWork(1, 1, 1, "01/07/2007", "30/06/2008",
                    {"01/07/2007", "31/12/2007", "01/10/2007", "01/03/2008"});
    EXPECT_TRUE(Fires("V2067"));
    // The first pair now ends 31/08/2007, before the second begins, so the record's pairs no
    // longer overlap.
    AddReturnToWork(1, 1, 1, "01/07/2007", "30/06/2008",
                    {"01/07/2007", "31/08/2007", "01/10/2007", ""});
    EXPECT_FALSE(Fires("V2067"));
    EXPECT_TRUE(Fires("V2063"));   // the second pair has only its from date
}

TEST_F(EditChecks, ForestrySchemeScheduleIsReadWithoutCreatingIt)
{
    SetFieldChecked(2427);
    EXPECT_TRUE(Fires("V2113"));
    // V2113 fired with box 2427 checked and no type 469 worksheet. The list is still empty
    // afterwards, so the check did not create one.
    EXPECT_TRUE(WorksheetListEmpty(469));
    EXPECT_TRUE(Fires("V2114"));   // still reported after the amount check has run

    NewWorksheet(469);
    SetFieldVal(1170, 250);
    SaveWorksheet(469, 1);
    EXPECT_FALSE(Fires("V2113"));
    EXPECT_FALSE(Fires("V2114"));
}

TEST_F(EditChecks, LumpSumPaidAfterSixtiethBirthday)
{
    SetFieldStr(27, "15/03/1947");
    SetFieldVal(2421, 10000);
    SetFieldStr(2419, "15/03/2007");
    EXPECT_FALSE(Fires("V2145"));   // payment code blank
    SetFieldStr(2423, "N");
    EXPECT_TRUE(Fires("V2145"));    // paid on the 60th birthday
    // A day earlier, 14/03/2007, the claimant born 15/03/1947 is still 59, so V2145 stays silent.
    SetFieldStr(2419, "14/03/2007");
    EXPECT_FALSE(Fires("V2145"));
}

TEST_F(EditChecks, BlankDateOfBirthPassesTheAgeTests)
{
    SetFieldChecked(2);
    SetFieldVal(2037, 500);
    // With date of birth 27 blank, the age test passes and V1965 does not fire.
    EXPECT_FALSE(Fires("V1965"));
    SetFieldStr(27, "01/07/1953");   // under 55 at the end of the year
    EXPECT_TRUE(Fires("V1965"));
}

TEST_F(EditChecks, FieldOnlyEdits)
{
    struct Case {
        const char *id;
        std::function<void()> set;
        bool fires;
    };
    // Paired cases pin thresholds. V1898 flips between 501 and 502 against 1,000, V2142 flips
    // between 600 and 601 against 1,000, and adding field 284 silences V1802.
    const std::vector<Case> cases = {
        {"V104A", [] { SetFieldVal(285, 5000); }, true},
        {"V104A", [] { SetFieldVal(285, 5000); SetFieldVal(2128, 1110); }, false},
        {"V104B", [] { SetFieldVal(2128, 1110); SetFieldStr(274, "Farming"); }, true},
        {"V1802", [] { SetFieldVal(131, 1000); SetFieldVal(284, 200); SetFieldVal(387, 800); }, false},
        {"V1802", [] { SetFieldVal(131, 1000); SetFieldVal(387, 800); }, true},
        {"V1898", [] { SetFieldVal(2038, 1000); SetFieldVal(2043, 501); }, false},
        {"V1898", [] { SetFieldVal(2038, 1000); SetFieldVal(2043, 502); }, true},
        {"V1967A", [] { SetFieldVal(2389, 1000); SetFieldVal(208, 600); SetFieldVal(209, 500); }, true},
        {"V1967B", [] { SetFieldVal(2390, 10); SetFieldVal(209, 1); }, true},
        {"V2064", [] { SetFieldVal(249, 1); SetFieldChecked(250); SetFieldStr(262, "A"); SetFieldStr(580, "B"); }, true},
        {"V2069A", [] { SetFieldChecked(5); SetFieldChecked(251); }, true},
        {"V2089E", [] { SetFieldStr(229, "8"); SetFieldVal(1339, 100); SetFieldVal(392, 99); }, true},
        {"V2089B", [] { SetFieldStr(229, "8"); SetFieldStr(235, "8"); SetFieldVal(1339, 100); SetFieldVal(1340, 100); SetFieldVal(392, 200); }, false},
        {"V2118", [] { SetFieldStr(2416, "M"); }, true},
        {"V2121", [] { SetFieldVal(2415, 100); }, true},
        {"V2125", [] { SetFieldVal(2422, 100); SetFieldStr(2423, "N"); }, true},
        {"V2142", [] { SetFieldVal(2411, 1000); SetFieldVal(2436, 600); }, false},
        {"V2142", [] { SetFieldVal(2411, 1000); SetFieldVal(2436, 601); }, true},
        {"V2143", [] { SetFieldVal(2417, 100); }, true},   // a blank date of birth reads as day 0
        {"V2199E", [] { SetFieldChecked(2449); }, true},
        {"V2135E", [] { SetFieldChecked(170); SetFieldChecked(2449); }, false},
    };
    for (const Case &c : cases) {
        // Clearing all fields first leaves only what the case's lambda sets, so earlier cases
        // cannot change a later outcome.
        ClearAllFields();
        c.set();
        EXPECT_EQ(Fires(c.id), c.fires) << c.id;
    }
}
