#pragma once
// The root of the return object tree: one section or row collection per part
// of the printed return, in the order of the return, and the map from field
// numbers to lodgment tags read from the built-in field-to-tag table. The
// printed-forms converter replaces the sections and collections on each
// conversion (SetObjectProp) and tags the field objects it fills through the
// map; the printed-forms writer walks the whole tree by reflection.
#include "store/tree/DuloDataTree.h"
#include "store/tree/ExpressTable.h"

namespace dulo {

class TDuloData final : public TDuloObject {
public:
    // A complete tree of fresh objects (every collection empty) and the
    // filled map. Throws EResNotFound when the field-to-tag table is missing.
    TDuloData();

    // The map: entry name = field number in decimal, value = its tag.
    TFieldTagMap *FieldNumbersToOxrTagsMap() const;

    static const TClassInfo &StaticClass();

private:
    void LoadFieldTagMap();
};

}  // namespace dulo
