// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// Two row/collection pairs live in this unit. Each row's third field names its collection, and
// each collection's third field names its row. The printed-forms writer finds a collection's row
// class by name in the registry, so these names must match exactly. TCGTShortFormCollection
// publishes nothing of its own (empty string). The short-form row declares its gain and loss
// columns I, while the worksheet's amounts are S.
static const TClassDecl kClasses[] = {
    {"TCGTShortForm", dkRow, "TCGTShortFormCollection",
     "AssetDescription S, AssetType S, IndexedGain I, DiscountGain I, OtherGain I, Loss I, "
     "CanDefer S, AutoDefer S"},
    {"TCGTShortFormCollection", dkCollection, "TCGTShortForm",
     ""},
    {"TCGTWorksheet", dkRow, "TCGTWorksheetCollection",
     "DateIncurred D, DescriptionOfExpendiure S, Amount S, ExcludeAmount S, NetAmount S, "
     "NetAmountIndexed S, CPIFigure S, IndexFactor S, CostBase S, ExcludedAmount S, "
     "ReducedCostBase S"},
    {"TCGTWorksheetCollection", dkCollection, "TCGTWorksheet",
     "Date D, DescriptionOfAsset S, TypeOfAsset S, SubTotalNA S, SubTotalCB S, SubTotalCRB S, "
     "BalancingAdjustmentNA S, BalancingAdjustmentCB S, BalancingAdjustmentRCB S, "
     "CostBaseDiscount S, CostBaseIndexed S, CostBasedReduced S, DistributionAdjustmentNA S, "
     "DistributionAdjustmentCB S, DistributionAdjustmentRCB S, AdjustedCostBaseNA S, "
     "AdjustedCostBaseCB S, AdjustedCostBaseRCB S, DateOFCGTEvent D, CPIForQuarter S, "
     "CapitalProceeds S, PercentageDisposed S, DaysNotExempt S, TotalDays S, CapitalProceedsIG S, "
     "CapitalProceedsDG S, CapitalProceedsOG S, LessCostBaseIG S, LessCostBaseDG S, "
     "LessCostBaseOG S, CapitalGainIG S, CapitalGainDG S, CapitalGainOG S, GainForThisYearIG S, "
     "GainForThisYearDG S, GainForThisYearOG S, GainFOrPriorYearIG S, GainFOrPriorYearDG S, "
     "GainFOrPriorYearOG S, ReducedCostBaseL S, LessCapitalProceedsL S, CapitalLossL S"},
};

// Unit record covering all four classes. std::size yields 4 from the table, so adding a class
// needs no count change here.
const TUnitDecl DuloDataCGTWorksheet = {"DuloDataCGTWorksheet", kClasses, std::size(kClasses)};

}  // namespace dulo::data
