// Costs that must stay flat as the return grows: the import of the
// record-keeping export file by its number of records, and the first
// validation pass by the highest worksheet number when only one worksheet
// of each kind exists. Each "Slope" run times a small and a large size
// itself (the fastest of a few runs of each, in CPU time) and reports the
// log-log slope between them as the counter "slope": 1 is linear, 0 is flat.
#include "store/ReviewManager.h"
#include "platform/DateFormats.h"
#include "platform/MessageDialogs.h"
#include "prefill/base/FileImporter.h"
#include "store/DuloFields.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"
#include "validation/OXREdit.h"
#include "validation/ValidationMessages.h"

#include <benchmark/benchmark.h>

#include <QDate>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <functional>

namespace {

using namespace dulo;

void FreshStore()
{
    if (!FieldStoreAllocated())
        AllocateFieldStore();
    ClearAllFields();
    SetNewReturnDefaults();
}

// ---- the import -----------------------------------------------------------

// 0: the mix of the program's import benchmark (travel, interest, medical,
// payment summary and union fee rows); 1: medical expense rows only;
// 2: rental properties only (a worksheet each).
QStringList ExportLines(int kind, int records)
{
    QStringList lines{QStringLiteral(",123456782,Dulo Grentle Import File")};
    lines.reserve(records + 1);
    for (int i = 0; i < records; ++i) {
        const int shape = kind == 0 ? i % 5 : kind == 1 ? 2 : 5;
        switch (shape) {
        case 0: lines << QStringLiteral("13,Taxi %1,50").arg(i); break;
        case 1: lines << QStringLiteral("4,\"Bank, %1\",120,0").arg(i); break;
        case 2: lines << QStringLiteral("23,Doctor %1,300,100,200").arg(i); break;
        case 3: lines << QStringLiteral("2,12345678901,,Payer %1,1000,50000,12000,300").arg(i); break;
        case 4: lines << QStringLiteral("20,Union %1,120").arg(i); break;
        default:
            lines << QStringLiteral("8,%1 Beach Road,Manly,NSW,2095,01/07/2005,,52,10000,200,"
                                    "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19")
                         .arg(i);
            break;
        }
    }
    return lines;
}

// A new return with the standard review registrations, as an import finds
// it; clearing what the last run left is not part of the import.
void ReturnForImport()
{
    FreshStore();
    TReviewManager::SetReviewList(nullptr);
    RegisterReviewScreens();
}

void ImportInto(const QStringList &lines)
{
    TFileImporter importer(QStringLiteral("bench.dulo"), QStringLiteral("123456782"));
    importer.ImportLines(lines);
}

// The benchmarks after these start from an empty store and the standard
// review registrations, without the thousands of worksheets and lookups
// left here.
void LeaveNothingBehind()
{
    ClearAllFields();
    ClearReviewLists();
    RegisterReviewScreens();
}

void BM_ImportSize(benchmark::State &state)
{
    const QStringList lines = ExportLines(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        ReturnForImport();
        state.ResumeTiming();
        ImportInto(lines);
    }
    state.counters["records"] = double(state.range(1));
    LeaveNothingBehind();
}

// ---- validation over sparse worksheet numbers --------------------------------

// The kinds of worksheet the validation passes walk.
const int kWalkedKinds[] = {4, 7, 8, 9, 13, 18, 19, 20, 22, 26, 469, 1333, 1675, 1682, 1684};

// One worksheet of each kind, numbered `highest`; no others.
void SparseReturn(int highest)
{
    FreshStore();
    SetFieldStr(1, QStringLiteral("123456782"));
    SetFieldStr(27, QStringLiteral("15/06/1950"));
    for (int kind : kWalkedKinds) {
        LoadWorksheet(kind, highest);
        SetFieldStr(710, QStringLiteral("Only worksheet"));
        SetFieldVal(711, 100);
        SetFieldVal(712, 1000);
        SaveWorksheet(kind, highest);
    }
}

void FirstPass()
{
    benchmark::DoNotOptimize(ValidateReturn(false));
}

struct TQuiet {
    TQuiet()
    {
        SetTodayForTesting(QDate(2008, 7, 15));
        previous = SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
        OXREdit();
    }
    ~TQuiet()
    {
        SetMessagePresenter(previous);
        SetTodayForTesting(QDate());
    }
    MessagePresenter previous;
};

void BM_ValidationOfSparseWorksheetNumbers(benchmark::State &state)
{
    const TQuiet quiet;
    SparseReturn(int(state.range(0)));
    for (auto _ : state)
        FirstPass();
    state.counters["highest"] = double(state.range(0));
    LeaveNothingBehind();
}

// ---- slopes -------------------------------------------------------------------

// The thread's CPU time: on a shared machine the wall clock mostly measures
// the other loads.
double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Fastest(const std::function<void()> &setUp, const std::function<void()> &step)
{
    double best = 1e30;
    for (int r = 0; r < 3; ++r) {
        setUp();
        const double start = CpuSeconds();
        step();
        best = std::min(best, CpuSeconds() - start);
    }
    return best;
}

void ReportSlope(benchmark::State &state, double small, double large, int smallSize, int largeSize)
{
    state.counters["small_ms"] = small * 1e3;
    state.counters["large_ms"] = large * 1e3;
    state.counters["slope"] = std::log(large / small) / std::log(double(largeSize) / double(smallSize));
}

void BM_ImportSlope(benchmark::State &state)
{
    const int kind = int(state.range(0)), small = int(state.range(1)), large = int(state.range(2));
    const QStringList a = ExportLines(kind, small), b = ExportLines(kind, large);
    for (auto _ : state) {
        const double ta = Fastest(ReturnForImport, [&] { ImportInto(a); });
        const double tb = Fastest(ReturnForImport, [&] { ImportInto(b); });
        ReportSlope(state, ta, tb, small, large);
    }
    LeaveNothingBehind();
}

void BM_ValidationSparseNumbersSlope(benchmark::State &state)
{
    const TQuiet quiet;
    const int small = int(state.range(0)), large = int(state.range(1));
    for (auto _ : state) {
        const double ta = Fastest([&] { SparseReturn(small); }, FirstPass);
        const double tb = Fastest([&] { SparseReturn(large); }, FirstPass);
        ReportSlope(state, ta, tb, small, large);
    }
    LeaveNothingBehind();
}

}  // namespace

BENCHMARK(BM_ImportSize)
    ->Args({0, 2000})
    ->Args({0, 100000})
    ->Args({1, 800})
    ->Args({1, 10000})
    ->Args({2, 8000})
    ->Args({2, 65000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSlope)
    ->Args({0, 10000, 100000})
    ->Args({1, 1000, 10000})
    ->Args({2, 6500, 65000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidationOfSparseWorksheetNumbers)->Arg(2000)->Arg(20000)->Arg(65000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidationSparseNumbersSlope)->Args({2000, 65000})->Iterations(1)->Unit(benchmark::kMillisecond);
