// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TFMISDeduction", dkSection, nullptr,
     "RulingType S, YearOfProductRuling S, Number S, FMISDeductionTotal S"},
};

const TUnitDecl DuloDataFMISDeduction = {"DuloDataFMISDeduction", kClasses, std::size(kClasses)};

}  // namespace dulo::data
