// The recompute over saved worksheets: managed funds feeding partnership and
// trust income, rental properties and project pools.
#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "store/WorksheetTotals.h"
#include "tests/store/RecalcFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

class RecalcWorksheets : public test::StoreTest {
protected:
    void RunTable(const std::vector<test::TRecalcFixture> &table)
    {
        for (const auto &fixture : table) {
            const QStringList failures = test::RunRecalcFixture(fixture);
            EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
        }
    }
};

TEST_F(RecalcWorksheets, ManagedFundTotalsFeedPartnershipAndTrustIncome)
{
    const auto fundsThenRecompute = [] {
        WorksheetTotals(799);
        RecalculateReturnToFixedPoint();
    };
    RunTable({
        {"two funds", R"(
            ws 799/1: 739 = "Fund A"; 711 = 1000; 712 = 100; 713 = 50
            ws 799/2: 739 = "Fund B"; 711 = 500
            expect 1551 = 1500
            expect 152 = 1500
            expect 154 = 100
            expect 155 = 1400
            expect 446 = 1400
            expect 158 = 50
            expect 79 = 1400
            expect 80 = 1400
            expect 987 = 50
        )", fundsThenRecompute},
    });
}

TEST_F(RecalcWorksheets, RentalPropertiesAndProjectPools)
{
    RunTable({
        {"one rental property", R"(
            ws 4/1: 717 = 10000; 720 = 1000; 728 = 500
            expect 195 = 10000
            expect 196 = 500
            expect 198 = 1000
            expect 199 = 8500
            expect 137 = yes
            expect 79 = 8500
        )", {}},
        {"a property answered at nil", R"(
            ws 4/1: 717 = 0.0011
            expect 195 = 0.0011
            expect 199 = 0.0011
        )", {}},
        {"project pools: deduction and proceeds", R"(
            ws 16/1: 715 = 400; 718 = 100; 719 = 50
            expect 1304 = 400
            expect 94 = 400
            expect 1375 = 150
            expect 203 = 150
            expect 202 = "Proceeds from D13"
        )", {}},
    });
}

}  // namespace
}  // namespace dulo
