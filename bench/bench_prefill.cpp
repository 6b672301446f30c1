// Reading kept pre-fill XML of hostile shapes: each must be refused (or
// read) within 100 ms.
#include "prefill/base/PrefillResponse.h"

#include <benchmark/benchmark.h>

namespace {

using namespace dulo;

QString Shape(int which)
{
    QString t = QStringLiteral("<Root>");
    switch (which) {
    case 0:   // depth 10^5
        for (int i = 0; i < 100000; ++i)
            t += QStringLiteral("<a>");
        for (int i = 0; i < 100000; ++i)
            t += QStringLiteral("</a>");
        break;
    case 1:   // 10^5 attributes
        t += QStringLiteral("<Obj");
        for (int i = 0; i < 100000; ++i)
            t += QStringLiteral(" a%1=\"%1\"").arg(i);
        t += QStringLiteral("/>");
        break;
    case 3:   // the most a kept text may hold: 5,000 elements
        t += QStringLiteral("<Obj>");
        for (int i = 0; i < 4990; ++i)
            t += QStringLiteral("<a x=\"1\"/>");
        t += QStringLiteral("</Obj>");
        break;
    default:   // 10^6 siblings
        t += QStringLiteral("<Obj>");
        for (int i = 0; i < 1000000; ++i)
            t += QStringLiteral("<a/>");
        t += QStringLiteral("</Obj>");
        break;
    }
    return t + QStringLiteral("</Root>");
}

void BM_PrefillHostileShape(benchmark::State &state)
{
    const QString text = Shape(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TPrefillXmlObject::FromXmlText(text));
}
BENCHMARK(BM_PrefillHostileShape)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
