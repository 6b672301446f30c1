#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "validation/DeductionsRules.h"

#include <gtest/gtest.h>

using namespace dulo;
using test::Edit;
using test::Msg;

namespace {
class Deductions : public test::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        SetTodayForTesting(QDate(2008, 9, 1));
    }
};

// One D12 row: fund name, account, ABN, TFN and amount.
void ContributionRow(const QString &name, const QString &account, const QString &abn, const QString &tfn,
                     const QString &amount)
{
    SetFieldLst(574, QStringList{"", name, account, abn, tfn, "", amount});
}
}  // namespace

TEST_F(Deductions, CleanReturnAddsNothing)
{
    test::RunSectionCases({{"clean", nullptr, {}}}, ValidateDeductions);
}

TEST_F(Deductions, ActionCodesAndAmountBlocks)
{
    const std::vector<test::TSectionCase> cases = {
        {"car code with an amount entered as zero", [] { SetFieldStr(82, "S"); SetFieldVal(81, 0.0011L); },
         {Msg(5282, 3601, 99014901)}},
        {"car amount without a code", [] { SetFieldVal(81, 500); }, {Msg(5283, 3601, 99014902)}},
        {"car code in small letters", [] { SetFieldVal(81, 500); SetFieldStr(82, "s"); },
         {Msg(15300, 3601, 99003500, "D1 - Action Code")}},
        {"clothing code too long", [] { SetFieldVal(84, 100); SetFieldStr(85, "CN"); },
         {Msg(5107, 3801, 99000700, "D3 - code")}},
        {"self-education amount without code", [] { SetFieldVal(86, 100); },
         {Msg(5274, 3901, 99014201)}},
        {"self-education code with an amount entered as zero", [] { SetFieldStr(87, "K"); SetFieldVal(86, 0.0011L); }, {Msg(5275, 3901, 99014202)}},
        {"D9 second screen amount too large and in cents", [] { ResetFieldCell(93, dtCurrencyCnt); SetFieldVal(93, 100000000.5L); },
         {Msg(5107, 4501, 99000700, "D9 - amount"), Msg(5122, 4501, 99002300, "D9 - amount")}},
        {"gift making a loss", [] { SetFieldVal(96, -500); SetFieldVal(90, 100); }, {Msg(5198, 4301, 99008200)}},
        {"gift and contribution making a loss",
         [] { SetFieldVal(96, -500); SetFieldVal(90, 100); SetFieldVal(214, 200); },
         {Msg(5198, 4301, 99008200), Msg(5198, 4801, 99008200)}},
        {"purchase price deduction above the pension", [] { SetFieldVal(211, 200); SetFieldVal(189, 100); },
         {Msg(5319, 4701, 99018100)}},
    };
    test::RunSectionCases(cases, ValidateDeductions);
}

TEST_F(Deductions, ContributionsAndOtherDeductions)
{
    const std::vector<test::TSectionCase> cases = {
        {"contribution without fund name or account",
         [] { ContributionRow("", "", "53004085616", "123456782", "1000"); }, {Msg(5247, 4801, 99011900)}},
        {"complete contribution row", [] { ContributionRow("Super Fund", "1234", "53004085616", "", "1000"); }, {}},
        {"empty contribution row", [] { ContributionRow("", "", "", "", ""); }, {Msg(5247, 4801, 99011900)}},
        {"bad fund numbers and amount",
         [] { ContributionRow("Fund", "1234", "53004085617", "123456789", "1,000"); },
         {Msg(6037, 4801, 99120000, "D12 - Fund ABN - 53004085617"), Msg(5119, 4801, 99002000, "D12 - Fund TFN - 123456789"),
          Msg(5122, 4801, 99002300, "D12 Grid Line = 1 [1,000]")}},
        {"born on 1 June 1933 with a claim", [] { SetFieldStr(27, "01/06/1933"); SetFieldVal(214, 1000); },
         {Msg(5290, 4801, 99015400)}},
        {"born a day later", [] { SetFieldStr(27, "02/06/1933"); SetFieldVal(214, 1000); }, {}},
        {"other deduction without amount", [] { SetFieldLst(462, QStringList{"Tax agent fee", "", "0"}); },
         {Msg(5251, 5001, 99012402, "Name  - Tax agent fee Amount - 0")}},
        {"other deduction without description", [] { SetFieldLst(462, QStringList{"", "", "150"}); },
         {Msg(5250, 5001, 99012401, "Name  -  Amount - 150")}},
        {"other deduction amount too long", [] { SetFieldLst(462, QStringList{"Fee", "", "123456789"}); },
         {Msg(5107, 5001, 99000700, "D15 - amount - 123456789")}},
    };
    test::RunSectionCases(cases, ValidateDeductions);
}

TEST_F(Deductions, CapitalGainsScheduleAndLosses)
{
    const std::vector<test::TSectionCase> cases = {
        {"losses total off by less than half a dollar", [] { SetFieldVal(1324, 1000.4L); SetFieldVal(1325, 1000); }, {}},
        {"losses total off by more", [] { SetFieldVal(1324, 1000.6L); SetFieldVal(1325, 1000); },
         {Msg(6999, 5101, 99999900, "Total per L1 = 1000.6   Calculated Total = 1000")}},
        {"losses claimed since income changed", [] {
             SetFieldVal(208, 100);
             SetFieldVal(2040, 100);
             SetFieldVal(1323, 5000);
             SetFieldVal(127, 4000);
         },
         {Msg(6999, 5101, 99999900, "Total per L1 = 5000   Calculated Total = 4000")}},
        {"schedule amounts with no capital gains event",
         [] {
             SetFieldChecked(2449);
             LoadWorksheet(469, 1);
             SetFieldVal(1171, 500);
             SaveWorksheet(469, 1);
         },
         {Msg(6843, 2001, 999999), Edit("V2199E", 2001, 1058)}},
    };
    test::RunSectionCases(cases, ValidateDeductions);
}

TEST_F(Deductions, CapitalGainsEventWithoutScheduleLeavesNoSchedule)
{
    SetFieldChecked(170);
    SetFieldChecked(2427);
    for (int run = 0; run < 2; ++run) {
        ValidationMessages.clear();
        ValidateDeductions();
        test::ExpectStored({Edit("V2113", 2001, 343), Edit("V2114", 2001, 384)});
        EXPECT_EQ(WorksheetList(469), nullptr);
    }
    LoadWorksheet(469, 1);
    SetFieldVal(1171, 500);
    SaveWorksheet(469, 1);
    ValidationMessages.clear();
    ValidateDeductions();
    test::ExpectStored({});
}
