// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TFTBSpouseDetailsAI", dkRow, "TFTBSpouseDetailsAICollection",
     "SpouseDetails TSpouseDetails, SpouseNumber I"},
    {"TFTBSpouseDetailsAICollection", dkCollection, "TFTBSpouseDetailsAI",
     ""},
};

const TUnitDecl DuloDataFTBSpouseDetails = {"DuloDataFTBSpouseDetails", kClasses, std::size(kClasses)};

}  // namespace dulo::data
