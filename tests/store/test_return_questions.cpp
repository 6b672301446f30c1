#include "store/ReturnQuestions.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dulo;
using Q = TTaxQuestion;

namespace {

class ReturnQuestionsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AllocateFieldStore(); }
    void SetUp() override
    {
        ClearAllFields();
        ClearReviewLists();
        RegisterReviewScreens();
    }
    void TearDown() override { ClearReviewLists(); }
    // One saved worksheet of a type, with an amount in field 711.
    static void addWorksheet(int type, int number)
    {
        LoadWorksheet(type, number);
        SetFieldVal(711, 100.0L);
        SaveWorksheet(type, number);
    }
};

TEST_F(ReturnQuestionsTest, NamesAndScreens)
{
    EXPECT_EQ(StrToTaxQuestion(QStringLiteral("interest")), 10);
    EXPECT_EQ(StrToTaxQuestion(QStringLiteral("partnershipsAndTrusts")), 66);
    EXPECT_EQ(StrToTaxQuestion(QStringLiteral("salaries")), -1);
    EXPECT_EQ(TaxQuestionName(Q::car), QStringLiteral("car"));
    EXPECT_EQ(TaxQuestionScreenClass(Q::lumpsums), QStringLiteral("TQ03_03"));
    EXPECT_TRUE(TaxQuestionScreenClass(Q::funds).isEmpty());
    EXPECT_FALSE(TaxQuestionHasData(-1));
    EXPECT_FALSE(TaxQuestionHasData(kTaxQuestionCount));
}

TEST_F(ReturnQuestionsTest, SalaryAndLumpSumsShareTheirWorksheets)
{
    EXPECT_FALSE(TaxQuestionHasData(Q::salary));
    addWorksheet(9, 1);
    EXPECT_TRUE(TaxQuestionHasData(Q::salary));
    EXPECT_TRUE(TaxQuestionHasData(Q::lumpsums));
    SetFieldVal(395, 100.0L);
    EXPECT_FALSE(TaxQuestionHasData(Q::salary));
    EXPECT_TRUE(TaxQuestionHasData(Q::lumpsums));
    SetFieldStr(404, QStringLiteral("x"));
    EXPECT_TRUE(TaxQuestionHasData(Q::salary));
}

TEST_F(ReturnQuestionsTest, HasDataRules)
{
    struct Case {
        const char *what;
        std::function<void()> answer;
        Q question;
        bool expected;
    } cases[] = {
        {"interest text", [] { SetFieldStr(73, QStringLiteral("1")); }, Q::interest, true},
        {"entered zero counts", [] { SetFieldVal(449, 0.0011L); }, Q::travel, true},
        {"spouse code 6", [] { SetFieldVal(819, 6.0L); }, Q::spouseorkid, false},
        {"spouse code 5", [] { SetFieldVal(819, 5.0L); }, Q::spouseorkid, true},
        {"code 818 of 3", [] { SetFieldVal(818, 3.0L); }, Q::spouseorkid, true},
        {"code 817 of 4", [] { SetFieldVal(817, 4.0L); }, Q::spouseorkid, false},
        {"other through spi", [] { SetFieldStr(414, QStringLiteral("x")); }, Q::other, true},
        {"y22 category 1", [] { SetFieldStr(447, QStringLiteral("x")); }, Q::y22Category1, true},
        {"partnership", [] { SetFieldVal(894, 5.0L); }, Q::partnershipsAndTrusts, true},
        {"forces, last field", [] { SetFieldVal(220, 1.0L); }, Q::forces, true},
        {"mature age", [] { SetFieldChecked(2); SetFieldStr(27, QStringLiteral("01/01/1950")); SetFieldVal(2051, 500.0L); },
         Q::matureage, true},
        {"pool marked", [] { addWorksheet(5, 1); SetFieldChecked(726); }, Q::pool, false},
        {"pool", [] { addWorksheet(5, 1); }, Q::pool, true},
        {"losses field", [] { SetFieldVal(516, 10.0L); }, Q::losses, true},
        {"losses table zero", [] { SetFieldLst(1313, QStringList{"2006", "x", "0", "", "2007"}); }, Q::losses, false},
        {"losses table amount", [] { SetFieldLst(1313, QStringList{"2006", "x", "0", "", "2007", "y", "", "12"}); },
         Q::losses, true},
        {"nothing", [] {}, Q::m2, false},
    };
    for (const Case &c : cases) {
        ClearAllFields();
        c.answer();
        EXPECT_EQ(TaxQuestionHasData(c.question), c.expected) << c.what;
    }
}

TEST_F(ReturnQuestionsTest, DeductionsOfTheScreenConfiguration)
{
    EXPECT_FALSE(AnyDeductionHasData());
    SetFieldVal(200, 5.0L);   // an income item
    EXPECT_FALSE(AnyDeductionHasData());
    SetFieldVal(516, 10.0L);  // the last question of the deductions
    EXPECT_TRUE(AnyDeductionHasData());
}

TEST_F(ReturnQuestionsTest, Status)
{
    EXPECT_EQ(TaxQuestionStatus(Q::funds), kQuestionNothingEntered);
    MarkForReview(QStringLiteral("TQManagedFunds02"));
    EXPECT_EQ(TaxQuestionStatus(Q::funds), kQuestionNeedsReview);

    SetFieldStr(73, QStringLiteral("1"));
    EXPECT_EQ(TaxQuestionStatus(Q::interest), kQuestionHasData);
    MarkForReview(QStringLiteral("TQ09_02"));   // a sub-key of the interest item
    EXPECT_EQ(TaxQuestionStatus(Q::interest), kQuestionNeedsReview);

    MarkForReview(QStringLiteral("TQ10_06"));
    EXPECT_EQ(TaxQuestionStatus(Q::partnershipsAndTrusts), kQuestionNeedsReview);
    MarkForReview(QStringLiteral("TQ19_01"));
    EXPECT_EQ(TaxQuestionStatus(Q::other), kQuestionNeedsReview);
    EXPECT_EQ(TaxQuestionStatus(Q::y22Category2), kQuestionNothingEntered);
}

}  // namespace
