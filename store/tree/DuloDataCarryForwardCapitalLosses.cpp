// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TCarryForwardCapitalLosses", dkSection, nullptr,
     "PriorYearCapitalLosses S, DateDownloaded D"},
};

const TUnitDecl DuloDataCarryForwardCapitalLosses = {"DuloDataCarryForwardCapitalLosses", kClasses, std::size(kClasses)};

}  // namespace dulo::data
