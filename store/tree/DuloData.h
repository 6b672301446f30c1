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

// The capital gains module's build of the tree: only the members its
// worksheet reports read (taxpayer information, personal details, the five
// capital gains collections, part A of the schedule and the map), so that
// the document written from it holds only those elements. Off in the
// program; the module turns it on in its own copy before printing.
void SetDuloDataModuleBuild(bool on);
bool DuloDataModuleBuild();

class TDuloData final : public TDuloObject {
public:
    // A complete tree of fresh objects (every collection empty) and the
    // filled map; in the module build only the module's members. Throws
    // EResNotFound when the field-to-tag table is missing.
    TDuloData();

    // The map: entry name = field number in decimal, value = its tag.
    TFieldTagMap *FieldNumbersToOxrTagsMap() const;

    static const TClassInfo &StaticClass();
    // The class of the module build: the same name, the module's members.
    static const TClassInfo &ModuleClass();

private:
    void LoadFieldTagMap();
    // The map's property: looked up by name once, not for every field tagged.
    int mapIndex_ = -1;
};

}  // namespace dulo
