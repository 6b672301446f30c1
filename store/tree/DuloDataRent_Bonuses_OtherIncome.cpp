// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TRentBonuses", dkSection, nullptr,
     "GrossRent E, InterestDeductions E, CapitalWorksDeduction E, OtherRentalDeductions E, "
     "NetRent E, NetRentLoss S, Bonuses E"},
    {"TOtherIncome", dkSection, nullptr,
     "TypeCategory1 S, Category1 E, TypeCategory2 S, Category2 E, TaxWithhelsLumpSumPayments E, "
     "TaxableProfessionalIncome E, TotalSupplementIncome E, TotalSupplementIncomeLoss S"},
};

const TUnitDecl DuloDataRent_Bonuses_OtherIncome = {"DuloDataRent_Bonuses_OtherIncome", kClasses, std::size(kClasses)};

}  // namespace dulo::data
