// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TNotes", dkRow, "TNotesCollection",
     "TextData S"},
    {"TNotesCollection", dkCollection, "TNotes",
     "CurrentDate S"},
};

const TUnitDecl DuloDataNotes = {"DuloDataNotes", kClasses, std::size(kClasses)};

}  // namespace dulo::data
