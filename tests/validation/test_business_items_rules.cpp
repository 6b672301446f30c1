#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/IndustryCodes.h"
#include "validation/BusinessItemsRules.h"
#include "validation/ValidationMessages.h"

#include <gtest/gtest.h>

using namespace dulo;
using test::Msg;

namespace {
class BusinessItems : public test::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        SetTodayForTesting(QDate(2008, 9, 1));
        LoadAnzsicCodes();
    }
};

// A business activity 1 with every detail the first form asks for.
void CompleteActivity(const QString &lossType)
{
    SetFieldStr(227, "Hobby farm");
    SetFieldType(231, dtNumeric);
    SetFieldInt(231, test::ValidIndustryCode());
    SetFieldStr(228, "S");
    SetFieldStr(229, lossType);
    SetFieldVal(1339, 15000);
}

void Amount(int field, long double value) { SetFieldVal(field, value); }

void RunOnBusiness(const std::vector<test::TSectionCase> &cases)
{
    std::vector<test::TSectionCase> withBusiness;
    for (const test::TSectionCase &c : cases)
        withBusiness.push_back({c.name, [c] {
                                    test::FillValidBusiness();
                                    if (c.change)
                                        c.change();
                                },
                                c.lines});
    test::RunSectionCases(withBusiness, ValidateBusinessItems);
}
}  // namespace

TEST_F(BusinessItems, ConsistentBusinessAddsNothing)
{
    RunOnBusiness({{"consistent business", nullptr, {}}});
    test::RunSectionCases({{"no business at all", nullptr, {}}}, ValidateBusinessItems);
}

TEST_F(BusinessItems, MainItemsAndTheirTotals)
{
    const QString activities = "Item P3 - No. of business activities";
    const std::vector<test::TSectionCase> cases = {
        {"150 activities", [] { SetFieldInt(381, 150); },
         {Msg(5107, 1701, 99000700, activities), Msg(15417, 1701, 99003500, activities)}},
        {"activities entered as zero", [] { SetFieldVal(381, 0.0011L); }, {Msg(15417, 1701, 99003500, activities)}},
        {"net income one dollar off", [] { Amount(1236, 801); }, {Msg(5255, 1701, 99012800)}},
        {"net income 2^32 dollars apart", [] { Amount(296, 4294968296.0L); }, {Msg(5255, 1701, 99012800)}},
        {"depreciation below P10 with and without PSI deductions",
         [] { Amount(338, 100); Amount(372, 50); Amount(1342, 120); Amount(348, 100); },
         {Msg(6800, 1701, 345)}},
        {"depreciation below P10 by more than the PSI deductions",
         [] { Amount(338, 100); Amount(372, 50); Amount(1342, 200); Amount(348, 100); },
         {Msg(6800, 1701, 345, "V1899A"), Msg(6800, 1701, 345)}},
        {"S1 answered no", [] { SetFieldStr(1080, "N"); },
         {Msg(5135, 219, 99003500, "S1 - Are you eligible to enter the STS?")}},
        {"negative expense, negative other income",
         [] { Amount(296, -100); Amount(348, -200); Amount(349, -200); Amount(1236, 100); },
         {Msg(5122, 1701, 99002300, "P8 - All other expenses")}},
        {"ABN in groups", [] { SetFieldStr(382, "53 004 085 616"); }, {}},
        {"ABN with a letter", [] { SetFieldStr(382, "53 004 085 61x"); },
         {Msg(5143, 1701, 99004400, "Item P5 - Business ABN")}},
        {"motor vehicle code with an amount entered as zero", [] { SetFieldStr(342, "X"); Amount(341, 0.0011L); },
         {Msg(15342, 1701, 99003500, "P8 - Motor vehicle expenses action code"), Msg(5397, 1701, 99025601)}},
        {"suburb with a state code", [] { SetFieldStr(281, "Sydney NSW"); },
         {Msg(5348, 1701, 99021002, "Item P6 - Business address")}},
        {"expenses not adding up", [] { Amount(349, 250); }, {Msg(5534, 1701, 99037000)}},
        {"foreign resident withholding income without a schedule or tax", [] { Amount(296, 0); Amount(2038, 1000); },
         {Msg(6127, 1701, 99137201), test::Edit("V1897", 1701, 333373)}},
    };
    RunOnBusiness(cases);
}

TEST_F(BusinessItems, LossActivitiesHoursAndConsent)
{
    const std::vector<test::TSectionCase> cases = {
        {"activity 1: only a description", [] { SetFieldStr(227, "Hobby farm"); },
         {Msg(6139, 1801, 112), Msg(6411, 1801, 99158002)}},
        {"activity 2 complete, activity 1 empty",
         [] {
             SetFieldStr(233, "Hobby farm");
             SetFieldType(237, dtNumeric);
             SetFieldInt(237, test::ValidIndustryCode());
             SetFieldStr(234, "S");
             SetFieldStr(235, "3");
             SetFieldVal(1340, 100);
         },
         {Msg(6352, 1801, 99153900)}},
        {"activity 3 alone", [] { SetFieldStr(239, "Hobby farm"); },
         {Msg(6141, 1801, 332), Msg(6352, 1801, 99153900), Msg(6413, 1801, 99158003)}},
        {"ruling type in small letters",
         [] { CompleteActivity("5"); SetFieldStr(2091, "123"); SetFieldStr(2085, "an"); },
         {Msg(5135, 1801, 99003500, "P9 - Activity 1 - Ruling type code")}},
        {"ruling type AN", [] { CompleteActivity("5"); SetFieldStr(2091, "123"); SetFieldStr(2085, "AN"); }, {}},
        {"loss type 9", [] { CompleteActivity("9"); },
         {Msg(15123, 1801, 99003500, "P9 - Activity 1 - Type of Loss")}},
        {"other income above 40,000",
         [] { CompleteActivity("7"); Amount(96, 30000); Amount(174, 4000); },
         {Msg(6508, 1801, 99164101)}},
        {"other income below 40,000",
         [] { CompleteActivity("7"); Amount(96, 30000); Amount(174, 6000); }, {}},
        {"hours entered as zero", [] { SetFieldVal(377, 0.0011L); },
         {Msg(15416, 1701, 99003500, "Business - Hours Taken")}},
        {"1000 hours", [] { SetFieldInt(377, 1000); },
         {Msg(5107, 1701, 99000700, "Business - Hours taken to prepare and complete this form"),
          Msg(15416, 1701, 99003500, "Business - Hours Taken")}},
        {"spouse's first name of 16 characters", [] { SetFieldStr(253, QString(16, QLatin1Char('a'))); },
         {Msg(5107, 229, 99000700, "FTB consent - Spouse's first name")}},
        {"spouse's name with a digit sign", [] { SetFieldStr(252, "Smith#"); },
         {Msg(5115, 229, 99001500, "FTB consent - Spouse's family name")}},
    };
    RunOnBusiness(cases);

    // The ruling year: whole numbers from 1998 to 2008 only.
    for (const auto &[year, fires] : {std::pair{"1997", true}, {"1998", false}, {"2008", false}, {"2009", true},
                                      {"2000x", true}}) {
        SCOPED_TRACE(year);
        ClearAllFields();
        test::FillValidReturn();
        test::FillValidBusiness();
        CompleteActivity("5");
        SetFieldStr(2085, "PR");
        SetFieldStr(2091, "123");
        SetFieldStr(2088, year);
        ValidationMessages.clear();
        ValidateBusinessItems();
        test::ExpectStored(fires ? std::vector{Msg(5135, 1801, 99003500, "P9 - Activity 1 - Ruling year")}
                                 : std::vector<test::TExpected>{});
    }
}

TEST_F(BusinessItems, BusinessAddressIsCopiedForTheChecks)
{
    test::FillValidReturn();
    test::FillValidBusiness();
    SetFieldStr(280, "Rear");
    SetFieldStr(1500, "Old country");
    ValidateBusinessItems();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(GetFieldStr(1495 + i), GetFieldText(279 + i)) << i;
    EXPECT_TRUE(GetFieldStr(1500).isEmpty());
    EXPECT_EQ(GetFieldStr(1499), "2000");
}

TEST_F(BusinessItems, FaultsInP3AndP9EndThePassAfterTheBusinessSection)
{
    test::FillValidReturn();
    test::FillValidIncome();
    test::FillValidBusiness();
    SetFieldVal(163, 800);   // item 15 agrees with P8
    SetFieldChecked(2008);   // no personal services income
    SetFieldInt(381, 150);
    SetFieldStr(227, "Hobby farm");
    EXPECT_FALSE(ValidateReturn(true));
    const QString activities = "Item P3 - No. of business activities";
    test::ExpectStored({Msg(5107, 1701, 99000700, activities), Msg(15417, 1701, 99003500, activities),
                        Msg(6139, 1801, 112), Msg(6411, 1801, 99158002)});
}
