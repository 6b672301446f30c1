// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TRentalCGTAdvisories", dkRow, "TRentalCGTAdvisoriesCollection",
     "StreetAddressLine1 S, StreetAddressLine2 S, Suburb S, State S"},
    {"TRentalCGTAdvisoriesCollection", dkCollection, "TRentalCGTAdvisories",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataRentalCGTAdvisories = {"DuloDataRentalCGTAdvisories", kClasses, std::size(kClasses)};

}  // namespace dulo::data
