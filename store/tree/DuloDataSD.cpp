// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TSD", dkRow, "TSDCollection",
     "CompanyName S, FrankedDividend S, ApportFrankedDividend S, UnfrankedDividend S, "
     "ApportUnfrankedDividend S, TotalFranking S, ApportFranking S, NumberOfInvestors E, "
     "ApportionedTFNWithheldCreditAmt S, TFNWithheldCreditAmt S, FinancialInstitutionName S"},
    {"TSDCollection", dkCollection, "TSD",
     "FrankedDividendTotal S, ApportFrankedDividendTotal S, UnfrankedDividendTotal S, "
     "ApportUnfrankedDividendTotal S, TotalFrankingTotal S, ApportFrankingTotal S, "
     "ApportionedTFNWithheldCreditAmtTotal S, TFNWithheldCreditAmtTotal S, DateDownloaded D"},
};

const TUnitDecl DuloDataSD = {"DuloDataSD", kClasses, std::size(kClasses)};

}  // namespace dulo::data
