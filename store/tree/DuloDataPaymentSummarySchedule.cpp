// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TPaymentSummarySchedule", dkRow, "TPaymentSummaryScheduleCollection",
     "PayerABN S, PayerName S, PaymentNature S, PaymentType S, TaxWithheld E, GrossPayment E"},
    {"TPaymentSummaryScheduleCollection", dkCollection, "TPaymentSummarySchedule",
     ""},
};

const TUnitDecl DuloDataPaymentSummarySchedule = {"DuloDataPaymentSummarySchedule", kClasses, std::size(kClasses)};

}  // namespace dulo::data
