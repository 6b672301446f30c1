/*
 * Exercises the prior-year deduction, study-debt and baby-bonus pre-fill sections. Responses come
 * from test::NewPrefillResponse with an id and a number (DED/4, HELP/8, BB/5), and these reappear
 * as the first two parts of each Summary string. Give stores a response in field 2391, attaches it
 * and sets ItemId before a section is applied. The tests then check grid rows, field values, ticks
 * and review marks. Summary strings are compared whole, and the counts inside them show what a
 * section regards as new or unchanged before and after values are applied or edited.
 */
#include "prefill/base/DeductionAndDebtSections.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillSection.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"
#include "PrefillTestData.h"
#include "../support/TestSupport.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

using test::DataOf;
using test::GridRows;
using test::SetGridRows;

// Same fixture state as the personal sections: cleared fields and registered review screens before
// each test.
class PriorYearSections : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ClearAllFields();
        RegisterReviewScreens();
    }

    // Feeds a section in the order a download does: the stored copy in 2391, then the response,
    // then the item id.
    static void Give(TPrefillSection &section, const TRemotable &response, const char *itemId)
    {
        StoreRemotableInField(DataOf(response), 2391);
        section.SetResponse(&response);
        section.ItemId = QLatin1String(itemId);
    }

    // Members go under PriorYearData/Deductions. The date defaults so that most callers pass only
    // members.
    static std::unique_ptr<TRemotable> Deductions(const test::TMembers &members, const char *date = "2008-07-01")
    {
        auto response = test::NewPrefillResponse(QStringLiteral("DED"), 4);
        TRemotable &data = DataOf(*response);
        data.SetWrapped(QStringLiteral("PriorYearDataLastUpdatedDate"), QLatin1String(date));
        test::SetMembers(data.NewObject(QStringLiteral("PriorYearData")).NewObject(QStringLiteral("Deductions")),
                         members);
        return response;
    }
};

// Each case names a deduction kind, whether HasDeduction sees it, and the grid row and amount
// ApplyDeduction leaves. Clothing rounds half to even (150.5 becomes 150, 151.5 becomes 152),
// while other work-related expenses keep cents.
TEST_F(PriorYearSections, DeductionsOfferedAndApplied)
{
    struct Case {
        const char *what;
        test::TMembers members;
        int kind;
        bool has;
        QStringList row;
        double amount;
    };
    const Case cases[] = {
        {"clothing rounds half to even", {{"WorkRelatedClothingCleaningExpenses", "150.5"}}, 3, true,
         {QStringLiteral("Pre-filled amount|150|0")}, 150},
        {"clothing 151.5", {{"WorkRelatedClothingCleaningExpenses", "151.5"}}, 3, true,
         {QStringLiteral("Pre-filled amount|152|0")}, 152},
        {"other work-related in cents", {{"OtherWorkRelatedExpenses", "99.95"}}, 5, true,
         {QStringLiteral("Pre-filled amount|99.95|0")}, 99.95},
        {"gifts", {{"GiftOrDonations", "20"}}, 8, true, {QStringLiteral("Pre-filled amount|20|0")}, 20},
        {"an action code alone", {{"WorkRelatedClothingCleaningExpenseActionCode", "C"}}, 3, true, {}, 0},
        {"an action code of blanks", {{"WorkRelatedClothingCleaningExpenseActionCode", "  "}}, 3, false, {}, 0},
        {"another kind", {{"GiftOrDonations", "20"}}, 4, false, {}, 0},
    };
    // Both tables are indexed by kind: kinds 3, 5 and 8 map to their grid list and amount field.
    // The zeros fill the kinds that no case checks.
    const int lists[] = {0, 0, 0, 450, 0, 453, 0, 0, 459};
    const int fields[] = {0, 0, 0, 84, 0, 591, 0, 0, 90};
    for (const Case &c : cases) {
        ClearAllFields();
        const auto response = Deductions(c.members);
        TDeductionsPrefill section;
        section.SetResponse(response.get());
        // An action code alone counts as a deduction, but one made only of blanks does not.
        EXPECT_EQ(section.HasDeduction(c.kind), c.has) << c.what;
        section.ApplyDeduction(c.kind);
        // Kind 4 has no table entry, so only HasDeduction is checked for it.
        if (c.kind == 4)
            continue;
        EXPECT_EQ(GridRows(lists[c.kind], 3), c.row) << c.what;
        EXPECT_NEAR(static_cast<double>(GetFieldVal(fields[c.kind], false)), c.amount, 1e-9) << c.what;
    }
    // The last case applied kind 4 to a response carrying gifts, yet list 459 was never created,
    // so ApplyDeduction writes only the kind it is asked for.
    EXPECT_EQ(GetFieldLst(459), nullptr);
}

TEST_F(PriorYearSections, DeductionsHeldOnlyWithoutOtherDeductions)
{
    // A user row next to an earlier pre-filled row, with values in 84 and 85 that Apply is
    // expected to clear.
    SetGridRows(450, {QStringLiteral("Uniform|40|3"), QStringLiteral("Pre-filled amount|150|0")});
    SetFieldVal(84, 175);
    SetFieldStr(85, QStringLiteral("C"));
    const auto travel = Deductions({{"WorkRelatedClothingCleaningExpenses", "150"}, {"WorkRelatedTravelExpenses", "300"}});
    TDeductionsPrefill section;
    Give(section, *travel, "DED");
    ASSERT_TRUE(section.Apply().Ok);
    // The earlier pre-filled row and its amount go, the user's row stays.
    EXPECT_EQ(GridRows(450, 3), QStringList{QStringLiteral("Uniform|40|3")});
    EXPECT_EQ(GetFieldVal(84), 0);
    EXPECT_TRUE(FieldIsEmpty(85));
    // With travel expenses also present, 2344 is ticked, 2345 stays empty and list 2403 is
    // created.
    EXPECT_TRUE(FieldChecked(2344));
    EXPECT_TRUE(FieldIsEmpty(2345));
    EXPECT_NE(GetFieldLst(2403), nullptr);

    // Second part: clothing, its code and gifts with no travel. The amounts are held in 2345, 2454
    // and 2347 instead of going into the grids.
    ClearAllFields();
    const auto clothing = Deductions({{"WorkRelatedClothingCleaningExpenses", "150"},
                                      {"WorkRelatedClothingCleaningExpenseActionCode", "C"},
                                      {"GiftOrDonations", "25"}});
    TDeductionsPrefill offered;
    Give(offered, *clothing, "DED");
    ASSERT_TRUE(offered.Apply().Ok);
    EXPECT_EQ(GetFieldVal(2345), 150);
    EXPECT_EQ(GetFieldText(2454).toStdString(), "C");
    EXPECT_EQ(GetFieldVal(2347), 25);
    EXPECT_TRUE(FieldIsEmpty(2346));
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQ23_03")));
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQPreFillDeductionsScreen")));
    // Nothing in the grids yet: the clothing amount, the gifts and the code
    // are new; once applied, all three are unchanged.
    EXPECT_EQ(offered.Summary().toStdString(), "DED|4|0|3|0|0|0|0|^");
    // The code is not a separate kind: applying kinds 3 and 8 is enough for all three values to
    // count as unchanged.
    offered.ApplyDeduction(3);
    offered.ApplyDeduction(8);
    EXPECT_EQ(offered.Summary().toStdString(), "DED|4|0|0|0|0|3|1|^");
}

// Balances are held until the user accepts them with WriteDebtAmounts. After that, later downloads
// write them at once. A download without the HELP member only removes what earlier downloads
// wrote.
TEST_F(PriorYearSections, StudyDebts)
{
    const auto download = [](const test::TMembers &balances) {
        auto response = test::NewPrefillResponse(QStringLiteral("HELP"), 8);
        TRemotable &data = DataOf(*response);
        data.SetWrapped(QStringLiteral("HELPLastUpdatedDate"), QStringLiteral("2008-07-01"));
        test::SetMembers(data.NewObject(QStringLiteral("HELP")), balances);
        return response;
    };
    // A value already in 544, used to show that Apply leaves it alone before acceptance.
    SetFieldVal(544, 1000);
    const auto first = download({{"HECSBalance", "12000"}, {"HESLBalance", "300.5"}});
    THELPSFSSPrefill section;
    Give(section, *first, "HELP");
    ASSERT_TRUE(section.Apply().Ok);
    EXPECT_EQ(GetFieldVal(2339), 12000);
    EXPECT_NEAR(static_cast<double>(GetFieldVal(2340, false)), 300.5, 1e-9);
    EXPECT_EQ(GetFieldVal(544), 1000) << "not accepted yet";
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQDownloadedHELPSFSSData")));
    EXPECT_EQ(section.Summary().toStdString(), "HELP|8|0|2|0|0|0|0|^");

    // Once accepted, a later download writes the debts at once; a zero
    // balance is an entered zero.
    section.WriteDebtAmounts();
    // Acceptance ticks 2341 and copies the first balance, 12000, into 544.
    ASSERT_TRUE(FieldChecked(2341));
    EXPECT_EQ(GetFieldVal(544), 12000);
    const auto second = download({{"HECSBalance", "0"}});
    THELPSFSSPrefill again;
    Give(again, *second, "HELP");
    ASSERT_TRUE(again.Apply().Ok);
    // A zero balance is written as 0.0011 rather than 0; the 1e-12 tolerance tells it apart from a
    // true zero.
    EXPECT_NEAR(static_cast<double>(GetFieldVal(544, false)), 0.0011, 1e-12);
    EXPECT_EQ(GetFieldVal(824), 0);
    EXPECT_TRUE(FieldChecked(2341));
    EXPECT_EQ(again.Summary().toStdString(), "HELP|8|0|0|0|0|2|1|^");

    // Without the member the download only removes: the debts written from
    // the download go with the display amounts.
    const auto none = test::NewPrefillResponse();
    THELPSFSSPrefill removal;
    removal.SetResponse(none.get());
    // No HELP member gives 0 even though a previous response is passed.
    EXPECT_EQ(removal.IsNewer(second.get()), 0);
    removal.RemovePrevious();
    EXPECT_EQ(GetFieldVal(544, false), 0);
    EXPECT_EQ(GetFieldVal(2339, false), 0);
    EXPECT_FALSE(FieldChecked(2341));
}

// The bonus is kept once: IsNewer gives 1 on the first download and 2 for the same response
// afterwards. Its worksheet values feed the Summary counts.
TEST_F(PriorYearSections, BabyBonusKeptOnceAndCompared)
{
    SetFieldStr(1494, QStringLiteral("Claimant"));
    const auto response = test::NewPrefillResponse(QStringLiteral("BB"), 5);
    TRemotable &bonus = DataOf(*response).NewObject(QStringLiteral("BabyBonus"));
    test::SetMembers(bonus, {{"ClaimType", "C"}, {"BaseYearTaxableIncome", "45678.90"}, {"BaseYear", "2007"},
                             {"ChildDetail/FamilyName", "Citizen"}, {"ChildDetail/DateOfBirth", "2008-03-05"}});
    TBabyBonusPrefill section;
    Give(section, *response, "BB");
    EXPECT_EQ(section.IsNewer(nullptr), 1);
    ASSERT_TRUE(section.Apply().Ok);
    EXPECT_EQ(GetFieldText(2227).toStdString(), "C");
    EXPECT_TRUE(NeedsReview(QStringLiteral("TQBB_18")));
    EXPECT_EQ(section.IsNewer(response.get()), 2) << "kept once, not applied again";
    EXPECT_EQ(section.Summary().toStdString(), "BB|5|0|1|0|0|0|0|^");

    section.LoadBabyBonusWorksheet();
    EXPECT_TRUE(FieldChecked(2279));
    LoadWorksheet(18, 1);
    // 45678.90 is read as 45678: the cents are dropped, not rounded up.
    EXPECT_EQ(GetFieldVal(721, false), 45678);
    EXPECT_EQ(GetFieldText(714).toStdString(), "05/03/2008");
    SaveWorksheet(18, 1);
    // Once saved unchanged, the value counts as unchanged.
    EXPECT_EQ(section.Summary().toStdString(), "BB|5|0|0|0|0|1|1|^");
    LoadWorksheet(18, 1);
    SetFieldVal(721, 45000);
    SaveWorksheet(18, 1);
    // Editing the income to 45000 and saving moves the count to the third part, the one for
    // changed values.
    EXPECT_EQ(section.Summary().toStdString(), "BB|5|1|0|0|0|0|1|^");
}

}  // namespace
}  // namespace dulo
