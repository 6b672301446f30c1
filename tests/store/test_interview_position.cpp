/*
 * Tests for interview navigation. Each page is encoded as section times 100 plus screen, and the
 * GoTo functions move the global InterviewPosition to a fixed page. One setter also writes its
 * argument into the field store.
 */
#include "store/CGTAnswers.h"
#include "store/DuloFields.h"
#include "store/InterviewPosition.h"
#include "store/ProgramState.h"

#include <gtest/gtest.h>

using namespace dulo;

TEST(InterviewPosition, PageIndexes)
{
    // 78 * 100 + 2 gives 7802.
    EXPECT_EQ(PageIndexOf(78, 2), 7802);
    EXPECT_EQ(PageIndexOf(0, 50), 50);
    InterviewPosition = {12, 3};
    EXPECT_EQ(CurrentPageIndex(), 1203);
    EXPECT_EQ(Section8PrevTarget(), 8);
}

TEST(InterviewPosition, SettersMoveToTheirPages)
{
    struct Case {
        void (*go)();
        int page;
    };
    const Case cases[] = {
        {GoToImportScreen, 21},   {GoToPage0301, 301},  {GoToPage0501, 501},     {GoToPage0901, 901},
        {GoToPage1502, 1502},     {GoToPage6551, 6551}, {GoToPage6553, 6553},    {GoToPage6554, 6554},
        {GoToPage6555, 6555},     {GoToPage6556, 6556}, {GoToPage6601, 6601},    {GoToCGTModule, 2004},
        {GoToCGTHelpMeDecide, 2002}, {GoToCGTFMISRelated, 2120}, {GoToCGTUnappliedLosses, 2121},
        {GoToCGTCalculatedGain, 2122},
    };
    for (const Case &c : cases) {
        // Resetting the position first makes the page come only from the setter under test.
        InterviewPosition = {};
        c.go();
        EXPECT_EQ(CurrentPageIndex(), c.page);
    }
}

TEST(InterviewPosition, Page6557StoresTheReason)
{
    // GoToPage6557 writes field 2116, so the field store must exist for that call and is freed
    // after it.
    AllocateFieldStore();
    GoToPage6557(3);
    EXPECT_EQ(GetFieldInt(2116), 3);
    EXPECT_EQ(InterviewPosition.section, 65);
    EXPECT_EQ(InterviewPosition.screen, 57);
    FreeFieldStore();
}
