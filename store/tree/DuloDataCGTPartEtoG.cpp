// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TCGTPartEtoG", dkSection, nullptr,
     "NAAIndexCG E, NAADiscCG E, NAAOtherCG E, AAIndexCG E, AADiscCG E, AAOtherCG E, "
     "TotalCYCGAfterCLIndexCG E, TotalCYCGAfterCLDiscCG E, TotalCYCGAfterCLOtherCG E, "
     "FromNAADiscCG E, FromAADiscCG E, SBAAReductionIndexCG E, SBAAReductionDiscCG E, "
     "SBAAReductionOtherCG E, SBRetireExemptionIndexCG E, SBRetireExemptionDiscCG E, "
     "SBRetireExemptionOtherCG E, SBRolloverIndexCG E, SBRolloverDiscCG E, SBRolloverOtherCG E"},
};

const TUnitDecl DuloDataCGTPartEtoG = {"DuloDataCGTPartEtoG", kClasses, std::size(kClasses)};

}  // namespace dulo::data
