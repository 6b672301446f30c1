// The family benefit engine: circumstance tests, dependant tests, family
// profiles and maintenance payer periods.
#include "calc/FTBHelpers.h"
#include "calc/FTBPeriods.h"
#include "tests/calc/test_ftb_fixture.h"

namespace dulo::test {
namespace {

using Periods = FtbTest;

TEST_F(Periods, IncomeTestAgainstTheLimit)
{
    struct Case {
        const char *birth;
        bool student;
        long double taxable;
        bool passes;
    };
    // Ages on 1 July 2007.
    const Case cases[] = {
        {"01/01/2004", false, 50000.0L, true},     // 3: no income test
        {"01/01/1997", false, 11929.0L, false},    // 10, not a student, at the limit
        {"01/01/1997", false, 11928.99L, true},    // 10, a cent below
        {"01/01/1997", false, 11928.991L, true},   // rounds to 11,928.99
        {"01/01/1997", false, 11928.996L, false},  // rounds to 11,929.00
        {"01/01/1997", true, 40000.0L, true},      // 10 and a full-time student
        {"01/01/1990", true, 11929.0L, false},     // 17: students have the limit too
        {"01/01/1990", false, 11928.99L, true},    // 17
        {"01/01/1985", true, 11928.99L, true},     // 22 and a student
        {"01/01/1985", false, 100.0L, false},      // 22, not a student
        {"01/01/1982", true, 0.0L, false},         // 25
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.birth << " " << static_cast<double>(c.taxable));
        AllocateFieldStore();
        PutDependant(1, "Kim", c.birth, {{725, c.taxable}});
        if (c.student)
            PutWorksheet(22, 1, {{710, "Kim"}, {713, c.birth}, {727, 100}, {715, 2}, {725, c.taxable}, {734, "Y"}});
        // Index 0 is the first dependant, and 1 July 2007 is the date on which the ages in the
        // comments are taken.
        EXPECT_EQ(DependantPassesIncomeTest(0, D("01/07/2007")), c.passes);
    }
}

TEST_F(Periods, AdjustedTaxableIncomeAddsBenefitsAndTakesMaintenancePaid)
{
    PutDependant(1, "Kim", "01/01/1997",
                 {{725, 10000.0L}, {718, 1000.0L}, {720, 200.0L}, {723, 300.0L}, {719, 400.0L}, {724, 500.0L}});
    // Worked value: 10000 + 1000 × 0.535 + 200 + 300 + 400 − 500 = 10935. Field 718 is the only
    // one scaled, and 724 is the only one subtracted.
    EXPECT_EQ(DependantAdjustedTaxableIncome(0), 10000.0L + 535.0L + 200.0L + 300.0L + 400.0L - 500.0L);
    // Trace: 1736.45 × 0.535 = 929.00075, and 11000 + 929.00075 rounds to the 11929 limit, so the
    // dependant fails.
    PutDependant(2, "Lee", "01/01/1997", {{725, 11000.0L}, {718, 1736.45L}});   // 11,929.00 after 0.535
    EXPECT_FALSE(DependantPassesIncomeTest(1, D("01/07/2007")));
}

// A state code of 0 is a value like any code but 1 (the state holds), whether
// it is stored as the entered zero or as a plain 0 that a return file may
// carry; only a field without a value leaves the state off.
TEST_F(Periods, AStoredCodeZeroIsAValue)
{
    // Each case stores field 715 or 730 in one of four ways. For 715, any stored value except 1
    // qualifies the dependant and an absent field does not. Field 730 works the other way round.
    enum class How { Marker, PlainZero, One, Absent };
    struct Case {
        int field;
        How how;
        bool qualifies;
    };
    const Case cases[] = {
        {715, How::Marker, true},  {715, How::PlainZero, true}, {715, How::One, false}, {715, How::Absent, false},
        {730, How::Marker, false}, {730, How::PlainZero, false}, {730, How::One, true},  {730, How::Absent, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " " << static_cast<int>(c.how));
        AllocateFieldStore();
        // The field is first saved as 1. The loop then edits or removes its raw entry in the
        // kind-22 worksheet list, so the stored form is exactly the one each case names.
        PutDependant(1, "Kim", "01/01/2004", {{c.field, 1}});
        TWorksheetList &list = *WorksheetList(22);
        // The search skips null entries in the list and finds the saved entry for the field.
        const auto at = std::find_if(list.begin(), list.end(), [&](const auto &r) { return r && r->field == c.field; });
        ASSERT_NE(at, list.end());
        switch (c.how) {
        // Marker stores 0.0011 and PlainZero stores a bare 0. FTBWorksheetHasValue counts both as
        // present.
        case How::Marker: (*at)->cell.setExtended(0.0011L); break;
        case How::PlainZero: (*at)->cell.setExtended(0); break;
        case How::One: break;
        case How::Absent: list.erase(at); break;
        }
        EXPECT_EQ(FTBWorksheetHasValue(22, 0, c.field), c.how != How::Absent);
        EXPECT_EQ(IsQualifyingDependantOn(0, TFTBPurpose::Profile, D("01/08/2007")), c.qualifies);
    }
}

// With 730 set to 1, a commenced event stops qualification on its own day. A ceased event restores
// it only from the day after, so the dependant is out from 10 to 20 October and back on the 21st.
TEST_F(Periods, EventsTakeEffectOnTheirDayOrTheNext)
{
    // Labour market payments: on-event on its own day, off-event a day later.
    PutDependant(1, "Kim", "01/01/2000",
                 {{730, 1},
                  {732, {"10/10/2007", "Commenced receiving a pension / benefit / payment under labour market program", "",
                         "20/10/2007", "Ceased receiving a pension / benefit / payment under labour market program", ""}}});
    const struct {
        const char *day;
        bool qualifies;
    } cases[] = {{"09/10/2007", true}, {"10/10/2007", false}, {"20/10/2007", false}, {"21/10/2007", true}};
    for (const auto &c : cases)
        EXPECT_EQ(IsQualifyingDependantOn(0, TFTBPurpose::Profile, D(c.day)), c.qualifies) << c.day;

    // A state without its start code ignores the events altogether.
    PutDependant(2, "Lee", "01/01/2000",
                 {{732, {"10/10/2007", "Commenced receiving a pension / benefit / payment under labour market program", ""}}});
    // Dependant 2 has no 730 code, so the commenced event on 10 October does not stop it from
    // qualifying on the 11th.
    EXPECT_TRUE(IsQualifyingDependantOn(1, TFTBPurpose::Profile, D("11/10/2007")));
}

// Field 728 is 2 and taxable income is 20000, above the limit. The student exemption holds on 29
// February but is gone on 1 March itself, the day education ends.
TEST_F(Periods, LeavingEducationCountsFromItsDayForIncomeButNextDayForTheCode)
{
    // A ten-year-old student above the income limit who leaves school on 1 March.
    PutClaimant();
    PutDependant(1, "Kim", "01/01/1997",
                 {{728, 2}, {725, 20000.0L}, {732, {"01/03/2008", "Ceased full time education", ""}}});
    EXPECT_TRUE(DependantPassesIncomeTest(0, D("29/02/2008")));
    EXPECT_FALSE(DependantPassesIncomeTest(0, D("01/03/2008")));
    // Below the limit the dependant stays; the student code runs to 1 March.
    AllocateFieldStore();
    PutClaimant();
    PutDependant(1, "Kim", "01/01/1997", {{728, 2}, {732, {"01/03/2008", "Ceased full time education", ""}}});
    // In the second store the income is under the limit, so the dependant stays in the profile.
    // The S period runs through 1 March and an uncoded period starts on 2 March.
    TAllFamilyProfiles profiles;
    BuildFamilyProfiles(profiles);
    ASSERT_EQ(profiles.size(), 1u);
    ASSERT_EQ(profiles[0].dependantPeriods.size(), 2u);
    EXPECT_EQ(profiles[0].dependantPeriods[0].careCode, QStringLiteral("S"));
    EXPECT_EQ(profiles[0].dependantPeriods[0].toDate, D("01/03/2008"));
    EXPECT_EQ(profiles[0].dependantPeriods[1].careCode, QString());
    EXPECT_EQ(profiles[0].dependantPeriods[1].fromDate, D("02/03/2008"));
}

// The absence counts from its event date. The dependant still qualifies 97 days after it, and no
// longer does from day 98.
TEST_F(Periods, AbsenceWithoutConsentCountsAfter98Days)
{
    PutDependant(1, "Kim", "01/01/2000",
                 {{731, 1}, {732, {"01/08/2007", "Went absent without claimant's consent", ""}}});
    const QDate went = D("01/08/2007");
    EXPECT_TRUE(IsQualifyingDependantOn(0, TFTBPurpose::Profile, went.addDays(97)));
    EXPECT_FALSE(IsQualifyingDependantOn(0, TFTBPurpose::Profile, went.addDays(98)));
    // The date kept in field 1137 starts the absence as well.
    PutDependant(2, "Lee", "01/01/2000", {{731, 2}, {1137, "01/09/2007"}});
    EXPECT_TRUE(IsQualifyingDependantOn(1, TFTBPurpose::Profile, D("01/09/2007").addDays(97)));
    EXPECT_FALSE(IsQualifyingDependantOn(1, TFTBPurpose::Profile, D("01/09/2007").addDays(98)));
}

// An index with no dependant gives 1 January 3000. Profile qualification ends the day after death.
// Maintenance still counts on day 98 after death and stops on day 99.
TEST_F(Periods, DeathEndsProfilesAtOnceAndMaintenance98DaysLater)
{
    PutDependant(1, "Kim", "01/01/2000", {{732, {"01/10/2007", "Deceased", ""}}});
    const QDate death = D("01/10/2007");
    EXPECT_EQ(DependantDeathDate(0), death);
    EXPECT_EQ(DependantDeathDate(5), QDate(3000, 1, 1));
    EXPECT_TRUE(IsQualifyingDependantOn(0, TFTBPurpose::Profile, death));
    EXPECT_FALSE(IsQualifyingDependantOn(0, TFTBPurpose::Profile, death.addDays(1)));
    EXPECT_TRUE(IsQualifyingDependantOn(0, TFTBPurpose::Maintenance, death.addDays(98)));
    EXPECT_FALSE(IsQualifyingDependantOn(0, TFTBPurpose::Maintenance, death.addDays(99)));
}

// Kim turns 16 on 2 July 2007, so maintenance holds on 1 July only. Lee, born on 29 February 1992,
// turns 16 on 29 February 2008, a leap day. Profile qualification is not ended by either birthday.
TEST_F(Periods, MaintenanceEndsOnTheSixteenthBirthday)
{
    PutDependant(1, "Kim", "02/07/1991");
    PutDependant(2, "Lee", "29/02/1992");
    const struct {
        int index;
        const char *day;
        bool qualifies;
    } cases[] = {{0, "01/07/2007", true}, {0, "02/07/2007", false}, {1, "28/02/2008", true}, {1, "29/02/2008", false}};
    for (const auto &c : cases) {
        EXPECT_EQ(IsQualifyingDependantOn(c.index, TFTBPurpose::Maintenance, D(c.day)), c.qualifies) << c.day;
        EXPECT_TRUE(IsQualifyingDependantOn(c.index, TFTBPurpose::Profile, D(c.day))) << c.day;
    }
    // DependantsUnder16 returns 0-based indexes.
    EXPECT_EQ(DependantsUnder16(), (std::vector<int>{0, 1}));   // both 15 on 1 July 2007
}

// The care percent is 100 before the first change and then takes each change from its own date.
// Lee has no field 727, so he reads −1 and does not qualify. An index with no dependant also reads
// −1.
TEST_F(Periods, CarePercentage)
{
    PutDependant(1, "Kim", "01/01/2000",
                 {{732, {"01/09/2007", "Change of shared care percentage", "40", "01/12/2007",
                         "Change of shared care percentage", "5"}}});
    PutWorksheet(22, 2, {{710, "Lee"}, {713, "01/01/2000"}, {715, 2}});   // no care percentage
    EXPECT_EQ(SharedCarePercentOn(0, D("31/08/2007")), 100);
    EXPECT_EQ(SharedCarePercentOn(0, D("01/09/2007")), 40);
    EXPECT_EQ(SharedCarePercentOn(0, D("01/12/2007")), 5);
    EXPECT_FALSE(IsQualifyingDependantOn(0, TFTBPurpose::Profile, D("01/12/2007")));   // below 10
    EXPECT_EQ(SharedCarePercentOn(1, D("01/12/2007")), -1);
    EXPECT_FALSE(IsQualifyingDependantOn(1, TFTBPurpose::Profile, D("01/12/2007")));
    EXPECT_EQ(SharedCarePercentOn(7, D("01/12/2007")), -1);   // no such dependant
}

// With no spouse worksheet or marital table there is a single profile: spouse 0, "No Spouse", 100
// percent, covering 1 July 2007 to 30 June 2008. Each event date starts a new dependant period,
// and the period before it ends the day before. For example, the period ending 29/02/2008 falls in
// a leap year. The care percent carries into later periods until it changes.
TEST_F(Periods, ProfilesSplitAtEventDates)
{
    PutClaimant();
    PutDependant(1, "Kim", "01/01/2000",
                 {{728, 1},
                  {732, {"01/01/2008", "Change of shared care percentage", "50", "01/03/2008",
                         "Commenced or resumed full-time education", ""}}});
    TAllFamilyProfiles profiles;
    BuildFamilyProfiles(profiles);
    ASSERT_EQ(profiles.size(), 1u);
    const TFamilyProfile &p = profiles[0];
    EXPECT_EQ(p.spouseName, QStringLiteral("No Spouse"));
    EXPECT_EQ(p.spouseNumber, 0);
    EXPECT_EQ(p.agreedPercent, 100);
    EXPECT_EQ(p.fromDate, D("01/07/2007"));
    EXPECT_EQ(p.toDate, D("30/06/2008"));
    ASSERT_EQ(p.dependantPeriods.size(), 3u);
    const struct {
        const char *from, *to, *code;
        int care;
    } want[] = {{"01/07/2007", "31/12/2007", "", 100}, {"01/01/2008", "29/02/2008", "", 50}, {"01/03/2008", "30/06/2008", "S", 50}};
    for (int i = 0; i < 3; ++i) {
        const TDependantPeriod &q = p.dependantPeriods[i];
        EXPECT_EQ(q.dependantNumber, 1);
        EXPECT_EQ(q.fromDate, D(want[i].from)) << i;
        EXPECT_EQ(q.toDate, D(want[i].to)) << i;
        EXPECT_EQ(q.careCode, QString::fromLatin1(want[i].code)) << i;
        EXPECT_EQ(q.carePercent, want[i].care) << i;
    }
}

// A student (734 "Y") who dies on 15 October has one period, ending on the day of death. It
// carries the student code S followed by B.
TEST_F(Periods, DeathDayCarriesCodeB)
{
    PutClaimant();
    PutDependant(1, "Kim", "01/01/2000", {{734, "Y"}, {732, {"15/10/2007", "Deceased", ""}}});
    TAllFamilyProfiles profiles;
    BuildFamilyProfiles(profiles);
    ASSERT_EQ(profiles.size(), 1u);
    ASSERT_EQ(profiles[0].dependantPeriods.size(), 1u);
    const TDependantPeriod &q = profiles[0].dependantPeriods[0];
    EXPECT_EQ(q.careCode, QStringLiteral("SB"));   // the student period takes the death day
    EXPECT_EQ(q.fromDate, D("01/07/2007"));
    EXPECT_EQ(q.toDate, D("15/10/2007"));
}

// Each 1250 row is a spouse name or "Single", then from, to and agreed percent, where an empty
// percent reads as 100. SpouseOnDate gives a 0-based worksheet index, or −1 while single. Each row
// makes its own profile, so the same spouse with a new percentage still splits. The profiles'
// spouseNumber is 1-based, with 0 for no spouse.
TEST_F(Periods, SpousesAndAgreedPercentagesMakeProfiles)
{
    PutClaimant();
    PutWorksheet(19, 1, {{710, "Alex"}});
    PutWorksheet(19, 2, {{710, "Sam"}});
    PutFields({{1250, {"Alex", "01/07/2007", "30/09/2007", "",           //
                       "Alex", "01/10/2007", "31/12/2007", "60",         // same spouse, new percentage
                       "Single", "01/01/2008", "31/01/2008", "",         //
                       "Sam", "01/02/2008", "30/06/2008", "70"}}});
    PutDependant(1, "Kim", "01/01/2000");
    EXPECT_EQ(SpouseOnDate(D("15/01/2008")), -1);
    EXPECT_EQ(SpouseOnDate(D("30/06/2008")), 1);
    EXPECT_EQ(AgreedPercentageOn(D("01/10/2007")), 60);
    EXPECT_EQ(AgreedPercentageOn(D("15/01/2008")), 100);
    TAllFamilyProfiles profiles;
    BuildFamilyProfiles(profiles);
    ASSERT_EQ(profiles.size(), 4u);
    const struct {
        int spouse;
        const char *name, *from, *to;
        int percent;
    } want[] = {{1, "Alex", "01/07/2007", "30/09/2007", 100},
                {1, "Alex", "01/10/2007", "31/12/2007", 60},
                {0, "No Spouse", "01/01/2008", "31/01/2008", 100},
                {2, "Sam", "01/02/2008", "30/06/2008", 70}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(profiles[i].spouseNumber, want[i].spouse) << i;
        EXPECT_EQ(profiles[i].spouseName, QString::fromLatin1(want[i].name)) << i;
        EXPECT_EQ(profiles[i].fromDate, D(want[i].from)) << i;
        EXPECT_EQ(profiles[i].toDate, D(want[i].to)) << i;
        EXPECT_EQ(profiles[i].agreedPercent, want[i].percent) << i;
    }
}

// Without a 1250 table, the spouse is found only after boxes 1255 and 1275 are ticked, and then it
// is worksheet 0. RecipientNumber gives −1 for "YOU", "The Taxpayer" and unknown names alike, and
// gives the 0-based worksheet index for a spouse's name.
TEST_F(Periods, SpouseWithoutMaritalTable)
{
    PutWorksheet(19, 1, {{710, "Alex"}});
    EXPECT_EQ(SpouseOnDate(D("01/07/2007")), -1);
    PutFields({{1255, true}, {1275, true}});
    EXPECT_EQ(SpouseOnDate(D("01/07/2007")), 0);
    EXPECT_EQ(RecipientNumber(QStringLiteral("YOU")), -1);
    EXPECT_EQ(RecipientNumber(QStringLiteral("The Taxpayer")), -1);
    EXPECT_EQ(RecipientNumber(QStringLiteral("Alex")), 0);
    EXPECT_EQ(RecipientNumber(QStringLiteral("Nobody")), -1);
}

// Two periods produce no profile: the 1252 range from 1 to 31 October, and the non-resident period
// in 1266 from 1 March. The year splits into 1 July to 30 September and 1 November to 29 February.
TEST_F(Periods, FaoPeriodsAndResidencyGapProfiles)
{
    PutClaimant();
    PutDependant(1, "Kim", "01/01/2000");
    PutFields({{1252, {"01/10/2007", "31/10/2007"}},
               {1268, 2},
               {1266, {"Not Australian resident", "01/03/2008", "30/06/2008"}}});
    TAllFamilyProfiles profiles;
    BuildFamilyProfiles(profiles);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].toDate, D("30/09/2007"));
    EXPECT_EQ(profiles[1].fromDate, D("01/11/2007"));
    EXPECT_EQ(profiles[1].toDate, D("29/02/2008"));
}

// The departure on 1 October 2004 has no return date, so the profile ends on 30 September 2007,
// the day before three years away. On 1 August 2007 the same absence fails the maintenance test
// but passes the profile test.
TEST_F(Periods, OverseasThreeYearsEndsTheProfiles)
{
    PutClaimant();
    PutDependant(1, "Kim", "01/01/2000");
    PutFields({{1249, {"01/10/2004", ""}}});
    TAllFamilyProfiles profiles;
    BuildFamilyProfiles(profiles);
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].toDate, D("30/09/2007"));
    // Overseas (for maintenance) from 183 days after leaving.
    EXPECT_TRUE(PassesFamilyCircumstanceTest(TFTBPurpose::Profile, D("01/08/2007")));
    EXPECT_FALSE(PassesFamilyCircumstanceTest(TFTBPurpose::Maintenance, D("01/08/2007")));
}

// Leaving on 1 January 2007, the maintenance test still passes on 3 July and fails from 4 July. In
// the second list, the pair 01/09/2006 to 01/08/2006 has its return before its departure. Day
// 15/12/2007 is checked against the unreturned departure of 1 December 2007.
TEST_F(Periods, OverseasSixMonthsForMaintenance)
{
    PutFields({{1249, {"01/01/2007", ""}}});
    EXPECT_TRUE(PassesFamilyCircumstanceTest(TFTBPurpose::Maintenance, D("03/07/2007")));
    EXPECT_FALSE(PassesFamilyCircumstanceTest(TFTBPurpose::Maintenance, D("04/07/2007")));
    // A return before its departure must not keep the extension going for ever.
    PutFields({{1249, {"01/01/2006", "01/08/2006", "01/09/2006", "01/08/2006", "01/12/2007", ""}}});
    EXPECT_TRUE(PassesFamilyCircumstanceTest(TFTBPurpose::Maintenance, D("15/12/2007")));
}

// The marital row names Alex, but there is no spouse worksheet. The profile is therefore "No
// Spouse", yet it keeps the row's 50 percent.
TEST_F(Periods, NoSpouseWorksheetsGiveNoSpouseProfiles)
{
    PutClaimant();
    PutFields({{1250, {"Alex", "01/07/2007", "30/06/2008", "50"}}});
    PutDependant(1, "Kim", "01/01/2000");
    TAllFamilyProfiles profiles;
    BuildFamilyProfiles(profiles);
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].spouseName, QStringLiteral("No Spouse"));
    EXPECT_EQ(profiles[0].agreedPercent, 50);
}

// A 1260 row has five cells, and its amount is the fourth cell scaled by the fifth as a percent:
// 3100 × 50% = 1550. Payer numbers restart for each recipient in first-seen order. For the
// claimant, Zed is 1, Bob 2 and Ghost 3. For spouse 1, Zed is 1 again.
TEST_F(Periods, PayerPeriodsRenumberedPerRecipient)
{
    PutWorksheet(19, 1, {{710, "Alex"}, {1106, "1"}, {729, {"Zed", "01/07/2007", "30/06/2008", "732"}}});
    PutFields({{1264, {"Bob", "Zed"}},
               {1261, {"Zed", "01/07/2007", "31/12/2007", "184", "Bob", "01/07/2007", "30/06/2008", "366"}},
               {1260, {"Ghost", "01/01/2008", "31/01/2008", "3100", "50"}}});
    TPayersArray payers;
    BuildPayerPeriods(payers);
    ASSERT_EQ(payers.size(), 4u);
    // Claimant: Zed first seen, then Bob, then the payer missing from the list.
    EXPECT_EQ(payers[0].recipientNumber, 0);
    EXPECT_EQ(payers[0].payerNumber, 1);
    EXPECT_EQ(payers[0].toDate, D("31/12/2007"));
    EXPECT_NEAR(static_cast<double>(payers[0].amount), 184.0, 1e-9);
    EXPECT_EQ(payers[1].payerNumber, 2);
    EXPECT_NEAR(static_cast<double>(payers[1].amount), 366.0, 1e-9);
    EXPECT_EQ(payers[2].recipientNumber, 1);
    EXPECT_EQ(payers[2].payerNumber, 1);
    EXPECT_NEAR(static_cast<double>(payers[2].amount), 732.0, 1e-9);
    EXPECT_EQ(payers[3].recipientNumber, 0);
    EXPECT_EQ(payers[3].payerNumber, 3);
    EXPECT_EQ(payers[3].fromDate, D("01/01/2008"));
    EXPECT_NEAR(static_cast<double>(payers[3].amount), 1550.0, 1e-9);
}

// Box 1290 is ticked, and 1291 names Alex for October. Both the claimant's and the spouse's
// periods are split around October. The two amounts checked sum to 366 − 31 = 335: one dollar a
// day over the 366-day year, less October's 31 days.
TEST_F(Periods, BlindPensionerDaysAddNoMaintenance)
{
    PutWorksheet(19, 1, {{710, "Alex"}, {1106, "1"}, {729, {"Bob", "01/07/2007", "30/06/2008", "366"}}});
    PutFields({{1264, {"Bob"}},
               {1250, {"Alex", "01/07/2007", "30/06/2008", ""}},
               {1261, {"Bob", "01/07/2007", "30/06/2008", "366"}},
               {1290, true},
               {1291, {"Alex", "01/10/2007", "31/10/2007"}}});
    TPayersArray payers;
    BuildPayerPeriods(payers);
    ASSERT_EQ(payers.size(), 4u);   // claimant and spouse, each split around October
    for (const TPayerPeriod &p : payers)
        EXPECT_TRUE(p.toDate < D("01/10/2007") || p.fromDate > D("31/10/2007"));
    EXPECT_NEAR(static_cast<double>(payers[0].amount + payers[2].amount), 366.0 - 31.0, 1e-9);
}

// Row 744 gives its amount to the named spouse, recipient 1, so recipientNumber counts spouses
// from 1, unlike RecipientNumber. Row 743 names "you", the claimant, as recipient 0, with 3660 ×
// 10% = 366. Dependant 2 is 17 and adds no period.
TEST_F(Periods, DependantMaintenanceGoesToItsRecipient)
{
    PutWorksheet(19, 1, {{710, "Alex"}});
    PutFields({{1264, {"Bob"}}});
    PutDependant(1, "Kim", "01/01/2000",
                 {{744, {"Alex", "Bob", "01/07/2007", "30/06/2008", "366"}},
                  {743, {"you", "Bob", "01/07/2007", "30/06/2008", "3660", "10"}}});
    PutDependant(2, "Old", "01/01/1990", {{744, {"Alex", "Bob", "01/07/2007", "30/06/2008", "366"}}});   // 17
    TPayersArray payers;
    BuildPayerPeriods(payers);
    ASSERT_EQ(payers.size(), 2u);
    EXPECT_EQ(payers[0].recipientNumber, 1);
    EXPECT_NEAR(static_cast<double>(payers[0].amount), 366.0, 1e-9);
    EXPECT_EQ(payers[1].recipientNumber, 0);
    EXPECT_NEAR(static_cast<double>(payers[1].amount), 366.0, 1e-9);
    EXPECT_EQ(DependantsUnder16(), std::vector<int>{0});
}

TEST_F(Periods, ManyRecipientsStayWithinTheBookkeeping)
{
    // More spouses than recipient numbers and more periods than are tracked.
    PutFields({{1264, {"A", "B"}}});
    // Each of the 300 spouses has the same two one-day periods, payer B on 1 July and payer A on 2
    // July. The 600 resulting periods list every B period before any A period.
    for (int n = 1; n <= 300; ++n)
        PutWorksheet(19, n, {{710, QStringLiteral("S%1").arg(n)}, {1106, "1"},
                             {729, {"B", "01/07/2007", "01/07/2007", "1", "A", "02/07/2007", "02/07/2007", "1"}}});
    TPayersArray payers;
    BuildPayerPeriods(payers);
    ASSERT_EQ(payers.size(), 600u);
    // Day one gives every spouse a period of B, day two one of A.
    EXPECT_EQ(payers[0].recipientNumber, 1);
    // Up to recipient 255, B is renumbered 1 as the first payer seen. From recipient 256 onward, B
    // keeps 2, its position in the 1264 list.
    EXPECT_EQ(payers[0].payerNumber, 1);     // B renumbered
    EXPECT_EQ(payers[254].recipientNumber, 255);
    EXPECT_EQ(payers[254].payerNumber, 1);
    EXPECT_EQ(payers[255].recipientNumber, 256);
    EXPECT_EQ(payers[255].payerNumber, 2);   // beyond the recipient numbers: list number kept
    EXPECT_EQ(payers[599].recipientNumber, 300);
    EXPECT_EQ(payers[599].payerNumber, 1);   // A, never renumbered
}

}  // namespace
}  // namespace dulo::test
