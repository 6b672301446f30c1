// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TDBUS", dkRow, "TDBUSCollection",
     "PaymentDate D, PaymentStartDate D, PaymentEndDate D, WithholdingRate S, GrossPaymentAmt S, "
     "PaymentSummaryType S, PayerABN S, PayerACA S, PayerName S, AmendmentIndicator S, "
     "TotalAmtTaxPayed S"},
    {"TDBUSCollection", dkCollection, "TDBUS",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataDBUS = {"DuloDataDBUS", kClasses, std::size(kClasses)};

}  // namespace dulo::data
