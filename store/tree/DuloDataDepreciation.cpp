// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TDepreciation", dkRow, "TDepreciationCollection",
     "DateAcquired S, AssetDescription S, CostLessAdjustments E, OpeningWrittenDownValue E, "
     "OpeningAdjustableValue E, DisposalDate S, TerminationValue E, AssessableAmount E, "
     "DeductibleAmount E, DepreciationRatePercentage S, PrimeCost E, DiminishingValue E, "
     "PersonalUsePercentage S, LessDeductibleAmount E, ClosingWrittenDownValue E, "
     "ClosingAdjustableValue E"},
    {"TDepreciationCollection", dkCollection, "TDepreciation",
     "Title S"},
};

const TUnitDecl DuloDataDepreciation = {"DuloDataDepreciation", kClasses, std::size(kClasses)};

}  // namespace dulo::data
