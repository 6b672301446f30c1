// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// The row declares 28 properties. All are S text fields except NumOfAccHolders, which is an
// integer. The amounts come in YourShare and TotAmt forms, grouped as trust, capital gains and
// foreign source income fields. Property names are matched exactly as written, so spellings must
// stay as they are. The collection adds only DateDownloaded as a date-time field.
static const TClassDecl kClasses[] = {
    {"TManagedFunds", dkRow, "TManagedFundsCollection",
     "FinancialInstitution S, AccountNumber S, FundName S, NumOfAccHolders I, "
     "TrustNonPrimProductionIncomeYourShare S, TrustOthDeductionsRelatingToDistribYourShare S, "
     "TrustFrankingCreditsYourShare S, TrustCreditsForTFNAmtWithheldYourShare S, "
     "TrustCreditsForTaxPaidByTrusteeYourShare S, "
     "TrustCreditsFromForeignResidentWithholdingYourShare S, TrustNonPrimProductionIncomeTotAmt S, "
     "TrustOthDeductionsRelatingToDistribTotAmt S, TrustFrankingCreditsTotAmt S, "
     "TrustCreditsForTFNAmtWithheldTotAmt S, TrustCreditsForTaxPaidByTrusteeTotAmt S, "
     "TrustCreditsFromForeignResidentWithholdingTotAmt S, CGNetCapGainsYourShare S, "
     "CGTotCurYrCapGainsYourShare S, CGNetCapGainsTotAmt S, CGTotCurYrCapGainsTotAmt S, "
     "ForeignSIAssessableForeignSoucreIncYourShare S, ForeignSIOthNetForeignSIYourShare S, "
     "ForeignSIForeignTaxCreditYourShare S, ForeignSIFrankingCreditsFromNZCompanyYourShare S, "
     "ForeignSIAssessableForeignSoucreIncTotAmt S, ForeignSIOthNetForeignSITotAmt S, "
     "ForeignSIForeignTaxCreditTotAmt S, ForeignSIFrankingCreditsFromNZCompanyTotAmt S"},
    {"TManagedFundsCollection", dkCollection, "TManagedFunds",
     "DateDownloaded D"},
};

// The unit name string repeats the variable's name. The count, 2, is taken from the table by
// std::size.
const TUnitDecl DuloDataManagedFunds = {"DuloDataManagedFunds", kClasses, std::size(kClasses)};

}  // namespace dulo::data
