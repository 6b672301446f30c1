// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TSpousePersonalDetails", dkSection, nullptr,
     "Surname S, GivenNames S, DOB S, SexMale S, SexFemale S, SpouseFullYearYes S, "
     "SpouseFullYearNo S, SpouseFromDate S, SpouseToDate S, TransferCCR B, TFN S, CRN S, CRNValid B"},
    {"TSpouseIncome", dkSection, nullptr,
     "TaxableIncome E, TrustIncome E, Distributions E, ReportableFringeBenefits E, Pension E, "
     "ExemptPension E, SeparateNetIncome E"},
};

const TUnitDecl DuloDataSpouseDetails = {"DuloDataSpouseDetails", kClasses, std::size(kClasses)};

}  // namespace dulo::data
