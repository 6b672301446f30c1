// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TFTBDependantDetailsAI", dkRow, "TFTBDependantDetailsAICollection",
     "DependantDetails TDependantDetails, DependantNumber I, DependantDetails2 TDependantDetails, "
     "DependantNumber2 I"},
    {"TFTBDependantDetailsAICollection", dkCollection, "TFTBDependantDetailsAI",
     ""},
};

const TUnitDecl DuloDataFTBDependantDetails = {"DuloDataFTBDependantDetails", kClasses, std::size(kClasses)};

}  // namespace dulo::data
