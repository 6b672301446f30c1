// Creating the return object root, putting a few rows into every collection
// and walking every property by reflection, as the printed-forms writer does.
#include "store/tree/DuloData.h"

#include <benchmark/benchmark.h>

namespace {

using namespace dulo;

void addRows(TPersistent *object, int rows)
{
    const int n = object->ClassType().PropertyCount();
    for (int i = 0; i < n; ++i) {
        if (auto *coll = dynamic_cast<TDuloCollection *>(object->GetObjectProp(i))) {
            for (int r = 0; r < rows; ++r)
                coll->Add();
        }
    }
}

// Reads every field object's tag, null flag and text.
size_t walk(const TPersistent *object)
{
    size_t work = 0;
    if (auto *field = dynamic_cast<const TDuloField *>(object)) {
        return size_t(field->IsNull()) + size_t(field->OXRTag().size()) + size_t(field->AsText().size()) + 1;
    }
    const TClassInfo &cls = object->ClassType();
    for (const TPropInfo &p : cls.properties) {
        work += size_t(p.name.size());
        if (const TPersistent *child = object->GetObjectProp(p.index))
            work += walk(child);
    }
    if (auto *coll = dynamic_cast<const TDuloCollection *>(object)) {
        for (int i = 0; i < coll->Count(); ++i)
            work += walk(coll->Items(i));
    }
    return work;
}

void BM_DuloDataCreateFillWalk(benchmark::State &state)
{
    TDuloData warm;   // tables read and classes built once, as at start-up
    for (auto _ : state) {
        TDuloData root;
        addRows(&root, 3);
        benchmark::DoNotOptimize(walk(&root));
    }
}
BENCHMARK(BM_DuloDataCreateFillWalk)->Unit(benchmark::kMicrosecond);

}  // namespace
