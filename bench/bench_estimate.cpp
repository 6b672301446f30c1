// The running estimate on a return that touches every step: withholding,
// offsets, Medicare family rules, study debts, lump sums, foreign income and
// a baby bonus claim.
#include "calc/TaxCalcUnit.h"
#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"

#include <benchmark/benchmark.h>

namespace dulo {
namespace {

void AddWorksheet(int type, int number, std::initializer_list<std::pair<int, long double>> amounts,
                  std::initializer_list<std::pair<int, const char *>> texts)
{
    LoadWorksheet(type, number);
    for (const auto &[n, v] : amounts)
        SetFieldVal(n, v);
    for (const auto &[n, t] : texts)
        SetFieldStr(n, QString::fromLatin1(t));
    SaveWorksheet(type, number);
}

void FullReturn()
{
    if (!FieldStoreAllocated())
        AllocateFieldStore();
    ClearAllFields();
    SetTodayForTesting(QDate(2008, 7, 15));
    SetFieldChecked(2);
    SetFieldChecked(4);
    SetFieldStr(6, QStringLiteral("Mr"));
    SetFieldStr(7, QStringLiteral("Citizen"));
    SetFieldStr(8, QStringLiteral("John"));
    SetFieldStr(27, QStringLiteral("12/05/1962"));
    SetFieldVal(96, 96543.21L);
    SetFieldVal(72, 24000);
    SetFieldVal(77, 850);
    SetFieldVal(99, 120);
    SetFieldVal(106, 300);
    SetFieldVal(113, 2);
    SetFieldStr(262, QStringLiteral("Jane Citizen"));
    SetFieldStr(265, QStringLiteral("03/04/1964"));
    SetFieldChecked(266);
    SetFieldVal(270, 31000);
    SetFieldVal(117, 100);
    SetFieldVal(544, 12000);
    SetFieldVal(824, 2000);
    SetFieldVal(2073, 1500);
    SetFieldStr(201, QStringLiteral("A"));
    SetFieldVal(200, 400);
    SetFieldLst(404, QStringList{QStringLiteral("Payer"), QString(), QString(), QStringLiteral("1200"), QString(),
                                 QString(), QString(), QString(), QString(), QString(), QString()});
    SetFieldLst(841, QStringList{QStringLiteral("UK"), QStringLiteral("5000"), QStringLiteral("700")});
    SetFieldLst(442, QStringList{QStringLiteral("FR"), QStringLiteral("P"), QStringLiteral("3000"),
                                 QStringLiteral("500"), QStringLiteral("200"), QStringLiteral("100")});
    AddWorksheet(1684, 1, {{712, 25000}}, {{717, "15/03/2008"}});
    AddWorksheet(1682, 1, {{712, 10000}, {713, 5000}}, {{716, "01/02/2008"}});
    AddWorksheet(18, 1, {{721, 30000}, {722, 4000}}, {{714, "01/01/2008"}, {719, "2007"}});
    CalcForeignIncome();
}

void BM_RunTaxEstimate(benchmark::State &state)
{
    FullReturn();
    for (auto _ : state)
        RunTaxEstimate();
    benchmark::DoNotOptimize(GetFieldVal(91, false));
    ClearAllFields();
    SetTodayForTesting(QDate());
}
BENCHMARK(BM_RunTaxEstimate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace dulo
