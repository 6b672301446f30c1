// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TCGTPartHtoJ", dkSection, nullptr,
     "TotalCGTIndex E, TotalCGTDisc E, TotalCGTOther E, DeductionIndex E, DeductionDisc E, "
     "DeductionOther E, NetCapitalGain E, UNCLCollectables E, UNCLCGTAssetsEvents E, "
     "ExemptCapitalGain E, CGTAssetEventCode S"},
};

const TUnitDecl DuloDataCGTPartHtoJ = {"DuloDataCGTPartHtoJ", kClasses, std::size(kClasses)};

}  // namespace dulo::data
