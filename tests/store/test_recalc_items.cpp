// Income, deduction, offset and Medicare item computations, each run on its
// own over a small fixture.
#include "print/DuloConvert.h"
#include "store/DeductionItems.h"
#include "store/DuloFields.h"
#include "store/IncomeItems.h"
#include "store/OffsetItems.h"
#include "store/Recalc.h"
#include "store/Worksheets.h"
#include "tests/store/RecalcFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace dulo {
namespace {

// Fixture for the recompute item tests; each test seeds fields, lists and worksheets through the
// StoreTest base and then calls one or a few item computations directly rather than the whole
// recompute.
class RecalcItems : public test::StoreTest {
protected:
    // Runs every fixture in the table in turn, so one failing fixture does not stop the rest from
    // being checked.
    void RunTable(const std::vector<test::TRecalcFixture> &table)
    {
        for (const auto &fixture : table) {
            // Each fixture carries a name, a text of inputs and "expect" lines, and the
            // computation to run; the helper returns one message per expectation that did not
            // hold.
            const QStringList failures = test::RunRecalcFixture(fixture);
            // Joining the messages with newlines puts every mismatch of a fixture into one failure
            // report, under that fixture's name.
            EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
        }
    }
};

// ---- income -----------------------------------------------------------------

TEST_F(RecalcItems, SalaryRowsFillFivePayerSlots)
{
    // With seven payers, P1 to P4 fill their own slots and the fifth slot sums the rest: tax 50 +
    // 60 + 70 = 180 and gross 500 + 600 + 700 = 1800, with "See Attachments" as its name. Lump sum
    // A adds across rows (300 + 200 = 500), while the type code comes from the last row that has
    // one. With no list at all, stale values such as 58 = 5 are reset.
    RunTable({
        {"seven payers: the fifth slot totals the rest", R"(
            404 | P1 | | 100 | | | | 10 | | | |
            404 | P2 | | 200 | | | | 20 | | | |
            404 | P3 | | 300 | | | | 30 | | | |
            404 | P4 | | 400 | | | | 40 | | | |
            404 | P5 | | 500 | | | | 50 | | | |
            404 | P6 | | 600 | | | | 60 | | | |
            404 | P7 | | 700 | | | | 70 | | | |
            expect 40 = "P1"
            expect 49 = "P4"
            expect 50 = 40
            expect 51 = 400
            expect 52 = "See Attachments"
            expect 53 = 180
            expect 54 = 1800
        )", SalaryTableToPayerSlots},
        {"a row filled only after column 6 is skipped; lump sum B only is taken", R"(
            404 | | | | | | | | | late | |
            404 | | | | | R | 1999 | | | | |
            expect 40 = ""
            expect 42 = 0
            expect 43 = ""
            expect 60 = 99
            expect 1435 = "R"
        )", SalaryTableToPayerSlots},
        {"lump sum A and the last type code", R"(
            404 | P1 | | 100 | 300 | T | | | | | |
            404 | P2 | | 100 | 200 | | | | | | |
            expect 58 = 500
            expect 1435 = "T"
        )", SalaryTableToPayerSlots},
        {"no salary list", R"(
            58 = 5
            1435 = "R"
            expect 58 = 0
            expect 60 = 0
            expect 1435 = ""
        )", SalaryTableToPayerSlots},
    });
}

TEST_F(RecalcItems, GridTotals)
{
    // Interest is summed and then cut to whole dollars: 10.75 + 20.50 = 31.25 gives 31, while the
    // second column keeps its cents (3.5 + 1 = 4.5).
    RunTable({
        {"interest in whole dollars, dividends", R"(
            409 | Bank | 10.75 | 3.5 | | | | | | |
            409 | Bank | 20.50 | 1 | | | | | | |
            508 | Co | 10.9 | 20.9 | 8.9 | 1.5 | | | | | | |
            expect 73 = 31
            expect 74 = 4.5
        )", [] {
            // Both computations run on the same fixture, and the lambda checks what the expect
            // lines cannot express, such as the sum of three fields.
            InterestGridTotals();
            DividendTotalsInDollars();
            // Dividend columns are cut to whole dollars before they are added: 10.9 gives 10, and
            // 10 + 20 + 8 is the total of the truncated first three amount columns.
            EXPECT_EQ(GetFieldVal(75), 10);
            EXPECT_EQ(GetFieldVal(78), 1.5L);
            EXPECT_EQ(GetFieldVal(445), 10 + 20 + 8);
        }},
        {"malformed cells count 0 and a short row is not read", R"(
            405 | A | 100 | 5 | | |
            405 | B | abc | 7 | | |
            405 | C
            expect 56 = 100
            expect 55 = 12
        )", AllowancesGridTotals},
    });
}

// Large lists are read once and kept while they stay the same: every way of
// changing one must show in the next totals.
TEST_F(RecalcItems, LargeListTotalsFollowEveryChange)
{
    // Builds 100 rows of 12 cells; cell c of every row holds the number c, so column 1 sums to 100
    // and column 4 to 400, while column 0 holds a distinct name per row.
    QStringList cells;
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 12; ++c)
            cells << (c == 0 ? QStringLiteral("Co %1").arg(r) : QString::number(c));
    SetFieldLst(508, cells);
    DividendTotalsInDollars();
    EXPECT_EQ(GetFieldVal(75), 100);
    EXPECT_EQ(GetFieldVal(78), 400);

    (*GetFieldLst(508))[12 + 1] = QStringLiteral("101");   // in place, second row
    DividendTotalsInDollars();
    EXPECT_EQ(GetFieldVal(75), 200);

    // cells still holds the unedited copy, so after the whole list is replaced column 1 is 100 - 1
    // + 51 = 150.
    cells[1] = QStringLiteral("51");   // the whole list replaced
    SetFieldLst(508, cells);
    DividendTotalsInDollars();
    EXPECT_EQ(GetFieldVal(75), 150);

    // TGridList views field 508 as rows of 12 cells; its column sum has to agree with the total
    // the item computation stored.
    TGridList grid(508, 12);
    EXPECT_EQ(grid.columnSum(1), 150);
    // setCell writes back into the field's list, so the next column sum gives 150 - 51 + 1 = 100.
    grid.setCell(0, 1, QStringLiteral("1"));
    EXPECT_EQ(grid.amount(0, 1), 1);
    EXPECT_EQ(grid.columnSum(1), 100);
    // Removing one cell leaves 1199 cells; only complete rows are read, so 99 rows remain.
    GetFieldLst(508)->removeLast();   // a shorter last row is not read
    EXPECT_EQ(TGridList(508, 12).rows(), 99);
}

// A kept parse holds its list's texts: once the return lets the list go, the
// next parse lets the kept one go too, instead of holding the lists of
// earlier returns until sixteen others push them out.
TEST_F(RecalcItems, AParseOfAListNobodyHoldsIsLetGo)
{
    // Every cell of a row holds first + c, which makes column 1 sum to 100 for first = 0 and to
    // 1100 for first = 10; the two sums tell the parses apart.
    const auto dividends = [](int first) {
        QStringList cells;
        for (int r = 0; r < 100; ++r)
            for (int c = 0; c < 12; ++c)
                cells << QString::number(first + c);
        return cells;
    };
    SetFieldLst(508, dividends(0));
    // The address of the list's first cell is the key ParseKeptOfListData looks up, so it is taken
    // before the list is replaced.
    const QString *first = GetFieldLst(508)->constData();
    EXPECT_EQ(TGridList(508, 12).columnSum(1), 100);
    EXPECT_TRUE(ParseKeptOfListData(first));

    // Replacing the list drops the first one; parsing the new list must release the parse kept for
    // the old data, which the next check confirms through the old address.
    SetFieldLst(508, dividends(10));
    EXPECT_EQ(TGridList(508, 12).columnSum(1), 1100);
    EXPECT_FALSE(ParseKeptOfListData(first));
    EXPECT_TRUE(ParseKeptOfListData(GetFieldLst(508)->constData()));
}

TEST_F(RecalcItems, RepeatedTotalsFollowChangedWorksheets)
{
    // Each put loads a worksheet, sets one field and saves it, so every change goes through the
    // same save path a user edit would.
    const auto put = [](int type, int number, int field, long double amount) {
        LoadWorksheet(type, number);
        SetFieldVal(field, amount);
        SaveWorksheet(type, number);
    };
    put(1684, 1, 712, 1000);
    put(1684, 2, 712, 500);
    put(1675, 1, 712, 100);
    put(1675, 2, 712, 40);
    put(1680, 1, 715, 7);
    // Both rounds must give the same totals: 1000 + 500 = 1500 for the termination payments, and
    // 100 + 40 + 7 = 147 for the income streams plus the 715 amount of worksheet 1680. A repeated
    // call must not add to an earlier result.
    for (int round = 0; round < 2; ++round) {
        ETPTotals();
        SuperIncomeStreamTotals();
        EXPECT_EQ(GetFieldVal(599), 1500);
        EXPECT_EQ(GetFieldVal(70), 147);
    }
    // Changing one saved worksheet must show in the next totals: 1000 + 600 = 1600, and 100 + 40 +
    // 8 = 148.
    put(1684, 2, 712, 600);
    put(1680, 1, 715, 8);
    ETPTotals();
    SuperIncomeStreamTotals();
    EXPECT_EQ(GetFieldVal(599), 1600);
    EXPECT_EQ(GetFieldVal(70), 148);
    // With the amount set to 0, 100 + 8 = 108; the summary list 408 still has 10 cells, that is,
    // two rows of five, so the stream's row stays.
    put(1675, 2, 712, 0);   // the stream's amount removed, its name kept
    ETPTotals();
    SuperIncomeStreamTotals();
    EXPECT_EQ(GetFieldVal(70), 108);
    EXPECT_EQ(GetFieldLst(408)->size(), 10);

    // Lump sums: the taxed element counts only while under 60 at payment.
    SetFieldStr(27, QStringLiteral("01/01/1950"));
    // Payment on 01/03/2008 for a birth date of 01/01/1950 falls at age 58, so the 1000 counts,
    // and 1000 + 500 = 1500.
    LoadWorksheet(1682, 1);
    SetFieldVal(712, 1000);
    SetFieldStr(716, QStringLiteral("01/03/2008"));
    SaveWorksheet(1682, 1);
    put(1682, 2, 712, 500);
    for (int round = 0; round < 2; ++round) {
        SuperLumpSumTotals();
        EXPECT_EQ(GetFieldVal(2421), 1500);
    }
    // With a birth date in 1947 the same payment falls after 60, so only worksheet 2's 500 is
    // counted; it is counted because it has no payment date to test.
    SetFieldStr(27, QStringLiteral("01/01/1947"));
    SuperLumpSumTotals();
    EXPECT_EQ(GetFieldVal(2421), 500);   // worksheet 2 has no payment date
    put(1682, 2, 712, 700);
    SuperLumpSumTotals();
    EXPECT_EQ(GetFieldVal(2421), 700);
    // After the last save, no field of the current worksheet may be left with a type, so worksheet
    // values do not leak into later computations.
    ForEachCurrentWorksheetField([](int n) { EXPECT_EQ(GetFieldType(n), dtNone) << n; });
}

TEST_F(RecalcItems, TerminationAndSuperannuationWorksheets)
{
    // Termination and lump-sum items gather worksheets by type and number; with more than one
    // worksheet the code field becomes "M" and the amounts add (100 + 50 = 150, 1000 + 500 =
    // 1500). A computed 0 in some fields is stored as the marker value the fixtures expect, not as
    // 0. Lump sum worksheet 1 is paid at age 57, before 60, so its 1000 counts; worksheet 2 is
    // paid at 60, so its amount does not.
    RunTable({
        {"one termination payment with taxable component 0", R"(
            ws 1684/1: 711 = 100; 712 = 0; 714 = yes; 716 = yes; 720 = "53004085616"
            expect 2415 = 0.0011
            expect 599 = 0
            expect 2413 = 100
            expect 63 = 100
            expect 2416 = "N"
            expect 2414 = "53004085616"
        )", ETPTotals},
        {"two termination payments", R"(
            ws 1684/1: 711 = 100; 712 = 1000
            ws 1684/2: 711 = 50; 712 = 500
            expect 2416 = "M"
            expect 2413 = 150
            expect 599 = 1500
        )", ETPTotals},
        {"income stream taxed element 0.40", R"(
            ws 1675/1: 710 = "Fund"; 712 = 100; 713 = 0.40; 716 = 50
            expect 2411 = 0.0011
            expect 71 = 0
            expect 70 = 100
            expect 2436 = 100
            expect 408 | Fund | 0.4 | | | 50
        )", SuperIncomeStreamTotals},
        {"income stream summary keeps column 3", R"(
            408 | Old | 1 | 2 | typed | 3
            ws 1675/1: 710 = "Fund"; 713 = 1200.5; 714 = 0.0011
            expect 408 | Fund | 1200.5 | 0 | typed |
            expect 2436 = 0.0011
            expect 71 = 1200
        )", SuperIncomeStreamTotals},
        {"lump sums: taxed element counts under 60 only", R"(
            27 = "01/03/1950"
            ws 1682/1: 711 = 10; 712 = 1000; 713 = 0.3; 714 = yes; 716 = "15/02/2008"
            ws 1682/2: 711 = 20; 712 = 500; 718 = yes; 716 = "15/03/2010"
            expect 2423 = "M"
            expect 2420 = 30
            expect 2421 = 1000
            expect 2422 = 0.0011
            expect 2442 = 30
            expect 2443 = 1000
        )", SuperLumpSumTotals},
    });
}

TEST_F(RecalcItems, OtherIncomeCategories)
{
    // Other-income category 2 rows are split by code letter: A, S and D each go to their own
    // field, the upper-case letters add to 100 + 30 + 20 = 150, and the lower-case d only adds to
    // the total of 157. A net result below 0 (100 - 150) is stored as the marker value. A single
    // negative amount leaves the earlier text in place.
    RunTable({
        {"only the profit on a work asset is positive", R"(
            549 = 300
            expect 203 = 300
            expect 202 = "Profit on sale of work related asset"
            expect 2066 = 300
        )", OtherIncomeCategoryTotals},
        {"two category 1 amounts", R"(
            448 | a | 100 |
            563 = 50
            expect 203 = 150
            expect 202 = "See Attachments"
        )", OtherIncomeCategoryTotals},
        {"a single negative category 2 amount keeps the old text", R"(
            551 = -50
            204 = "Earlier text"
            expect 205 = -50
            expect 204 = "Earlier text"
            expect 496 = -50
        )", OtherIncomeCategoryTotals},
        {"category 2 rows by code letter", R"(
            847 | x | A | 100 | |
            847 | x | d | 7 | |
            847 | x | S | 30 | |
            847 | x | D | 20 | |
            expect 542 = 157
            expect 2052 = 150
            expect 2059 = 20
            expect 2058 = 30
            expect 2060 = 100
            expect 204 = "Other Category 2 Income"
        )", OtherIncomeCategoryTotals},
        {"net amount below 0 becomes the marker", R"(
            412 = 100
            413 = 150
            expect 207 = 0.0011
        )", OtherIncomeCategoryTotals},
    });
}

TEST_F(RecalcItems, PaymentSummaryList)
{
    // The payer's business number has its blanks removed, the business name is cut to 38
    // characters, and the last amount cell is cut to its first 8 characters, which shows that
    // cells are trimmed to fixed widths.
    RunTable({
        {"business number loses its blanks; cells are cut", R"(
            387 = 100
            466 | 12 345 678 901 | Payer | Voluntary | 1000 | 200
            592 | 98765432109 | A business name much longer than thirty-eight characters | N | | | 123456789 | 1234567890
            expect 600 | P | 12345678901 | 200 | 1000 | V | Payer | B | 98765432109 | 123456789 | 12345678 | N | A business name much longer than thirt
        )", BuildPaymentSummaryList},
    });
}

// ---- deductions -------------------------------------------------------------------

TEST_F(RecalcItems, CarExpenseMethods)
{
    // Cents per km caps the distance at 5000 and rewrites the row to 5000; 3450 / 5000 is the rate
    // for engine code O, and an unknown code gives 0. The 12 per cent case rewrites the cost to
    // 57123, and 0.12 x 57123 x 200 / 366 = 3745.8, which gives 3746. Days out of range are
    // rewritten to 366. For one third, only the first row counts, and 900 / 3 = 300. The logbook
    // gives 5000 x 33.3% = 1665. When two methods tie, the earlier code is kept; when no method is
    // above 0, the code is cleared.
    RunTable({
        {"cents per km above 5000 km are capped", R"(
            554 | Car | 6200 | O | 2
            expect 555 = 3450
            expect 554 | Car | 5000 | O | 2
        )", CarCentsPerKmTotal},
        {"cents per km with an unknown engine code", R"(
            554 | Car | 1000 | X | 2
            expect 555 = 0
        )", CarCentsPerKmTotal},
        {"12 per cent of cost, part year", R"(
            556 | Car | 60000 | 200 | 3000
            expect 557 = 3746
            expect 556 | Car | 57123 | 200 | 3000
        )", CarTwelvePercentTotal},
        {"12 per cent with days out of range, distance not annualised", R"(
            556 | Car | 10000 | 0 | 4000
            expect 557 = 0
            expect 556 | Car | 10000 | 366 | 4000
        )", CarTwelvePercentTotal},
        {"one third of expenses", R"(
            558 | Car | 3000 | 900 | 1 | 1 | 183
            558 | Car | 3000 | 900 | 1 | 0 | 183
            expect 559 = 300
        )", CarOneThirdTotal},
        {"logbook", R"(
            560 | Car | 5000 | 33.3
            expect 561 = 1665
        )", CarLogbookTotal},
        {"equal amounts keep the earlier method", R"(
            555 = 1000
            561 = 1000
            expect 81 = 2000
            expect 82 = "S"
        )", CarExpenseClaim},
        {"a larger later method wins", R"(
            555 = 1000
            557 = 1001
            expect 82 = "T"
        )", CarExpenseClaim},
        {"no method above 0", R"(
            82 = "S"
            expect 82 = ""
        )", CarExpenseClaim},
    });
}

TEST_F(RecalcItems, SelfEducationAndOtherDeductions)
{
    // Self-education: with 400 + 100 + 50 + 20 = 570 in expenses, the other expenses 100 + 50
    // cover 150 of the 250, and the uncovered 100 comes off the total, giving 470. Medical expense
    // rows get their net amount written to column 4 (1500 - 100 = 1400). Other deductions with an
    // unknown code count only in the total, two or more rows give "See Attachments", and a single
    // row's trimmed description becomes the text. Code fields whose amount is 0 or the marker are
    // cleared, while a code with an amount, such as 100 = "S" with 99 = 500, is kept.
    RunTable({
        {"general expenses reduced by the uncovered part of 250", R"(
            565 = 400
            569 = 100
            571 = 50
            567 = 20
            expect 86 = 470
        )", SelfEducationTotal},
        {"general expenses below the reduction", R"(
            565 = 100
            571 = 50
            expect 86 = 50
        )", SelfEducationTotal},
        {"other expenses cover the reduction", R"(
            565 = 400
            573 = 250
            expect 86 = 400
        )", SelfEducationTotal},
        {"medical expenses below the threshold", R"(
            500 | Joe | 1500 | 100 | | |
            expect 221 = 0
            expect 500 | Joe | 1500 | 100 | 1400 | |
        )", MedicalExpensesTotal},
        {"medical expenses above the threshold", R"(
            500 | Joe | 2000 | 0 | | |
            expect 221 = 100
        )", MedicalExpensesTotal},
        {"a row with an unknown code counts only in the total", R"(
            462 | Gift | X | 100
            462 | Tax agent | D | 50
            expect 217 = 150
            expect 2064 = 50
            expect 2053 = 50
            expect 215 = "See Attachments"
        )", OtherDeductionsByCode},
        {"one row names the deduction", R"(
            462 |  Union fees  | I | 80
            expect 215 = "Union fees"
            expect 2061 = 80
        )", OtherDeductionsByCode},
        {"code fields whose amount is gone", R"(
            81 = 0.0011
            82 = "S"
            291 = 0.005
            292 = "X"
            99 = 500
            100 = "S"
            224 = " "
            expect 82 = ""
            expect 291 = empty
            expect 292 = ""
            expect 100 = "S"
            expect 224 = ""
        )", ClearOrphanCodeFields},
        {"two-column grid and other work expenses", R"(
            449 | Trip | 100.4
            449 | Trip | 100.2
            951 = 10.3
            453 | Tools | 5.3
            expect 83 = 201
        )", [] {
            // Travel rows are added with their cents, 100.4 + 100.2 = 200.6, and rounded to 201.
            // Other work expenses add 10.3 + 5.3 = 15.6, which gives 16.
            TravelExpensesTotal();
            OtherWorkExpensesTotal();
            EXPECT_EQ(GetFieldVal(591), 16);
        }},
    });
}

// ---- offsets and Medicare ----------------------------------------------------------

TEST_F(RecalcItems, DependantOffsetsForPartOfTheYear)
{
    // Spouse income up to 285 leaves the full 2100, and each dollar above it reduces the result,
    // so 286 gives 2099. The part-year cases scale the full amount by days, and the housekeeper
    // amounts always round up to the next dollar, so 14.01 gives 15. The code item picks "S", "H"
    // or "C" from the amounts present and clears both the code and field 97 when none is present.
    RunTable({
        {"spouse 200 days with separate net income 1000", R"(
            819 = 1
            464 = 1000
            467 = "01/07/2007"
            468 = "16/01/2008"
            expect 469 = 969
            expect 273 = 1000
            expect 99 = 969
        )", DependantOffsets},
        {"spouse income 285 is not reduced", "819 = 1\n464 = 285\nexpect 469 = 2100", DependantOffsets},
        {"spouse income 286 reduces by 1", "819 = 1\n464 = 286\nexpect 469 = 2099", DependantOffsets},
        {"spouse days less the days not counted", R"(
            819 = 1
            465 = 166
            expect 469 = 1148
        )", DependantOffsets},
        {"child-housekeeper 100 days, lower rate", R"(
            818 = 1
            472 = 100
            470 = 300
            expect 473 = 463
            expect 97 = 300
        )", DependantOffsets},
        {"child-housekeeper with the higher rate, full year", R"(
            818 = 1
            471 = yes
            472 = 400
            expect 473 = 2051
        )", DependantOffsets},
        {"housekeeper 101 days rounds up, no income test", R"(
            817 = 1
            476 = 101
            829 = 0
            470 = 50000
            expect 477 = 472
            expect 99 = 472
        )", DependantOffsets},
        {"housekeeper 3 days: 14.01 goes up to the next dollar", "817 = 1\n476 = 3\nexpect 477 = 15", DependantOffsets},
        {"code: spouse only", "469 = 2100\nexpect 100 = \"S\"", DependantOffsetCode},
        {"code: housekeeper only, with children", "477 = 500\n475 = yes\nexpect 100 = \"H\"\nexpect 97 = 0", DependantOffsetCode},
        {"code: spouse and child-housekeeper", R"(
            469 = 1000
            473 = 500
            470 = 300
            expect 100 = "C"
            expect 97 = 300
        )", DependantOffsetCode},
        {"code: nothing", "100 = \"S\"\n97 = 5\nexpect 100 = \"\"\nexpect 97 = empty", DependantOffsetCode},
    });
}

TEST_F(RecalcItems, ZoneAndOverseasForcesOffset)
{
    // Zone amounts are pro-rated by days in each zone. When overseas forces days and zone days
    // both occur, the combined amount is limited to the zone A amount. A notional spouse amount
    // (2100) is added into the zone amount.
    RunTable({
        {"zone A all year", "488 = 366\nexpect 857 = 338\nexpect 220 = 338", ZoneOffsetCalc},
        {"100 days zone A and 100 days zone B", R"(
            488 = 100
            489 = 100
            expect 857 = 211
            expect 220 = 211
        )", ZoneOffsetCalc},
        {"overseas forces and zone A part year: the combined amount up to zone A", R"(
            488 = 100
            424 = 100
            expect 857 = 185
            expect 858 = 185
            expect 220 = 338
        )", ZoneOffsetCalc},
        {"special area part year", R"(
            490 = 100
            488 = 100
            expect 857 = 795
        )", ZoneOffsetCalc},
        {"notional spouse amount raises the zone amount", R"(
            888 = yes
            488 = 366
            expect 854 = 2100
            expect 220 = 1388
        )", ZoneOffsetCalc},
        {"notional invalid relative for 10 weeks", R"(
            479 = 10
            478 = 100
            expect 101 = 309
        )", ZoneOffsetCalc},
    });
}

TEST_F(RecalcItems, SeniorOffsetIncomeTest)
{
    // Wraps the expected pass or fail in a computation, because SeniorOffsetIncomeTest returns its
    // verdict rather than storing a field.
    const auto expectResult = [](bool expected) {
        return [expected] { EXPECT_EQ(SeniorOffsetIncomeTest(), expected) << "see the fixture above"; };
    };
    // The single limit is inclusive: 43707 passes and 43708 fails. With no date of birth the test
    // fails. With a spouse the two incomes are tested together, and living apart for illness
    // raises the combined limit, so 40000 + 41840 can pass.
    RunTable({
        {"single at the limit passes", "4 = yes\n27 = \"01/01/1940\"\n96 = 43707", expectResult(true)},
        {"single above the limit fails", "4 = yes\n27 = \"01/01/1940\"\n96 = 43708", expectResult(false)},
        {"woman of 58.5 qualifies", "5 = yes\n27 = \"31/12/1949\"\n96 = 1000", expectResult(true)},
        {"no date of birth does not qualify", "4 = yes\n96 = 1000", expectResult(false)},
        {"spouse, combined income above the limit", R"(
            4 = yes
            27 = "01/01/1940"
            262 = "Jane"
            96 = 40000
            270 = 28993
        )", expectResult(false)},
        {"spouse living apart for illness, higher limit", R"(
            4 = yes
            27 = "01/01/1940"
            262 = "Jane"
            463 = yes
            96 = 40000
            270 = 41840
        )", expectResult(true)},
    });
}

TEST_F(RecalcItems, MedicareSurcharge)
{
    // The days not liable follow the days liable, as in the recompute.
    const auto bothDays = [] {
        // Days not liable reads the days liable stored by the first call, so the two must run in
        // this order.
        MedicareSurchargeDaysLiable();
        MedicareSurchargeDaysNotLiable();
    };
    // The spouse from 01/01/2008 to 30/06/2008 covers 31 + 29 + 31 + 30 + 31 + 30 = 182 days on
    // the family income, leaving 366 - 182 = 184 single days. With 200 exempt days, the 184 days
    // without a spouse are used first and then 16 of the spouse's days, leaving 182 - 16 = 166.
    // Cover from 01/07/2007 to 31/12/2007 is 184 days, and overlapping policies count those days
    // once. In the fund switch, 185 + 91 days share 01/01/2008, which gives 275. Exempt days add
    // to the covered days: 184 + 100 = 284.
    RunTable({
        {"single without children above the threshold", R"(
            860 = yes
            2 = yes
            96 = 50001
            expect 812 = 366
            expect 814 = 366
            expect 811 = 0
        )", MedicareSurchargeDaysLiable},
        {"income at the low-income threshold", R"(
            860 = yes
            96 = 17309
            expect 812 = 0
            expect 814 = 0
        )", MedicareSurchargeDaysLiable},
        {"family all year", R"(
            860 = yes
            2 = yes
            266 = yes
            118 = 3
            96 = 60000
            270 = 43001
            expect 811 = 366
        )", MedicareSurchargeDaysLiable},
        {"spouse for the second half: those days on the family income", R"(
            860 = yes
            2 = yes
            96 = 60000
            268 = "01/01/2008"
            269 = "30/06/2008"
            270 = 90000
            expect 811 = 182
            expect 812 = 184
            expect 814 = 366
        )", MedicareSurchargeDaysLiable},
        {"spouse for the second half, 200 days exempt at M1: the days without a spouse go first", R"(
            860 = yes
            2 = yes
            96 = 60000
            268 = "01/01/2008"
            269 = "30/06/2008"
            270 = 90000
            114 = 200
            expect 811 = 166
            expect 812 = 0
            expect 814 = 166
        )", MedicareSurchargeDaysLiable},
        {"family all year, exempt from the levy all year", R"(
            860 = yes
            2 = yes
            266 = yes
            96 = 60000
            270 = 60000
            114 = 366
            expect 811 = 0
            expect 814 = 0
        )", MedicareSurchargeDaysLiable},
        {"exempt from the levy: nothing", "860 = yes\n585 = yes\n96 = 90000\nexpect 812 = empty", MedicareSurchargeDaysLiable},
        {"days not liable: no cover", R"(
            860 = yes
            2 = yes
            96 = 60000
            expect 117 = 0.0011
            expect 924 = yes
            expect 119 = yes
            expect 120 = no
        )", bothDays},
        {"days not liable: cover for the whole year", R"(
            860 = yes
            2 = yes
            96 = 60000
            972 | 01/01/2007 | 31/12/2008 | | | | | |
            expect 117 = 366
            expect 925 = yes
            expect 924 = no
        )", bothDays},
        {"days not liable: covered on the spouse's days, which are below the family threshold anyway", R"(
            860 = yes
            2 = yes
            96 = 60000
            268 = "01/01/2008"
            269 = "30/06/2008"
            270 = 10000
            972 | 01/01/2008 | 30/06/2008 | H | HCF | 1 | | N | 3
            expect 117 = 182
        )", bothDays},
        {"days not liable: two policies over the same half count its days once", R"(
            860 = yes
            2 = yes
            96 = 60000
            972 | 01/07/2007 | 31/12/2007 | H | HCF | 1 | | N | 3
            972 | 01/07/2007 | 31/12/2007 | C | NIB | 2 | | N | 3
            expect 117 = 184
        )", bothDays},
        {"days not liable: a fund switch with a day in both policies", R"(
            860 = yes
            2 = yes
            96 = 60000
            972 | 01/07/2007 | 01/01/2008 | H | HCF | 1 | | N | 3
            972 | 01/01/2008 | 31/03/2008 | H | NIB | 2 | | N | 3
            expect 117 = 275
        )", bothDays},
        {"days not liable: exempt days at M1 come off the days the policies leave liable", R"(
            860 = yes
            2 = yes
            96 = 60000
            114 = 100
            972 | 01/07/2007 | 31/12/2007 | H | HCF | 1 | | N | 3
            expect 117 = 284
        )", bothDays},
    });
}

TEST_F(RecalcItems, MedicareSurchargeChildrenAnswerStaysAsAnswered)
{
    // Single on 60,000 all year without cover, with three children counted
    // at M1. An answered 0 at M2 is no children: every day is liable at the
    // single threshold. Left unanswered, M1's children put the income below
    // the family threshold.
    const QString taxpayer =
        QStringLiteral("860 = yes\n2 = yes\n113 = 3\n404 | 53004085616 | Acme Pty Ltd | 60000 | | | | 15000 | | | |\n");
    // Each row gives the answer typed at field 118, the value expected to be stored, the text
    // shown in the summary and lodged, and the expected days not liable.
    struct Row {
        const char *answer, *stored, *shown, *daysNotLiable;
    };
    // An answer of 0 is stored as the marker value but shown and lodged as 0, and it means no
    // children, so no day is found not liable. A left-out answer is lodged as null, and M1's three
    // children then put the income under the family threshold for all 366 days.
    const Row rows[] = {
        {"0.0011", "0.0011", "0", "0.0011"},
        {"1", "1", "1", "366"},
        {"3", "3", "3", "366"},
        {"empty", "empty", "", "366"},
    };
    // Each row runs in its own fixture, and SCOPED_TRACE labels any failure with the answer being
    // tried.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.answer);
        const QString shown = QLatin1String(row.shown);
        RunTable({{QStringLiteral("children answered %1").arg(QLatin1String(row.answer)),
                   taxpayer +
                       QStringLiteral("118 = %1\nexpect 118 = %2\nexpect 117 = %3")
                           .arg(QLatin1String(row.answer), QLatin1String(row.stored), QLatin1String(row.daysNotLiable)),
                   [shown] {
                       // The whole return is recomputed until nothing changes, so the expectations
                       // see the settled value rather than the result of one item.
                       RecalculateReturnToFixedPoint();
                       // What the Medicare summary shows, and what is lodged.
                       EXPECT_EQ(GetFieldText(118), shown);
                       // Converting the Medicare part of an empty root shows what would be lodged;
                       // the null state must match an empty shown text.
                       TDuloData root;
                       const auto medicare = TDuloConvert::ConvertMedicare(root);
                       const auto *lodged =
                           FieldAt<TDuloIntegerField>(*medicare, u"MedicareLevySurcharge.NumberDependentChildren");
                       ASSERT_TRUE(lodged);
                       EXPECT_EQ(lodged->IsNull(), shown.isEmpty());
                       if (!shown.isEmpty())
                           EXPECT_EQ(QString::number(lodged->Value()), shown);
                   }}});
    }
}

TEST_F(RecalcItems, PrivateHealthInsuranceRebateFollowsTheDateOfBirth)
{
    // A gross premium of 2,400 for the whole year; the rebate and total of
    // an earlier date of birth (1936: 40%) are in the return.
    const QString policy = QStringLiteral(
        "813 | 01/07/2007 | 30/06/2008 | H | ABC | 111 | | 2400 | | | | 100 | 960.00 |\n106 = 960\n");
    // The first two fixtures run no computation, so their expectations hold on the fixture's own
    // recompute: 2400 x 30% = 720 and 2400 x 40% = 960. Turning 65 on 01/01/2008 splits the year
    // into 184 days at 30% and 182 days at 35%, and 2400 x (184 x 0.30 + 182 x 0.35) / 366 = 779.7
    // gives 780. When every policy's rebate is used up the total is cleared, and with no policy
    // rows a rebate entered elsewhere is kept.
    RunTable({
        {"born 1960: 30%, worked out again by the recompute", policy + R"(
            27 = "15/03/1960"
            expect 106 = 720
        )", {}},
        {"born 1936: 40%", policy + R"(
            27 = "15/03/1936"
            expect 106 = 960
        )", {}},
        {"65 on 01/01/2008: 35% for the days from the birthday", policy + R"(
            27 = "01/01/1943"
            expect 106 = 780
        )", PrivateHealthInsuranceRebate},
        {"no rebate left: the total is cleared", R"(
            813 | 01/07/2007 | 30/06/2008 | H | ABC | 111 | | 2400 | 800 | | | 100 | 720.00 |
            106 = 720
            expect 106 = empty
        )", PrivateHealthInsuranceRebate},
        {"no policies: a rebate from elsewhere is kept", "106 = 300\nexpect 106 = 300", PrivateHealthInsuranceRebate},
    });

    // The rows' cells as the policies page writes them: an amount at G with
    // half the share; an incentive scheme amount above the cap for half a
    // year of extras cover cut to it.
    test::LoadFixtureInputs(QStringLiteral(R"(
        27 = "15/03/1960"
        813 | 01/07/2007 | 30/06/2008 | H | ABC | 111 | 500 | | | | | 50 | |
        813 | 01/07/2007 | 31/12/2007 | A | DEF | 222 | | 200 | | | 90 | 100 | |
    )"));
    // The total is read unrounded and compared with a tolerance: 250 + 60 = 310.
    PrivateHealthInsuranceRebate();
    EXPECT_NEAR(GetFieldVal(106, false), 310, 1e-9L);
    const QStringList *rows = GetFieldLst(813);
    // Each policy row has 13 cells, so two rows give 26 cells, and the rebate is written
    // right-aligned with two decimals.
    ASSERT_TRUE(rows && rows->size() == 26);
    EXPECT_EQ(rows->at(11), QStringLiteral("  250.00"));
    // Column 9 of the second row is rewritten from 90 to 50, and its rebate becomes 60.00.
    EXPECT_EQ(rows->at(13 + 9), QStringLiteral("50"));
    EXPECT_EQ(rows->at(13 + 11), QStringLiteral("   60.00"));
}

TEST_F(RecalcItems, PrivateHealthInsurancePolicies)
{
    // Fund codes are upper-cased into the first three slots, while the fourth policy's details go
    // into their own fields and the list 974, and the third slot's text becomes "See Attachments".
    // Statement rows from list 813 fill nothing unless the offset is claimed.
    RunTable({
        {"four policies: the fourth goes to the attachment", R"(
            972 | | | H | abc | 111 | | |
            972 | | | g | def | 222 | | |
            972 | | | C | oth | 333 | Some fund | |
            972 | | | N | xyz | 444 | | |
            expect 910 = "ABC"
            expect 911 = "111"
            expect 912 = "H"
            expect 916 = "OTH"
            expect 917 = "333"
            expect 523 = "XYZ"
            expect 525 = "N"
            expect 527 = "See Attachments"
            expect 974 | OTH | SOME FUND
        )", PrivateHealthInsuranceTotals},
        {"statement rows count only with the offset claimed", R"(
            813 | | | H | abc | 1 | | | | | | | | other
            expect 910 = ""
            expect 973 =
        )", PrivateHealthInsuranceTotals},
    });
}

TEST_F(RecalcItems, MatureAgeWorkerAndEntrepreneursOffsets)
{
    // The mature age offset keeps cents in the income from working (5000.50 gives 250) and gives 0
    // without a date of birth. Business income above 63000 sets the flag and stores the marker
    // value. The entrepreneurs offset writes each business's share as a sixth cell per row; a
    // turnover of 80000 gives 0.00, and a total that ends in a fraction of a cent is rounded up,
    // as in 750.01.
    RunTable({
        {"net income from working 60000", R"(
            2 = yes
            27 = "01/01/1950"
            394 = 60000
            expect 2051 = 60000
            expect 2055 = 150
            expect 2069 = no
        )", MatureAgeWorkerOffset},
        {"net income from working 5000.50 keeps cents", R"(
            2 = yes
            27 = "01/01/1950"
            394 = 5000.50
            expect 2055 = 250
        )", MatureAgeWorkerOffset},
        {"no date of birth: no offset", R"(
            2 = yes
            394 = 60000
            expect 2055 = 0
            expect 2051 = 0
        )", MatureAgeWorkerOffset},
        {"business income above 63000 gives the marker", R"(
            2 = yes
            27 = "01/01/1950"
            163 = 70000
            expect 2037 = 70000
            expect 2069 = yes
            expect 2055 = 0.0011
        )", MatureAgeWorkerOffset},
        {"entrepreneurs offset phased out above 50000 turnover", R"(
            96 = 50000
            661 = 10000
            2114 | A | x | 60000 | 25000 |
            2114 | B | x | 80000 | 25000 |
            expect 2114 | A | x | 60000 | 25000 | 750.00 | B | x | 80000 | 25000 | 0.00
            expect 2115 = 750
        )", EntrepreneursOffsetTotals},
        {"entrepreneurs offset rounds up to the cent", R"(
            96 = 30000
            661 = 3000.04
            2114 | A | x | 1000 | 30000 |
            expect 2115 = 750.01
        )", EntrepreneursOffsetTotals},
    });
}

TEST_F(RecalcItems, RoundUpToCentLooksAtTheThirdDecimal)
{
    // Only digits from the third decimal on push a value up to the next cent, so 12.3401 keeps
    // 12.34 while 12.341 becomes 12.35, and values already at whole cents are left as they are.
    const struct {
        long double in, out;
    } cases[] = {{12.341L, 12.35L}, {12.3401L, 12.34L}, {0.53L, 0.53L}, {0.531L, 0.54L}, {4.1L, 4.1L}, {0.009L, 0.01L}};
    for (const auto &c : cases)
        EXPECT_EQ(RoundUpToCent(c.in), c.out) << static_cast<double>(c.in);
}

TEST_F(RecalcItems, SuperIncomeStreamOffsetTotal)
{
    // Column 4 of each row is cut to whole dollars and summed (100 + 50 = 150), and a cell such as
    // abc is skipped. When no cell counts at all, the field is cleared rather than set to 0.
    RunTable({
        {"whole numbers of column 4", R"(
            408 | a | | | | 100
            408 | b | | | | 50.7
            408 | c | | | | abc
            expect 109 = 150
        )", SuperIncomeStreamOffsetTotal},
        {"no cell counted clears the field", "109 = 5\n408 | a | | | |\nexpect 109 = empty", SuperIncomeStreamOffsetTotal},
    });
}

}  // namespace
}  // namespace dulo
