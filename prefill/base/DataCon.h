#pragma once
// The detached field store: a second array of field cells, laid out as the
// live store's, that no screen is bound to. The roll-over keeps this year's
// answers in one while last year's return occupies the live store, then
// copies them back.
#include "store/DuloFields.h"

#include <memory>
#include <vector>

namespace dulo {

struct TDetachedStore {
    std::vector<TFieldCell> cells = std::vector<TFieldCell>(kFieldCount + 1);
};

std::unique_ptr<TDetachedStore> AllocateDetachedStore();
void FreeDetachedStore(std::unique_ptr<TDetachedStore> &store);

bool DetachedValidField(int n);
TDataType DetachedGetFieldType(const TDetachedStore &s, int n);
long double DetachedGetFieldVal(const TDetachedStore &s, int n, bool smallToZero = false);
int32_t DetachedGetFieldInt(const TDetachedStore &s, int n);
QString DetachedGetFieldStr(const TDetachedStore &s, int n);
QString DetachedGetFieldText(const TDetachedStore &s, int n);
bool DetachedFieldChecked(const TDetachedStore &s, int n);
bool DetachedFieldNotChecked(const TDetachedStore &s, int n);
int DetachedHighestWorksheetNumber(const TDetachedStore &s, int kind);

void DetachedSetFieldVal(TDetachedStore &s, int n, long double value);
void DetachedSetFieldStr(TDetachedStore &s, int n, const QString &text);
void DetachedSetFieldChecked(TDetachedStore &s, int n);
void DetachedSetFieldLst(TDetachedStore &s, int n, const QStringList &list);
// As the live SetFieldType: the two amount kinds keep the value, a held text
// or list is freed.
void DetachedSetFieldType(TDetachedStore &s, int n, TDataType type);

// The detached current-worksheet cells (710..749, 1100..1199): loading
// empties them and copies in worksheet n of a kind (an empty list is made
// when the kind has none); saving replaces worksheet n's records by the cells
// that show something (an empty 710 first gets "Worksheet No n") and empties
// the cells again.
void DetachedLoadWorksheet(TDetachedStore &s, int kind, int number);
void DetachedSaveWorksheet(TDetachedStore &s, int kind, int number);

// Copies every field of the live store that shows an answer, and every
// worksheet list, into the detached store (values as they are: amounts keep
// all 80 bits, texts and lists are copies). True when every field was copied.
bool SnapshotFieldStore(TDetachedStore &s);

// Copies one field back into the live store: numbers, texts and check boxes
// replace the live value, list rows follow the live rows, worksheets are
// appended after the live worksheets of their kind.
void CopyDetachedField(const TDetachedStore &s, int n);

}  // namespace dulo
