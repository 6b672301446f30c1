// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TLosses", dkSection, nullptr,
     "TaxableIncomeOrLoss E, TaxableIncomeOrLossLoss S, PrimaryProductionLossesEarlierYears E, "
     "NonPrimaryProductionLossesEarlierYears E, PrimaryProductionLossesThisYear E, "
     "NonPrimaryProductionLossesThisYear E"},
    {"TAdjustments", dkSection, nullptr,
     "Under18 E, Under18Type S, MonthsEligibleThreshold I, DatePartYearTaxFreeThreshold S"},
};

const TUnitDecl DuloDataLossesAndAdjustments = {"DuloDataLossesAndAdjustments", kClasses, std::size(kClasses)};

}  // namespace dulo::data
