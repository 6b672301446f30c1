// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TLowValuePool", dkRow, "TLowValuePoolCollection",
     "Description S, OpeningValue E, CostOfAsset E, SecondCost E, TaxableUse E, OAVOfLVA E, "
     "ReducedLCA E, TerminationValue E, TerminationReduced E"},
    {"TLowValuePoolCollection", dkCollection, "TLowValuePool",
     "OpeningBalance E, ReducedOpening E, TotalReduced E, DeclineLVA E, ReducedCost E, "
     "DeclineLCA E, TotalDecline E, SumReduced E, ClosingBalance E, AssessableAdjustment E, "
     "AppointmentPP S, AppointmentNPP S"},
};

const TUnitDecl DuloDataLowValuePool = {"DuloDataLowValuePool", kClasses, std::size(kClasses)};

}  // namespace dulo::data
