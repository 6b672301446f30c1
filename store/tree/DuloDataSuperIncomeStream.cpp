// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TSuperIncomeStream", dkRow, "TSuperIncomeStreamCollection",
     "PayerName S, PayerABN S, TaxWithheld S, TaxedElement S, UntaxedElement S, "
     "TaxFreeComponent S, TaxOffsetAmount S, LumpSumTaxedElement S, LumpSumUntaxedElement S, "
     "LumpSumTaxFreeComponent S, PayerCAC S, PaymentPeriodStartDate D, PaymentPeriodEndDate D, "
     "AmendmentIndicator S"},
    {"TSuperIncomeStreamCollection", dkCollection, "TSuperIncomeStream",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataSuperIncomeStream = {"DuloDataSuperIncomeStream", kClasses, std::size(kClasses)};

}  // namespace dulo::data
