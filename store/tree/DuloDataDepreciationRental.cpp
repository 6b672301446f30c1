// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// Two row and collection pairs: header rows hold RentalHeader and WorksheetID, and asset rows
// begin with WorkSheetNumber and then list the same sixteen fields, in the same order, as the
// single-asset depreciation row. Both collections declare an empty property string, so they report
// no properties of their own.
static const TClassDecl kClasses[] = {
    {"TDepreciationRentalHeader", dkRow, "TDepreciationRentalHeaderCollection",
     "RentalHeader S, WorksheetID I"},
    {"TDepreciationRentalHeaderCollection", dkCollection, "TDepreciationRentalHeader",
     ""},
    {"TDepreciationRental", dkRow, "TDepreciationRentalCollection",
     "WorkSheetNumber I, DateAcquired S, AssetDescription S, CostLessAdjustments E, "
     "OpeningWrittenDownValue E, OpeningAdjustableValue E, DisposalDate S, TerminationValue E, "
     "AssessableAmount E, DeductibleAmount E, DepreciationRatePercentage S, PrimeCost E, "
     "DiminishingValue E, PersonalUsePercentage S, LessDeductibleAmount E, "
     "ClosingWrittenDownValue E, ClosingAdjustableValue E"},
    {"TDepreciationRentalCollection", dkCollection, "TDepreciationRental",
     ""},
};

// The count comes from std::size, here 4, so adding or removing a table entry keeps the unit's
// count right.
const TUnitDecl DuloDataDepreciationRental = {"DuloDataDepreciationRental", kClasses, std::size(kClasses)};

}  // namespace dulo::data
