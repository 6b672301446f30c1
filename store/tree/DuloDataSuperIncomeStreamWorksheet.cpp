// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TSuperIncomeStreamWorksheet", dkRow, "TSuperIncomeStreamWorksheetCollection",
     "PayerName S, PayerABN S, TaxWithheld S, TaxedElement E, UntaxedElement E, "
     "TaxFreeComponent E, TaxOffsetAmount E, LumpSumTaxedElement E, LumpSumUntaxedElement E, "
     "LumpSumTaxFreeComponent E"},
    {"TSuperIncomeStreamWorksheetCollection", dkCollection, "TSuperIncomeStreamWorksheet",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataSuperIncomeStreamWorksheet = {"DuloDataSuperIncomeStreamWorksheet", kClasses, std::size(kClasses)};

}  // namespace dulo::data
