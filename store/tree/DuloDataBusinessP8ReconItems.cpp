// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// One section class with no partner class. It follows the same triple pattern as the income and
// expense sections: PP, NPP and Total as E amounts. Only the adjustment and net-result lines
// (IncomeRecon, ExpensesRecon, NetBusIncomeLossThisYear, NetBusinessIncomeOrLoss) add three S Loss
// flags. The deduction lines and DeferredNCBusLossPriorYear carry amounts only. Keep any new
// item's triple together, in printed order.
static const TClassDecl kClasses[] = {
    {"TBusinessP8ReconItems", dkSection, nullptr,
     "DeductEnviroProtectionExpPP E, DeductEnviroProtectionExpNPP E, "
     "DeductEnviroProtectionExpTotal E, Section40to880DeductionPP E, Section40to880DeductionNPP E, "
     "Section40to880DeductionTotal E, BusDeductionProjectPoolPP E, BusDeductionProjectPoolNPP E, "
     "BusDeductionProjectPoolTotal E, LandcareOpBusDeductionPP E, LandcareOpBusDeductionNPP E, "
     "LandcareOpBusDeductionTotal E, IncomeReconAdjustmentsPP E, IncomeReconAdjustmentsNPP E, "
     "IncomeReconAdjustmentsTotal E, IncomeReconAdjustmentsPPLoss S, "
     "IncomeReconAdjustmentsNPPLoss S, IncomeReconAdjustmentsTotalLoss S, "
     "ExpensesReconAdjustmentsPP E, ExpensesReconAdjustmentsNPP E, "
     "ExpensesReconAdjustmentsTotal E, ExpensesReconAdjustmentsPPLoss S, "
     "ExpensesReconAdjustmentsNPPLoss S, ExpensesReconAdjustmentsTotalLoss S, "
     "NetBusIncomeLossThisYearPP E, NetBusIncomeLossThisYearNPP E, "
     "NetBusIncomeLossThisYearTotal E, NetBusIncomeLossThisYearPPLoss S, "
     "NetBusIncomeLossThisYearNPPLoss S, NetBusIncomeLossThisYearTotalLoss S, "
     "DeferredNCBusLossPriorYearPP E, DeferredNCBusLossPriorYearNPP E, "
     "DeferredNCBusLossPriorYearTotal E, NetBusinessIncomeOrLossPP E, "
     "NetBusinessIncomeOrLossNPP E, NetBusinessIncomeOrLossTotal E, "
     "NetBusinessIncomeOrLossPPLoss S, NetBusinessIncomeOrLossNPPLoss S, "
     "NetBusinessIncomeOrLossTotalLoss S"},
};

// Unit record naming this unit and its one-entry class table. The count is taken from the table
// itself by std::size.
const TUnitDecl DuloDataBusinessP8ReconItems = {"DuloDataBusinessP8ReconItems", kClasses, std::size(kClasses)};

}  // namespace dulo::data
