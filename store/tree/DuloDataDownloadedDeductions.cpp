// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TDeductionsDetails", dkSection, nullptr,
     "WorkRelatedCarExpenses S, WorkRelatedCarExpenseActionCode S, WorkRelatedTravelExpenses S, "
     "WorkRelatedClothingCleaningExpenses S, WorkRelatedClothingCleaningExpenseActionCode S, "
     "WorkRelatedSelfEducationExpenses S, OtherWorkRelatedExpenses S, LowValuePoolDeduction S, "
     "InterestAndDividendDeduction S, GiftOrDonations S, AustPensionUPPDeductibleAmt S, "
     "TaxAffairManagementCost S, AustFilmIndustryIncentives S, ForeignPensionUPPDeductibleAmt S, "
     "ProjectPoolDeduction S, OtherDeductions S, OtherDeductionsElectionExpenses S, "
     "NonEmployerSponsoredSuper S, DateDownloaded D"},
};

const TUnitDecl DuloDataDownloadedDeductions = {"DuloDataDownloadedDeductions", kClasses, std::size(kClasses)};

}  // namespace dulo::data
