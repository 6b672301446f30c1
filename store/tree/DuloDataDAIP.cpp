// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TDAIP", dkRow, "TDAIPCollection",
     "PaymentDate D, GrossPaymentAmt S, PaymentSummaryType S, PayerABN S, PayerACA S, PayerName S, "
     "AmendmentIndicator S, TotalAmtTaxPayed S"},
    {"TDAIPCollection", dkCollection, "TDAIP",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataDAIP = {"DuloDataDAIP", kClasses, std::size(kClasses)};

}  // namespace dulo::data
