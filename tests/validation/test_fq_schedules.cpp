// The return-to-work schedules and their two checks over pairs of periods:
// the sorted forms against the plain pairwise comparisons, and the schedules
// read through a walk against the plain scans.
#include "tests/validation/ValidationFixture.h"

#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "validation/OXREdit.h"

#include <gtest/gtest.h>

#include <random>

using namespace dulo;

namespace {

// Returns true when a later record b's stop date lies within an earlier record a's stop-to-return
// range, inclusive at both ends, for the same spouse. Only b's stop date is tested: with a running
// from 5 to 10, a b stopping on 10 counts. A record whose return precedes its stop can never
// contain another.
bool PlainStartsInEarlierPeriod(const TScheduleFQArray &records)
{
    for (size_t b = 1; b < records.size(); ++b)
        for (size_t a = 0; a < b; ++a) {
            const TScheduleFQ &A = records[a], &B = records[b];
            if (A.SpouseNumber == B.SpouseNumber && B.DateStopped >= A.DateStopped && B.DateStopped <= A.DateReturned)
                return true;
        }
    return false;
}

// Returns true when some number from 1 to the record count is held by no record, and false for an
// empty array. Duplicates or numbers outside the range leave a slot empty: {1, 1} misses 2.
bool PlainNumbersIncomplete(const TScheduleFQArray &records)
{
    for (int n = 1; n <= int(records.size()); ++n) {
        bool found = false;
        for (const TScheduleFQ &r : records)
            found = found || r.PeriodNumber == n;
        if (!found)
            return true;
    }
    return false;
}

TEST(FQSchedules, SortedChecksAgreeWithThePairwiseOnes)
{
    // The fixed seed makes every round reproducible, and the round number streamed into the
    // assertions identifies the failing one.
    std::mt19937 random(47);
    int fired[2] = {};
    for (int round = 0; round < 3000; ++round) {
        TScheduleFQArray records(random() % 9);
        const int days = 1 + int(random() % 40);
        for (TScheduleFQ &r : records) {
            r.SpouseNumber = int(random() % 3);
            // Stops fall from -5 to days - 6, and a small days range makes equal and nested dates
            // common.
            r.DateStopped = int(random() % days) - 5;
            r.DateReturned = r.DateStopped + int(random() % 12) - 3;   // sometimes before the stop
            // Period numbers run from -1 to size, so gaps, duplicates and out-of-range numbers all
            // occur.
            r.PeriodNumber = int(random() % (records.size() + 2)) - 1;
        }
        const bool overlap = PlainStartsInEarlierPeriod(records);
        const bool missing = PlainNumbersIncomplete(records);
        ASSERT_EQ(FQPeriodStartsInEarlierPeriod(records), overlap) << round;
        ASSERT_EQ(FQPeriodNumbersIncomplete(records), missing) << round;
        fired[0] += overlap;
        fired[1] += missing;
    }
    // Both outcomes were met often.
    EXPECT_GT(fired[0], 300);
    EXPECT_LT(fired[0], 2700);
    EXPECT_GT(fired[1], 300);
    EXPECT_LT(fired[1], 2700);
}

class FQScheduleWalk : public test::ValidationTest {
protected:
    void TearDown() override
    {
        // PlainWorksheetScans is shared state. Resetting it here, before the base teardown, keeps
        // a test that stops on a failed assertion from leaving plain scans switched on.
        PlainWorksheetScans = false;
        test::ValidationTest::TearDown();
    }
};

TEST_F(FQScheduleWalk, ReadsTheSchedulesAsThePlainScans)
{
    // The sets cover no schedules, one, two, and numbers with gaps (4, 7 and 8 missing).
    for (const std::vector<int> &numbers : {std::vector<int>{}, {1}, {1, 2}, {1, 2, 3, 5, 6, 9}}) {
        ClearAllFields();
        for (int n : numbers) {
            LoadWorksheet(1333, n);
            SetFieldStr(710, QStringLiteral("Period %1").arg(n));
            SetFieldVal(711, n % 4);
            SetFieldVal(712, n);
            SetFieldStr(713, QStringLiteral("0%1/08/2007").arg(n));
            SetFieldStr(714, QStringLiteral("01/09/2007"));
            SetFieldStr(715, n % 2 ? QStringLiteral("A") : QString());
            SetFieldVal(716, n % 2);
            SetFieldLst(717, QStringList{QStringLiteral("02/08/2007"), QStringLiteral("05/08/2007")});
            SaveWorksheet(1333, n);
        }
        LoadWorksheet(1333, 2);   // one open in the frame
        TScheduleFQArray plain, walked;
        PlainWorksheetScans = true;
        BuildFQSchedules(OXREdit(), plain);
        const QStringList plainFields = {GetFieldStr(710), GetFieldStr(711), GetFieldStr(713)};
        // Worksheet 2 is reloaded so both builds start from the same open worksheet. The fields
        // read after each build then show what that build leaves open.
        LoadWorksheet(1333, 2);
        PlainWorksheetScans = false;
        BuildFQSchedules(OXREdit(), walked);
        const QStringList walkedFields = {GetFieldStr(710), GetFieldStr(711), GetFieldStr(713)};
        ASSERT_EQ(plain.size(), walked.size());
        for (size_t i = 0; i < plain.size(); ++i) {
            EXPECT_EQ(plain[i].PeriodNumber, walked[i].PeriodNumber);
            EXPECT_EQ(plain[i].DateStopped, walked[i].DateStopped);
            EXPECT_EQ(plain[i].DateReturned, walked[i].DateReturned);
            EXPECT_EQ(plain[i].Code, walked[i].Code);
            EXPECT_EQ(plain[i].SpouseNumber, walked[i].SpouseNumber);
            EXPECT_EQ(plain[i].PairCount, walked[i].PairCount);
            EXPECT_EQ(plain[i].FromDates[0], walked[i].FromDates[0]);
        }
        EXPECT_EQ(plainFields, walkedFields);
    }
}

}  // namespace
