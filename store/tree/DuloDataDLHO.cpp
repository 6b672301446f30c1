// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TDLHO", dkRow, "TDLHOCollection",
     "PaymentType S, GrossPaymentAmt S, PaymentSummaryType S, PayerABN S, PayerACA S, PayerName S, "
     "AmendmentIndicator S, TotalAmtTaxPayed S, PaymentPeriodStartDate D, PaymentPeriodEndDate D"},
    {"TDLHOCollection", dkCollection, "TDLHO",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataDLHO = {"DuloDataDLHO", kClasses, std::size(kClasses)};

}  // namespace dulo::data
