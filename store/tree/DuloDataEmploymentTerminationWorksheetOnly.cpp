// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TEmploymentTerminationWorksheetOnly", dkRow, "TEmploymentTerminationWorksheetOnlyCollection",
     "PayerName S, PayerABN S, PaymentDate D, TaxWithheld S, TaxableComponent E, "
     "TaxFreeComponent E, TransitionalTermination S, RelatedToPriorPayment S, TransitionalYes B, "
     "TransitionalNo B, DeathBenefit S, DeathBenefitType S, DeathBenefitYes B, DeathBenefitNo B, "
     "DependantYes B, DependantNo B"},
    {"TEmploymentTerminationWorksheetOnlyCollection", dkCollection, "TEmploymentTerminationWorksheetOnly",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataEmploymentTerminationWorksheetOnly = {"DuloDataEmploymentTerminationWorksheetOnly", kClasses, std::size(kClasses)};

}  // namespace dulo::data
