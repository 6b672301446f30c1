// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TPartnershipsTrusts", dkSection, nullptr,
     "DistributionPartnerships E, DistributionPartnershipsLoss S, DistributionTrusts E, "
     "DistributionTrustsLoss S, LandcareOperations E, OtherDeductions E, OtherDeductionsType S, "
     "NetPrimaryProductionDistribution E, NetPrimaryProductionDistributionLoss S, "
     "PartnershipsLessForeign E, PartnershipsLessForeignLoss S, TrustsLessForeign E, "
     "TrustsLessForeignLoss S, LandcareOperationsExpenses E, OtherDeductionsOU E, "
     "OtherDeductionsOUType S, NetNonPrimaryProductionDistribution E, "
     "NetNonPrimaryProductionDistributionLoss S, ABNNotQuoted E, FrankedDividends E, "
     "TFNAmountsWithheld E, PaidByTrustee E, ForeignResidentWithholding E"},
};

const TUnitDecl DuloDataPartnershipsTrusts = {"DuloDataPartnershipsTrusts", kClasses, std::size(kClasses)};

}  // namespace dulo::data
