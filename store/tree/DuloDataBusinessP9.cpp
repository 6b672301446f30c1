// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// A section with three activity blocks, Activity_1_ to Activity_3_. Each block holds the same nine
// properties in the same order, with ReferenceYear, DeferredNCBusLoss and NetLoss as E and the
// rest as S. Any change to one block's layout should be made to all three, so that they still
// print alike.
static const TClassDecl kClasses[] = {
    {"TBusinessP9", dkSection, nullptr,
     "Activity_1_Description S, Activity_1_IndustryCode S, Activity_1_PartnerOrSoleTrader S, "
     "Activity_1_TypeOfLoss S, Activity_1_ReferenceCode S, Activity_1_ReferenceYear E, "
     "Activity_1_ReferenceNumber S, Activity_1_DeferredNCBusLoss E, Activity_1_NetLoss E, "
     "Activity_2_Description S, Activity_2_IndustryCode S, Activity_2_PartnerOrSoleTrader S, "
     "Activity_2_TypeOfLoss S, Activity_2_ReferenceCode S, Activity_2_ReferenceYear E, "
     "Activity_2_ReferenceNumber S, Activity_2_DeferredNCBusLoss E, Activity_2_NetLoss E, "
     "Activity_3_Description S, Activity_3_IndustryCode S, Activity_3_PartnerOrSoleTrader S, "
     "Activity_3_TypeOfLoss S, Activity_3_ReferenceCode S, Activity_3_ReferenceYear E, "
     "Activity_3_ReferenceNumber S, Activity_3_DeferredNCBusLoss E, Activity_3_NetLoss E"},
};

// Unit record for the activity section. std::size gives the count of one class.
const TUnitDecl DuloDataBusinessP9 = {"DuloDataBusinessP9", kClasses, std::size(kClasses)};

}  // namespace dulo::data
