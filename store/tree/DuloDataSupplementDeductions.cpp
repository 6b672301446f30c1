// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TSupplementDeductions", dkSection, nullptr,
     "TotalSupplementDeductions E, AusFilmIndustryIncentives E, "
     "UndeductedPurchaseOfForeignPensionAnnuity E, SuperFundName S, SuperAccountNumber S, "
     "SuperDeduction E, SuperABN S, SuperTFN S, ProjectPool E, OtherDeductionsDesciption S, "
     "ElectionExpenses E, OtherDeductions E"},
};

const TUnitDecl DuloDataSupplementDeductions = {"DuloDataSupplementDeductions", kClasses, std::size(kClasses)};

}  // namespace dulo::data
