/*
 * Checks the personal-details, compliance-profiling and family-benefit pre-fill sections against
 * download responses built in the test. Each test starts from cleared fields with the review
 * screens registered. It builds a response through the test data helpers and hands it to a section
 * with SetResponse. It then calls IsNewer, Apply or both, and reads the resulting field text,
 * ticks and review marks from the store. IsNewer returns a small code that the tests compare as a
 * number.
 */
#include "prefill/base/PersonalSections.h"
#include "prefill/base/PrefillFramework.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "PrefillTestData.h"
#include "../support/TestSupport.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

using test::DataOf;

// Fixture: every test begins with all fields cleared and the review screens registered, so ticks
// or review marks from an earlier test cannot satisfy a later expectation.
class PersonalSections : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ClearAllFields();
        RegisterReviewScreens();
    }

    // Builds a response whose PriorYearData holds a SpouseDetail object with the given members.
    // The last-updated date is written only when `date` is non-empty, so passing "" gives the
    // undated response the comparison test needs.
    static std::unique_ptr<TRemotable> WithSpouse(const test::TMembers &spouse, const char *date)
    {
        auto response = test::NewPrefillResponse();
        TRemotable &data = DataOf(*response);
        if (*date)
            data.SetWrapped(QStringLiteral("PriorYearDataLastUpdatedDate"), QLatin1String(date));
        test::SetMembers(data.NewObject(QStringLiteral("PriorYearData")).NewObject(QStringLiteral("SpouseDetail")),
                         spouse);
        return response;
    }
};

// Gender codes: "M" ticks only 250. The padded " F " ticks only 251, so the code is trimmed before
// it is compared. Any other code ticks neither.
TEST_F(PersonalSections, SpouseDetails)
{
    struct Case {
        const char *gender;
        bool male, female;
    };
    for (const Case &c : {Case{"M", true, false}, Case{" F ", false, true}, Case{"X", false, false}}) {
        // Cleared for each case, so a tick left by the previous gender cannot pass the next case's
        // checks.
        ClearAllFields();
        const auto response = WithSpouse({{"Gender", c.gender}, {"FamilyName", "Citizen"}, {"GivenName", "Jo"},
                                          {"DateOfBirth", "1970-05-04T00:00:00"}},
                                         "2008-07-01");
        TPersonalDetailsPrefill section;
        section.SetResponse(response.get());
        ASSERT_TRUE(section.Apply().Ok) << c.gender;
        EXPECT_EQ(FieldChecked(250), c.male) << c.gender;
        EXPECT_EQ(FieldChecked(251), c.female) << c.gender;
        EXPECT_EQ(GetFieldText(262).toStdString(), "Citizen");
        EXPECT_EQ(GetFieldText(580).toStdString(), "Jo");
        // 581 stays empty although a given name is supplied; only 580 receives it.
        EXPECT_TRUE(FieldIsEmpty(581));
        // The ISO timestamp comes out as day/month/year text.
        EXPECT_EQ(GetFieldText(265).toStdString(), "04/05/1970");
        EXPECT_TRUE(NeedsReview(QStringLiteral("TWelcome06i")));
    }

    // Second part: a spouse with no FamilyName. The TWelcome06g mark is cleared first, so the
    // final check shows that the failed Apply did not set it.
    ClearAllFields();
    ClearReviewMark(QStringLiteral("TWelcome06g"));
    const auto unnamed = WithSpouse({{"GivenName", "Jo"}, {"Gender", "M"}}, "2008-07-01");
    TPersonalDetailsPrefill failing;
    failing.SetResponse(unnamed.get());
    // Apply reports failure and writes nothing: the gender tick stays off even though Gender is
    // "M".
    EXPECT_FALSE(failing.Apply().Ok);
    EXPECT_FALSE(FieldChecked(250));
    EXPECT_FALSE(NeedsReview(QStringLiteral("TWelcome06g")));
}

// IsNewer codes traced from the cases: 0 without a spouse or without a date; 1 for a first
// download or a previous response without a date; 2 for the same date or after the first pass; 3
// for a newer date. `same` has no FamilyName yet still gives 2, so dates decide, not member
// contents.
TEST_F(PersonalSections, SpouseDetailsComparison)
{
    const auto current = WithSpouse({{"FamilyName", "A"}}, "2008-07-01");
    const auto same = WithSpouse({}, "2008-07-01");
    const auto older = WithSpouse({}, "2007-07-01");
    const auto undated = WithSpouse({{"FamilyName", "A"}}, "");
    auto noSpouse = test::NewPrefillResponse();
    // PriorYearData and a date are present but no SpouseDetail, which still gives 0.
    DataOf(*noSpouse).NewObject(QStringLiteral("PriorYearData"));
    DataOf(*noSpouse).SetWrapped(QStringLiteral("PriorYearDataLastUpdatedDate"), QStringLiteral("2008-07-01"));
    struct Case {
        const char *what;
        const TRemotable *response;
        const TRemotable *previous;
        const char *pass;
        unsigned char expected;
    };
    const Case cases[] = {
        {"no spouse", noSpouse.get(), nullptr, "", 0},
        {"no date", undated.get(), nullptr, "", 0},
        {"first download", current.get(), nullptr, "Y", 1},
        {"previous without a date", current.get(), undated.get(), "", 1},
        {"same date", current.get(), same.get(), "", 2},
        {"newer date", current.get(), older.get(), "Y", 3},
        {"after the first pass", current.get(), nullptr, "N", 2},
    };
    for (const Case &c : cases) {
        // Field 2366 is set for each case. With no previous response, "Y" gives 1 and "N" gives 2,
        // so this field decides the result as well as the previous response.
        SetFieldStr(2366, QLatin1String(c.pass));
        TPersonalDetailsPrefill section;
        section.SetResponse(c.response);
        EXPECT_EQ(section.IsNewer(c.previous), c.expected) << c.what;
    }
}

// TCarryForwardCapitalLosses().Status() after each download: 0 for no loss, 1 for a new loss, 2
// when the same download was already applied.
TEST_F(PersonalSections, CarriedForwardLossesReminder)
{
    const auto download = [](const char *loss) {
        auto response = test::NewPrefillResponse();
        TRemotable &data = DataOf(*response);
        data.SetWrapped(QStringLiteral("ComplianceProfilingLastUpdatedDate"), QStringLiteral("2008-07-01"));
        test::SetMembers(data.NewObject(QStringLiteral("ComplianceProfiling")), {{"CGTLossesCarryForward", loss}});
        return response;
    };
    // The download's order: IsNewer, then Apply unless unchanged.
    const auto run = [](const TRemotable &response, const TRemotable *previous) {
        // The response is stored in field 2391 before the section is built, the same first step
        // Give takes in the prior-year tests.
        StoreRemotableInField(DataOf(response), 2391);
        TComplianceProfilingPrefill section;
        section.SetResponse(&response);
        if (section.IsNewer(previous) != 2)
            section.Apply();
        return TCarryForwardCapitalLosses().Status();
    };
    // A loss of "0.00" counts as no loss: status 0, and 2466 is left empty.
    const auto zero = download("0.00");
    EXPECT_EQ(run(*zero, nullptr), 0);
    EXPECT_TRUE(FieldIsEmpty(2466));
    const auto loss = download("1500");
    EXPECT_EQ(run(*loss, nullptr), 1);
    // Passing the same response as the previous one makes IsNewer return 2, so Apply is skipped
    // and the status becomes 2.
    EXPECT_EQ(run(*loss, loss.get()), 2);

    // A download without the reminders clears it.
    const auto none = test::NewPrefillResponse();
    EXPECT_EQ(run(*none, loss.get()), 0);
}

// The padded " Y " ticks 2342, so the indicator is trimmed. "N" unticks a box that was ticked. An
// absent indicator gives IsNewer 0, and Apply still succeeds while leaving the tick as it was.
TEST_F(PersonalSections, FamilyTaxBenefitIndicator)
{
    struct Case {
        const char *indicator;   // null: absent
        bool before;
        bool ticked;
        unsigned char isNewer;
    };
    for (const Case &c : {Case{" Y ", false, true, 1}, Case{"N", true, false, 1}, Case{nullptr, true, true, 0}}) {
        // The starting tick is the opposite of the expected result for Y and N, and equal to it
        // when the indicator is absent. Each case therefore shows Apply changing the tick or
        // keeping it.
        if (c.before)
            SetFieldChecked(2342);
        else
            SetFieldUnchecked(2342);
        auto response = test::NewPrefillResponse();
        if (c.indicator)
            DataOf(*response).SetWrapped(QStringLiteral("FamilyTaxBenefitClaimIndicator"), QLatin1String(c.indicator));
        TFTBPrefill section;
        section.SetResponse(response.get());
        EXPECT_EQ(section.IsNewer(nullptr), c.isNewer);
        ASSERT_TRUE(section.Apply().Ok);
        EXPECT_EQ(FieldChecked(2342), c.ticked) << (c.indicator ? c.indicator : "absent");
    }
}

}  // namespace
}  // namespace dulo
