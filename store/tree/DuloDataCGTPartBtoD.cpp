// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TCGTPartBtoD", dkSection, nullptr,
     "SharesAndUnits E, FMISInterest E, RealEstate E, OtherCGTAssetsEvents E, "
     "TotalCurrentYearCL E, CurrentYearCLIndexCG E, CurrentYearCLDiscCG E, CurrentYearCLOtherCG E, "
     "CurrentYearCLTotalCL E, PriorYearNetCLIndexCG E, PriorYearNetCLDiscCG E, "
     "PriorYearNetCLOtherCG E, PriorYearNetCLTotalCL E, CLTransferredIndexCG E, "
     "CLTransferredDiscCG E, CLTransferredOtherCG E, CLTransferredTotalCL E, TotalCLIndexCG E, "
     "TotalCLDiscCG E, TotalCLOtherCG E"},
};

const TUnitDecl DuloDataCGTPartBtoD = {"DuloDataCGTPartBtoD", kClasses, std::size(kClasses)};

}  // namespace dulo::data
