// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// Three independent section classes share this unit, each with no partner class.
// DepreciatingAssets and MotorVehicles appear in both PartA and PartB. That works because names
// need only be unique within one class: PropertyIndex searches only that class's own property
// list.
static const TClassDecl kClasses[] = {
    {"TCapitalAllowancePartA", dkSection, nullptr,
     "TaxpayerName S, ABN S, NameOfEntity S, TotalCostDepreciatingAssetsLess1000 E, "
     "TotalCostDepreciatingAssetsMore1000 E, TotalCostMotorVehicles E, HaveYouSelfAssessedYes S, "
     "HaveYouSelfAssessedNo S, DepreciatingAssets E, MotorVehicles E"},
    {"TCapitalAllowancePartB", dkSection, nullptr,
     "AssessableBalancingAmounts E, DeductibleBalancingAmounts E, DeductionPrimeCost E, "
     "DeductionDiminishingValue E, AdjustableValues E, ClosingPoolBalancePrevious E, "
     "LowCostAssets E, OpeningAdjustableValues E, SecondElements E, ClosingPoolBalance E, "
     "TerminationValues E, DidRecalculateEffectiveLifeYes S, DidRecalculateEffectiveLifeNo S, "
     "DepreciatingAssets E, MotorVehicles E"},
    {"TCapitalAllowancePartCD", dkSection, nullptr,
     "NumberProjectPools E, ClosingPoolValuesPrevious E, ClosingPoolValues E, "
     "IncurredEnvironmentalAssessment E, MiningCapitalExpenditure E, OtherProjectAmounts E, "
     "IntangibleDepreciatingAssets E, OtherDepreciatingAssets E"},
};

// Unit record for the schedule. std::size gives 3 here, one entry for each part class.
const TUnitDecl DuloDataCapitalAllowanceSchedule = {"DuloDataCapitalAllowanceSchedule", kClasses, std::size(kClasses)};

}  // namespace dulo::data
