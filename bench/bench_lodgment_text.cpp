// The lodgment text of a full return: every lodged field holding a value,
// every group three rows long and 50 worksheets over the lodged worksheet
// kinds (target: at most 10 ms).
#include "online/base/LodgmentText.h"
#include "store/DuloFields.h"
#include "store/Worksheets.h"
#include "store/tree/ExpressTable.h"

#include <benchmark/benchmark.h>

namespace {

using namespace dulo;

// Gives each eligible record of ExpressRecords a value chosen by its kind, then sets three fixed
// fields and saves 50 worksheets.
void FullLodgedReturn()
{
    // An allocated store is reused, and ClearAllFields empties it, so repeated calls start from
    // the same state.
    if (!FieldStoreAllocated())
        AllocateFieldStore();
    ClearAllFields();
    const std::vector<TExpressRecord> &records = ExpressRecords();
    bool inBlock = false;
    for (size_t i = 0; i < records.size(); ++i) {
        const TExpressRecord &r = records[i];
        // A kKindBlock record and the records after it are skipped until a kRoleEnd record. That
        // end record is not skipped by this rule, but it still meets the member and field tests.
        if (r.kind == kKindBlock)
            inBlock = true;
        if (r.role == kRoleEnd)
            inBlock = false;
        if (inBlock || r.role == kRoleMember || r.field <= 0 || r.field >= 9998)
            continue;
        switch (r.kind) {
        case 'G': {
            QStringList rows;
            // Groups get 3*(length + 1) strings; length 2 gives nine strings, "10.5" through
            // "18.5".
            for (int n = 0; n < 3 * (r.length + 1); ++n)
                rows << QStringLiteral("%1.5").arg(n + 10);
            SetFieldLst(r.field, rows);
            break;
        }
        case 'M': SetFieldLst(r.field, QStringList{"first line", "second line", "third line"}); break;
        case 'Q': case 'q': case 'X': case 'Y': case 'x': SetFieldChecked(r.field); break;
        case 'D': SetFieldStr(r.field, QStringLiteral("15/06/2008")); break;
        case 'T': case 'U': SetFieldStr(r.field, QStringLiteral("Some text of the return")); break;
        // Any kind not listed gets the number 1234.56.
        default: SetFieldVal(r.field, 1234.56L); break;
        }
    }
    SetFieldChecked(275);
    SetFieldChecked(2427);
    SetFieldVal(89, 6000.0L);
    const int types[] = {9, 4, 469, 8, 7, 19, 20, 22, 26, 18};
    // Ten types taken in turn. Number n/10 + 1 gives each type worksheets 1 to 5, each holding
    // text in the 31 fields 710 to 740.
    for (int n = 0; n < 50; ++n) {
        const int type = types[n % 10];
        const int number = n / 10 + 1;
        LoadWorksheet(type, 0);
        for (int f = 710; f <= 740; ++f)
            SetFieldStr(f, QStringLiteral("W%1 F%2").arg(number).arg(f));
        SaveWorksheet(type, number);
    }
}

void BM_WriteOXRFileFullReturn(benchmark::State &state)
{
    FullLodgedReturn();
    for (auto _ : state) {
        WriteOXRFile();
        // Reads list field 2348 after each write; after the loop, its size is reported as the
        // "lines" counter.
        benchmark::DoNotOptimize(GetFieldLst(2348));
    }
    state.counters["lines"] = double(GetFieldLst(2348)->size());
}
BENCHMARK(BM_WriteOXRFileFullReturn)->Unit(benchmark::kMillisecond);

}  // namespace
