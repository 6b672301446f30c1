/*
 * Tests the warning and compliance-reminder rules that run after the first validation pass. Each
 * table case starts from a cleared, valid return, changes a few fields, runs AddWarnings and
 * AddComplianceReminders together and lists every message it expects as id, page, code and, where
 * needed, item text. Helpers write a pre-fill XML record with compliance flags into field 2432, a
 * baby bonus claim into worksheet 18 and rows into the table in field 404. Further tests pin the
 * family reduction income thresholds, check that warnings are added after the first pass's errors,
 * compare stored texts character for character, and run each section on extreme values.
 */
#include "tests/validation/RuleCases.h"
#include "tests/validation/ValidationFixture.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "validation/BabyBonusClaimsRules.h"
#include "validation/MedicareAndAdjustmentsRules.h"
#include "validation/OffsetItemsRules.h"
#include "validation/WarningRules.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dulo;
using test::TLine;
using test::TRuleCase;

namespace {

// Stands for an amount keyed as zero, as distinct from an empty field: with pensioner code P it
// brings 7522, which an empty spouse income does not.
constexpr long double kWarningEnteredZero = 0.0011L;

void Reset()
{
    // Every case starts from the same valid base, so its expected list holds only the messages its
    // own changes cause.
    ClearAllFields();
    test::FillValidReturn();
}

void BothPasses()
{
    // Both sections run together, so one expected list covers warnings and compliance reminders
    // alike.
    AddWarnings();
    AddComplianceReminders();
}

// A pre-fill record kept in field 2432 with the given compliance flags.
void Record(std::initializer_list<std::pair<const char *, const char *>> flags)
{
    // Each flag becomes <Flag><Value>v</Value></Flag> inside ComplianceProfiling; for example
    // {"ForeignIncomeFlag", "Y"} adds <ForeignIncomeFlag><Value>Y</Value></ForeignIncomeFlag>.
    QString xml = QStringLiteral("<Root xmlns=\"urn:TestNamespace\"><ITRDataType><ComplianceProfiling>");
    for (const auto &[flag, value] : flags)
        xml += QStringLiteral("<%1><Value>%2</Value></%1>").arg(QLatin1String(flag), QLatin1String(value));
    xml += QStringLiteral("</ComplianceProfiling></ITRDataType></Root>");
    // The whole document goes into field 2432 as a list with a single element.
    SetFieldLst(2432, QStringList{xml});
}

void Claim(const char *baseYear)
{
    // Sets family name, given name and base year in claim worksheet 1; base year "2008" brings
    // 7999, while "2007" brings nothing.
    LoadWorksheet(18, 1);
    SetFieldStr(710, QStringLiteral("Smith"));
    SetFieldStr(712, QStringLiteral("Anna"));
    SetFieldStr(719, QLatin1String(baseYear));
    SaveWorksheet(18, 1);
}

void SalaryRows(int rows, const char *gross, const char *tax)
{
    // Each row is 11 cells: a number string, the payer, gross in cell 3 and tax in cell 7, with
    // every other cell empty; SalaryRows(2, "500", "0") gives 22 cells.
    QStringList cells;
    for (int r = 0; r < rows; ++r)
        cells << QStringLiteral("53004085616") << QStringLiteral("Payer") << QLatin1String(gross) << QString()
              << QString() << QString() << QLatin1String(tax) << QString() << QString() << QString() << QString();
    // Replaces the whole table, so any rows from the base return are dropped.
    SetFieldLst(404, cells);
}

class WarningRulesTest : public test::ValidationTest {};

}  // namespace

TEST_F(WarningRulesTest, CleanReturnAddsNothing)
{
    Reset();
    BothPasses();
    EXPECT_EQ(test::StoredLines(), QStringList());
}

TEST_F(WarningRulesTest, WarningCases)
{
    // Shared by the three cases that clear field 29.
    const TLine noPhone{7521, 203, 98052100};
    const std::vector<TRuleCase> cases = {
        {"repeated letters in the family name", [] { SetFieldStr(7, "Hammmond"); }, {{7501, 201, 98050100}}},
        {"and in the spouse's",
         [] {
             // The same repeated-letter check runs on field 262, and that message is reported on
             // page 230.
             SetFieldStr(7, "Hammmond");
             SetFieldStr(262, "Hammmond");
         },
         {{7501, 201, 98050100}, {7501, 230, 98050100}}},
        {"family name without a first name", [] { ClearField(8); }, {{7505, 201, 98050500}}},
        {"date of death", [] { SetFieldStr(31, "01/05/2008"); }, {{7512, 201, 98051200}}},
        {"work deduction only", [] { SetFieldVal(81, 100); }, {{7628, 2701, 98062800}}},
        {"salary, a work deduction and occupation 9900",
         [] {
             SetFieldVal(394, 50000);
             SetFieldVal(81, 100);
             SetFieldVal(38, 9900);
         },
         {{7629, 501, 98062900}}},
        {"no interest", [] { ClearField(73); }, {{5004, 1301, 97500400}}},
        {"no income and deductions", [] { ClearField(80); }, {{7510, 2701, 98051000}}},
        {"deductions high against taxable income", [] { SetFieldVal(95, 26); }, {{5005, 5201, 97500500}}},
        {"family income above the reduction threshold",
         [] {
             // With 266 checked, fields 96 and 270 add up to 35000 here and to 34000 in the next
             // case; only the next case brings 5021.
             SetFieldChecked(266);
             SetFieldVal(96, 25000);
             SetFieldVal(270, 10000);
         },
         {}},
        {"family income within it",
         [] {
             SetFieldChecked(266);
             SetFieldVal(96, 25000);
             SetFieldVal(270, 9000);
         },
         {{5021, 7401, 333369}}},
        {"two rows of gross without tax", [] { SalaryRows(2, "500", "0"); }, {{15134, 501, 98999800}}},
        {"a row with its tax", [] { SalaryRows(1, "500", "50"); }, {}},
        {"pensioner code, spouse income keyed as zero, no phone",
         [] {
             SetFieldStr(68, "P");
             SetFieldChecked(266);
             SetFieldVal(270, kWarningEnteredZero);
             ClearField(29);
         },
         {noPhone, {7522, 7602, 98052200}}},
        {"pensioner code, spouse income empty",
         [] {
             // Unlike the case above, an empty spouse income adds no 7522, and neither does code S
             // below.
             SetFieldStr(68, "P");
             SetFieldChecked(266);
             ClearField(29);
         },
         {noPhone}},
        {"other code, spouse income keyed as zero",
         [] {
             SetFieldStr(68, "S");
             SetFieldChecked(266);
             SetFieldVal(270, kWarningEnteredZero);
             ClearField(29);
         },
         {noPhone}},
        {"spouse income for a part-year spouse",
         [] {
             // Field 269 holds a date within the year, and spouse income with it brings 15103.
             SetFieldVal(270, 1000);
             SetFieldStr(269, "30/04/2008");
         },
         {{15103, 7701, 98999900}}},
        {"franking credits of a non-resident",
         [] {
             // Unchecking 2 and checking 3 makes the taxpayer a non-resident; franking credits in
             // 77, or in 158 in the next case, then bring 5039.
             SetFieldUnchecked(2);
             SetFieldChecked(3);
             SetFieldVal(77, 500);
         },
         {{5039, 201, 97503900}}},
        {"a non-resident's trust franking credits",
         [] {
             SetFieldUnchecked(2);
             SetFieldChecked(3);
             SetFieldVal(158, 20);
         },
         {{5039, 201, 97503900}}},
        {"a resident's franking credits", [] { SetFieldVal(77, 500); }, {}},
        {"claim with base year 2008", [] { Claim("2008"); }, {{7999, 7910, 98099900}}},
        {"claim with base year 2007", [] { Claim("2007"); }, {}},
        {"claim child without a given name",
         [] {
             LoadWorksheet(18, 1);
             SetFieldStr(710, "Smiiith");
             SaveWorksheet(18, 1);
         },
         {{7501, 7910, 98050100}, {7505, 7910, 98050500}}},
        {"foreign income flag with blanks",
         [] {
             // Blanks around Y still count as Y.
             Record({{"ForeignIncomeFlag", " Y "}});
         },
         {{5032, 2201, 1053, "19 - Foreign entities"}}},
        {"rental flag, no rental income",
         [] {
             // Brings 5033 only while field 195 is empty; the next case fills it and gets nothing.
             Record({{"CGTRentalIncomeReminderFlag", "Y"}});
         },
         {{5033, 2401, 1057, "21 - Rental income"}}},
        {"rental flag with rental income",
         [] {
             Record({{"CGTRentalIncomeReminderFlag", "Y"}});
             SetFieldVal(195, 1000);
         },
         {}},
        {"flags other than Y",
         [] {
             // N and an empty value bring no reminder.
             Record({{"ForeignIncomeFlag", "N"}, {"NetPersonalServicesIncomeFlag", ""}});
         },
         {}},
        {"every flag",
         [] {
             // Each flag gives its own page, code and item; the shares and rental flags use text
             // 5033, and the other five use 5032.
             Record({{"CGTSharesIncomeReminderFlag", "Y"},
                     {"CGTRentalIncomeReminderFlag", "Y"},
                     {"ForeignSourceIncomeFlag", "Y"},
                     {"ForeignIncomeFlag", "Y"},
                     {"NetIncomeOrLossFromBusinessFlag", "Y"},
                     {"NetPersonalServicesIncomeFlag", "Y"},
                     {"PartnershipAndTrustsIncomeFlag", "Y"}});
         },
         {{5032, 1502, 1046, "13 - Partnerships and Trusts"},
          {5032, 1601, 1050, "14 - Personal services income"},
          {5032, 1701, 1051, "15 - Net income or loss from business"},
          {5032, 2201, 1053, "19 - Foreign entities"},
          {5032, 2301, 1055, "20 - Foreign source income"},
          {5033, 2401, 1057, "21 - Rental income"},
          {5033, 1401, 1056, "12 - Dividends"}}},
        {"record that is not XML", [] { SetFieldLst(2432, QStringList{"ForeignIncomeFlag Y"}); }, {}},
        {"record with a document type declaration",
         [] {
             // A record with a document type declaration brings no reminder, even though its
             // entity reference would stand for Y.
             SetFieldLst(
                 2432,
                 QStringList{
                     "<!DOCTYPE r [<!ENTITY y \"Y\">]>",
                     "<Root xmlns=\"urn:TestNamespace\"><ITRDataType><ComplianceProfiling><ForeignIncomeFlag>"
                     "<Value>&y;</Value></ForeignIncomeFlag></ComplianceProfiling></ITRDataType></Root>"});
         },
         {}},
        {"record without a profile",
         [] { SetFieldLst(2432, QStringList{"<Root xmlns=\"urn:TestNamespace\"><ITRDataType/></Root>"}); }, {}},
    };
    // Reset and BothPasses are passed as the base setup and the passes for every case in the
    // table.
    test::RunRuleCases(cases, Reset, BothPasses);
}

TEST_F(WarningRulesTest, FamilyReductionThresholds)
{
    // dependants goes into field 118 and income into field 96; within is the expected result.
    struct Case {
        const char *name;
        int dependants;
        long double income;
        bool within;
    };
    // Each boundary is tested on both sides; five dependants are held against the four-dependant
    // value plus one step, 46982 + 3155 = 50137.
    const Case cases[] = {
        {"one dependant at the second value", 1, 37516, true},
        {"one dependant above it", 1, 37517, false},
        {"four dependants at the fifth value", 4, 46982, true},
        {"five dependants: fifth value plus one step", 5, 50137, true},
        {"five dependants above it", 5, 50138, false},
        {"a part dependant below five", 2, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        SetFieldVal(118, c.dependants);
        SetFieldVal(96, c.income);
        EXPECT_EQ(WithinFamilyReductionThreshold(), c.within);
    }
    // 2.5 dependants match no row and are not five or more.
    Reset();
    // 2.5 matches no row and is below five, so even an income of 100 is not within.
    SetFieldVal(118, 2.5L);
    SetFieldVal(96, 100);
    EXPECT_FALSE(WithinFamilyReductionThreshold());
    // No dependants answered as 0 are no dependants: with a spouse, the
    // family income is held against the first value.
    for (const long double none : {0.0L, kWarningEnteredZero}) {
        SCOPED_TRACE(double(none));
        Reset();
        SetFieldVal(118, none);
        SetFieldChecked(266);
        SetFieldVal(96, 34361);
        EXPECT_TRUE(WithinFamilyReductionThreshold());
    }
}

TEST_F(WarningRulesTest, WarningsFollowTheErrorsOfTheFirstPass)
{
    Reset();
    SetFieldVal(226, 100000000);  // too large, and above the early payment warning
    // The first pass fails, leaving errors in the store for the warning pass to add to.
    EXPECT_FALSE(ValidateReturn(false));
    const QStringList errors = ValidationMessages;
    ASSERT_FALSE(errors.isEmpty());
    EXPECT_FALSE(ValidateWarnings());
    // Exactly one warning, W507, is added, and the first pass's lines stay unchanged at the front.
    ASSERT_EQ(ValidationMessages.size(), errors.size() + 1);
    EXPECT_EQ(ValidationMessages.mid(0, errors.size()), errors);
    EXPECT_TRUE(ValidationMessages.last().startsWith(QStringLiteral("W507   - Early Payment Interest Credit")));
    // Index errors.size() is the first slot after the errors, so the page belongs to the warning.
    EXPECT_EQ(ValidationPages[size_t(errors.size())], 6901);
}

TEST_F(WarningRulesTest, QuotedTextsAreKeptAsStored)
{
    // Double spaces, the three spaces before "return" and the en dash must all match the stored
    // texts exactly.
    const struct {
        int id;
        const char *text;
    } texts[] = {
        {7999,
         "W999   - Base Year has been input as 2005.  Is this correct?  If yes, 2005 will be recorded as the base "
         "year for future claims.  There will be no entitlement due until 2006."},
        {15323, "V35    - Other tax offsets action code must be one of [I] or blank"},
        {5035, "V9999 - Information shown at tax offset T4 \u2013 Superannuation income stream needs to be reviewed."},
        {5037,
         "TE5029 - Superannuation income stream payments \u2013 If you are aged 60 years or older, the taxed "
         "elements of superannuation income streams and lump sum payments in arrears amounts are non-assessable "
         "non-exempt income. You are not required to declare this income on your tax   return."},
        {15145, "V35    - Baby bonus base year must be one of [2001, 2002, 2003, 2004, 2005, 2006]"},
        {5141, "V42    - Invalid name text character/s"},
    };
    for (const auto &t : texts)
        EXPECT_EQ(ValidationString(t.id).toStdString(), std::string(t.text)) << t.id;
}

// Huge and negative amounts, long texts, dates that are no dates and very
// long lists: every section runs to its end without throwing.
TEST_F(WarningRulesTest, HostileReturnRunsEverySectionToTheEnd)
{
    Reset();
    const QString longText(255, QLatin1Char('m'));
    const int amounts[] = {67,  73,  80,  95,   96,   97,   99,  106, 107, 109, 112, 113, 114, 116, 117, 118,
                           121, 123, 125, 126,  219,  218,  220, 221, 222, 223, 226, 270, 271, 272, 273, 808,
                           809, 810, 955, 1433, 1434, 2004, 81,  83,  84,  86,  88,  394, 56,  60,  195, 684};
    // Signs alternate, so each field in the list gets +1e15 or -1e15 in turn.
    long double sign = 1;
    for (int f : amounts) {
        SetFieldVal(f, sign * 1e15L);
        sign = -sign;
    }
    for (int f : {7, 8, 100, 103, 1311, 68, 2319, 115, 122, 224, 884, 262, 580, 581, 278, 994})
        SetFieldStr(f, longText);
    for (int f : {27, 31, 265, 268, 269, 2003})
        SetFieldStr(f, QStringLiteral("99/99/9999"));
    for (int f : {119, 120, 266, 267, 2124, 2005, 2021, 3})
        SetFieldChecked(f);
    QStringList policies;
    // 10001 entries, alternating "OTH" and 255-character texts.
    for (int i = 0; i < 10001; ++i)
        policies << (i % 2 ? longText : QStringLiteral("OTH"));
    SetFieldLst(973, policies);
    // 20001 cells is not a multiple of 11, so the last row of the table is incomplete.
    SetFieldLst(404, QStringList(20001, QStringLiteral("1e15")));
    // Claim worksheets 1 to 3, each with long texts, impossible dates and huge amounts of either
    // sign.
    for (int n = 1; n <= 3; ++n) {
        LoadWorksheet(18, n);
        for (int f : {710, 712, 713, 719, 720, 725, 726, 729, 737})
            SetFieldStr(f, longText);
        for (int f : {714, 715, 727})
            SetFieldStr(f, QStringLiteral("31/31/2003"));
        SetFieldVal(718, -1e15L);
        SetFieldVal(721, 1e15L);
        SetFieldVal(723, -1e15L);
        SaveWorksheet(18, n);
    }
    Record({{"CGTSharesIncomeReminderFlag", "Y"},
            {"CGTRentalIncomeReminderFlag", "Y"},
            {"ForeignSourceIncomeFlag", "Y"},
            {"ForeignIncomeFlag", "Y"},
            {"NetIncomeOrLossFromBusinessFlag", "Y"},
            {"NetPersonalServicesIncomeFlag", "Y"},
            {"PartnershipAndTrustsIncomeFlag", "Y"}});

    // Each section first runs alone on an empty store: it must not throw and must add at least one
    // line. After that, both full passes must store no line that begins with "Validation error".
    for (TValidationSection section : {ValidateOffsetItems, ValidateMedicareAndAdjustments, ValidateBabyBonusClaims,
                                       AddWarnings, AddComplianceReminders}) {
        ValidationMessages.clear();
        EXPECT_NO_THROW(section());
        EXPECT_FALSE(ValidationMessages.isEmpty());
    }
    EXPECT_FALSE(ValidateReturn(false));
    EXPECT_FALSE(ValidateWarnings());
    for (const QString &line : ValidationMessages)
        EXPECT_FALSE(line.startsWith(QStringLiteral("Validation error"))) << line.toStdString();
}
