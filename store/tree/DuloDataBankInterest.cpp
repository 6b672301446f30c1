// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TBankInterest", dkRow, "TBankInterestCollection",
     "FinancialInstitutionName S, AccountNumber S, AccountName S, NumOfAccountHolders E, "
     "ShareGrossInterest S, ShareTFNAmountsWithheld S, TotalGrossInterest S, "
     "TotalTFNAmountsWithheld S"},
    {"TBankInterestCollection", dkCollection, "TBankInterest",
     "ShareGrossInterestTotal S, ShareTFNAmountsWithheldTotal S, TotalGrossInterestTotal S, "
     "TotalTFNAmountsWithheldTotal S, DateDownloaded D"},
};

const TUnitDecl DuloDataBankInterest = {"DuloDataBankInterest", kClasses, std::size(kClasses)};

}  // namespace dulo::data
