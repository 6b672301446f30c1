// The capital gains vocabulary and the module's answer routines.
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGT_Common.h"
#include "store/CGTAnswers.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <optional>

namespace dulo {
namespace {

using test::StoreTest;

TEST(CGTData, AssetCodesGiveStatusAndTypeGroup)
{
    struct Case { const char *code; int status; int group; bool active; };
    const Case cases[] = {
        {"UA", 0, 0, true}, {"SN", 1, 0, false}, {"RA", 0, 2, true}, {" RN ", 1, 2, false},
        {"G", 0, 3, true},  {"A", 1, 4, false},  {"P", 1, 3, false},  {"FA", 0, 1, true},
        {"FN", 1, 1, false}, {"XX", -1, -1, false}, {"", -1, -1, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(cgt::AssetStatusIndex(c.code), c.status) << c.code;
        EXPECT_EQ(cgt::AssetTypeGroupIndex(c.code), c.group) << c.code;
        EXPECT_EQ(cgt::IsActiveAssetCode(c.code), c.active) << c.code;
    }
    EXPECT_TRUE(cgt::IsPersonalUseCode("P "));
}

TEST(CGTData, KindsListsAndItems)
{
    EXPECT_EQ(cgt::WorksheetListField(cgt::kKindShares), 1202);
    EXPECT_EQ(cgt::WorksheetListField(cgt::kKindReceiptH2), 1213);
    EXPECT_EQ(cgt::WorksheetListField(cgt::kKindSchedule), 1220);
    // Every item of a type list stands for a known code, and the default item is non-active.
    for (int kind : {451, 452, 454, 455, 456, 457, 458}) {
        const QStringList items = cgt::RegistrationTypeItems(kind);
        ASSERT_FALSE(items.isEmpty()) << kind;
        for (const QString &item : items)
            EXPECT_TRUE(cgt::FindAssetCode(cgt::ItemCode(item))) << item.toStdString();
        const int d = cgt::DefaultNonActiveTypeItem(kind);
        if (kind == cgt::kKindPersonalUse)
            EXPECT_EQ(d, -1);
        else
            EXPECT_EQ(cgt::AssetStatusIndex(cgt::ItemCode(items.value(d))), 1) << kind;
    }
    for (int kind : {451, 452, 454, 455, 456, 457})
        for (const QString &item : cgt::EventTypeItems(kind))
            EXPECT_TRUE(cgt::FindAssetCode(cgt::ItemCode(item))) << item.toStdString();
    EXPECT_EQ(cgt::ItemCode(QStringLiteral("A  \u2013 Collectables")), "A");
    // Cost element pick lists: every item's code has a treatment and a help topic.
    for (int kind : {451, 452, 454, 455, 456, 457, 458, 0})
        for (const QString &item : cgt::CostElementItems(kind)) {
            EXPECT_NE(cgt::CostElementTreatment(cgt::ItemCode(item)), cgt::TCostTreatment::Unknown) << item.toStdString();
            EXPECT_NE(cgt::CostElementHelpTopic(cgt::ItemCode(item)), 0) << item.toStdString();
        }
    EXPECT_EQ(cgt::CostElementTreatment("2B"), cgt::TCostTreatment::IndexedKeptWhole);
    EXPECT_EQ(cgt::CostElementTreatment("6R"), cgt::TCostTreatment::ReducedAdjustment);
    EXPECT_EQ(cgt::PaymentColumns(451), 6);
    EXPECT_EQ(cgt::PaymentColumns(452), 8);
}

class CGTAnswerRoutines : public StoreTest {};

TEST_F(CGTAnswerRoutines, NetCapitalGainAndItsSetter)
{
    struct Case {
        const char *name;
        std::optional<long double> f1557, f1578, f1579;
        std::optional<long double> set;   // SetNetCapitalGain's argument, or the update alone
        long double f174;
        std::optional<long double> after1578;
    };
    const Case cases[] = {
        {"typed zero elsewhere", 0.0011L, {}, {}, {}, 0.0011L, {}},
        {"parts cancel", 100, -100, {}, {}, 0, {}},
        {"zero beside positive totals", {}, {}, 500, 0, 0.0011L, 0.0011L},
        {"zero with no totals", {}, {}, {}, 0, 0, 0},
        {"a gain", 20, {}, 900, 350.5L, 370.5L, 350.5L},
    };
    for (const Case &c : cases) {
        for (int f : {1557, 1578, 1579, 174})
            ClearField(f);
        if (c.f1557) SetFieldVal(1557, *c.f1557);
        if (c.f1578) SetFieldVal(1578, *c.f1578);
        if (c.f1579) SetFieldVal(1579, *c.f1579);
        if (c.set)
            cgt::SetNetCapitalGain(*c.set);
        else
            UpdateNetCapitalGain();
        EXPECT_NEAR(static_cast<double>(GetFieldVal(174, false)), static_cast<double>(c.f174), 1e-9) << c.name;
        if (c.after1578) {
            EXPECT_NEAR(static_cast<double>(GetFieldVal(1578, false)), static_cast<double>(*c.after1578), 1e-9) << c.name;
        }
    }
}

TEST_F(CGTAnswerRoutines, PageSettersOnlySetThePosition)
{
    struct Case { void (*go)(); int page; };
    const Case cases[] = {
        {&cgt::GoToUnappliedLossesScreen, 2125},
        {&cgt::GoToCeaseResidencyScreen, 2126},
        {&cgt::GoToCeaseResidencyEvent, 2088},
        {&cgt::GoToSharesQuestion, 2006},
    };
    for (const Case &c : cases) {
        InterviewPosition = {1, 1};
        c.go();
        EXPECT_EQ(InterviewPosition.pageIndex(), c.page);
    }
}

}  // namespace
}  // namespace dulo
