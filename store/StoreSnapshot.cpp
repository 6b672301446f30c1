#include "store/StoreSnapshot.h"

#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"

#include <cstdint>
#include <cstring>

namespace dulo {

namespace {

bool SameWorksheets(const TWorksheetList *a, const TWorksheetList *b)
{
    if (!a || !b)
        return a == b;
    if (a->size() != b->size())
        return false;
    for (size_t i = 0; i < a->size(); ++i) {
        const TWorksheetRecord *ra = (*a)[i].get();
        const TWorksheetRecord *rb = (*b)[i].get();
        if (!ra || !rb) {
            if (ra != rb)
                return false;
            continue;
        }
        if (ra->worksheet != rb->worksheet || ra->field != rb->field || !SameCell(ra->cell, rb->cell))
            return false;
    }
    return true;
}

// The ten value bytes compared as two words.
inline bool SameValueBytes(const TFieldCell &a, const TFieldCell &b)
{
    uint64_t wa, wb;
    uint16_t ta, tb;
    std::memcpy(&wa, a.value.data(), 8);
    std::memcpy(&wb, b.value.data(), 8);
    std::memcpy(&ta, a.value.data() + 8, 2);
    std::memcpy(&tb, b.value.data() + 8, 2);
    return wa == wb && ta == tb;
}

}  // namespace

bool SameCell(const TFieldCell &a, const TFieldCell &b)
{
    if (a.type != b.type || !SameValueBytes(a, b))
        return false;
    if (!a.heapText && !b.heapText && !a.list && !b.list && !a.worksheets && !b.worksheets)
        return true;
    if (static_cast<bool>(a.heapText) != static_cast<bool>(b.heapText) || (a.heapText && *a.heapText != *b.heapText))
        return false;
    if (static_cast<bool>(a.list) != static_cast<bool>(b.list) || (a.list && *a.list != *b.list))
        return false;
    return SameWorksheets(a.worksheets.get(), b.worksheets.get());
}

namespace {

constexpr int kEstimateDateField = 396;

// A cell that a save leaves out of the return file, so that it reads back
// as empty: the same rules as the file writer's.
bool SavedAsNothing(const TFieldCell &c)
{
    switch (c.type) {
    case dtCurrency:
    case dtCurrencyCnt: return c.extended() == 0;
    case dtString: return !c.heapText;
    case dtSmallStr:
    case dtCheckBox: return c.value[0] == 0;
    case dtList: return !c.list || c.list->isEmpty();
    case dtWorksheet:
        if (c.worksheets)
            for (const auto &r : *c.worksheets)
                if (r)
                    return false;
        return true;
    case dtNumeric: return false;
    default: return true;
    }
}

// Brings the snapshot up to the store; true when a cell differed and
// `counts` (field number, kept cell, store cell) says that it counts.
template <typename Counts> bool BringUpToStore(std::vector<TFieldCell> &snapshot, Counts counts)
{
    snapshot.resize(kFieldCount + 1);
    bool differs = false;
    const TFieldCell *const cells = FieldCell(1) - 1;   // the store is one array
    for (int n = 1; n <= kFieldCount; ++n) {
        const TFieldCell *cell = cells + n;
        TFieldCell &kept = snapshot[n];
        if (cell->type == kept.type && SameValueBytes(*cell, kept)) {
            // Plain values (no text, list or worksheets on either side) are
            // settled by the type and value bytes alone.
            const uintptr_t owned = reinterpret_cast<uintptr_t>(cell->heapText.get()) |
                                    reinterpret_cast<uintptr_t>(cell->list.get()) |
                                    reinterpret_cast<uintptr_t>(cell->worksheets.get()) |
                                    reinterpret_cast<uintptr_t>(kept.heapText.get()) |
                                    reinterpret_cast<uintptr_t>(kept.list.get()) |
                                    reinterpret_cast<uintptr_t>(kept.worksheets.get());
            if (owned == 0 || SameCell(*cell, kept))
                continue;
        }
        differs = differs || counts(n, kept, *cell);
        kept = cell->clone();
    }
    return differs;
}

}  // namespace

bool TakeSnapshot(std::vector<TFieldCell> &snapshot)
{
    return BringUpToStore(snapshot, [](int, const TFieldCell &, const TFieldCell &) { return true; });
}

bool SameSavedReturn(std::vector<TFieldCell> &snapshot)
{
    return !BringUpToStore(snapshot, [](int n, const TFieldCell &kept, const TFieldCell &now) {
        // The working area of the worksheet being edited: opening a return
        // empties it (the recompute does), so what a save writes there never
        // comes back. Field 396 is the estimate's "today", rewritten by
        // every estimate: a return opened on a later day is no other return.
        if (IsCurrentWorksheetField(n) || n == kEstimateDateField)
            return false;
        return !(SavedAsNothing(kept) && SavedAsNothing(now));
    });
}

// ---- the net-change scope ------------------------------------------------------

namespace {

int g_scopeDepth = 0;

// The store as the outermost open scope found it. Kept from one scope to the
// next: bringing it up to the store copies only what changed since.
std::vector<TFieldCell> &ScopeBase()
{
    static std::vector<TFieldCell> base;
    return base;
}

}  // namespace

TNetChangeScope::TNetChangeScope()
{
    outermost_ = g_scopeDepth++ == 0;
    if (!outermost_ || DataChanged || !FieldStoreAllocated())
        return;
    watching_ = true;
    TakeSnapshot(ScopeBase());
    reviews_ = ReviewListSnapshot();
}

TNetChangeScope::~TNetChangeScope()
{
    --g_scopeDepth;
    if (!watching_ || !FieldStoreAllocated())
        return;
    // The comparison also brings the kept copy up to the store for the next scope.
    const bool same = SameSavedReturn(ScopeBase());
    DataChanged = !same || ReviewListSnapshot() != reviews_;
}

}  // namespace dulo
