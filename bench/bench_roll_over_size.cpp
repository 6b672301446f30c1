// How the roll-over's cost grows with the size of last year's return: the
// government allowance list (one row a payment, each numbered after the
// highest number in the list) with thousands of rows, read from its plain
// content and rolled over in the store. The "Slope" run times the two sizes
// itself in processor time and prints the log-log slope between them as a
// counter (1 = linear). The largest size is a last year's file of about
// 13 MB, near the cap on a return file; it must roll over in seconds.
#include "prefill/base/RollOverFields.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/SaveOpen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

using namespace dulo;

// Last year's return with `rows` rows in the allowance list, as plain content.
QByteArray RollOverSizeLastYear(int rows)
{
    ClearAllFields();
    TReviewManager::SetReviewList(nullptr);
    SetFieldStr(1, QStringLiteral("123456782"));
    SetFieldStr(11, QStringLiteral("Smith"));
    QStringList list;
    list.reserve(rows * 6);
    for (int r = 0; r < rows; ++r)
        list << QStringLiteral("Payment %1").arg(r) << QStringLiteral("1200") << QStringLiteral("300")
             << QStringLiteral("N") << QStringLiteral("1") << QString::number(r % 97);
    SetFieldLst(401, list);
    ReturnFileWriterYear = 2007;
    const QByteArray plain = TDuloFile::BuildPlainData();
    ReturnFileWriterYear = 2008;
    return plain;
}

void RollOverSizeRun(const QByteArray &plain)
{
    ClearAllFields();
    TReviewManager::SetReviewList(nullptr);
    RollOverMode = true;
    TDuloFile::ReadPlainData(plain, QStringLiteral("last.tax"));
    RollOverMode = false;
    RollOverReturn(QString());
}

double RollOverSizeCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The least processor time of one roll-over of `plain`, over a few runs.
double RollOverSizeFastest(const QByteArray &plain)
{
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        const double start = RollOverSizeCpuSeconds();
        RollOverSizeRun(plain);
        best = std::min(best, RollOverSizeCpuSeconds() - start);
    }
    return best;
}

void BM_RollOverSize(benchmark::State &state)
{
    AllocateFieldStore();
    RegisterReviewScreens();
    const int rows = int(state.range(0));
    const QByteArray plain = RollOverSizeLastYear(rows);
    for (auto _ : state)
        RollOverSizeRun(plain);
    state.counters["rows"] = rows;
    state.counters["plain_MB"] = double(plain.size()) / (1024.0 * 1024.0);
    FreeFieldStore();
}

void BM_RollOverSizeSlope(benchmark::State &state)
{
    AllocateFieldStore();
    RegisterReviewScreens();
    const int small = int(state.range(0)), large = int(state.range(1));
    const QByteArray smallPlain = RollOverSizeLastYear(small), largePlain = RollOverSizeLastYear(large);
    // One untimed roll-over of each size first: the allocator's state after
    // the first large one (where it takes big blocks from) would otherwise
    // favour whichever size runs after it, and the slope would measure that.
    RollOverSizeRun(largePlain);
    RollOverSizeRun(smallPlain);
    double slope = 0;
    for (auto _ : state) {
        const double a = RollOverSizeFastest(smallPlain);
        const double b = RollOverSizeFastest(largePlain);
        slope = std::log(b / a) / std::log(double(large) / double(small));
        state.counters["small_ms"] = a * 1e3;
        state.counters["large_ms"] = b * 1e3;
    }
    state.counters["slope"] = slope;
    FreeFieldStore();
}

}  // namespace

BENCHMARK(BM_RollOverSize)->Arg(5000)->Arg(40000)->Arg(320000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RollOverSizeSlope)->Args({5000, 40000})->Iterations(1)->Unit(benchmark::kMillisecond);
