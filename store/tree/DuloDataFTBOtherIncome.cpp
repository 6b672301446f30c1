// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TFTBOtherIncomeAI", dkRow, "TFTBOtherIncomeAICollection",
     "WorksheetNo I, LowerIncomeEarner S, Dependant S, DateStoppedWork S, DateReturnedToWork S, "
     "Taxpayer S"},
    {"TFTBOtherIncomeAICollection", dkCollection, "TFTBOtherIncomeAI",
     ""},
    {"TFTBOtherIncomeDateAI", dkRow, "TFTBOtherIncomeDateAICollection",
     "WorksheetNo I, DateStartedOERI S, DateStoppedOERI S"},
    {"TFTBOtherIncomeDateAICollection", dkCollection, "TFTBOtherIncomeDateAI",
     ""},
};

const TUnitDecl DuloDataFTBOtherIncome = {"DuloDataFTBOtherIncome", kClasses, std::size(kClasses)};

}  // namespace dulo::data
