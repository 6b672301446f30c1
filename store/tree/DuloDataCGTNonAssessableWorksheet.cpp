// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TCGTNonAssWorksheet", dkRow, "TCGTNonAssWorksheetCollection",
     "DateIncurred D, Description S, Amount S, ExclAmt S, CostBase S, CostCPI S, EventCPI S, "
     "IndexFactor S, CostBase2 S, ExclAmt2 S, ReducedCostBase S, CapReceiptAmnt S, CostBaseAdj S, "
     "RedCostBaseAdj S, EventCostBase S, EventIndCostBase S, EventRedCostBase S"},
    {"TCGTNonAssWorksheetCollection", dkCollection, "TCGTNonAssWorksheet",
     "Date D, DescriptionOfAsset S, TypeOfAsset S, CostBaseEffectiveDate D, NonIndexedCost S, "
     "IndexedCostBase S, ReducedCostBase S, GainForThisYear1 S, GainForThisYear2 S, "
     "GainForThisYear3 S, GainForPriorYear1 S, GainForPriorYear2 S, GainForPriorYear3 S"},
};

const TUnitDecl DuloDataCGTNonAssessableWorksheet = {"DuloDataCGTNonAssessableWorksheet", kClasses, std::size(kClasses)};

}  // namespace dulo::data
