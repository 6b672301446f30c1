// The screens read and write the screen configuration a handful of times per
// page: one read stays within 0.1 ms and one write within 1 ms (the parsed
// document is kept while field 2330 holds the same text; a write stores only
// the lines it changes).
#include "store/DuloFields.h"
#include "store/ScreenConfig.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ScreenConfigFlagRead(benchmark::State &state)
{
    dulo::AllocateFieldStore();
    if (state.range(0) != 0)
        dulo::SetPrefillFlag(QStringLiteral("hasPrefillData"), true);   // read the working copy
    benchmark::DoNotOptimize(dulo::PrefillFlag(dulo::kSourcePrefill));   // the one parse of the document
    for (auto _ : state)
        benchmark::DoNotOptimize(dulo::PrefillFlag(dulo::kSourcePrefill));
    dulo::FreeFieldStore();
}
BENCHMARK(BM_ScreenConfigFlagRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ScreenConfigFlagWrite(benchmark::State &state)
{
    dulo::AllocateFieldStore();
    dulo::SetPrefillFlag(QStringLiteral("hasPrefillData"), true);   // the working copy exists
    bool value = false;
    for (auto _ : state) {
        value = !value;
        dulo::SetInformationOnlyReviewed(QStringLiteral("TWelfarePayments"), value);
    }
    dulo::FreeFieldStore();
}
BENCHMARK(BM_ScreenConfigFlagWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
