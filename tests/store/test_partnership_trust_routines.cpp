/*
 * Tests for the partnership and trust routines: the share setters, the grid row checks and lists,
 * the schedule list and the small worksheet tests. Most tests load field values from fixture text,
 * call a routine and then read fields back. RunTable runs a list of recalculation fixtures and
 * reports every mismatch.
 */
#include "store/DuloFields.h"
#include "store/PartnershipTrustRoutines.h"
#include "store/Worksheets.h"
#include "tests/store/RecalcFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

// Gets its field store from StoreTest.
class PartnershipTrust : public test::StoreTest {
protected:
    // Each fixture is run independently, and its failures are joined one per line so a single
    // EXPECT shows all of them.
    void RunTable(const std::vector<test::TRecalcFixture> &table)
    {
        for (const auto &fixture : table) {
            const QStringList failures = test::RunRecalcFixture(fixture);
            EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
        }
    }
};

// Sets all twelve partnership share arguments to zero, as the nil case used by several fixtures.
const auto kNilPartnership = [] { SetPartnershipShares(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); };

TEST_F(PartnershipTrust, AnsweredZeroSharesKeepTheMarkerOnlyWhenSomethingWasEntered)
{
    // The marker 0.0011 appears in place of an answered zero only when something was entered: a
    // grid amount, a non-primary share or a credit. With nothing entered the field stays plain 0,
    // and a trust share of 0.003 gives the marker only when a trust row has an amount.
    RunTable({
        {"nothing entered: plain 0", R"(
            expect 146 = 0
            expect 151 = 0
        )", kNilPartnership},
        {"a grid row with an amount in column 1", R"(
            894 | North | 10 | | | | | | | | | | | | |
            expect 146 = 0.0011
            expect 151 = 0
        )", kNilPartnership},
        {"a non-primary share of a few tenths of a cent", R"(
            894 | North | | 0.003 | | | | | | | | | | | |
            expect 146 = 0
            expect 151 = 0.0011
        )", [] { SetPartnershipShares(0, 0.003L, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"a credit beside the nil share", R"(
            expect 146 = 0.0011
            expect 820 = 5
            expect 419 = 7
        )", [] { SetPartnershipShares(0, 0, 5, 3, 4, 0, 0, 0, 0, 0, 0, 0); }},
        {"amounts pass through", R"(
            expect 146 = 1500
            expect 151 = -20
            expect 420 = 9
            expect 1567 = 12
            expect 1583 = 12
        )", [] { SetPartnershipShares(1500, -20, 0, 0, 0, 0, 4, 5, 0, 0, 0, 12); }},
        {"trust share of 0.003 with a trust row amount", R"(
            895 | T | 8 | | | | | | | | | | |
            expect 147 = 0.0011
        )", [] { SetTrustShares(0.003L, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"trust share of 0.003 without rows", R"(
            expect 147 = 0
        )", [] { SetTrustShares(0.003L, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); }},
        {"trust amounts and the totals they feed", R"(
            1551 = 40
            1552 = 1
            expect 147 = 300
            expect 1568 = 60
            expect 152 = 100
            expect 422 = 6
            expect 907 = 10
            expect 1583 = 11
        )", [] { SetTrustShares(300, 60, 0, 0, 0, 5, 0, 0, 0, 10, 11); }},
    });
}

TEST_F(PartnershipTrust, GridAmountsAndRowLists)
{
    // Grid 894 rows carry 15 columns and grid 895 rows carry 13. The text "abc" is not an amount,
    // so column 2 counts only because of the 1.25 row.
    test::LoadFixtureInputs(
        "894 | North | 5 | | | | | | | | | | | | |\n"
        "894 | South | 0.0011 | abc | | | | | | | | | | | |\n"
        "894 | north | 7 | 1.25 | | | | | | | | | | | |\n"
        "895 | Trust | -3 | 3 | | | | | | | | | |");
    EXPECT_TRUE(GridColumnHasAmount(894, 1, 15));
    EXPECT_TRUE(GridColumnHasAmount(894, 2, 15));
    EXPECT_FALSE(GridColumnHasAmount(894, 3, 15));
    EXPECT_TRUE(GridColumnHasAmount(895, 1, 13));   // negative amounts count
    EXPECT_FALSE(GridColumnHasAmount(896, 1, 13));  // no list

    QStringList rows;
    // A row's value is the sum of its amounts: 7 + 1.25 = 8.25 and -3 + 3 = 0. The replacing row's
    // spelling of the name is the one kept.
    PartnershipRowsList(rows);
    EXPECT_EQ(rows, (QStringList{"north=8.25", "South=0.0011"}));   // a later row replaces the earlier one
    TrustRowsList(rows);
    EXPECT_EQ(rows, (QStringList{"Trust=0"}));
    EXPECT_TRUE(HasPartnershipOrTrustRows());

    // Rows whose amounts total zero do not count as rows.
    test::LoadFixtureInputs("894 | P | -5 | 5 | | | | | | | | | | | |\n895 | T | 0 | | | | | | | | | | |");
    EXPECT_FALSE(HasPartnershipOrTrustRows());
}

TEST_F(PartnershipTrust, ScheduleListJoinsPartnershipAndTrustEntries)
{
    // Field 410 is preloaded with a stale entry to show that the build replaces it rather than
    // appending to it.
    test::LoadFixtureInputs("1563 | Fund | Legal disability | | 10\n1574 | Trust | Non-resident beneficiary | | 5\n"
                            "410 | stale\n1555 = 10\n1575 = 2\n2072 = 10\n1576 = 1\n1566 = 0\n1577 = 5");
    BuildPartnershipScheduleList();
    EXPECT_EQ(*GetFieldLst(410), (QStringList{"Fund", "Legal disability", "", "10", "Trust", "Non-resident beneficiary",
                                              "", "5"}));
    // The expected totals are sums of the loaded pairs: 10 + 2, 10 + 1 and 0 + 5.
    EXPECT_EQ(GetFieldVal(160), 12);
    EXPECT_EQ(GetFieldVal(1391), 11);
    EXPECT_EQ(GetFieldVal(1392), 5);

    const QStringList given{QStringLiteral("Only")};
    // A given one-entry list takes the partnership half, so five entries remain: "Only" plus the
    // four trust entries.
    BuildPartnershipScheduleList(&given, nullptr);
    EXPECT_EQ(GetFieldLst(410)->size(), 5);
}

TEST_F(PartnershipTrust, BusinessIncomeFieldsAndTheScheduleTest)
{
    // Without the worksheet answer, a field that is already positive is left alone.
    SetFieldVal(1345, 50);
    SetBusinessIncomeFields(100, 0, 0, 0);
    EXPECT_EQ(GetFieldVal(1345), 50);   // already positive
    SetBusinessIncomeFields(0, 300, 0, 0);
    EXPECT_EQ(GetFieldVal(370), 300);

    // Once worksheet 12/1 has field 719 answered, the call overwrites 1345 and zeroes 370 and 371.
    test::LoadFixtureInputs("ws 12/1: 719 = 1\n1345 = 50\n370 = 60\n371 = 70");
    SetBusinessIncomeFields(100, 0, 0, 0);
    EXPECT_EQ(GetFieldVal(1345), 100);
    EXPECT_EQ(GetFieldVal(370), 0);
    EXPECT_EQ(GetFieldVal(371), 0);

    struct Case {
        const char *inputs;
        bool required;
    };
    // Each limit is strict: exactly 15000 or 75000 does not require the check, but one cent more
    // does. An answered pool deduction removes the need even above the limit.
    const Case cases[] = {
        {"338 = 15000", false},
        {"338 = 15000.01", true},
        {"1345 = 75000.01", true},
        {"370 = 75000", false},
        {"1235 = 1000.01", true},
        {"1304 = 1000.01", true},
        {"338 = 20000\n1343 = 0.0011", false},   // a pool deduction answered
    };
    for (const Case &c : cases) {
        test::LoadFixtureInputs(QString::fromLatin1(c.inputs));
        EXPECT_EQ(WorksheetCheckRequired(), c.required) << c.inputs;
    }
}

TEST_F(PartnershipTrust, SmallTestsAndPrintTexts)
{
    // The marker value in 164 alone does not pass the test; field 163 must be set as well.
    EXPECT_FALSE(EntrepreneursIncomeTest());
    SetFieldVal(164, 0.0011L);
    EXPECT_FALSE(EntrepreneursIncomeTest());
    SetFieldVal(163, 1);
    EXPECT_TRUE(EntrepreneursIncomeTest());

    // 2468 is checked while 2114 is empty and unchecked once it has text. 2124 is checked only
    // after there is data.
    SyncField2468();
    EXPECT_TRUE(FieldChecked(2468));
    CheckField2124IfData();
    EXPECT_FALSE(FieldChecked(2124));
    SetFieldStr(2114, QStringLiteral("x"));
    SyncField2468();
    CheckField2124IfData();
    EXPECT_FALSE(FieldChecked(2468));
    EXPECT_TRUE(FieldChecked(2124));

    // The print texts carry a leading space and round half up, so 1234.5 becomes 1235 and 10.125
    // becomes 10.13. An unset field prints as " 0".
    SetFieldVal(711, 1234.5L);
    SetFieldVal(713, 10.125L);
    SetWorksheetPrintTexts();
    EXPECT_EQ(GetFieldStr(2157), QStringLiteral(" 1235"));
    EXPECT_EQ(GetFieldStr(2159), QStringLiteral(" 10.13"));
    EXPECT_EQ(GetFieldStr(2168), QStringLiteral(" 0"));
}

}  // namespace
}  // namespace dulo
