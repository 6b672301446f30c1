// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TNonSuperAnnuityWorksheet", dkRow, "TNonSuperAnnuityWorksheetCollection",
     "PayerName S, PayerABN S, TaxWithheld S, GrossAmount E, DeductibleAmount E, AssessableAmount E"},
    {"TNonSuperAnnuityWorksheetCollection", dkCollection, "TNonSuperAnnuityWorksheet",
     "DateDownloaded D"},
};

const TUnitDecl DuloDataNonSuperAnnuityWorksheet = {"DuloDataNonSuperAnnuityWorksheet", kClasses, std::size(kClasses)};

}  // namespace dulo::data
