// Loading a 500-row table into a grid and storing it back, as the frame does
// when a grid screen is shown and left.
#include "framework/XGrid.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GridLoadAndStore500Rows(benchmark::State &state)
{
    dulo::TXGrid grid;
    grid.SetColCount(8);
    grid.SetDisplay({QStringLiteral("Payer|0|0|30|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("ABN|0|3|11|0|F|F|||||0|0|0|F|F|F"),
                     QStringLiteral("Tax|1|1|10|0|F|F|2|F|||0|0|0|F|F|F"), QStringLiteral("Gross|1|1|10|0|F|F|2|F|||0|0|0|F|F|F"),
                     QStringLiteral("Date|0|2|10|0|F|F|||||0|0|0|F|F|F"), QStringLiteral("Flag|0|0|1|0|T|F|||||0|0|0|F|F|F"),
                     QStringLiteral("Source|0|0|20|0|T|F|||||0|0|0|F|F|F"), QStringLiteral("Id|0|0|20|0|T|F|||||0|0|0|F|F|F")});
    grid.resize(600, 400);
    QStringList list;
    for (int r = 0; r < 500; ++r)
        list << QStringLiteral("Payer %1").arg(r) << QStringLiteral("51 827 364 041") << QStringLiteral("1234.00")
             << QStringLiteral("5678.50") << QStringLiteral("30/06/2008") << QStringLiteral("N") << QStringLiteral("3")
             << QStringLiteral("id%1").arg(r);
    QStringList out;
    for (auto _ : state) {
        grid.LoadFromList(&list);
        grid.SaveToList(out);
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BM_GridLoadAndStore500Rows)->Unit(benchmark::kMillisecond);

}  // namespace
