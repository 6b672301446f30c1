// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TFTBPeriodsOverseasAI", dkRow, "TFTBPeriodsOverseasAICollection",
     "WorksheetNo I, PeriodsOverseasFor S, Taxpayer S"},
    {"TFTBPeriodsOverseasAICollection", dkCollection, "TFTBPeriodsOverseasAI",
     ""},
    {"TFTBPeriodsOverseasDateAI", dkRow, "TFTBPeriodsOverseasDateAICollection",
     "WorksheetNo I, DepartureDate S, ReturnDate S"},
    {"TFTBPeriodsOverseasDateAICollection", dkCollection, "TFTBPeriodsOverseasDateAI",
     ""},
};

const TUnitDecl DuloDataFTBPeriodsOverseas = {"DuloDataFTBPeriodsOverseas", kClasses, std::size(kClasses)};

}  // namespace dulo::data
