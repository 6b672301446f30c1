// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TSuperLumpSumWorksheetOnly", dkRow, "TSuperLumpSumWorksheetOnlyCollection",
     "PayerName S, PayerABN S, PaymentDate D, TaxWithheld S, TaxedElement E, UntaxedElement E, "
     "TaxFreeComponent E, DeathBenefit S, DeathBenefitType S, DeathBenefitYes B, DeathBenefitNo B"},
    {"TSuperLumpSumWorksheetOnlyCollection", dkCollection, "TSuperLumpSumWorksheetOnly",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataSuperLumpSumWorksheetOnly = {"DuloDataSuperLumpSumWorksheetOnly", kClasses, std::size(kClasses)};

}  // namespace dulo::data
