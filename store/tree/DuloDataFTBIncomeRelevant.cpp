// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TFTBIncomeRelevantAI", dkRow, "TFTBIncomeRelevantAICollection",
     "WorksheetNo I, ReceivedFrom S, ReceivedBy S, Amount S, Taxpayer S"},
    {"TFTBIncomeRelevantAICollection", dkCollection, "TFTBIncomeRelevantAI",
     ""},
    {"TFTBIncomeRelevantDateAI", dkRow, "TFTBIncomeRelevantDateAICollection",
     "WorksheetNo I, DateFrom S, DateTo S"},
    {"TFTBIncomeRelevantDateAICollection", dkCollection, "TFTBIncomeRelevantDateAI",
     ""},
};

const TUnitDecl DuloDataFTBIncomeRelevant = {"DuloDataFTBIncomeRelevant", kClasses, std::size(kClasses)};

}  // namespace dulo::data
