// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TRentalProperty", dkRow, "TRentalPropertyCollection",
     "AddressLine1 S, AddressLine2 S, Suburb S, State S, Postcode S, RentalIncomeDate S, "
     "NumberOfWeeks E, RentalIncome E, OtherRentalRelatedIncome E, GrossRent E, Advertising E, "
     "BodyCorporateFees E, BorrowingExpenses E, Cleaning E, CouncilRates E, CapitalAllowances E, "
     "GardeningLawnMowing E, Insurance E, InterestOnLoans E, LandTax E, LegalFees E, "
     "PestControl E, PropertyAgentFees E, RepairsAndMaintenance E, CapitalWorksDeductions E, "
     "StationeryTelephonePostage E, TravelExpenses E, WaterCharges E, SundryRentalExpenses E, "
     "TotalExpenses E, GrossRentLessExpenses E, GrossRentLoss S"},
    {"TRentalPropertyCollection", dkCollection, "TRentalProperty",
     ""},
};

const TUnitDecl DuloDataRentalProperty = {"DuloDataRentalProperty", kClasses, std::size(kClasses)};

}  // namespace dulo::data
