// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TDividendsCGTAdvisories", dkRow, "TDividendsCGTAdvisoriesCollection",
     "CompanyName S, CompanyABN S, QLVRuling S"},
    {"TDividendsCGTAdvisoriesCollection", dkCollection, "TDividendsCGTAdvisories",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataDividentsCGTAdvisories = {"DuloDataDividentsCGTAdvisories", kClasses, std::size(kClasses)};

}  // namespace dulo::data
