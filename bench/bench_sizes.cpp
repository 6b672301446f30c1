// How the cost of the worksheet walks, the edits over the return-to-work
// worksheets and the payer lists grows with the size of the return. Each
// operation runs at several sizes; its "Slope" run times the two largest sizes
// itself, in the thread's CPU time, and prints the log-log slope between them
// as a counter (1 = linear).
#include "bench/BenchClocks.h"
#include "calc/FTBClaimForms.h"
#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "store/Worksheets.h"
#include "validation/OXREdit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace dulo;

void SizedWorksheet(int type, int number, std::initializer_list<std::pair<int, long double>> values)
{
    LoadWorksheet(type, number);
    SetFieldStr(710, QStringLiteral("Worksheet %1").arg(number));
    for (const auto &[field, value] : values)
        SetFieldVal(field, value + number);
    SaveWorksheet(type, number);
}

void Rental(int n) { SizedWorksheet(4, n, {{717, 5000}, {720, 100}, {728, 200}, {734, 300}}); }
void Stream(int n) { SizedWorksheet(1675, n, {{712, 20}, {713, 300}, {714, 5}, {716, 15}}); }

void FreshReturn()
{
    if (!FieldStoreAllocated())
        AllocateFieldStore();
    ClearAllFields();
    SetNewReturnDefaults();
    SetFieldStr(27, QStringLiteral("15/06/1950"));
}

// Worksheets of several kinds, n in all.
void MixedReturn(int n)
{
    FreshReturn();
    for (int i = 1; i <= n; ++i) {
        switch (i % 5) {
        case 0: SizedWorksheet(1684, i / 5 + 1, {{711, 100}, {712, 1000}}); break;
        case 1: SizedWorksheet(1682, i / 5 + 1, {{711, 50}, {712, 500}, {713, 10}}); break;
        case 2: Stream(i / 5 + 1); break;
        case 3: Rental(i / 5 + 1); break;
        default: SizedWorksheet(16, i / 5 + 1, {{715, 40}, {718, 10}, {719, 5}}); break;
        }
    }
    RecalculateReturnToFixedPoint();
}

void EditOneWorksheet(int type, int number, int field, int round)
{
    LoadWorksheet(type, number);
    SetFieldVal(field, (round & 1) ? 250 : 260);
    SaveWorksheet(type, number);
}

// Return-to-work periods, one worksheet each, none of which fires an edit.
void ReturnToWorkReturn(int n)
{
    FreshReturn();
    for (int i = 1; i <= n; ++i) {
        LoadWorksheet(1333, i);
        SetFieldStr(710, QStringLiteral("Period %1").arg(i));
        SetFieldVal(711, i);
        SetFieldVal(712, i);
        SetFieldVal(716, i);
        SetFieldStr(713, QStringLiteral("01/08/2007"));
        SetFieldStr(714, QStringLiteral("01/09/2007"));
        SaveWorksheet(1333, i);
    }
}

void RunReturnToWorkEdits()
{
    static const char *const ids[] = {"V2040", "V2042", "V2049", "V2050", "V2063", "V2066", "V2067", "V2068"};
    TOXREdit &edit = OXREdit();
    for (const TEditEntry &e : OXREditMethods())
        if (std::find_if(std::begin(ids), std::end(ids), [&](const char *id) { return qstrcmp(id, e.id) == 0; }) !=
            std::end(ids))
            benchmark::DoNotOptimize(e.method(edit));
}

// A family with n dependants, each with a payer period and maintenance rows.
void FamilyReturn(int n)
{
    FreshReturn();
    SetFieldStr(1246, QStringLiteral("Y"));
    SetFieldStr(11, QStringLiteral("1 Long Road"));
    SetFieldLst(1264, QStringList{QStringLiteral("Bob"), QStringLiteral("Carol")});
    LoadWorksheet(19, 1);
    SetFieldStr(710, QStringLiteral("Alex"));
    SetFieldStr(712, QStringLiteral("Smith"));
    SetFieldStr(1106, QStringLiteral("1"));
    SaveWorksheet(19, 1);
    for (int i = 1; i <= n; ++i) {
        LoadWorksheet(22, i);
        SetFieldStr(710, QStringLiteral("Child %1").arg(i));
        SetFieldStr(713, QStringLiteral("01/03/2003"));
        SetFieldVal(727, 100);
        SetFieldVal(715, 2);
        SetFieldVal(728, 1);
        SetFieldVal(730, 1);
        SetFieldVal(731, 1);
        SetFieldVal(725, 3000);
        SetFieldLst(744, QStringList{QStringLiteral("You"), (i & 1) ? QStringLiteral("Carol") : QStringLiteral("Bob"),
                                     QStringLiteral("01/07/2007"), QStringLiteral("30/06/2008"),
                                     QString::number(500 + i)});
        SaveWorksheet(22, i);
    }
}

// ---- the operations, each as (set up for size n, then the timed step) ------

struct TOperation {
    std::function<void(int)> setUp;
    std::function<void(int round)> step;
};

const TOperation &Operation(int which)
{
    static const TOperation operations[] = {
        // 0: recompute to the fixed point after a worksheet edit, mixed worksheets
        {MixedReturn,
         [](int round) {
             EditOneWorksheet(4, 1, 720, round);
             RecalculateReturnToFixedPoint();
         }},
        // 1: one recompute pass, rental worksheets only
        {[](int n) {
             FreshReturn();
             for (int i = 1; i <= n; ++i)
                 Rental(i);
             RecalculateReturnToFixedPoint();
         },
         [](int) { RecalculateReturn(); }},
        // 2: one pass, income streams after an edit
        {[](int n) {
             FreshReturn();
             for (int i = 1; i <= n; ++i)
                 Stream(i);
             RecalculateReturnToFixedPoint();
         },
         [](int round) {
             EditOneWorksheet(1675, 1, 713, round);
             RecalculateReturn();
         }},
        // 3: adding n rental worksheets from empty (the step does the adding)
        {[](int) { FreshReturn(); }, nullptr},
        // 4: the lodgment edits over the return-to-work worksheets
        {ReturnToWorkReturn, [](int) { RunReturnToWorkEdits(); }},
        // 5: payer lists by dependants
        {FamilyReturn, [](int) { benchmark::DoNotOptimize(UpdateFTBPayerLists()); }},
    };
    return operations[which];
}

void AddRentals(int n)
{
    ClearAllFields();
    for (int i = 1; i <= n; ++i)
        Rental(i);
}

void BM_Size(benchmark::State &state)
{
    const int which = int(state.range(0));
    const int n = int(state.range(1));
    const TOperation &op = Operation(which);
    op.setUp(n);
    int round = 0;
    for (auto _ : state) {
        if (op.step)
            op.step(++round);
        else
            AddRentals(n);
    }
    state.counters["size"] = n;
}

// The fastest of a few runs of one step at size n, in CPU seconds: on a
// shared machine the wall clock mostly measures the other loads.
double FastestStep(int which, int n)
{
    const TOperation &op = Operation(which);
    op.setUp(n);
    double best = 1e30;
    for (int r = 1; r <= 5; ++r) {
        const double start = dulo::bench::ThreadCpuSeconds();
        if (op.step)
            op.step(r);
        else
            AddRentals(n);
        best = std::min(best, dulo::bench::ThreadCpuSeconds() - start);
    }
    return best;
}

void BM_Slope(benchmark::State &state)
{
    const int which = int(state.range(0));
    const int small = int(state.range(1)), large = int(state.range(2));
    double slope = 0;
    for (auto _ : state) {
        const double a = FastestStep(which, small);
        const double b = FastestStep(which, large);
        slope = std::log(b / a) / std::log(double(large) / double(small));
        state.counters["small_ms"] = a * 1e3;
        state.counters["large_ms"] = b * 1e3;
    }
    state.counters["slope"] = slope;
}

void WorksheetSizes(benchmark::internal::Benchmark *b)
{
    for (int which : {0, 1, 2, 3, 4})
        for (int n : {10, 100, 1000, 5000})
            b->Args({which, n});
}
void DependantSizes(benchmark::internal::Benchmark *b)
{
    for (int n : {10, 30, 100, 300})
        b->Args({5, n});
}

BENCHMARK(BM_Size)->Apply(WorksheetSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Size)->Apply(DependantSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Slope)
    ->Args({0, 1000, 5000})
    ->Args({1, 1000, 5000})
    ->Args({2, 1000, 5000})
    ->Args({3, 1000, 5000})
    ->Args({4, 1000, 5000})
    ->Args({5, 100, 300})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A large but realistic return: 100 worksheets of the mixed kinds and 500
// rows in each of the salary, interest and dividend lists. One answer
// changes, and the return is recomputed to its fixed point.
void BM_LargeReturnRecalcAfterAnAnswer(benchmark::State &state)
{
    MixedReturn(100);
    const struct {
        int field, width;
    } grids[] = {{404, 11}, {409, 10}, {508, 12}};
    for (const auto &g : grids) {
        QStringList cells;
        for (int r = 0; r < 500; ++r)
            for (int c = 0; c < g.width; ++c)
                cells << (c == 0 ? QStringLiteral("Payer %1").arg(r) : QString::number(10 * r + c));
        SetFieldLst(g.field, cells);
    }
    RecalculateReturnToFixedPoint();
    int i = 0, passes = 0;
    for (auto _ : state) {
        SetFieldVal(590, (++i & 1) ? 250 : 260);
        passes = RecalculateReturnToFixedPoint();
    }
    state.counters["passes"] = passes;
}
BENCHMARK(BM_LargeReturnRecalcAfterAnAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
