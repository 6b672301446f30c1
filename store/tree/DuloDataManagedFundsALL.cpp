// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// Each entry gives a class name, its kind, its partner class and a comma-separated list of "Name
// Code" properties, where codes S, B, I, E and D pick string, boolean, integer, extended and
// date-time fields. The row and the collection name each other as partners, and buildCatalogue
// records a fault unless the collection's item class is this row.
static const TClassDecl kClasses[] = {
    {"TManagedFundsALL", dkRow, "TManagedFundsALLCollection",
     "FinancialInstitution S, AccountNumber I, FundName S, NumOfAccHolders I, "
     "TrustNonPrimProductionIncomeYourShare E, TrustOthDeductionsRelatingToDistribYourShare E, "
     "TrustFrankingCreditsYourShare E, TrustCreditsForTFNAmtWithheldYourShare E, "
     "TrustCreditsForTaxPaidByTrusteeYourShare E, "
     "TrustCreditsFromForeignResidentWithholdingYourShare E, TrustNonPrimProductionIncomeTotAmt E, "
     "TrustOthDeductionsRelatingToDistribTotAmt E, TrustFrankingCreditsTotAmt E, "
     "TrustCreditsForTFNAmtWithheldTotAmt E, TrustCreditsForTaxPaidByTrusteeTotAmt E, "
     "TrustCreditsFromForeignResidentWithholdingTotAmt E, CGNetCapGainsYourShare E, "
     "CGTotCurYrCapGainsYourShare E, CGNetCapGainsTotAmt E, CGTotCurYrCapGainsTotAmt E, "
     "ForeignSIAssessableForeignSoucreIncYourShare E, ForeignSIOthNetForeignSIYourShare E, "
     "ForeignSIForeignTaxCreditYourShare E, ForeignSIFrankingCreditsFromNZCompanyYourShare E, "
     "ForeignSIAssessableForeignSoucreIncTotAmt E, ForeignSIOthNetForeignSITotAmt E, "
     "ForeignSIForeignTaxCreditTotAmt E, ForeignSIFrankingCreditsFromNZCompanyTotAmt E"},
    {"TManagedFundsALLCollection", dkCollection, "TManagedFundsALL",
     "DateDownloaded D"},
};

// The count comes from std::size, here 2, and the unit name is copied onto every class declared
// here.
const TUnitDecl DuloDataManagedFundsALL = {"DuloDataManagedFundsALL", kClasses, std::size(kClasses)};

}  // namespace dulo::data
