/*
 * Checks that creating a TOXREdit calls the registered industry code loader once and turns
 * V1658CheckWorksheet on. It also checks that OXREdit() returns one shared object, and that
 * WorksheetCheckRequired turns the switch back on.
 */
#include "store/DuloFields.h"
#include "store/PartnershipTrustRoutines.h"
#include "validation/OXREdit.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {
int g_loads = 0;
void CountingLoader() { ++g_loads; }
}  // namespace

TEST(OXREdit, CreationLoadsTheIndustryCodesAndSwitchesTheCheckOn)
{
    SetAnzsicCodeLoader(CountingLoader);
    TOXREdit edit;
    EXPECT_EQ(g_loads, 1);
    EXPECT_TRUE(edit.V1658CheckWorksheet);
    // With the loader cleared, the next creation calls nothing, so the count stays 1.
    SetAnzsicCodeLoader(nullptr);
    TOXREdit quiet;   // without a loader creation still succeeds
    EXPECT_EQ(g_loads, 1);
    EXPECT_EQ(&OXREdit(), &OXREdit());
}

TEST(OXREdit, WorksheetCheckSwitchIsOnAgainAfterTheTest)
{
    AllocateFieldStore();
    OXREdit().V1658CheckWorksheet = false;   // even when left off by someone else
    SetFieldVal(338, 20000);
    EXPECT_TRUE(WorksheetCheckRequired());
    EXPECT_TRUE(OXREdit().V1658CheckWorksheet);
    FreeFieldStore();
}
