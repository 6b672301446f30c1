// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TBusinessP2toP7", dkSection, nullptr,
     "DescriptionMainBusiness S, IndustryCode S, NumberBusinessActivities E, "
     "StatusOfBusinessCeased S, StatusOfBusinessCommenced S, BusinessName S, ABN S, "
     "BusinessAddress TAddress, SellGoodsAndServicesYes S, SellGoodsAndServicesNo S"},
};

const TUnitDecl DuloDataBusinessP2toP7 = {"DuloDataBusinessP2toP7", kClasses, std::size(kClasses)};

}  // namespace dulo::data
