// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TSuperLumpSum", dkRow, "TSuperLumpSumCollection",
     "PayerName S, PayerABN S, PaymentDate D, TaxWithheld S, TaxedElement S, UntaxedElement S, "
     "TaxFreeComponent S, DeathBenefit S, DeathBenefitType S, DeathBenefitYes B, DeathBenefitNo B, "
     "PayerCAC S, AmendmentIndicator S"},
    {"TSuperLumpSumCollection", dkCollection, "TSuperLumpSum",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataSuperLumpSum = {"DuloDataSuperLumpSum", kClasses, std::size(kClasses)};

}  // namespace dulo::data
