// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TGeneralTaxPayerInfo", dkSection, nullptr,
     "TaxAgentNumber S, TaxFileNumber S, IsAustralianResident B, IsAustralianResidentYes S, "
     "IsAustralianResidentNo S, NeedToLodgeInFutureYes S, NeedToLodgeInFutureNo S, "
     "LodgementReferenceNumber S, CurrentTaxYear S"},
};

const TUnitDecl DuloDataTaxPayerInfo = {"DuloDataTaxPayerInfo", kClasses, std::size(kClasses)};

}  // namespace dulo::data
