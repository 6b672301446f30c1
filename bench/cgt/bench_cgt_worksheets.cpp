// Showing the capital gains worksheet screens: 2016 with 100 cost element
// rows (register, calculation and both grids) and 2015 with 30 payments.
// The screens are made, shown inside a shown host and freed each round, as
// the module's frame does at a page's first show in a module window (it keeps
// the asset worksheet screen for the page's later shows).
#include "calc/TaxCalcUnit.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/QCGT_58.h"
#include "modules/cgt/QCGT_59a.h"
#include "modules/cgt/CGTCalc.h"
#include "store/DuloFields.h"
#include "prefill/base/PrefillFramework.h"
#include "store/ProgramState.h"
#include "validation/OXREdit.h"

#include <QApplication>
#include <QDate>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <clocale>
#include <memory>

namespace dulo {
namespace {

void Asset()
{
    AllocateFieldStore();
    SetFieldStr(cgt::fld::Description, QStringLiteral("Bhp Shares"));
    SetFieldStr(cgt::fld::AssetCode, QStringLiteral("SA"));
    SetFieldStr(cgt::fld::AcquisitionDate, QStringLiteral("10/10/1995"));
    SetFieldStr(cgt::fld::CostBaseDate, QStringLiteral("10/10/1995"));
    SetFieldVal(cgt::fld::IndexedCostBase, 5000);
    SetFieldVal(cgt::fld::NonIndexedCostBase, 5000);
    SetFieldVal(cgt::fld::ReducedCostBase, 5000);
    SetFieldStr(cgt::fld::EventDate, QStringLiteral("01/08/2007"));
    SetFieldVal(cgt::fld::Proceeds, 90000);
}

template <class TScreen> void ShowScreen(benchmark::State &state, int page)
{
    QWidget host;
    host.resize(640, 480);
    host.show();
    InterviewPosition = {page / 100, page % 100};
    for (auto _ : state) {
        auto screen = std::make_unique<TScreen>(&host);
        screen->show();
        benchmark::DoNotOptimize(screen.get());
    }
    FreeFieldStore();
}

void BM_Show2016With100CostRows(benchmark::State &state)
{
    Asset();
    QStringList rows;
    const char *codes[] = {"1", "2A", "2B", "3A", "4", "5"};
    for (int r = 0; r < 100; ++r) {
        const QDate d = QDate(1996, 1, 1).addDays(r * 40);
        rows << QString::fromLatin1(codes[r % 6]) << d.toString("dd/MM/yyyy") << d.toString("dd/MM/yyyy")
             << QStringLiteral("Cost %1").arg(r) << QString::number(100 + r) << QStringLiteral("10") << QString()
             << QString();
    }
    SetFieldLst(cgt::fld::CostElements, rows);
    ShowScreen<cgt::TQCGT_58>(state, 2016);
}
BENCHMARK(BM_Show2016With100CostRows)->Unit(benchmark::kMillisecond);

void BM_Show2015With30Payments(benchmark::State &state)
{
    Asset();
    ClearField(cgt::fld::EventDate);
    QStringList rows;
    for (int r = 0; r < 30; ++r) {
        const QString d = QDate(2000, 1, 15).addMonths(r * 3).toString("dd/MM/yyyy");
        rows << d << d << QStringLiteral("Return of capital") << QStringLiteral("400") << QString() << QString();
    }
    SetFieldLst(cgt::fld::Payments, rows);
    ShowScreen<cgt::TQCGT_59a>(state, 2015);
}
BENCHMARK(BM_Show2015With30Payments)->Unit(benchmark::kMillisecond);

// The non-assessable payments calculation alone.
void BM_CalcPayments30(benchmark::State &state)
{
    Asset();
    ClearField(cgt::fld::EventDate);
    QStringList rows;
    for (int r = 0; r < 30; ++r) {
        const QString d = QDate(2000, 1, 15).addMonths(r * 3).toString("dd/MM/yyyy");
        rows << d << d << QStringLiteral("Return of capital") << QStringLiteral("400") << QString() << QString();
    }
    SetFieldLst(cgt::fld::Payments, rows);
    for (auto _ : state)
        benchmark::DoNotOptimize(cgt::CalculatePaymentsWorksheet(451));
    FreeFieldStore();
}
BENCHMARK(BM_CalcPayments30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dulo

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
