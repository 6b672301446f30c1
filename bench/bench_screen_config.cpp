// The screen configuration is parsed afresh by every read and serialised
// into the return by every write; the screens call these a handful of times
// per page, so one read and one write should stay well under a frame.
#include "framework/base/ScreenConfig.h"
#include "store/DuloFields.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ScreenConfigFlagRead(benchmark::State &state)
{
    dulo::AllocateFieldStore();
    if (state.range(0) != 0)
        dulo::SetPrefillFlag(QStringLiteral("hasPrefillData"), true);   // read the working copy
    for (auto _ : state)
        benchmark::DoNotOptimize(dulo::PrefillFlag(dulo::kSourcePrefill));
    dulo::FreeFieldStore();
}
BENCHMARK(BM_ScreenConfigFlagRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ScreenConfigFlagWrite(benchmark::State &state)
{
    dulo::AllocateFieldStore();
    for (auto _ : state)
        dulo::SetInformationOnlyReviewed(QStringLiteral("TWelfarePayments"), true);
    dulo::FreeFieldStore();
}
BENCHMARK(BM_ScreenConfigFlagWrite)->Unit(benchmark::kMillisecond);

}  // namespace
