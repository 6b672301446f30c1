// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TBBClaim", dkSection, nullptr,
     "BaseYear S, BaseYearTaxableIncome E, ClaimYearTaxableIncome E, BereavementDate D, "
     "ChildsSurname S, ChildGivenNames S, ChildDOB S, ChildDOBCode S, DateLegallyResponsible S, "
     "NumberOfDays I, SpouseSurname S, SpouseGivenNames S, SpouseNameChangedYes B, "
     "SpouseNameChangedNo B, SpousePreviousName S, SpouseDOB S, SpouseBaseYear E, "
     "SpouseTransferEligibilityYes B, SpouseTransferEligibilityNo B"},
    {"TBBBaseYear_TransferAgreement", dkSection, nullptr,
     "SpouseFullName S, BaseYear S, ChildName S, FullName S, DateLegallyResponsible S, "
     "TotalDaysEligible I"},
};

const TUnitDecl DuloDataBabyBonus = {"DuloDataBabyBonus", kClasses, std::size(kClasses)};

}  // namespace dulo::data
