/*
 * Tests for lodgment checks on the field store and for the registry of session resets. A reset
 * registered once is run by both ClearLodgmentGlobals and RunReturnSessionResets.
 */
#include "store/DuloFields.h"
#include "store/LodgmentRoutines.h"
#include "store/ProgramState.h"

#include <gtest/gtest.h>

#include <memory>

using namespace dulo;

namespace {

class LodgmentRoutines : public ::testing::Test {
protected:
    // The store is allocated once for the suite, and SetUp clears it so field values never carry
    // over from one test to the next.
    static void SetUpTestSuite() { AllocateFieldStore(); }
    void SetUp() override { ClearAllFields(); }
};

TEST_F(LodgmentRoutines, LodgerDetailsIncompleteUntilEverySixFieldsAnswered)
{
    const int fields[] = {1472, 1483, 1476, 1477, 1487, 1488};
    for (int n : fields)
        SetFieldStr(n, QStringLiteral("x"));
    EXPECT_FALSE(LodgerDetailsIncomplete());
    // Each of the six fields is blanked in turn and then restored, so each one is shown to be
    // required.
    for (int missing : fields) {
        SetFieldStr(missing, QString());
        EXPECT_TRUE(LodgerDetailsIncomplete()) << missing;
        SetFieldStr(missing, QStringLiteral("x"));
    }
    // Fields outside the six do not count.
    ClearAllFields();
    SetFieldStr(1489, QStringLiteral("a@b.au"));
    SetFieldStr(2169, QStringLiteral("x"));
    EXPECT_TRUE(LodgerDetailsIncomplete());
}

TEST_F(LodgmentRoutines, Field1481)
{
    EXPECT_TRUE(IsField1481Empty());
    SetFieldStr(1481, QStringLiteral("R123"));
    EXPECT_FALSE(IsField1481Empty());
}

TEST_F(LodgmentRoutines, ClearLodgmentGlobalsRunsEveryKeptReset)
{
    int kept = 0, counted = 0;
    // Both registration handles stay in scope for the whole test, so both resets are still
    // registered when the two clear calls run.
    const TResetRegistration keptReset = RegisterLodgmentSessionReset([&] { kept = 0; });
    const TResetRegistration countedReset = RegisterLodgmentSessionReset([&] { ++counted; });
    kept = 7;
    ClearLodgmentGlobals();
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(counted, 1);
    // A new return starts a new lodgment session.
    kept = 3;
    // counted reaching 2 shows every reset ran once per call.
    RunReturnSessionResets();
    EXPECT_EQ(kept, 0);
    EXPECT_EQ(counted, 2);
    DeleteLodgmentFiles();   // nothing on disk to delete; never fails
}

}  // namespace
