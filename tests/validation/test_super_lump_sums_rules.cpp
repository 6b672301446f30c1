/*
 * Checks ValidateSuperLumpSums using item 8, set by OnSchedule as paid on a schedule, and lump sum
 * worksheets of type 1682 built by LumpSum. Each case lists the messages expected. Today is fixed
 * at 1 September 2008, so dates in and after the income year give the same result on every run.
 * The last test checks that validation leaves the worksheets stored as they were.
 */
#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/Worksheets.h"
#include "validation/SuperLumpSumsRules.h"

#include <gtest/gtest.h>

using namespace dulo;
using test::Edit;

namespace {
class SuperLumpSums : public test::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        SetTodayForTesting(QDate(2008, 9, 1));
    }
};

constexpr int kLumpSumType = 1682;

// A lump sum worksheet: tax withheld, taxed element and payment date.
void LumpSum(int number, long double tax, long double taxed, const QString &paid,
             const std::function<void()> &more = {})
{
    test::AddWorksheet(kLumpSumType, number, [&] {
        SetFieldVal(711, tax);
        SetFieldVal(712, taxed);
        SetFieldStr(716, paid);
        if (more)
            more();
    });
}

// Item 8 paid as several payments listed on the schedule.
void OnSchedule(long double taxed, long double tax = 0)
{
    // Type 'M' puts item 8 on the schedule. The lower-case case below shows that 'm' leaves the
    // schedule totals unchecked.
    SetFieldStr(2423, "M");
    SetFieldVal(2421, taxed);
    SetFieldVal(2420, tax);
}
}  // namespace

TEST_F(SuperLumpSums, ScheduleCases)
{
    // Each worksheet without a date gets its own V11, but two payments after the income year give
    // a single V2147. Born 01/07/1947 with a taxed element needs box 714 ticked, while born
    // 02/07/1947 needs nothing. Withheld 601 on 1000 gives both V2144A and V2144B.
    const std::vector<test::TSectionCase> cases = {
        {"one worksheet without a date", [] { OnSchedule(1000); LumpSum(1, 0, 1000, ""); },
         {Edit("V11", 2901, 99001100)}},
        {"two worksheets without a date",
         [] { OnSchedule(2000); LumpSum(1, 0, 1000, ""); LumpSum(2, 0, 1000, ""); },
         {Edit("V11", 2901, 99001100), Edit("V11", 2901, 99001100)}},
        {"taxed element differs, untaxed agrees", [] { OnSchedule(900); LumpSum(1, 0, 1000, "15/12/2007"); },
         {Edit("V2134", 2901, 612)}},
        {"both agree", [] { OnSchedule(1000); LumpSum(1, 0, 1000, "15/12/2007"); }, {}},
        {"tax withheld differs", [] { OnSchedule(1000, 50); LumpSum(1, 0, 1000, "15/12/2007"); },
         {Edit("V2132", 2901, 476)}},
        {"born on 1 July 1947, taxed element, box unticked",
         [] { SetFieldStr(27, "01/07/1947"); OnSchedule(1000); LumpSum(1, 0, 1000, "15/12/2007"); },
         {Edit("V2198", 2901, 1114)}},
        {"born a day later", [] { SetFieldStr(27, "02/07/1947"); OnSchedule(1000); LumpSum(1, 0, 1000, "15/12/2007"); },
         {}},
        {"born then, box ticked",
         [] {
             SetFieldStr(27, "01/07/1947");
             OnSchedule(1000);
             LumpSum(1, 0, 1000, "15/12/2007", [] { SetFieldChecked(714); });
         },
         {}},
        {"tax withheld above half the elements and 100",
         [] { OnSchedule(1000, 601); LumpSum(1, 601, 1000, "15/12/2007"); },
         {Edit("V2144A", 2901, 1108), Edit("V2144B", 2901, 999999)}},
        {"paid after the income year, twice",
         [] { OnSchedule(2000); LumpSum(1, 0, 1000, "15/07/2008"); LumpSum(2, 0, 1000, "01/07/2008"); },
         {Edit("V2147", 2901, 1112)}},
        {"bad payer numbers and elements",
         [] {
             OnSchedule(1000);
             LumpSum(1, 0, 1000, "15/12/2007", [] {
                 SetFieldStr(715, "53004085617");
                 // The element field is reset to a cents type before 0.5 is set, and the
                 // schedule's element gets the same 0.5.
                 ResetFieldCell(713, dtCurrencyCnt);
                 SetFieldVal(713, 0.5L);
             });
             SetFieldVal(2422, 0.5L);
         },
         {Edit("V23", 2901, 99002300), Edit("V1200", 2901, 99120000)}},
        {"test payer ABN", [] { OnSchedule(1000); LumpSum(1, 0, 1000, "15/12/2007", [] { SetFieldStr(715, "84111122223"); }); },
         {Edit("V1204", 2901, 255)}},
        {"type in small letters skips the schedule totals",
         [] {
             // With 'm' as the type, these schedule fields meet no total check, so no message is
             // expected.
             SetFieldStr(2423, "m");
             SetFieldVal(2421, 1);
             SetFieldStr(2419, "15/12/2007");
             SetFieldStr(2425, "53004085616");
             LumpSum(1, 0, 1000, "15/12/2007");
         },
         {}},
    };
    test::RunSectionCases(cases, ValidateSuperLumpSums);
}

// Two worksheets are validated. Afterwards the list has as many records, the highest number is
// still 2, field 716 is empty, and worksheet 2 still loads with its own date.
TEST_F(SuperLumpSums, WorksheetsAreStoredBackUnchanged)
{
    test::FillValidReturn();
    test::FillValidIncome();
    OnSchedule(2000);
    LumpSum(1, 0, 1000, "15/12/2007");
    LumpSum(2, 0, 1000, "16/12/2007");
    const size_t records = WorksheetList(kLumpSumType)->size();
    ValidateSuperLumpSums();
    EXPECT_TRUE(ValidationMessages.isEmpty()) << qPrintable(ValidationMessages.join("\n"));
    EXPECT_EQ(WorksheetList(kLumpSumType)->size(), records);
    EXPECT_EQ(HighestWorksheetNumber(kLumpSumType), 2);
    EXPECT_TRUE(FieldIsEmpty(716));
    LoadWorksheet(kLumpSumType, 2);
    EXPECT_EQ(GetFieldStr(716), "16/12/2007");
}
