#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "validation/CapitalAllowancesScheduleRules.h"

#include <gtest/gtest.h>

using namespace dulo;
using test::Edit;
using test::Msg;

namespace {
class CapitalAllowancesSchedule : public test::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        BusinessAssetsInUse = false;
    }
    void TearDown() override
    {
        BusinessAssetsInUse = false;
        ValidationTest::TearDown();
    }
};

constexpr int kPage = 1731;

// A schedule worksheet as the rebuild leaves it for one asset under
// $1,000, answered "no" twice; depreciation of 20,000 keeps it required.
void Schedule(int number, const std::function<void()> &more = {})
{
    SetFieldVal(338, 20000);
    test::AddWorksheet(13, number, [&] {
        SetFieldStr(710, "Capital allowances schedule 2008");
        SetFieldVal(711, 500);
        SetFieldChecked(714);
        SetFieldChecked(730);
        if (more)
            more();
    });
}
}  // namespace

TEST_F(CapitalAllowancesSchedule, Cases)
{
    const std::vector<test::TSectionCase> cases = {
        {"one clean schedule", [] { Schedule(1); }, {}},
        {"P15 of 80,000 and no depreciation worksheets", [] { SetFieldVal(1345, 80000); },
         {Msg(6544, kPage, 365), Edit("V2092B", kPage, 257)}},
        {"two schedules, both checked",
         [] {
             Schedule(1, [] { SetFieldUnchecked(730); });
             Schedule(2, [] { SetFieldUnchecked(730); });
         },
         {Msg(6395, kPage, 99157000),
          Msg(5116, kPage, 99001700, "Capital allowance schedule - Part B - R - Did you recalculate effective life "),
          Msg(5116, kPage, 99001700, "Capital allowance schedule - Part B - R - Did you recalculate effective life ")}},
        {"recalculation answered yes without amounts", [] { Schedule(1, [] { SetFieldUnchecked(730); SetFieldChecked(731); }); },
         {Msg(6017, kPage, 99116301)}},
        {"self-assessed cost above the assets",
         [] {
             Schedule(1, [] {
                 SetFieldUnchecked(714);
                 SetFieldChecked(715);
                 SetFieldVal(711, 999);
                 SetFieldVal(712, 500);
                 SetFieldVal(716, 1500);
             });
         },
         {Msg(6116, kPage, 99135600)}},
        {"ten million project pools",
         [] { Schedule(1, [] { SetFieldType(737, dtNumeric); SetFieldVal(737, 10000000); }); },
         {Msg(5107, kPage, 99000700, "Number of Project Pools - Project pools")}},
        {"9,999,999 project pools",
         [] { Schedule(1, [] { SetFieldType(737, dtNumeric); SetFieldVal(737, 9999999); }); }, {}},
        {"mining expenditure too large and in cents",
         [] { Schedule(1, [] { ResetFieldCell(741, dtCurrencyCnt); SetFieldVal(741, 1000000000000.5L); }); },
         {Msg(5107, kPage, 99000700,
              "Mining Capital Expenditure and/or Transport Capital Expenditure -Amounts allocated this income year"),
          Msg(5122, kPage, 99002300,
              "Mining Capital Expenditure and/or Transport Capital Expenditure - Amounts allocated this income year")}},
    };
    test::RunSectionCases(cases, ValidateCapitalAllowancesSchedule);
}

TEST_F(CapitalAllowancesSchedule, DefaultNameIsEmptiedInMemoryOnly)
{
    Schedule(1, [] { ClearField(710); });
    EmptyCurrentWorksheetFields();
    ValidateCapitalAllowancesSchedule();
    EXPECT_TRUE(ValidationMessages.isEmpty()) << qPrintable(ValidationMessages.join("\n"));
    // The walk puts the current-worksheet fields back as they were.
    EXPECT_TRUE(FieldIsEmpty(710));
    EXPECT_TRUE(FieldIsEmpty(711));
    LoadWorksheet(13, 1);
    EXPECT_TRUE(GetFieldStr(710).startsWith("Worksheet No"));
}

// The rebuild decides on the costs it has just written: one run both builds
// the schedule an 80,000 vehicle requires and finds it there.
TEST_F(CapitalAllowancesSchedule, ScheduleRequiredByANewVehicleIsBuiltInOneRun)
{
    BusinessAssetsInUse = true;
    test::AddWorksheet(12, 1, [] {
        SetFieldStr(1116, "Motor vehicles");
        SetFieldStr(711, "01/07/2007");
        SetFieldVal(746, 80000);
    });
    ValidateCapitalAllowancesSchedule();
    EXPECT_TRUE(ValidationMessages.isEmpty()) << qPrintable(ValidationMessages.join("\n"));
    ASSERT_TRUE(WorksheetListNotEmpty(13));
    LoadWorksheet(13, 1);
    EXPECT_EQ(GetFieldVal(713), 80000);
}
