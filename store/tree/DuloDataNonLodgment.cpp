// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TNonLodgment", dkSection, nullptr,
     "NonOfTheReasonsApply B, AnyFutureYears B, ReasonLine1 S, ReasonLine2 S, ReasonLine3 S"},
};

const TUnitDecl DuloDataNonLodgment = {"DuloDataNonLodgment", kClasses, std::size(kClasses)};

}  // namespace dulo::data
