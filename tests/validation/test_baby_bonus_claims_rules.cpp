#include "tests/validation/RuleCases.h"
#include "tests/validation/ValidationFixture.h"

#include "calc/BabyBonus.h"
#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "validation/BabyBonusClaimsRules.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dulo;
using test::TLine;
using test::TRuleCase;

namespace {

constexpr int kClaims = 18;

void EditClaim(int number, const std::function<void()> &change)
{
    LoadWorksheet(kClaims, number);
    change();
    SaveWorksheet(kClaims, number);
}

void FillClaim()
{
    SetFieldStr(710, QStringLiteral("Smith"));
    SetFieldStr(712, QStringLiteral("Anna"));
    SetFieldStr(714, QStringLiteral("15/03/2003"));
    SetFieldStr(719, QStringLiteral("2003"));
    SetFieldVal(721, 30000);
    SetFieldVal(723, 100);  // the return's taxable income
    SetFieldVal(718, 200);
}

void AddSpouse()
{
    SetFieldStr(725, QStringLiteral("Smith"));
    SetFieldStr(726, QStringLiteral("Jane"));
    SetFieldStr(727, QStringLiteral("01/01/1972"));
}

// Two clean claims on the clean return.
void ResetClaims()
{
    ClearAllFields();
    test::FillValidReturn();
    EditClaim(1, FillClaim);
    EditClaim(2, FillClaim);
}

std::function<void()> Claim2(std::function<void()> change)
{
    return [change] { EditClaim(2, change); };
}

class BabyBonusClaims : public test::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        SetTodayForTesting(QDate(2008, 9, 1));
    }
};

}  // namespace

TEST_F(BabyBonusClaims, ClaimCases)
{
    const TLine surname{5109, 7910, 99000900, "Baby bonus - Child surname"};
    const std::vector<TRuleCase> cases = {
        {"clean claims", {}, {}},
        {"default name as surname", Claim2([] { SetFieldStr(710, "Worksheet No 2"); }), {surname}},
        {"default name on the other claim form",
         [] {
             EditClaim(2, [] { SetFieldStr(710, "Worksheet No 2"); });
             SetFieldStr(1300, "FX");
         },
         {{5109, 7201, 99000900, "Baby bonus - Child surname"}}},
        {"base year 2001",
         Claim2([] { SetFieldStr(719, "2001"); }),
         {{5135, 7910, 99003500, "Baby bonus - Base year", 15145}}},
        {"base year 2002", Claim2([] { SetFieldStr(719, "2002"); }), {}},
        {"366 days", Claim2([] { SetFieldVal(718, 366); }), {}},
        {"367 days",
         Claim2([] { SetFieldVal(718, 367); }),
         {{5135, 7910, 99003500, "Baby bonus - Number of days", 15147}}},
        {"child, spouse and taxpayer born the same day",
         [] {
             EditClaim(2, [] {
                 AddSpouse();
                 SetFieldStr(714, "16/03/2003");
                 SetFieldStr(727, "16/03/2003");
             });
             SetFieldStr(27, "16/03/2003");
         },
         {{6585, 7910, 99170200}}},
        {"child and taxpayer born the same day",
         [] { SetFieldStr(27, "15/03/2003"); },
         {{6585, 7910, 99170200}, {6585, 7910, 99170200}}},
        {"responsible from the first eligible day",
         Claim2([] { SetFieldStr(715, "01/07/2001"); }),
         {{6586, 7910, 99170301}, {6588, 7910, 99170400}}},
        {"responsible from the day after", Claim2([] { SetFieldStr(715, "02/07/2001"); }), {{6586, 7910, 99170301}}},
        {"spouse born today",
         Claim2([] {
             AddSpouse();
             SetFieldStr(727, "01/09/2008");
         }),
         {}},
        {"spouse born tomorrow",
         Claim2([] {
             AddSpouse();
             SetFieldStr(727, "02/09/2008");
         }),
         {{6592, 7910, 99170800}}},
        {"spouse given name only",
         Claim2([] { SetFieldStr(726, "Jane"); }),
         {{6590, 7910, 99170600}, {6593, 7910, 99170900}}},
        {"spouse details with a base year out of range",
         Claim2([] {
             AddSpouse();
             SetFieldStr(719, "2001");
         }),
         {{5135, 7910, 99003500, "Baby bonus - Base year", 15145}, {6591, 7910, 99170700}}},
        {"both claims without the given name",
         [] {
             EditClaim(1, [] { ClearField(712); });
             EditClaim(2, [] { ClearField(712); });
         },
         {{5109, 7910, 99000900, "Baby bonus - Child given name"},
          {5109, 7910, 99000900, "Baby bonus - Child given name"}}},
        {"other names without a given name",
         Claim2([] {
             ClearField(712);
             SetFieldStr(713, "Rose+");
         }),
         {{5109, 7910, 99000900, "Baby bonus - Child given name"},
          {5141, 7910, 99004200, "Baby bonus - Child other name name"},
          {6583, 7910, 99170000}}},
        {"child's name with a title",
         Claim2([] { SetFieldStr(712, "MR Anna"); }),
         {{5272, 7910, 99014000, "Baby bonus - Child given name"}}},
        {"child born after the eligible period",
         Claim2([] { SetFieldStr(714, "01/07/2004"); }),
         {{6584, 7910, 99170100}}},
        {"child born before it, no responsibility date",
         Claim2([] { SetFieldStr(714, "30/06/2002"); }),
         {{6587, 7910, 99170302}}},
        {"birth date that is no date", Claim2([] { SetFieldStr(714, "31/02/2003"); }), {}},
        {"claim year income differs from the return's", Claim2([] { SetFieldVal(723, 99); }), {{6581, 7910, 99169902}}},
        {"claim year income missing",
         Claim2([] { ClearField(723); }),
         {{6580, 7910, 99169901}, {6581, 7910, 99169902}}},
        {"income with letters",
         Claim2([] {
             ResetFieldCell(721, dtString);
             SetFieldStr(721, "3000x");
         }),
         {{5122, 7910, 99002300, "Baby bonus - Base Year Taxable Income"}}},
        {"base year with a blank inside",
         Claim2([] { SetFieldStr(719, "20 3"); }),
         {{5135, 7910, 99003500, "Baby bonus - Base year", 15145}}},
        {"spouse's base year outside its range",
         [] { SetFieldVal(2004, 2005); },
         {{5135, 7910, 99003500, "Baby bonus - Spouse's base year", 15148},
          {5135, 7910, 99003500, "Baby bonus - Spouse's base year", 15148}}},
        {"non-resident without months",
         [] {
             SetFieldUnchecked(2);
             SetFieldChecked(3);
         },
         {{6594, 7910, 99171000}, {6594, 7910, 99171000}}},
        {"bereavement date before the period",
         [] { SetFieldStr(2003, "30/06/2001"); },
         {{6806, 7910, 4999900}, {6806, 7910, 4999900}}},
    };
    test::RunRuleCases(cases, ResetClaims, ValidateBabyBonusClaims);
}

TEST_F(BabyBonusClaims, FirstClaimIsRecalculatedAndTheLastStaysLoaded)
{
    ResetClaims();
    EditClaim(2, [] { SetFieldStr(712, "Beth"); });
    // What the claim's screens would store for claim 1.
    LoadWorksheet(kClaims, 1);
    const long double amount = CalcBB();
    SaveWorksheet(kClaims, 1);
    SetFieldVal(1470, 0);

    ValidateBabyBonusClaims();
    EXPECT_EQ(test::StoredLines(), QStringList());
    EXPECT_EQ(GetFieldVal(1470, false), amount);
    EXPECT_GT(amount, 0);
    EXPECT_EQ(GetFieldStr(712), QStringLiteral("Beth"));

    // No claims: nothing is loaded or stored.
    ClearAllFields();
    test::FillValidReturn();
    ValidateBabyBonusClaims();
    EXPECT_TRUE(ValidationMessages.isEmpty());
    EXPECT_FALSE(WorksheetListNotEmpty(kClaims));
}
