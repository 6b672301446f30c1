#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "validation/CapitalGainsScheduleRules.h"

#include <gtest/gtest.h>

using namespace dulo;
using test::Msg;

namespace {
class CapitalGainsSchedule : public test::ValidationTest {};

constexpr int kCgtPage = 2001;

void AddCgtSchedule(int number, const std::function<void()> &fill) { test::AddWorksheet(469, number, fill); }
}  // namespace

TEST_F(CapitalGainsSchedule, Cases)
{
    const std::vector<test::TSectionCase> cases = {
        {"no schedule", [] { SetFieldVal(169, 20000); }, {}},
        {"Part J code in small letters", [] { AddCgtSchedule(1, [] { SetFieldVal(1134, 100); SetFieldStr(1135, "s"); }); },
         {Msg(15116, kCgtPage, 99003500, "CGT - Part J - Label K")}},
        {"Part J code", [] { AddCgtSchedule(1, [] { SetFieldVal(1134, 100); SetFieldStr(1135, "S"); }); }, {}},
        {"gains just above 10,000 not on the schedule",
         [] { SetFieldVal(169, 10000.5L); AddCgtSchedule(1, [] { SetFieldStr(710, "Shares"); }); },
         {Msg(6253, kCgtPage, 99146600)}},
        {"gains of 10,000", [] { SetFieldVal(169, 10000); AddCgtSchedule(1, [] { SetFieldStr(710, "Shares"); }); }, {}},
        {"capital gains answered no", [] {
             SetFieldChecked(2427);
             SetFieldVal(174, 100);
             AddCgtSchedule(1, [] { SetFieldStr(710, "Shares"); });
         },
         {Msg(6125, kCgtPage, 99136900)}},
        {"scrip for scrip without the original interest",
         [] {
             AddCgtSchedule(1, [] {
                 SetFieldChecked(1140);
                 SetFieldStr(1143, "123456782");
                 SetFieldVal(1147, 0.0011L);
             });
         },
         {Msg(6202, kCgtPage, 99143700), Msg(6220, kCgtPage, 99144400)}},
        {"Part A amount too large",
         [] { AddCgtSchedule(1, [] { SetFieldVal(713, 1000000000000.0L); SetFieldVal(1107, 1000000000000.0L); SetFieldVal(1130, 1000000000000.0L); }); },
         {Msg(5107, kCgtPage, 99000700, "Capital gains schedule - Part A"),
          Msg(5107, kCgtPage, 99000700, "Capital gains schedule - Part E"),
          Msg(5107, kCgtPage, 99000700, "Capital gains schedule - Part H")}},
        {"negative Part A amount",
         [] { AddCgtSchedule(1, [] { SetFieldVal(711, -5); }); },
         {Msg(5122, kCgtPage, 99002300, "Capital gains schedule - Part A"), Msg(6066, kCgtPage, 99131000),
          Msg(6257, kCgtPage, 99147000)}},
        {"Part L label F of 1000 and 999",
         [] {
             AddCgtSchedule(1, [] { SetFieldChecked(1140); SetFieldVal(1142, 1000); SetFieldStr(1143, "123456782"); });
             AddCgtSchedule(2, [] { SetFieldChecked(1140); SetFieldVal(1142, 999); SetFieldStr(1143, "123456782"); });
         },
         {Msg(5107, kCgtPage, 99000700, "Capital gains schedule - Part L - Label F"), Msg(6202, kCgtPage, 99143700),
          Msg(6202, kCgtPage, 99143700)}},
        {"a bad TFN", [] { AddCgtSchedule(1, [] { SetFieldChecked(1140); SetFieldStr(1143, "123456789"); }); },
         {Msg(5119, kCgtPage, 99002000, "GBP - Tax File Number"), Msg(6202, kCgtPage, 99143700)}},
        {"worksheets 1 and 3, each with an ownership answer",
         [] {
             AddCgtSchedule(1, [] { SetFieldChecked(1155); });
             AddCgtSchedule(3, [] { SetFieldChecked(1155); });
         },
         {Msg(6225, kCgtPage, 99144900), Msg(6225, kCgtPage, 99144900)}},
    };
    test::RunSectionCases(cases, ValidateCapitalGainsSchedule);
}
