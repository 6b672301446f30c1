// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TFTBFamilyProfileAI", dkRow, "TFTBFamilyProfileAICollection",
     "FamilyProfile TFamilyProfile, FamilyProfileNumber I, FamilyProfile2 TFamilyProfile, "
     "FamilyProfile2Number I"},
    {"TFTBFamilyProfileAICollection", dkCollection, "TFTBFamilyProfileAI",
     ""},
};

const TUnitDecl DuloDataFTBFamilyProfile = {"DuloDataFTBFamilyProfile", kClasses, std::size(kClasses)};

}  // namespace dulo::data
