// The payer lists run on every show of the last section: a family of five
// (claimant, spouse, three dependants) with a dozen circumstance events.
#include "calc/FTBClaimForms.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"

#include <benchmark/benchmark.h>

namespace {

using namespace dulo;

// Stores a Latin-1 C string in text field f.
void PutText(int f, const char *t) { SetFieldStr(f, QString::fromLatin1(t)); }

// Fills the store outside the timed loop: top-level fields and lists, one worksheet of kind 19
// (number 1) and three of kind 22 (numbers 1 to 3).
void BuildFamily()
{
    // The store is allocated here and freed only after the loop, so it must exist before
    // UpdateFTBPayerLists runs.
    AllocateFieldStore();
    PutText(1246, "Y");
    PutText(11, "1 Long Road");
    SetFieldLst(1264, QStringList{"Bob", "Carol"});
    // List fields are flat; these values repeat in groups of four entries, so 1250 holds two
    // groups and 1261 two more.
    SetFieldLst(1250, QStringList{"Alex", "01/07/2007", "31/12/2007", "", "Alex", "01/01/2008", "30/06/2008", "60"});
    SetFieldLst(1261, QStringList{"Bob", "01/07/2007", "31/03/2008", "2740", "Carol", "01/04/2008", "30/06/2008", "910"});
    SetFieldLst(1249, QStringList{"01/02/2005", "01/03/2005"});
    // Fields written between LoadWorksheet and SaveWorksheet of the same kind and number make up
    // that worksheet's contents.
    LoadWorksheet(19, 1);
    PutText(710, "Alex");
    PutText(712, "Smith");
    PutText(1106, "1");
    SetFieldLst(729, QStringList{"Bob", "01/07/2007", "30/06/2008", "1200"});
    SaveWorksheet(19, 1);
    const char *births[] = {"01/03/1999", "15/08/2003", "20/05/2006"};
    // One list per dependant, each twelve entries in four groups of three: a date, a description,
    // and a percentage or an empty string.
    const QStringList events[] = {
        {"01/09/2007", "Change of shared care percentage", "50", "01/02/2008", "Change of shared care percentage", "70",
         "15/03/2008", "Went absent without claimant's consent", "", "20/04/2008", "End of period of absence without consent", ""},
        {"01/10/2007", "Commenced receiving a pension / benefit / payment under labour market program", "", "01/11/2007",
         "Ceased receiving a pension / benefit / payment under labour market program", "", "01/01/2008",
         "Commenced or resumed full-time education", "", "01/05/2008", "Ceased full time education", ""},
        {"01/08/2007", "Change of shared care percentage", "35", "01/12/2007", "Change of shared care percentage", "100",
         "10/01/2008", "Ceased being an Australian resident / ceased living with the claimant", "", "10/02/2008",
         "Gained Australian residency for social security purposes / began living with the claimant", ""},
    };
    // Worksheet numbers start at 1, hence i + 1; births[i] and events[i] belong to the same child.
    for (int i = 0; i < 3; ++i) {
        LoadWorksheet(22, i + 1);
        SetFieldStr(710, QStringLiteral("Child %1").arg(i + 1));
        PutText(713, births[i]);
        SetFieldVal(727, 100);
        SetFieldVal(715, 2);
        SetFieldVal(728, 1);
        SetFieldVal(730, 1);
        SetFieldVal(731, 1);
        SetFieldVal(725, 3000);
        SetFieldLst(732, events[i]);
        SetFieldLst(744, QStringList{"You", "Carol", "01/07/2007", "30/06/2008", "500"});
        SaveWorksheet(22, i + 1);
    }
}

void BM_UpdateFTBPayerLists(benchmark::State &state)
{
    // Built once, so only UpdateFTBPayerLists is timed; DoNotOptimize keeps its result from being
    // discarded.
    BuildFamily();
    for (auto _ : state)
        benchmark::DoNotOptimize(UpdateFTBPayerLists());
    // Frees the store allocated by BuildFamily once the loop ends.
    FreeFieldStore();
}
BENCHMARK(BM_UpdateFTBPayerLists)->Unit(benchmark::kMicrosecond);

}  // namespace
