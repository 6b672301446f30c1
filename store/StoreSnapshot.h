#pragma once
// Copies of the field store kept to tell whether a run of routines changed
// the return: the recompute's repeat to a fixed point and the net-change
// scope of the routines that rewrite derived and scratch fields.
#include "store/DuloFields.h"

#include <QStringList>

#include <vector>

namespace dulo {

// Two cells that hold the same: type, value bytes, text, list and worksheet
// records alike.
bool SameCell(const TFieldCell &a, const TFieldCell &b);

// Brings the snapshot up to the store, copying only the cells that differ;
// true when some cell differed (a snapshot never taken differs from a store
// that holds anything). Needs an allocated store.
bool TakeSnapshot(std::vector<TFieldCell> &snapshot);

// Like TakeSnapshot, but true when the store holds the same return as the
// snapshot: cells that differ only where a save writes nothing for either
// (an empty cell, a zero amount, an empty text, list or worksheet list, an
// unticked box, whatever their types) count as the same, and so do the
// current-worksheet fields (710-749, 1100-1199), a working area that
// opening a return always empties, and the tax estimate's date of today
// (field 396).
bool SameSavedReturn(std::vector<TFieldCell> &snapshot);

// The recompute and the validation rewrite fields on their way: they empty
// totals and scratch copies and store them again, and pass through
// intermediate values. Each such write sets DataChanged, so merely showing a
// page that runs them would mark a saved, unchanged return as changed.
//
// A scope that opens while the flag is clear decides the flag when it
// closes, by what the run did in the end: set when the store no longer holds
// the same return (SameSavedReturn) or the review list differs, also where
// no setter saw the change (an emptied field); clear otherwise. A flag that
// was set when the scope opened stays set. Scopes nest: only the outermost
// one compares.
class TNetChangeScope {
public:
    TNetChangeScope();
    ~TNetChangeScope();
    TNetChangeScope(const TNetChangeScope &) = delete;
    TNetChangeScope &operator=(const TNetChangeScope &) = delete;

private:
    bool outermost_ = false;
    bool watching_ = false;
    QStringList reviews_;
};

}  // namespace dulo
