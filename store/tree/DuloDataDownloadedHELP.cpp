// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"THELPSFSSDetails", dkSection, nullptr,
     "HELPBalance S, SFSSBalance S, DateDownloaded D"},
};

const TUnitDecl DuloDataDownloadedHELP = {"DuloDataDownloadedHELP", kClasses, std::size(kClasses)};

}  // namespace dulo::data
