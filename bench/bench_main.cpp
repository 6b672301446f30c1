// Benchmark entry point: an offscreen application so that widget benchmarks
// can run next to the headless ones.
#include "calc/TaxCalcUnit.h"
#include "prefill/base/PrefillFramework.h"
#include "validation/OXREdit.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <clocale>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    dulo::InstallEstimateHooks();
    dulo::InstallEditHooks();
    dulo::InstallPrefillHooks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
