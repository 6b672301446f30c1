// The capital gains choice table over 100 share worksheets giving 200 rows
// (a disposal and a non-assessable receipt each): "Let Dulo make all
// choices" with every pass, sort and recalculation, and Next's write-back
// into the 100 worksheets and the CGT schedule.
#include "framework/XGrid.h"
#include "modules/cgt/CGTChoiceTable.h"
#include "modules/cgt/CGTData.h"
#include "modules/cgt/CGTModule.h"
#include "modules/shell/ModuleShell.h"
#include "platform/MessageDialogs.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/Worksheets.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace dulo {
namespace {

constexpr int kWorksheets = 100;

void StoreShares()
{
    const int field = cgt::WorksheetListField(cgt::kKindShares);
    ResetFieldCell(field, dtWorksheet);
    FieldCell(field)->worksheets = std::make_unique<TWorksheetList>();
    for (int w = 1; w <= kWorksheets; ++w) {
        EmptyCurrentWorksheetFields();
        SetFieldStr(cgt::fld::Description, QStringLiteral("Parcel %1").arg(w));
        SetFieldStr(cgt::fld::AssetCode, w % 2 ? QStringLiteral("SN") : QStringLiteral("SA"));
        SetFieldChecked(cgt::fld::ProceedsRowShown);
        if (w % 5 == 0) {
            SetFieldVal(cgt::fld::CapitalLoss, 300 + w);
        } else {
            SetFieldVal(1132, 1000 + 7 * w);
            SetFieldVal(1135, 1500 + 11 * w);
        }
        SetFieldChecked(cgt::fld::PaymentGainThisYear);
        SetFieldVal(1157, 200 + w);
        SetFieldVal(1155, 260 + w);
        SaveWorksheet(cgt::kKindShares, w);
    }
    EmptyCurrentWorksheetFields();
    SetFieldVal(cgt::retfld::UnappliedCollectableLosses, 500);
    SetFieldVal(cgt::retfld::UnappliedOtherLosses, 20000);
}

void BM_MakeAllChoices(benchmark::State &state)
{
    AllocateFieldStore();
    shell::ResetModuleState();
    shell::SetModuleConfig(cgt::CGTModuleConfig());
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    StoreShares();
    TXGrid grid, losses;
    cgt::SetUpChoiceGrid(grid);
    cgt::SetUpUnappliedLossesGrid(losses);
    grid.show();
    cgt::TChoiceTable table(grid, &losses);
    table.LoadChoiceTable();
    table.LoadUnappliedLosses();
    table.SortBySource();
    QStringList loaded;
    grid.SaveToList(loaded);
    if (table.DataRows() != 2 * kWorksheets)
        state.SkipWithError("the table does not hold 200 rows");
    for (auto _ : state) {
        grid.LoadFromList(&loaded);
        QElapsedTimer timer;
        timer.start();
        table.MakeAllChoices();
        grid.repaint();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    shell::ResetModuleState();
}
BENCHMARK(BM_MakeAllChoices)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WriteBackAndSchedule(benchmark::State &state)
{
    AllocateFieldStore();
    shell::ResetModuleState();
    shell::SetModuleConfig(cgt::CGTModuleConfig());
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    StoreShares();
    TXGrid grid, losses;
    cgt::SetUpChoiceGrid(grid);
    cgt::SetUpUnappliedLossesGrid(losses);
    cgt::TChoiceTable table(grid, &losses);
    table.LoadChoiceTable();
    table.LoadUnappliedLosses();
    table.SortBySource();
    table.MakeAllChoices();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        table.StoreChoices();
        table.WriteSchedule();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
    shell::ResetModuleState();
}
BENCHMARK(BM_WriteBackAndSchedule)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dulo
