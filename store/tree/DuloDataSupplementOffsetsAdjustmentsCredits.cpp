// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TSupplementOffsets", dkSection, nullptr,
     "TotalSupplementTaxOffsets E, SuperContributionsPaid E, SuperTaxOffsets E, "
     "ZoneOverseasForces E, OffsetNetMedicalExpenses E, Parent E, Landcare E, NetIncome E, "
     "NetIncomeLoss S, EntrepreneursTurnover E, EntrepreneursIncome E, EntrepreneursCode S, "
     "Other E, OtherType S"},
    {"TAdjustmentsAndCredit", dkSection, nullptr,
     "FamilyTrustDistributionTaxPaid E, CreditForInterestOnTaxPaid E"},
};

const TUnitDecl DuloDataSupplementOffsetsAdjustmentsCredits = {"DuloDataSupplementOffsetsAdjustmentsCredits", kClasses, std::size(kClasses)};

}  // namespace dulo::data
