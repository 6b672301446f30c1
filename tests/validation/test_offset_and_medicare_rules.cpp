/*
 * Checks ValidateOffsetItems and ValidateMedicareAndAdjustments with test::RunRuleCases. Reset is
 * passed in to rebuild a valid return, and each case then edits fields and lists the codes it
 * expects. Boundary pairs pin the limits one unit apart: a value at the limit passes and one above
 * fails. Amounts entered as zero use kEnteredZero. T1 and the other offset cases keep the offsets
 * total in field 112 equal to the claimed amount, so only the rule under test fires unless a case
 * overrides 112 on purpose.
 */
#include "tests/validation/RuleCases.h"
#include "tests/validation/ValidationFixture.h"

#include "store/DuloFields.h"
#include "validation/MedicareAndAdjustmentsRules.h"
#include "validation/OffsetItemsRules.h"

#include <gtest/gtest.h>

using namespace dulo;
using test::TLine;
using test::TRuleCase;

namespace {

class OffsetAndMedicareRules : public test::ValidationTest {
protected:
    static void Reset()
    {
        // Clears every field before filling the valid return, so no value from an earlier case
        // carries over.
        ClearAllFields();
        test::FillValidReturn();
    }
};

// A T1 claim with the total of the tax offsets that goes with it.
void T1(const char *code, long double amount)
{
    // Code in field 100 and amount in field 99, with the total in 112 set to match so the total
    // check stays quiet.
    SetFieldStr(100, QString::fromLatin1(code));
    SetFieldVal(99, amount);
    SetFieldVal(112, amount);
}

// What the store keeps for an amount keyed as zero.
constexpr long double kEnteredZero = 0.0011L;

// Writes policy rows into list field 973. The messages show the cells of a row as fund ID, member
// number, insurance type, fund name and the label ("T5" or "M2") the row belongs to.
void Policies(const QStringList &cells) { SetFieldLst(973, cells); }

}  // namespace

TEST_F(OffsetAndMedicareRules, CleanReturnAddsNothing)
{
    // This test calls the validators directly, so it resets by hand.
    Reset();
    ValidateOffsetItems();
    ValidateMedicareAndAdjustments();
    EXPECT_EQ(test::StoredLines(), QStringList());
}

TEST_F(OffsetAndMedicareRules, TaxOffsetCases)
{
    // Shared expectation for the T1 amount range message, reused by every spouse case whose amount
    // is out of range.
    const TLine t1Range{5135, 5501, 99003500, "T1 - Amount", 15304};
    // Spouse offset 2100 passes and 2101 fails, and spouse income 282 passes and 283 fails. A
    // housekeeper with income 282 at amount 2060 passes, while 283 fails.
    const std::vector<TRuleCase> cases = {
        // Housekeeper limit: Ceil(2051 - 718 x 0.25) + 1 = 1873.
        {"housekeeper at the limit",
         [] {
             T1("H", 1873);
             SetFieldVal(97, 600);
             SetFieldVal(273, 400);
         },
         {}},
        {"housekeeper above the limit",
         [] {
             T1("H", 1874);
             SetFieldVal(97, 600);
             SetFieldVal(273, 400);
         },
         {{5216, 5501, 99009601}}},
        {"housekeeper income at the base",
         [] {
             T1("H", 2060);
             SetFieldVal(97, 282);
         },
         {}},
        {"housekeeper income above the base",
         [] {
             T1("H", 2060);
             SetFieldVal(97, 283);
         },
         {{5216, 5501, 99009601}}},
        {"spouse offset above the maximum",
         [] {
             T1("S", 2101);
             SetFieldChecked(266);
             SetFieldVal(273, 282);
         },
         {t1Range, {5217, 5501, 99009602}}},
        {"spouse income above the base",
         [] {
             T1("S", 2101);
             SetFieldChecked(266);
             SetFieldVal(273, 283);
         },
         {t1Range}},
        {"spouse offset at the maximum",
         [] {
             T1("S", 2100);
             SetFieldChecked(266);
             SetFieldVal(273, 282);
         },
         {}},
        {"offset below one",
         [] {
             T1("S", 0.5L);
             SetFieldChecked(266);
             SetFieldVal(273, 100);
             // Overrides the total that T1 set, so a total of 0.0049 is printed as "0.00" against
             // items of "0.50".
             SetFieldVal(112, 0.0049L);
         },
         {t1Range, {5221, 6701, 99009900, "Total = 0.00   Items = 0.50"}}},
        {"offset without a spouse income",
         [] { T1("S", 1000); },
         {{5232, 5501, 99010801}, {0, 5501, 474, "V2130 - Spouse's 2007-2008 separate net income required "}}},
        {"code with a zero keyed as the amount",
         [] {
             T1("S", kEnteredZero);
             SetFieldChecked(266);
             SetFieldVal(273, 100);
         },
         {t1Range, {5305, 5501, 99017100}}},
        {"unknown code",
         [] {
             T1("X", 1000);
             SetFieldChecked(266);
             SetFieldVal(273, 100);
         },
         {{5135, 5501, 99003500, "T1 - Action Code"}}},
        {"T2 code needs the spouse's income", [] { SetFieldStr(103, "B"); }, {{5129, 5601, 99003000}}},
        {"T2 veteran code alone", [] { SetFieldStr(1311, "V"); }, {{6802, 5601, 4999905}}},
        {"T3 code without pension", [] { SetFieldStr(68, "P"); }, {{6805, 5301, 4999904}}},
        {"pension without a code", [] { SetFieldVal(67, 5000); }, {{6804, 5301, 4999903}}},
        {"T5 amount without the policy answers",
         [] {
             // A T5 amount with a matching total but no policy rows raises 5597.
             SetFieldVal(106, 300);
             SetFieldVal(112, 300);
         },
         {{5597, 5801, 99041400}}},
        {"T5 fund other without its name",
         [] {
             SetFieldChecked(120);
             Policies({"OTH", "123", "H", "", "T5"});
         },
         {{5245, 5801, 99011710, "T5"}}},
        {"M2 row with an unknown fund",
         [] {
             Policies({"XYZ", "123", "H", "", "M2"});
         },
         {{5493, 7501, 99033400, "M2"}}},
        {"an empty policy row",
         [] {
             // An all-blank row fails the type check, the unknown fund check and the hospital
             // cover check at once.
             SetFieldChecked(120);
             Policies({"", "", "", "", "M2"});
         },
         {{5135, 7501, 99003500, "M2 - Health Insurance Type", 15373},
          {5242, 7501, 99011706, "M2"},
          {5493, 7501, 99033400, "M2"},
          {5515, 7501, 99035000}}},
        {"a long and half-filled policy row",
         [] {
             // The 4-character fund ID and the 16-digit member number are both over length. The
             // blank type also fails.
             Policies({"HCFX", "1234567890123456", "", "", "T5"});
         },
         {{5107, 5801, 99000700, "T5 - Health fund ID - HCFX"},
          {5107, 5801, 99000700, "T5 - Health fund member number - 1234567890123456"},
          {5135, 5801, 99003500, "T5 - Health Insurance Type", 15373},
          {5244, 5801, 99011709, "T5"},
          {5493, 5801, 99033400, "T5"}}},
        {"hospital cover asked without any policy", [] { SetFieldChecked(120); }, {{5515, 7501, 99035000}}},
        {"ancillary cover only",
         [] {
             SetFieldChecked(120);
             Policies({"OTH", "123", "A", "Other fund", "M2"});
         },
         {{5515, 7501, 99035000}}},
        {"ongoing claim days at the year's length", [] { SetFieldVal(1433, 366); }, {}},
        {"ongoing claim days above it",
         [] { SetFieldVal(1433, 367); },
         {{5135, 5901, 99003500, "GZA - Number of eligible days must be between 1 and Max days of the year"}}},
        {"ongoing claim days below one",
         [] { SetFieldVal(1433, 0.4L); },
         {{5135, 5901, 99003500, "GZA - Number of eligible days must be between 1 and Max days of the year"},
          {6608, 5901, 99172400}}},
        {"taxpayer and spouse of the same sex", [] { SetFieldChecked(250); }, {{6836, 230, 484}}},
        {"spouse contributions above their limit",
         [] {
             // With the offsets total matched at 541, only the T7 amount range rule fires.
             SetFieldVal(219, 541);
             SetFieldVal(218, 97);
             SetFieldVal(112, 541);
         },
         {{5135, 6101, 99003500, "T7 - Amount", 15321}}},
        {"spouse contributions with a zero offset",
         [] {
             SetFieldVal(219, 500);
             SetFieldVal(218, kEnteredZero);
             SetFieldVal(112, 500);
         },
         {{5326, 6101, 99018302}}},
        {"brought forward landcare offset above its limit",
         [] {
             // 13101 with a matching total is above the brought-forward landcare limit.
             SetFieldVal(955, 13101);
             SetFieldVal(112, 13101);
         },
         {{5135, 6501, 99003500, "T11 - Label T - Amount", 15367}}},
        {"entrepreneurs offset to be reviewed", [] { SetFieldChecked(2124); }, {{5022, 6551, 622}}},
        {"other offset code H",
         [] {
             SetFieldStr(224, "H");
             SetFieldVal(223, 1234);
             SetFieldVal(112, 1234);
         },
         {}},
        {"other offsets a cent short of the total",
         [] {
             SetFieldStr(224, "H");
             // The items sum of 1233.99 falls one cent short of the total, printed with two
             // decimals as "Total = 1234.00   Items = 1233.99".
             SetFieldVal(223, 1233.99L);
             SetFieldVal(112, 1234);
         },
         {{5221, 6701, 99009900, "Total = 1234.00   Items = 1233.99"}}},
        {"other offset code unknown",
         [] {
             // A two-character code is rejected only on its length.
             SetFieldStr(224, "IX");
             SetFieldVal(223, 10);
             SetFieldVal(112, 10);
         },
         {{5107, 6601, 99000700, "Item T14 - Tax offset code"}}},
        {"total below one counts as none", [] { SetFieldVal(112, 0.5L); }, {}},
        {"total missing", [] { ClearField(112); }, {{5116, 6701, 99001700, "Total tax offsets"}}},
    };
    // Runs each case after Reset against ValidateOffsetItems only.
    test::RunRuleCases(cases, Reset, ValidateOffsetItems);
}

TEST_F(OffsetAndMedicareRules, MedicareAdjustmentSpouseAndCreditCases)
{
    // Days are counted against the 2007-08 year, which the spouse case spans as 01/07/2007 to
    // 30/06/2008, so it has 366 days. Exemption days of 200 + 166 = 366 pass and 200 + 167 = 367
    // fail. Days not liable and ongoing claim days also pass at 366 and fail at 367.
    const std::vector<TRuleCase> cases = {
        {"exemption days above the year",
         [] {
             SetFieldVal(114, 200);
             SetFieldVal(116, 167);
         },
         {{5222, 7401, 99010000}}},
        {"exemption days the whole year",
         [] {
             SetFieldVal(114, 200);
             SetFieldVal(116, 166);
         },
         {}},
        {"exemption code with zero days",
         [] {
             // Code C with days entered as zero raises 5536.
             SetFieldStr(115, "C");
             SetFieldVal(114, kEnteredZero);
         },
         {{5536, 7401, 99037200}}},
        {"exemption code wrong and long",
         [] {
             SetFieldStr(115, "XY");
             SetFieldVal(114, 10);
         },
         {{5107, 7401, 99000700, "M1 - action code"}, {5135, 7401, 99003500, "M1 - Action Code", 15328}}},
        {"dependants required",
         [] {
             SetFieldVal(114, 100);
             SetFieldVal(99, 2100);
             SetFieldVal(96, 20000);
         },
         {{5334, 7401, 99019100}}},
        {"hospital cover, not liable all year",
         [] {
             // Hospital cover with 366 days not liable passes. Dropping the 117 setting gives the
             // "a day short" case, which raises 5243.
             SetFieldUnchecked(119);
             SetFieldChecked(120);
             SetFieldVal(117, 366);
         },
         {}},
        {"hospital cover, a day short",
         [] {
             SetFieldUnchecked(119);
             SetFieldChecked(120);
         },
         {{5243, 7501, 99011707}}},
        {"no cover answer",
         [] { SetFieldUnchecked(119); },
         {{5116, 7501, 99001700, "M2 - private health cover"}, {5241, 7501, 99011705}}},
        {"no cover without days", [] { ClearField(117); }, {{5241, 7501, 99011705}}},
        {"days not liable above the year", [] { SetFieldVal(117, 367); }, {{5135, 7501, 99003500, "M2 - Days", 15329}}},
        {"born the day after the age-18 date", [] { SetFieldStr(27, "01/07/1990"); }, {{5318, 7001, 99018000}}},
        {"born on it", [] { SetFieldStr(27, "30/06/1990"); }, {}},
        {"birth date no date", [] { SetFieldStr(27, "31/02/1995"); }, {}},
        {"excepted income without its code", [] { SetFieldVal(121, 100); }, {{5280, 7001, 99014801}}},
        {"excepted income code without income", [] { SetFieldStr(122, "M"); }, {{5281, 7001, 99014802}}},
        {"months above twelve", [] { SetFieldVal(123, 13); }, {{5135, 7101, 99003500, "A2 - Action Code", 15325}}},
        {"spouse for the whole year as part-year dates",
         [] {
             // Dates that span the whole year, typed as a part-year period, raise 5336.
             SetFieldChecked(267);
             SetFieldStr(268, "01/07/2007");
             SetFieldStr(269, "30/06/2008");
         },
         {{5336, 7701, 99019300}}},
        {"only the from date",
         [] {
             SetFieldChecked(267);
             SetFieldStr(268, "01/07/2007");
         },
         {{5412, 7701, 99027000}}},
        {"a to date that is no date",
         [] {
             // A "to" date that does not parse raises the same 5412 as a missing one.
             SetFieldChecked(267);
             SetFieldStr(268, "01/09/2007");
             SetFieldStr(269, "xx/yy");
         },
         {{5412, 7701, 99027000}}},
        {"spouse data without the spouse question", [] { SetFieldVal(270, 1000); }, {{5289, 7701, 99015323}}},
        {"spouse born after the year",
         [] {
             SetFieldChecked(266);
             SetFieldStr(265, "01/07/2008");
         },
         {{5461, 7701, 99031200}}},
        {"spouse amount too large",
         [] {
             // 100000000 is over the amount limit for spouse net income.
             SetFieldChecked(266);
             SetFieldVal(273, 100000000);
         },
         {{5107, 7701, 99000700, "Spouse's Seperate Net Income"}}},
        {"credit below fifty cents", [] { SetFieldVal(226, 0.49L); }, {{5187, 6901, 99007000}}},
        {"credit of fifty cents", [] { SetFieldVal(226, 0.50L); }, {}},
    };
    // Runs each case after Reset against ValidateMedicareAndAdjustments only.
    test::RunRuleCases(cases, Reset, ValidateMedicareAndAdjustments);
}
