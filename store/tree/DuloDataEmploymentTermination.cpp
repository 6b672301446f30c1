// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TEmploymentTermination", dkRow, "TEmploymentTerminationCollection",
     "PayerName S, PayerABN S, PayerCAC S, PaymentDate D, TaxWithheld S, TaxableComponent S, "
     "TaxFreeComponent S, TransitionalTermination S, RelatedToPriorPayment S, TransitionalYes B, "
     "TransitionalNo B, DeathBenefit S, DeathBenefitType S, DeathBenefitYes B, DeathBenefitNo B, "
     "DependantYes B, DependantNo B, AmendmentIndicator S"},
    {"TEmploymentTerminationCollection", dkCollection, "TEmploymentTermination",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataEmploymentTermination = {"DuloDataEmploymentTermination", kClasses, std::size(kClasses)};

}  // namespace dulo::data
