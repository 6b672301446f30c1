// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TFTBAdditionalDependants", dkRow, "TFTBAdditionalDependantsCollection",
     "WorksheetNo I, Taxpayer S"},
    {"TFTBAdditionalDependantsCollection", dkCollection, "TFTBAdditionalDependants",
     ""},
    {"TFTBAdditionalDependantsDetails", dkRow, "TFTBAdditionalDependantsDetailsCollection",
     "WorksheetNo I, FamilyProfileNo S, DependantNo S, StartDate S, EndDate S, StatusCode S, "
     "SharedCare S"},
    {"TFTBAdditionalDependantsDetailsCollection", dkCollection, "TFTBAdditionalDependantsDetails",
     ""},
};

const TUnitDecl DuloDataFTBAdditionalDependants = {"DuloDataFTBAdditionalDependants", kClasses, std::size(kClasses)};

}  // namespace dulo::data
