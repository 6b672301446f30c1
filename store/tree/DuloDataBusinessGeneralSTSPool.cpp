// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TBusinessGeneralSTSPool", dkRow, "TBusinessGeneralSTSPoolCollection",
     "Description S, CtgrBusinessUseNo S, CtgrBusinessUsePercentage S, Amount S, "
     "TaxablePurposeAmount S, Deduction S, TerminationAmt S, ReducedTerminationAmt S"},
    {"TBusinessGeneralSTSPoolCollection", dkCollection, "TBusinessGeneralSTSPool",
     "ProportionProportionPP S, ProportionDeductableAmtPP E, ProportionAssessableAmtPP E, "
     "ProportionProportionNPP S, ProportionDeductableAmtNPP E, ProportionAssessableAmtNPP E"},
};

const TUnitDecl DuloDataBusinessGeneralSTSPool = {"DuloDataBusinessGeneralSTSPool", kClasses, std::size(kClasses)};

}  // namespace dulo::data
