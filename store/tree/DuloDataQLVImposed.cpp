// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TQLVImposedInfo", dkSection, nullptr,
     "IEPAmount S, IOPAmount S, GICCreditAmount S, GICDebitAmount S, SICCreditAmount S, "
     "SICDebitAmount S, DateDownloaded D"},
    {"TQLVImposedPrefill", dkSection, nullptr,
     "IEPAmount S, IOPAmount S, GICCreditAmount S, GICDebitAmount S, SICCreditAmount S, "
     "SICDebitAmount S, DateDownloaded D"},
};

const TUnitDecl DuloDataQLVImposed = {"DuloDataQLVImposed", kClasses, std::size(kClasses)};

}  // namespace dulo::data
