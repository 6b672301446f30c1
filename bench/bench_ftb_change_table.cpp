// Leaving the change-of-circumstance table with 30 rows, offscreen, in the
// family module's own window: the row checks, the sort by date, storing the
// dependant's worksheet and the year's qualification scan. Target: at most
// 16 ms.
#include "calc/FTBHelpers.h"
#include "framework/WindowMessages.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBModule.h"
#include "modules/shell/FrameWnd.h"
#include "modules/shell/Main.h"
#include "modules/shell/ModuleShell.h"
#include "platform/MessageDialogs.h"
#include "store/DuloFields.h"
#include "store/LodgedLock.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"

#include <QCoreApplication>
#include <QDate>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

namespace dulo {
namespace {

// Takes the messages the module posts to the program's frame.
class TSilentHost : public QObject {
protected:
    // Returning true for every event consumes and drops all posted messages, so none reach real
    // frame handling.
    bool event(QEvent *) override { return true; }
};

// A child born 2001, resident and fully in the claimant's care, whose
// table holds 30 changes across the year, stored latest first.
void AddChildWithThirtyChanges()
{
    // events[r % 3] picks the description; only rows with r % 3 == 0 carry a percentage, 50 + r
    // (r=27 gives "77").
    const QString events[] = {
        QStringLiteral("Change of shared care percentage"),
        QStringLiteral("Went absent without claimant's consent"),
        QStringLiteral("End of period of absence without consent"),
    };
    QStringList changes;
    // Counting r down from 29 stores the latest date first: r=29 is 10/07/2007 plus 319 days,
    // which is 24/05/2008, and r=0 is 10/07/2007.
    for (int r = 29; r >= 0; --r)
        changes << QDate(2007, 7, 10).addDays(r * 11).toString(QStringLiteral("dd/MM/yyyy")) << events[r % 3]
                << (r % 3 == 0 ? QString::number(50 + r) : QString());
    LoadWorksheet(22, 1);
    SetFieldStr(710, QStringLiteral("Beta  Test (01/01/2001)"));
    SetFieldStr(713, QStringLiteral("01/01/2001"));
    for (int field : {728, 730, 731, 1104})
        SetFieldStr(field, QStringLiteral("1"));
    SetFieldStr(715, QStringLiteral("2"));
    SetFieldStr(727, QStringLiteral("100"));
    SetFieldChecked(737);
    SetFieldLst(732, changes);
    SaveWorksheet(22, 1);
    // The current worksheet's fields are emptied after the save so the child's values remain only
    // in the stored worksheet.
    EmptyCurrentWorksheetFields();
    ftb::SetCurrentDependant(0);
}

// A second pass delivers events that handlers posted during the first pass, if any remain.
void Flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
}

void BM_LeaveTheChangeTableWithThirtyRows(benchmark::State &state)
{
    // Every message request is answered with its default result, so no dialog waits for input.
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    AllocateFieldStore();
    // Module state and the global flags are set before the main form exists and are set back after
    // the loop, to the opposite of the values used here.
    shell::ResetModuleState();
    ModuleDisplayTexts = true;
    ClearInterviewTablesWithFields = false;
    MigrateEarlierLodgedMarker = false;
    ClearSTSReviewOnOpen = false;
    shell::SetModuleConfig(ftb::FTBModuleConfig());
    // HostFrame points at this local; main is reset before the function returns, so the form never
    // outlives the host.
    TSilentHost host;
    shell::HostFrame = &host;
    VisionImpairedMode = false;
    RegisterTextVariables();
    auto main = std::make_unique<shell::TMainForm>();
    shell::SetMainForm(main.get());
    shell::TFrameWnd *frame = main->Frame();
    main->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        // Untimed setup for each run: fields cleared, the child rebuilt, and page 7833 (78*100 +
        // 33) made the history and position and then shown.
        state.PauseTiming();
        ClearAllFields();
        AddChildWithThirtyChanges();
        InterviewHistory = {7833};
        InterviewPosition = {78, 33};
        PostWindowMessage(frame, WM_SHOWSCREEN);
        Flush();
        state.ResumeTiming();
        // Only the Next click is timed; the posted messages it causes are flushed after timing is
        // paused.
        frame->BtnNext->click();
        state.PauseTiming();
        Flush();
        // Checked outside the timing. The run is marked failed unless the frame moved to page 7835
        // and FTBWorksheetText(22, 0, 1140) reads "Valid".
        if (shell::PageIndex != 7835 || FTBWorksheetText(22, 0, 1140) != QLatin1String("Valid"))
            state.SkipWithError("the table did not lead to the birth size question");
        state.ResumeTiming();
    }
    // The main form is destroyed before module state is reset and the store is freed.
    main.reset();
    shell::ResetModuleState();
    ModuleDisplayTexts = false;
    ClearInterviewTablesWithFields = true;
    MigrateEarlierLodgedMarker = true;
    ClearSTSReviewOnOpen = true;
    FreeFieldStore();
}
BENCHMARK(BM_LeaveTheChangeTableWithThirtyRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dulo
