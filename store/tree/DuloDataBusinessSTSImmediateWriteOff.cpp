// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TBusinessSTSImmediateWriteOff", dkRow, "TBusinessSTSImmediateWriteOffCollection",
     "Description S, BusinessUse S, AdjustableValue S, DeductibleAmount S, TerminationValue S, "
     "AssessableAmount S"},
    {"TBusinessSTSImmediateWriteOffCollection", dkCollection, "TBusinessSTSImmediateWriteOff",
     "ProportionProportionPP S, ProportionDeductableAmtPP E, ProportionAssessableAmtPP E, "
     "ProportionProportionNPP S, ProportionDeductableAmtNPP E, ProportionAssessableAmtNPP E, "
     "Total E"},
};

const TUnitDecl DuloDataBusinessSTSImmediateWriteOff = {"DuloDataBusinessSTSImmediateWriteOff", kClasses, std::size(kClasses)};

}  // namespace dulo::data
