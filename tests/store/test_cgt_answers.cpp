#include "store/CGTAnswers.h"
#include "store/DuloFields.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {
class CGTAnswers : public ::testing::Test {
protected:
    void SetUp() override { AllocateFieldStore(); }
    void TearDown() override { FreeFieldStore(); }
};
}  // namespace

TEST_F(CGTAnswers, NetCapitalGainKeepsFourDecimalsAndTheEnteredZero)
{
    struct Case {
        long double f1557;
        long double f1578;
        long double expected;
    };
    const Case cases[] = {
        {100.123456L, 0, 100.1235L},
        {0.0011L, 0, 0.0011L},     // an entered zero stays an entered zero
        {0, 0.0011L, 0.0011L},
        {0, 0, 0},
        {250.50L, 49.50L, 300},
        {0.0011L, 12.25L, 12.25L},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        if (c.f1557 != 0)
            SetFieldVal(1557, c.f1557);
        if (c.f1578 != 0)
            SetFieldVal(1578, c.f1578);
        UpdateNetCapitalGain();
        EXPECT_EQ(GetFieldVal(174, false), c.expected) << static_cast<double>(c.f1557);
    }
    SetFieldVal(1558, 0.0011L);
    SetFieldVal(1579, 40);
    UpdateTotalCapitalGains();
    EXPECT_EQ(GetFieldVal(169, false), 40);
}

TEST_F(CGTAnswers, EventFlagsFollowTheTwoAnswers)
{
    SetFieldChecked(1584);
    UpdateCGTEventFlags();
    EXPECT_TRUE(FieldChecked(170));
    EXPECT_FALSE(FieldChecked(171));
    EXPECT_TRUE(FieldChecked(2449));
    EXPECT_FALSE(FieldChecked(2427));
    EXPECT_TRUE(HasCGTEvent());

    ClearAllFields();
    SetFieldChecked(1585);
    SetFieldChecked(2427);
    UpdateCGTEventFlags();   // the manual answer leaves the module's answer alone
    EXPECT_TRUE(FieldChecked(170));
    EXPECT_TRUE(CGTAnswer().IsFalse());

    SetCGTEventAnswer(false);
    EXPECT_FALSE(FieldChecked(170));
    EXPECT_TRUE(FieldChecked(171));
    EXPECT_FALSE(FieldChecked(2449));
    EXPECT_FALSE(FieldChecked(2427));
}

TEST_F(CGTAnswers, DeleteAsksAboutTheScheduleEvenWhenTheFirstIsDeclined)
{
    test::ScriptedDialogs dialogs;
    SetFieldChecked(1585);
    SetFieldVal(1578, 500);
    SetFieldVal(801, 7);
    dialogs.answer(mrNo);
    dialogs.answer(mrYes);
    DeleteCGTData();
    EXPECT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(GetFieldVal(1578), 500);    // kept
    EXPECT_TRUE(FieldIsEmpty(801));       // cleared
    EXPECT_FALSE(FieldChecked(1585));     // the answer is no afterwards
    EXPECT_EQ(GetFieldVal(174), 500);
}

TEST_F(CGTAnswers, DeleteClearsTheItemWhenNothingIsLeft)
{
    test::ScriptedDialogs dialogs;
    SetFieldChecked(1585);
    SetFieldVal(1578, 500);
    SetFieldChecked(2449);
    dialogs.answer(mrYes);
    DeleteCGTData();
    EXPECT_EQ(dialogs.shown().size(), 1u);   // the schedule holds nothing: not asked
    EXPECT_TRUE(FieldIsEmpty(174));
    EXPECT_FALSE(FieldChecked(2449));
    EXPECT_TRUE(FieldChecked(171));          // set again by the final answer no
    EXPECT_FALSE(FieldChecked(170));
}
