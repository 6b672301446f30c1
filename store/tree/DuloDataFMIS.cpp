// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TFMISIncome", dkRow, "TFMISIncomeCollection",
     "Description S, ParicipantType S, CGTEventOccur S, DoYouHoldTheInterest S, "
     "ThinningProceeds E, MarketValue E, AmountMarketValueReduced E, Deductions E, "
     "TotalincidentalReceipts E, PercentageInterestChanged E, MarketValueBeforeCGT E, TotalIncome E"},
    {"TFMISIncomeCollection", dkCollection, "TFMISIncome",
     "CGTEventOccured S, FMISIncome I"},
    {"TFMISIncomeInitial", dkRow, "TFMISIncomeInitialCollection",
     "Description S, ParicipantType S, CGTEventOccur S, DoYouHoldTheInterest S, "
     "ThinningProceeds E, MarketValue E, AmountMarketValueReduced E, TotalIncome E"},
    {"TFMISIncomeInitialCollection", dkCollection, "TFMISIncomeInitial",
     ""},
};

const TUnitDecl DuloDataFMIS = {"DuloDataFMIS", kClasses, std::size(kClasses)};

}  // namespace dulo::data
