// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TBusinessP10toP19", dkSection, nullptr,
     "LowCostAssetsDeduction E, GeneralPoolAssetsDeduction E, LongLifePoolAssetsDeduction E, "
     "TradeDebtors E, TradeCreditors E, TotalSalaryWageExpenses E, TotalSalaryWageExpensesType S, "
     "AssociatedPersonsPayments E, IntangibleDepreciatingAssets E, OtherDepreciatingAssets E, "
     "TermValueIntangibleAssets E, TermValueOtherAssets E, TradingStockElection S, HoursTaken E"},
};

const TUnitDecl DuloDataBusinessP10toP19 = {"DuloDataBusinessP10toP19", kClasses, std::size(kClasses)};

}  // namespace dulo::data
