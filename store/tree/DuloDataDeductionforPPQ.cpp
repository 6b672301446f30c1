// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TDeductionforPPQ", dkRow, "TDeductionforPPQCollection",
     "ControlBandId I, ProjectName S, Dateprojectcommenced D, Estimatedlifeofproject_years I, "
     "Anyoftheexpenditureincurred_ I, ProceedsReceivedfromtheabandonment_ I, Projectpool_ S, "
     "Calculateddeduction I, ClosingPoolvalue I, Deductionclaimed I"},
    {"TDeductionforPPQCollection", dkCollection, "TDeductionforPPQ",
     ""},
    {"TDeductionforPPQCostElement", dkRow, "TDeductionforPPQCostElementCollection",
     "ControlDataBandId I, Costelement S, Dateexpenseincurred D, Amount I"},
    {"TDeductionforPPQCostElementCollection", dkCollection, "TDeductionforPPQCostElement",
     ""},
};

const TUnitDecl DuloDataDeductionforPPQ = {"DuloDataDeductionforPPQ", kClasses, std::size(kClasses)};

}  // namespace dulo::data
