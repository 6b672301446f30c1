// The roll-over of a full last-year return (every field filled, 50
// worksheets, lists of 100 rows) from its plain content, with the snapshot
// of this year's answers and their merge, and the import of 2,000 export
// records; file I/O and key derivation are left out. Targets: 200 ms and
// 100 ms.
#include "prefill/base/DataCon.h"
#include "store/DuloFields.h"
#include "prefill/base/FileImporter.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "prefill/base/RollOverFields.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"

#include <benchmark/benchmark.h>

namespace {

using namespace dulo;

// Builds last year's return and returns it as plain content. Every field is filled by a pattern on
// n % 5, ten lists get 100 rows, and 50 worksheets are saved.
QByteArray LastYearsPlainContent()
{
    ClearAllFields();
    QStringList rows;
    // 1,200 cells, which is 100 rows of 12.
    for (int i = 0; i < 100 * 12; ++i)
        rows << QStringLiteral("cell %1").arg(i);
    for (int n = 1; n <= kFieldCount; ++n) {
        // 751 + 470 = 1221, so 471 fields in a row are skipped here, along with 1202–1213 and
        // 2237.
        if ((n >= 751 && n <= 751 + 470) || (n >= 1202 && n <= 1213) || n == 2237 || IsCurrentWorksheetField(n))
            continue;   // worksheet lists and the current worksheet
        switch (n % 5) {
        case 0: SetFieldVal(n, n * 1.25L); break;
        case 1: SetFieldStr(n, QStringLiteral("short")); break;
        case 2: SetFieldStr(n, QStringLiteral("a text of some length for field %1").arg(n)); break;
        case 3: SetFieldChecked(n); break;
        // Of the fields with n % 5 == 4, only those with n % 20 == 4 get the list. Field 24 is a
        // list, while field 9 holds the value 9.
        case 4: if (n % 20 == 4) SetFieldLst(n, rows); else SetFieldVal(n, n); break;
        }
    }
    // These ten fields get the 1,200 cells whatever the pattern above put in them.
    for (int f : {401, 402, 403, 404, 405, 409, 449, 500, 508, 972})
        SetFieldLst(f, rows);
    // 50 worksheets: rental properties, their depreciation, work and business assets.
    for (int w = 1; w <= 10; ++w) {
        // Each pass saves one worksheet of type 4 and four of the other kinds, so ten passes give
        // 50.
        LoadWorksheet(4, w);
        SetFieldStr(710, QStringLiteral("Property %1").arg(w));
        SetFieldChecked(741);
        SetFieldVal(744, 181);
        SaveWorksheet(4, w);
        for (int kind : {181, 10, 12, 16}) {
            LoadWorksheet(kind, w);
            SetFieldStr(710, QStringLiteral("Asset %1").arg(w));
            SetFieldChecked(745);
            SetFieldStr(721, QStringLiteral("20"));
            SetFieldVal(746, 3660);
            SetFieldVal(726, 2000);
            SetFieldVal(727, 2000);
            SetFieldVal(720, 500);
            SetFieldStr(717, QStringLiteral("30/06/2010"));
            SaveWorksheet(kind, w);
        }
    }
    // The writer year is 2007 only around BuildPlainData and is set back to 2008 afterwards, so
    // only the built content carries 2007.
    ReturnFileWriterYear = 2007;
    const QByteArray plain = TDuloFile::BuildPlainData();
    ReturnFileWriterYear = 2008;
    return plain;
}

// Each iteration types this year's answers, snapshots them, reads last year's content in roll-over
// mode and rolls it over. It then merges the snapshot back: every field that was a worksheet or
// held text is copied over the rolled-over value.
void BM_RollOverOfAFullReturn(benchmark::State &state)
{
    AllocateFieldStore();
    RegisterReviewScreens();
    const QByteArray plain = LastYearsPlainContent();
    for (auto _ : state) {
        ClearAllFields();
        SetFieldStr(1, QStringLiteral("123456782"));
        SetFieldLst(449, QStringList{"t1", "10", "t2", "20"});
        auto snapshot = AllocateDetachedStore();
        SnapshotFieldStore(*snapshot);
        // Roll-over mode is on only while the plain content is read, and off again before
        // RollOverReturn runs.
        RollOverMode = true;
        TDuloFile::ReadPlainData(plain, QStringLiteral("last.tax"));
        RollOverMode = false;
        RollOverReturn(QString());
        // The loop starts at field 2, so field 1 keeps the value the roll-over left.
        for (int n = 2; n <= kFieldCount; ++n)
            if (DetachedGetFieldType(*snapshot, n) == dtWorksheet || !DetachedGetFieldText(*snapshot, n).isEmpty())
                CopyDetachedField(*snapshot, n);
    }
    FreeFieldStore();
}

void BM_ImportOf2000Records(benchmark::State &state)
{
    AllocateFieldStore();
    RegisterReviewScreens();
    // A header line comes first, then 2,000 records.
    QStringList lines{QStringLiteral(",123456782,Dulo Grentle Import File")};
    for (int i = 0; i < 2000; ++i) {
        // Five record kinds in turns, 400 of each.
        switch (i % 5) {
        case 0: lines << QStringLiteral("13,Taxi %1,50").arg(i); break;
        // This name holds a comma inside quotes.
        case 1: lines << QStringLiteral("4,\"Bank, %1\",120,0").arg(i); break;
        case 2: lines << QStringLiteral("23,Doctor %1,300,100,200").arg(i); break;
        case 3: lines << QStringLiteral("2,12345678901,,Payer %1,1000,50000,12000,300").arg(i); break;
        case 4: lines << QStringLiteral("20,Union %1,120").arg(i); break;
        }
    }
    for (auto _ : state) {
        // Clearing first makes each import start from an empty store rather than the last
        // iteration's records.
        ClearAllFields();
        TFileImporter importer(QStringLiteral("bench.dulo"), QStringLiteral("123456782"));
        importer.ImportLines(lines);
    }
    FreeFieldStore();
}

}  // namespace

BENCHMARK(BM_RollOverOfAFullReturn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportOf2000Records)->Unit(benchmark::kMillisecond);
