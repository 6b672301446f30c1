// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TCL", dkRow, "TCLCollection",
     "BenefitTypeCode S, BenefitTypeDescription S, TaxReturnLabel S, GroupTypeCode S, "
     "PaymentPeriodStartDate D, PaymentPeriodEndDate D, RemoteAreaAllowanceAmt S, "
     "TaxableIncomeAmt S, TaxExemptAmt S, TaxWithheldAmt S"},
    {"TCLCollection", dkCollection, "TCL",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataCL = {"DuloDataCL", kClasses, std::size(kClasses)};

}  // namespace dulo::data
