/*
 * Checks ValidateIncomeItems against lists of cases: each case names itself, changes fields
 * through a setup lambda and lists the exact messages it expects, and test::RunSectionCases runs
 * them against the validator. The clean case, with no setup and no messages, shows the baseline is
 * silent, so every other case's list is only what its own edits add. Payment summary rows go into
 * list field 404 through SummaryRow. Income streams in field 408 are read as rows of five cells.
 * Rows of the arrears lists are checked cell by cell. One test also checks the in-place conversion
 * of a text occupation code.
 */
#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/Worksheets.h"
#include "store/WorksheetTotals.h"
#include "validation/IncomeItemsRules.h"

#include <gtest/gtest.h>

using namespace dulo;
using test::Edit;
using test::Msg;

namespace {
// Pins today's date in SetUp so rules that compare against the current date give the same result
// on every run.
class IncomeItems : public test::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        SetTodayForTesting(QDate(2008, 9, 1));
    }
};

// One payment summary row: ABN, gross, lump sum A and its type.
void SummaryRow(const QString &abn, const QString &gross, const QString &lumpSumA, const QString &type)
{
    // Writes a single 11-cell row into list field 404. From the bad-amounts case, cell 2 is gross,
    // 3 is lump sum A, 4 its type, 5 lump sum B and 6 tax withheld, so "100" here fills tax
    // withheld.
    SetFieldLst(404, QStringList{abn, "Acme", gross, lumpSumA, type, "", "100", "", "", "", ""});
}
}  // namespace

TEST_F(IncomeItems, CleanReturnAddsNothing)
{
    // A null setup with no expected messages proves the baseline return raises nothing from this
    // validator.
    test::RunSectionCases({{"clean", nullptr, {}}}, ValidateIncomeItems);
}

TEST_F(IncomeItems, OccupationPaymentSummariesAndTotals)
{
    // Several limits are pinned to one step. A franked amount of 1000 passes with a credit of 481
    // and fails with 482. Taxable income of 50001 against a calculated 50000 passes and 50002
    // fails. A stated total of 1234.51 against items of 1234.5 fails, while 1234.50 and 1234.5
    // compare equal. An empty taxable income raises both the mismatch and the required-field
    // message. 0.0011, the store's entered zero, is printed as "Form = 0".
    const std::vector<test::TSectionCase> cases = {
        {"franking credit at 48 percent of the franked amount", [] { SetFieldVal(76, 1000); SetFieldVal(77, 481); }, {}},
        {"franking credit above it", [] { SetFieldVal(76, 1000); SetFieldVal(77, 482); },
         {Msg(5146, 1401, 99004601)}},
        {"lump sum A without its type", [] { SummaryRow("53004085616", "50000", "5000", ""); },
         {Msg(6660, 501, 99177500)}},
        {"lump sum A of another type", [] { SummaryRow("53004085616", "50000", "5000", "X"); },
         {{"V35    - Invalid code provided (HDZ - Lump sum A type must be \"R\" or \"T\")", 501, 99003500}}},
        {"type without lump sum A", [] { SummaryRow("53004085616", "50000", "", "R"); }, {Msg(6661, 501, 99177600)}},
        {"ABN typed in groups", [] { SummaryRow("53 004 085 616", "50000", "", ""); }, {}},
        {"ABN of letters and too long",
         [] { SummaryRow("53004085616X", "50000", "", ""); },
         {Msg(5107, 501, 99000700, "GFA - ABN number"), Msg(5143, 501, 99004400, "GFA - ABN number")}},
        {"bad payment summary amounts",
         [] {
             // The cells exercise one check each: "1,000" and "5x" are not numbers, "100000000" is
             // over the amount limit, and "abc" is not a dollar value for tax withheld.
             SetFieldLst(404, QStringList{"53004085616", "Acme", "1,000", "100000000", "T", "5x", "abc", "", "", "",
                                          ""});
         },
         {Msg(5107, 501, 99000700, "AED - Lump sum A"), Msg(5122, 501, 99002300, "AQE - Gross payment"),
          Msg(5122, 501, 99002300, "AEF - Lump sum B"), {"V38    - Invalid $c value (AQB - Tax withhheld)", 501, 99003800}}},
        {"occupation without any payer", [] { ClearField(404); }, {Msg(5145, 501, 99004502)}},
        {"salary without occupation", [] { ClearField(39); }, {Msg(5144, 501, 99004501, "Occupation code")}},
        {"stated total with a different zero", [] { SetFieldVal(41, 1234.50L); SetFieldVal(72, 1234.5L); }, {}},
        {"stated total entered as zero, no items",
         [] { ClearField(41); SetFieldVal(72, 0.0011L); },
         {}},
        {"stated total a cent off", [] { SetFieldVal(41, 1234.5L); SetFieldVal(72, 1234.51L); },
         {Msg(5203, 2701, 99008700, "Total = 1234.51   Items = 1234.5")}},
        {"tax on the second payment schedule counts once there are two", [] {
             // The stated total in field 72 is raised by the same 500 from the baseline 10000, so
             // no total mismatch fires. The pension case shows the baseline: with 100000000 added,
             // Items = 10000 + 100000000 = 100010000.
             SetFieldVal(63, 500);
             SetFieldVal(72, 10500);
         }, {}},
        {"taxable income a dollar above", [] { SetFieldVal(96, 50001); }, {}},
        {"taxable income two dollars above", [] { SetFieldVal(96, 50002); },
         {Msg(5215, 2701, 99009500, "Calc = 50000  Form = 50002")}},
        {"taxable income empty", [] { ClearField(96); },
         {Msg(5215, 2701, 99009500, "Calc = 50000  Form = "), Msg(5116, 2701, 99001700, "Taxable income")}},
        {"taxable income entered as zero", [] { SetFieldVal(96, 0.0011L); },
         {Msg(5215, 2701, 99009500, "Calc = 50000  Form = 0")}},
        {"allowance tax equal to the gross", [] { SetFieldVal(55, 300); SetFieldVal(56, 300); SetFieldVal(72, 10300); },
         {Msg(5202, 601, 99008600)}},
        {"pension tax too large, also in the total", [] { SetFieldVal(66, 100000000); },
         {Msg(5203, 2701, 99008700, "Total = 10000   Items = 100010000"), Msg(5107, 901, 99000700, "Item 6 tax"),
          Msg(5197, 901, 99008100)}},
    };
    // Runs every case above against ValidateIncomeItems and compares the messages it stores with
    // each case's list.
    test::RunSectionCases(cases, ValidateIncomeItems);
}

TEST_F(IncomeItems, IncomeStreamRowsAreReadFiveCellsWide)
{
    // Ten cells make two rows of five, so the per-row gross check reports twice. The last case
    // sets the same field 71 with no rows and expects nothing, so the gross message depends on
    // rows being present.
    const std::vector<test::TSectionCase> cases = {
        {"two streams, a long description and a bad gross",
         [] {
             // 37 characters is over the description length, so the first row also reports its
             // description.
             SetFieldLst(408, QStringList{QString(37, QLatin1Char('a')), "1000", "0", "", "", "Pension", "500", "0",
                                          "", ""});
             SetFieldVal(71, -100);
         },
         {Msg(5107, 1001, 99000700, "Item 7 - description"), Msg(5122, 1001, 99002300, "Item 7 - gross"),
          Msg(5122, 1001, 99002300, "Item 7 - gross")}},
        {"stream amounts too large",
         [] { SetFieldLst(408, QStringList{"Pension", "100000000", "100000000", "", ""}); },
         {Msg(5107, 1001, 99000700, "Item 7 - tax"), Msg(5107, 1001, 99000700, "Item 7 - gross")}},
        {"no stream row, no field rule", [] { SetFieldVal(71, -100); }, {}},
    };
    test::RunSectionCases(cases, ValidateIncomeItems);
}

TEST_F(IncomeItems, OccupationCodeTypedAsTextIsConvertedOnlyWhenItIsANumber)
{
    // Builds the baseline by hand rather than through RunSectionCases, because this test inspects
    // the field's type and the DataChanged flag directly.
    ClearAllFields();
    test::FillValidReturn();
    test::FillValidIncome();
    ResetFieldCell(38, dtString);
    SetFieldStr(38, "2511");
    DataChanged = false;
    ValidateIncomeItems();
    EXPECT_TRUE(ValidationMessages.isEmpty()) << qPrintable(ValidationMessages.join("\n"));
    EXPECT_EQ(GetFieldType(38), dtNumeric);
    EXPECT_EQ(GetFieldInt(38), 2511);
    EXPECT_TRUE(DataChanged);

    // The first run turned field 38 numeric, so the cell is reset to a string before trying a code
    // that is not all digits.
    ResetFieldCell(38, dtString);
    SetFieldStr(38, "25A1");
    // Cleared so that ExpectStored sees only the messages from the second run.
    ValidationMessages.clear();
    ValidateIncomeItems();
    test::ExpectStored({Msg(5143, 501, 99004400, "ABO - Occupation code")});
    EXPECT_NE(GetFieldType(38), dtNumeric);
    EXPECT_EQ(GetFieldStr(38), "25A1");
}

TEST_F(IncomeItems, Items13To17)
{
    // A lower-case trust code is rejected and a capital one accepted. A distribution of -99999999
    // is the lowest allowed, and one less is over the limit. The deduction code "X#" fails three
    // ways at once: length, characters and allowed codes. Farm deposits pass at 2000 and fail at
    // 1999 with the other two fields unchanged.
    const std::vector<test::TSectionCase> cases = {
        {"trust code in small letters", [] { SetFieldStr(985, "t"); },
         {Msg(15115, 1502, 99003500, "13 - PP Trust Code")}},
        {"trust code in capitals", [] { SetFieldStr(985, "T"); }, {}},
        {"distribution below the lower limit", [] { SetFieldVal(146, -100000000); },
         {Msg(5107, 1502, 99000700, "Item 13 - Distribution from PP income")}},
        {"distribution at the lower limit", [] { SetFieldVal(146, -99999999); }, {}},
        {"other deduction code too long and not D or P", [] { SetFieldVal(149, 10); SetFieldVal(146, 100); SetFieldStr(1227, "X#"); },
         {Msg(5107, 1502, 99000700, "Item 13 - PP - Other deductions relating to distribution type"),
          Msg(5109, 1502, 99000900, "Item 13 - PP - Other deductions relating to distribution type"),
          Msg(15143, 1502, 99003500, "13 - PP other deduction code")}},
        {"farm deposits above primary production income",
         [] { SetFieldVal(167, -5000); SetFieldVal(146, 3000); SetFieldVal(147, 1999); },
         {Msg(5375, 1901, 99023401)}},
        {"farm deposits equal to it", [] { SetFieldVal(167, -5000); SetFieldVal(146, 3000); SetFieldVal(147, 2000); },
         {}},
        {"labour hire tax withheld at half the payments",
         [] {
             // The two labour hire cases share this setup and differ only in field 168. Fields 593
             // and 594 add to 60 + 40 = 100, so 50 is exactly half and passes, while 50.01 raises
             // 6303.
             for (int f : {163, 1236, 164, 1237})
                 SetFieldVal(f, 1000);
             SetFieldChecked(2008);
             SetFieldVal(593, 60);
             SetFieldVal(594, 40);
             SetFieldVal(168, 50);
         },
         {}},
        {"labour hire tax withheld above half",
         [] {
             for (int f : {163, 1236, 164, 1237})
                 SetFieldVal(f, 1000);
             SetFieldChecked(2008);
             SetFieldVal(593, 60);
             SetFieldVal(594, 40);
             SetFieldVal(168, 50.01L);
         },
         {Msg(6303, 1701, 99149400)}},
        {"net income not its total less reconciliation", [] {
             // The extra half dollar in 163 over 1236 is enough to raise the net income
             // reconciliation message.
             SetFieldVal(163, 1000.5L);
             SetFieldVal(1236, 1000);
             SetFieldVal(285, 1000);
             SetFieldVal(165, 100);
             SetFieldChecked(2008);
         },
         {Msg(6553, 1701, 99167301)}},
        {"business address unknown", [] { SetFieldStr(279, "Unknown"); }, {Msg(5359, 1703, 611)}},
        {"deferred partnership loss missing", [] { SetFieldStr(228, "P"); SetFieldStr(229, "8"); },
         {Msg(6136, 1801, 99137600)}},
        {"deferred total not its parts", [] { SetFieldVal(383, 100); SetFieldVal(392, 150); SetFieldStr(227, "x"); SetFieldStr(231, "y"); },
         {Msg(6135, 1801, 99137500)}},
    };
    // Runs the items 13 to 17 cases against ValidateIncomeItems.
    test::RunSectionCases(cases, ValidateIncomeItems);
}

TEST_F(IncomeItems, Items18To24)
{
    // A net capital gain of 500 above current-year gains of 400 raises 6194. With no current-year
    // gains it raises 6195 as well. Foreign tax credits equal to foreign income of 300 are
    // rejected and 299 passes. The lower-case employment code "p" is rejected. Rent with no rental
    // worksheet ever created raises 5209.
    const std::vector<test::TSectionCase> cases = {
        {"net capital gain above current year gains",
         [] { SetFieldChecked(170); SetFieldVal(174, 500); SetFieldVal(169, 400); },
         {Msg(6194, 2001, 99143401)}},
        {"net capital gain without current year gains", [] { SetFieldChecked(170); SetFieldVal(174, 500); },
         {Msg(6194, 2001, 99143401), Msg(6195, 2001, 99143402)}},
        {"foreign trust question unanswered", [] { SetFieldUnchecked(178); },
         {Msg(5116, 2201, 99001700, "Item 19 - Did you have interest in a foreign trust")}},
        {"foreign tax credits equal to foreign income",
         [] { SetFieldVal(970, 300); SetFieldVal(187, 300); SetFieldVal(192, 300); },
         {Msg(5277, 2301, 99014400)}},
        {"foreign tax credits below it", [] { SetFieldVal(970, 300); SetFieldVal(187, 300); SetFieldVal(192, 299); },
         {}},
        {"foreign employment code not P", [] { SetFieldVal(970, 300); SetFieldVal(187, 300); SetFieldStr(188, "p"); },
         {Msg(15297, 2301, 99003500, "Q20 - Code")}},
        {"rent without a rental worksheet ever started", [] { SetFieldVal(195, 1000); SetFieldVal(198, 100); },
         {Msg(5209, 2401, 99009103)}},
        {"rent with a rental worksheet list started and emptied",
         [] {
             // Creating, saving and then deleting rental worksheet 1 leaves a started but empty
             // list, and the case expects no 5209, unlike the case before it.
             SetFieldVal(195, 1000);
             SetFieldVal(198, 100);
             LoadWorksheet(4, 1);
             SetFieldStr(710, "Flat");
             SaveWorksheet(4, 1);
             DeleteWorksheet(4, 1);
         },
         {}},
        {"lump sum in arrears without amount", [] { SetFieldLst(447, QStringList{"Back pay", "", "", "", "", ""}); },
         {Msg(5434, 2601, 99029000, "Item 24 - Category 1 - Lump Sum in Arrears")}},
        {"lump sum in arrears too large",
         [] { SetFieldLst(447, QStringList{"Back pay", "100000000", "", "", "", ""}); },
         {Msg(5107, 2601, 99000700, "Item 24 - Cat 1 - 100000000")}},
        {"empty and complete rows", [] {
             // The first row of 448 is all blank and is passed over. The filled rows in 448 and
             // 846 are complete, so nothing is raised.
             SetFieldLst(448, QStringList{"", "", "", "Prize", "100", ""});
             SetFieldLst(846, QStringList{"Arrears", "200", "", ""});
         }, {}},
        {"category 2 other income reads its third cell",
         [] { SetFieldLst(847, QStringList{"Royalty", "R", "1.5", "", ""}); },
         {Msg(5122, 2601, 99002300, "Item 24 - Cat 2 Other - 1.5")}},
        {"payer numbers out of sequence",
         [] { SetFieldLst(719, QStringList{"1", "x", "3", "y"}); },
         {Edit("V2053", 2801, 437)}},
        {"payer numbers in sequence", [] { SetFieldLst(719, QStringList{"1", "x", "2", "y"}); }, {}},
    };
    test::RunSectionCases(cases, ValidateIncomeItems);
    // The last case wrote 719 in sequence. This checks that the list still holds exactly those
    // cells after validation.
    EXPECT_EQ(*GetFieldLst(719), QStringList({"1", "x", "2", "y"}));
}
