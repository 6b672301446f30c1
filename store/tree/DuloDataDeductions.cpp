// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TDeductions", dkSection, nullptr,
     "SubTotal E, SubTotalLoss S, TotalSupplementDeductions E, TotalDeductions E, "
     "WorkRelatedCarExpenses E, WorkRelatedCarExpensesType S, WorkRelatedTravelExpenses E, "
     "WorkRelatedClothingExpenses E, WorkRelatedClothingExpensesType S, "
     "WorkRelatedSelfEducationExpenses E, WorkRelatedSelfEducationExpensesType S, "
     "OtherWorkRelatedExpenses E, LowValuePoolDeduction E, InterestDividendDeductions E, "
     "GiftsDonations E, DeductibleAmountUPP E, CostTaxAffairs E"},
};

const TUnitDecl DuloDataDeductions = {"DuloDataDeductions", kClasses, std::size(kClasses)};

}  // namespace dulo::data
