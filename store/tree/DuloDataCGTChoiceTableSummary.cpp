// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TCGTChoiceTable", dkRow, "TCGTChoiceTableCollection",
     "Date D, Description S, AssetType S, IndexedGain S, DiscountGained S, MethodChoice S, "
     "OtherGain S, Loss S, Defer S, CollectableLossApplied S, OtherLossApplied S, NetGain S"},
    {"TCGTChoiceTableCollection", dkCollection, "TCGTChoiceTable",
     ""},
};

const TUnitDecl DuloDataCGTChoiceTableSummary = {"DuloDataCGTChoiceTableSummary", kClasses, std::size(kClasses)};

}  // namespace dulo::data
