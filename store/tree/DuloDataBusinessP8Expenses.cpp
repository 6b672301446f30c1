// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// A single section class with no partner class. Each expense line publishes its PP, NPP and Total
// amounts in that order. Some lines add an S-typed companion after the Total: ClosingStock,
// Depreciation and MotorVehicle each add a Type. CostOfSales and TotalExp add three Loss flags
// after their amounts. The position of each name in the string is its published position, so a new
// line item must go where it prints, with its companions right after it.
static const TClassDecl kClasses[] = {
    {"TBusinessP8Expenses", dkSection, nullptr,
     "OpeningStockPP E, OpeningStockNPP E, OpeningStockTotal E, PurchasesPP E, PurchasesNPP E, "
     "PurchasesTotal E, ClosingStockPP E, ClosingStockNPP E, ClosingStockTotal E, "
     "ClosingStockTotalType S, CostOfSalesPP E, CostOfSalesNPP E, CostOfSalesTotal E, "
     "CostOfSalesPPLoss S, CostOfSalesNPPLoss S, CostOfSalesTotalLoss S, ForeignResidentExpPP E, "
     "ForeignResidentExpNPP E, ForeignResidentExpTotal E, ContractorExpPP E, ContractorExpNPP E, "
     "ContractorExpTotal E, SuperannuationExpPP E, SuperannuationExpNPP E, "
     "SuperannuationExpTotal E, BadDebtsPP E, BadDebtsNPP E, BadDebtsTotal E, LeaseExpPP E, "
     "LeaseExpNPP E, LeaseExpTotal E, RentExpPP E, RentExpNPP E, RentExpTotal E, "
     "InterestExpAusPP E, InterestExpAusNPP E, InterestExpAusTotal E, InterestExpOverseasPP E, "
     "InterestExpOverseasNPP E, InterestExpOverseasTotal E, DepreciationExpPP E, "
     "DepreciationExpNPP E, DepreciationExpTotal E, DepreciationExpTotalType S, "
     "MotorVehicleExpPP E, MotorVehicleExpNPP E, MotorVehicleExpTotal E, "
     "MotorVehicleExpTotalType S, RepairsExpPP E, RepairsExpNPP E, RepairsExpTotal E, "
     "AllOtherExpPP E, AllOtherExpNPP E, AllOtherExpTotal E, TotalExpPP E, TotalExpNPP E, "
     "TotalExpTotal E, TotalExpPPLoss S, TotalExpNPPLoss S, TotalExpTotalLoss S"},
};

// Unit record for the expenses section. Its class count comes from std::size of the table, so it
// cannot fall out of step with the entries.
const TUnitDecl DuloDataBusinessP8Expenses = {"DuloDataBusinessP8Expenses", kClasses, std::size(kClasses)};

}  // namespace dulo::data
