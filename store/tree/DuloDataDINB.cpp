// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TDINB", dkRow, "TDINBCollection",
     "OtherIncome S, ReportedFringeBenefits S, CDEPPaymentAmt S, LumpSumA S, LumpSumB S, "
     "LumpSumD S, LumpSumE S, TotalAllowancesAmt S, GrossPaymentAmt S, IncomeType S, PayerABN S, "
     "PayerCAC S, PayerName S, PaymentPeriodStartDate D, PaymentPeriodEndDate D, "
     "TotalAmtTaxPaid S, PaymentSummaryType S, AmendmentIndicator S"},
    {"TDINBCollection", dkCollection, "TDINB",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataDINB = {"DuloDataDINB", kClasses, std::size(kClasses)};

}  // namespace dulo::data
