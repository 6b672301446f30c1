// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TFamilyAgreement", dkSection, nullptr,
     "YourName S, SpouseName S, ExemptionName S"},
};

const TUnitDecl DuloDataFamilyAgreement = {"DuloDataFamilyAgreement", kClasses, std::size(kClasses)};

}  // namespace dulo::data
