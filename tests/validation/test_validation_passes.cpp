#include "tests/validation/SectionCases.h"

#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "validation/ValidationMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace dulo;
using test::Msg;

namespace {
class FirstPass : public test::ValidationTest {
protected:
    void SetUp() override
    {
        ValidationTest::SetUp();
        SetTodayForTesting(QDate(2008, 9, 1));
        test::FillValidReturn();
        test::FillValidIncome();
    }
};
}  // namespace

TEST_F(FirstPass, CleanBaseReturnPassesBothPasses)
{
    EXPECT_TRUE(ValidateReturn(true)) << qPrintable(ValidationMessages.join("\n"));
    EXPECT_TRUE(ValidateWarnings()) << qPrintable(ValidationMessages.join("\n"));
}

TEST_F(FirstPass, StopFlagEndsThePassAfterTheIncomeSection)
{
    SetFieldVal(76, 1000);   // item 12: franked amount without a franking credit
    SetFieldVal(81, 500);    // D1: car expenses without an action code
    EXPECT_FALSE(ValidateReturn(true));
    test::ExpectStored({Msg(5147, 1401, 99004602)});

    EXPECT_FALSE(ValidateReturn(false));
    test::ExpectStored({Msg(5147, 1401, 99004602), Msg(5283, 3601, 99014902),
                       test::Edit("V2146A", 2701, 1110), test::Edit("V2146B", 2701, 1111)});
}

// Amounts far out of range, over-long texts, huge lists and letters where
// numbers belong: every section still runs to its end.
TEST_F(FirstPass, HostileReturnRunsToTheEnd)
{
    const int amounts[] = {41,  42,  55,  56,  63,  64,  65,  66,  67,  70,  71,  72,  73,  74,  75,  76,  77,  81,
                           84,  86,  89,  90,  96,  109, 146, 147, 148, 149, 163, 164, 167, 168, 169, 174, 187, 192,
                           195, 208, 209, 211, 214, 385, 386, 392, 1324, 1325, 2389, 2390, 2413, 2415, 2420, 2421};
    for (int i = 0; i < int(std::size(amounts)); ++i)
        SetFieldVal(amounts[i], i % 2 ? 1e15L : -1e15L);
    const QString longText(255, QLatin1Char('x'));
    for (int f : {38, 39, 82, 85, 87, 188, 985, 1227, 2416, 2423, 2414, 2425, 2412, 2419, 279})
        SetFieldStr(f, longText);
    SetFieldStr(27, "ab/cd/efgh");
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
        lines << (i % 3 ? QStringLiteral("12x") : longText);
    for (int f : {404, 408, 447, 448, 462, 574, 719, 842, 846, 847, 894, 2007})
        SetFieldLst(f, lines);
    for (int type : {9, 1682, 1684, 469})
        for (int n = 1; n <= 3; ++n)
            test::AddWorksheet(type, n, [&] {
                for (int f = 710; f <= 739; ++f)
                    SetFieldStr(f, longText);
            });
    EXPECT_FALSE(ValidateReturn(false));
    EXPECT_EQ(ValidationMessages.size(), kMaxValidationMessages);
    for (const QString &line : ValidationMessages)
        EXPECT_FALSE(line.startsWith("Validation error")) << qPrintable(line);
    // Each section on its own too, as the store fills up in the first ones.
    for (const TValidationStep &step : ValidationSteps()) {
        if (!step.run)
            continue;
        ValidationMessages.clear();
        step.run();
        for (const QString &line : ValidationMessages)
            EXPECT_FALSE(line.startsWith("Validation error") || line.contains("Res ID")) << step.name << ": "
                                                                                          << qPrintable(line);
    }
}

// The business, text list and schedule sections on a hostile return: every
// text and amount field of their worksheets out of range, huge tables with
// letters in the number cells and 200 worksheets of each type.
TEST_F(FirstPass, HostileSchedulesRunToTheEnd)
{
    const QString longText(255, QLatin1Char('x'));
    for (int f = 1080; f <= 1082; ++f)
        SetFieldStr(f, longText);
    for (int f : {131, 157, 261, 285, 286, 296, 338, 349, 1236, 1342, 1345, 370, 377, 381, 81, 83, 84, 86, 88, 89,
                  165, 166, 386, 1015})
        SetFieldVal(f, f % 2 ? 1e15L : -1e15L);
    for (int f : {274, 278, 279, 281, 282, 283, 227, 229, 2085, 2088, 2091, 253})
        SetFieldStr(f, longText);
    SetFieldChecked(225);
    QStringList lines;
    for (int i = 0; i < 10000; ++i)
        lines << (i % 7 == 0 ? QStringLiteral("a~") : i % 3 ? QStringLiteral("12x") : i % 2 ? QStringLiteral("1e300") : longText);
    for (int f : {410, 840, 541, 553, 926, 973, 592, 466, 102, 449, 450, 452, 564, 1010, 1014})
        SetFieldLst(f, lines);
    SetFieldVal(387, 1);
    for (int type : {4, 7, 8, 13, 469})
        for (int n = 1; n <= 200; ++n)
            test::AddWorksheet(type, n, [&] {
                for (int f = 710; f <= 749; ++f)
                    SetFieldStr(f, n % 2 ? longText : QStringLiteral("-1e15"));
                for (int f = 1100; f <= 1199; ++f)
                    SetFieldVal(f, n % 2 ? 1e15L : -1e15L);
            });
    for (const char *name : {"business items", "text lists", "payment summaries", "capital gains schedule",
                             "capital allowances and depreciation", "rental properties", "work-related expenses",
                             "schedule BJ"}) {
        const auto step = std::find_if(ValidationSteps().begin(), ValidationSteps().end(),
                                       [name](const TValidationStep &s) { return std::string(s.name) == name; });
        ASSERT_NE(step, ValidationSteps().end()) << name;
        ASSERT_NE(step->run, nullptr) << name;
        ValidationMessages.clear();
        step->run();
        EXPECT_FALSE(ValidationMessages.isEmpty()) << name;
        for (const QString &line : ValidationMessages)
            EXPECT_FALSE(line.startsWith("Validation error") || line.contains("Res ID")) << name << ": "
                                                                                          << qPrintable(line);
    }
}

// A return whose worksheet lists have gaps, as an imported or hand-edited
// file may: only lump sum worksheet 3, termination payment 2, missing
// payment summary 4, baby bonus claim 2, capital gains schedule 2, income
// stream 5 and return-to-work period 3. Both passes read the worksheets
// there are: none is added or renamed, the return is not changed, and each
// worksheet's fault is reported once.
TEST_F(FirstPass, WorksheetNumberGapsAreReadNotFilled)
{
    test::AddWorksheet(1682, 3, [] {   // no payment date
        SetFieldStr(710, "Fund");
        SetFieldVal(712, 1000);
        SetFieldStr(715, "53004085616");
    });
    test::AddWorksheet(1684, 2, [] {   // no payment date
        SetFieldStr(710, "Employer");
        SetFieldVal(712, 500);
        SetFieldStr(720, "53004085616");
    });
    test::AddWorksheet(9, 4, [] {
        SetFieldStr(710, "Employer closed down");
        SetFieldStr(711, "Employer");
        SetFieldStr(729, "01/07/2007");
        SetFieldStr(730, "30/06/2008");
        SetFieldVal(731, 500);
        SetFieldVal(732, 26000);
    });
    test::AddWorksheet(18, 2, [] { SetFieldStr(710, "Citizen"); SetFieldStr(712, "Anna"); });
    test::AddWorksheet(469, 2, [] { SetFieldStr(710, "Schedule"); });
    test::AddWorksheet(1675, 5, [] { SetFieldStr(710, "Stream"); SetFieldVal(713, 100); });
    test::AddWorksheet(1333, 3, [] { SetFieldStr(710, "Period"); SetFieldVal(711, 3); });
    const int kinds[] = {1682, 1684, 9, 18, 469, 1675, 1333};
    const auto texts = [] {
        QStringList all;
        for (int n = 1; n <= kFieldCount; ++n)
            if (!IsCurrentWorksheetField(n) && GetFieldType(n) != dtWorksheet)
                all << QStringLiteral("%1=%2").arg(n).arg(GetFieldText(n));
        return all;
    };
    // The program recomputes the return before it validates it.
    RecalculateReturnToFixedPoint();
    std::vector<std::vector<int>> numbers;
    std::vector<size_t> records;
    for (int kind : kinds) {
        numbers.push_back(WorksheetNumbers(WorksheetList(kind)));
        records.push_back(WorksheetList(kind)->size());
    }
    // The recompute fills no gap either.
    EXPECT_EQ(numbers[0], std::vector<int>{3});
    EXPECT_EQ(numbers[1], std::vector<int>{2});
    EXPECT_EQ(numbers[5], std::vector<int>{5});
    const QStringList before = texts();
    DataChanged = false;

    ValidateReturn(false);
    QStringList first;
    for (int i = 0; i < ValidationMessages.size(); ++i)
        first << QStringLiteral("%1 | %2 | %3").arg(ValidationMessages[i]).arg(ValidationPages[i]).arg(ValidationCodes[i]);
    ValidateWarnings();

    EXPECT_FALSE(DataChanged);
    const QStringList after = texts();
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << qPrintable(after[i]) << " was " << qPrintable(before[i]);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(kinds[i]);
        EXPECT_EQ(WorksheetNumbers(WorksheetList(kinds[i])), numbers[i]);
        EXPECT_EQ(WorksheetList(kinds[i])->size(), records[i]);
    }
    QStringList once = first;
    once.removeDuplicates();
    EXPECT_EQ(once.size(), first.size()) << qPrintable(first.join("\n"));
    // One V11 for each of the two worksheets without a payment date, on its
    // own page; none for the numbers below them.
    EXPECT_EQ(first.filter(QStringLiteral("V11 - ")).size(), 2) << qPrintable(first.join("\n"));
}
