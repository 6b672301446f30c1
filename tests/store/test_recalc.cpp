// The recompute of derived fields: its fixed order, the no-value markers, the
// grand totals and the fixed-point repetition.
#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "tests/store/RecalcFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

class Recalc : public test::StoreTest {
protected:
    void RunTable(const std::vector<test::TRecalcFixture> &table)
    {
        for (const auto &fixture : table) {
            const QStringList failures = test::RunRecalcFixture(fixture);
            EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
        }
    }
};

const auto kOnePass = [] { RecalculateReturn(); };

TEST(AmountTexts, FifteenSignificantDigits)
{
    const struct {
        long double amount;
        const char *text;
    } cases[] = {{0, "0"},
                 {-0.0L, "-0"},
                 {250, "250"},
                 {-1234, "-1234"},
                 {999999999999999.0L, "999999999999999"},
                 {1e15L, "1e+15"},
                 {-1e15L, "-1e+15"},
                 {12.5L, "12.5"},
                 {0.0011L, "0.0011"},
                 {1.0L / 3, "0.333333333333333"},
                 {100000.00000000001L, "100000"}};
    for (const auto &c : cases)
        EXPECT_EQ(AmountText(c.amount), QString::fromLatin1(c.text)) << c.text;
}

TEST_F(Recalc, UnderEighteenAdjustment)
{
    RunTable({
        {"no date of birth counts as age 0", R"(
            969 = yes
            expect 121 = 0.0011
            expect 122 = "A"
        )", {}},
        {"under 18 without amounts and without the answer", R"(
            27 = "01/01/1995"
            expect 121 = empty
            expect 122 = ""
        )", {}},
        {"under 18, deductions above income give the marker", R"(
            27 = "01/01/1995"
            511 = 500
            512 = 700
            expect 121 = 0.0011
            expect 122 = "M"
        )", {}},
        {"under 18, net amount", R"(
            27 = "01/01/1995"
            511 = 700
            512 = 500
            expect 121 = 200
            expect 122 = "M"
        )", {}},
        {"18 at the end of the year is not adjusted", R"(
            27 = "30/06/1990"
            511 = 700
            expect 121 = empty
            expect 122 = ""
        )", {}},
    });
}

TEST_F(Recalc, MarkersOfAnsweredNilAmounts)
{
    RunTable({
        {"business income PP of -0.5 becomes the marker", R"(
            285 = -0.5
            expect 299 = 0.0011
        )", {}},
        {"business income PP of -1.5 stays", R"(
            285 = -1.5
            expect 299 = -1.5
        )", {}},
        {"net business income of an answered business at nil", R"(
            285 = 1000
            315 = 1000
            expect 349 = 1000
            expect 1236 = 0.0011
            expect 163 = 0.0011
        )", {}},
        {"personal services income equal to its deductions", R"(
            131 = 5000
            284 = 3000
            372 = 2000
            expect 387 = 0.0011
        )", {}},
        {"personal services income of 0 with no deductions", R"(
            131 = 0.0011
            expect 387 = 0
        )", {}},
        {"salary without tax withheld shows the marker", R"(
            404 | Acme | | 100 | | | | | | | |
            expect 42 = 100
            expect 72 = 0.0049
        )", {}},
        {"no salary and no tax withheld", R"(
            expect 72 = 0
            expect 72 = empty
        )", {}},
        {"income equal to deductions, no losses", R"(
            expect 127 = 0.0011
            expect 96 = 0.0011
            expect 112 = 0.0049
        )", {}},
        {"income less deductions equal to the losses", R"(
            404 | Acme | | 1000 | | | | 200 | | | |
            208 = 1000
            expect 80 = 1000
            expect 127 = 1000
            expect 96 = 0.0049
            expect 72 = 200
        )", {}},
        {"rental deductions above nil income", R"(
            ws 4/1: 717 = 0.0011
            expect 195 = 0.0011
            expect 199 = 0.0011
        )", kOnePass},
    });
}

TEST_F(Recalc, WholeDollarUpRoundingOfOtherWorkExpenses)
{
    // Halves go up: 16.01 + 0.49 is 16.5 and gives 17, as 15.01 gives 16.
    RunTable({
        {"15.20 gives 16", "590 = 10.20\n591 = 5.00\nexpect 88 = 16", {}},
        {"15.01 gives 16", "590 = 15.01\nexpect 88 = 16", {}},
        {"16.01 gives 17", "590 = 16.01\nexpect 88 = 17", {}},
        {"15.001 stays 15", "590 = 15.001\nexpect 88 = 15", {}},
        {"whole dollars stay", "590 = 16\nexpect 88 = 16", {}},
    });
}

TEST_F(Recalc, PartnershipTrustAndForeignAnswers)
{
    RunTable({
        {"shares and codes", R"(
            146 = 1000
            419 = 300
            1226 = 300
            151 = 500
            421 = 0
            422 = 200
            1228 = 100
            820 = 50
            expect 148 = 50
            expect 149 = 300
            expect 150 = 650
            expect 1227 = "D"
            expect 1229 = "P"
            expect 155 = 300
            expect 446 = 950
            expect 79 = 950
        )", {}},
        {"foreign entity answers follow the amounts", R"(
            180 = 10
            expect 179 = yes
            expect 178 = no
            expect 182 = no
            expect 181 = yes
            expect 416 = 10
        )", {}},
        {"answered nil foreign income keeps the marker", R"(
            187 = 0.0011
            expect 418 = 0.0011
        )", {}},
    });
}

TEST_F(Recalc, SectionAnswers)
{
    RunTable({
        {"nothing answered", R"(
            expect 138 = yes
            expect 142 = yes
            expect 132 = yes
            expect 134 = yes
            expect 140 = yes
            expect 136 = yes
        )", {}},
        {"business and supplementary items", R"(
            274 = "Plumbing services"
            167 = 100
            expect 139 = yes
            expect 143 = yes
            expect 133 = yes
        )", {}},
        {"attachments from a list or a text", R"(
            540 | see the letter
            expect 135 = yes
        )", {}},
        {"other deductions of several rows go to an attachment", R"(
            462 | Tax agent | D | 100
            462 | Union | I | 50
            expect 215 = "See Attachments"
            expect 135 = yes
        )", {}},
    });
}

TEST_F(Recalc, OnePassLeavesTotalsStaleAndTheFixedPointRemovesIt)
{
    // Salary entered for the first time: one pass adds the old tax withheld
    // to field 1352 and answers the supplementary question from the old
    // total; a male senior with a new taxable income above the limit still
    // passes the senior test, which reads the old taxable income.
    const char *inputs = R"(
        404 | Acme | | 50000 | | | | 9000 | | | |
        167 = 500
        4 = yes
        27 = "01/01/1940"
    )";
    RunTable({
        {"one pass", QString::fromLatin1(inputs) + R"(
            expect 72 = 9000
            expect 1352 = 0
            expect 79 = 500
            expect 132 = yes
            expect 96 = 50500
            expect 815 = 0
        )", kOnePass},
        {"fixed point", QString::fromLatin1(inputs) + R"(
            expect 72 = 9000
            expect 1352 = 9000
            expect 133 = yes
            expect 96 = 50500
            expect 815 = 2
        )", {}},
    });

    test::LoadFixtureInputs(QString::fromLatin1(inputs));
    const int passes = RecalculateReturnToFixedPoint();
    EXPECT_GE(passes, 2);
    EXPECT_LE(passes, 4);
    // Nothing changes any more: one more round is a single pass.
    EXPECT_EQ(RecalculateReturnToFixedPoint(), 1);
}

TEST_F(Recalc, SpouseSummaryListKeepsLaterLines)
{
    SetFieldVal(819, 1);
    SetFieldLst(2441, QStringList{QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("kept")});
    RecalculateReturnToFixedPoint();
    ASSERT_NE(GetFieldLst(2441), nullptr);
    EXPECT_EQ(*GetFieldLst(2441), (QStringList{QStringLiteral("2100"), QStringLiteral("S"), QStringLiteral("kept")}));
    SetFieldVal(819, 0);
    RecalculateReturnToFixedPoint();
    EXPECT_EQ(GetFieldLst(2441), nullptr);
}

// The totals walk the worksheets through the current-worksheet fields and
// put back what a page had there (its open worksheet, here 711 = 5).
TEST_F(Recalc, CurrentWorksheetFieldsAreLeftAsTheyWere)
{
    test::LoadFixtureInputs("ws 1684/1: 711 = 100; 712 = 2000; 713 = yes\n");
    SetFieldVal(711, 5);
    RecalculateReturnToFixedPoint();
    EXPECT_EQ(GetFieldVal(711), 5);
    EXPECT_TRUE(FieldIsEmpty(712));
    EXPECT_EQ(GetFieldVal(63), 100);
    EXPECT_EQ(GetFieldVal(599), 2000);
    EXPECT_EQ(GetFieldStr(2416), QStringLiteral("T"));
    EXPECT_EQ(GetFieldVal(72), 100);
}

}  // namespace
}  // namespace dulo
