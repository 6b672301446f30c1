// The recompute of a return with every item answered and 50 worksheets,
// repeated to its fixed point after one answer changes, next to a plain copy
// of the field store as the floor.
#include "store/DuloFields.h"
#include "store/Recalc.h"
#include "store/Worksheets.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace dulo;

// Fills list field `field` row by row with `rows` × `width` cells. The first cell of each row is
// the label "Row r"; every other cell is seed + 10·r + c. For example, seed 3, r = 1, c = 2 gives
// "15", and {404, 11, 7} stores 77 cells.
void Grid(int field, int width, int rows, int seed)
{
    QStringList cells;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < width; ++c)
            cells << (c == 0 ? QStringLiteral("Row %1").arg(r) : QString::number(seed + 10 * r + c));
    SetFieldLst(field, cells);
}

// Values are set between LoadWorksheet and SaveWorksheet, so they land in worksheet `number` of
// `type`. Each value is multiplied by `number`, so the ten copies differ: 711 → 100 in worksheet 3
// is saved as 300.
void Worksheet(int type, int number, std::initializer_list<std::pair<int, long double>> values)
{
    LoadWorksheet(type, number);
    SetFieldStr(710, QStringLiteral("Worksheet %1").arg(number));
    for (const auto &[field, value] : values)
        SetFieldVal(field, value * number);
    SaveWorksheet(type, number);
}

void BuildFullReturn()
{
    // Clearing before the defaults makes every benchmark build the same return, whatever an
    // earlier one left in the store.
    ClearAllFields();
    SetNewReturnDefaults();
    SetFieldStr(27, QStringLiteral("15/06/1950"));
    SetFieldChecked(2);
    SetFieldChecked(4);
    SetFieldChecked(860);
    SetFieldChecked(888);
    SetFieldChecked(889);
    SetFieldChecked(890);
    SetFieldStr(262, QStringLiteral("Spouse"));
    SetFieldStr(274, QStringLiteral("Consulting"));
    // Every grid of the items, a few rows each.
    const struct {
        int field, width, rows;
    } grids[] = {{404, 11, 7}, {405, 6, 3}, {401, 8, 2}, {402, 6, 2}, {409, 10, 4}, {508, 12, 5}, {403, 5, 1},
                 {102, 7, 2},  {466, 5, 2}, {592, 7, 2}, {447, 6, 2}, {448, 3, 2}, {846, 4, 2}, {847, 5, 3},
                 {554, 4, 2},  {556, 4, 1}, {558, 6, 1}, {560, 3, 1}, {449, 2, 3}, {450, 2, 2}, {453, 2, 3},
                 {462, 3, 4},  {500, 6, 3}, {972, 8, 2}, {813, 13, 2}, {492, 7, 2}, {2114, 5, 2}, {410, 1, 3}};
    // The seed goes up by one per grid, so no two grids hold the same numbers.
    int seed = 1;
    for (const auto &g : grids)
        Grid(g.field, g.width, g.rows, seed++);
    // Entered amounts of the items and the business schedule.
    for (int f : {131, 146, 147, 151, 167, 174, 180, 183, 187, 200, 208, 216, 219, 285, 286, 288, 302, 305, 315,
                  316, 318, 333, 343, 355, 412, 413, 437, 464, 470, 472, 476, 488, 489, 502, 506, 511, 531, 565,
                  567, 569, 590, 819, 818, 817, 820, 821, 896, 898, 2006, 2038})
        SetFieldVal(f, 100 + f % 97);
    // 50 worksheets: payments, superannuation, income streams and rent.
    for (int n = 1; n <= 10; ++n) {
        // Each pass saves one worksheet of each of the five types, so the ten passes make the 50
        // worksheets.
        Worksheet(1684, n, {{711, 100}, {712, 1000}});
        Worksheet(1682, n, {{711, 50}, {712, 500}, {713, 10}});
        Worksheet(1675, n, {{712, 20}, {713, 300}, {714, 5}, {716, 15}});
        Worksheet(4, n, {{717, 5000}, {720, 100}, {728, 200}, {734, 300}});
        Worksheet(16, n, {{715, 40}, {718, 10}, {719, 5}});
    }
}

void BM_RecalcToFixedPointAfterAnAnswer(benchmark::State &state)
{
    AllocateFieldStore();
    BuildFullReturn();
    // The first settle is untimed, so the loop times only the recompute that one changed answer
    // causes.
    RecalculateReturnToFixedPoint();
    int i = 0;
    int passes = 0;
    for (auto _ : state) {
        // Field 590 alternates: i = 1 gives 250, i = 2 gives 260. Every iteration writes a
        // different value, so there is always something to recompute.
        SetFieldVal(590, (++i & 1) ? 250 : 260);   // one answer changes
        passes = RecalculateReturnToFixedPoint();
    }
    // Holds only the pass count of the last iteration.
    state.counters["passes"] = passes;
    FreeFieldStore();
}

void BM_RecalcOnePass(benchmark::State &state)
{
    AllocateFieldStore();
    BuildFullReturn();
    RecalculateReturnToFixedPoint();
    for (auto _ : state)
        RecalculateReturn();
    FreeFieldStore();
}

void BM_FieldStoreCopy(benchmark::State &state)
{
    AllocateFieldStore();
    BuildFullReturn();
    RecalculateReturnToFixedPoint();
    // Sized kFieldCount + 1 so that copy[n] is field n; slot 0 is never written.
    std::vector<TFieldCell> copy(kFieldCount + 1);
    for (auto _ : state) {
        for (int n = 1; n <= kFieldCount; ++n)
            copy[n] = FieldCell(n)->clone();
        // Keeps the clones from being discarded as unused.
        benchmark::DoNotOptimize(copy.data());
    }
    FreeFieldStore();
}

}  // namespace

BENCHMARK(BM_RecalcToFixedPointAfterAnAnswer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecalcOnePass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FieldStoreCopy)->Unit(benchmark::kMicrosecond);
