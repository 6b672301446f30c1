// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TFTBActionTestAI", dkRow, "TFTBActionTestAICollection",
     "WorksheetNo I, MaintenanceAction S, Taxpayer S"},
    {"TFTBActionTestAICollection", dkCollection, "TFTBActionTestAI",
     ""},
    {"TFTBActionTestDateAI", dkRow, "TFTBActionTestDateAICollection",
     "WorksheetNo I, DateEntitled S, DateActionTaken S, Exemption S"},
    {"TFTBActionTestDateAICollection", dkCollection, "TFTBActionTestDateAI",
     ""},
};

const TUnitDecl DuloDataFTBActionTest = {"DuloDataFTBActionTest", kClasses, std::size(kClasses)};

}  // namespace dulo::data
