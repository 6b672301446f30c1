// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TBusinessLongLifeSTSPool", dkRow, "TBusinessLongLifeSTSPoolCollection",
     "Description S, CtgrBusinessUseNo S, CtgrBusinessUsePercentage S, Amount S, "
     "TaxablePurposeAmount S, Deduction S, TerminationAmt S, ReducedTerminationAmt S"},
    {"TBusinessLongLifeSTSPoolCollection", dkCollection, "TBusinessLongLifeSTSPool",
     "ProportionProportionPP S, ProportionDeductableAmtPP E, ProportionAssessableAmtPP E, "
     "ProportionProportionNPP S, ProportionDeductableAmtNPP E, ProportionAssessableAmtNPP E, "
     "ClosingPoolBalance E"},
};

const TUnitDecl DuloDataBusinessLongLifeSTSPool = {"DuloDataBusinessLongLifeSTSPool", kClasses, std::size(kClasses)};

}  // namespace dulo::data
