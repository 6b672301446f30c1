// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TTaxOffsets", dkSection, nullptr,
     "TotalSupplementTaxOffsets E, TotalTaxOffsets E, SpouseChildHousekeeperTaxOffset E, "
     "SpouseChildHousekeeperType S, ChildHousekeepersNetIncome E, SeniorAustraliansTaxOffset S, "
     "SeniorAustraliansVeteranCode S, PensionerTaxOffset S, PensionerVeteranCode S, "
     "SuperannuationAnnuityAndPension E, PrivateHealthInsurance E, ChildCareTaxRebate B"},
};

const TUnitDecl DuloDataTaxOffsets = {"DuloDataTaxOffsets", kClasses, std::size(kClasses)};

}  // namespace dulo::data
