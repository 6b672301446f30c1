// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TCGTAssReg", dkRow, "TCGTAssRegCollection",
     "RelevantDate D, DatePaid D, Description S, CostElement S, Amount S, CostBaseAdjustment S, "
     "ReducedCostBaseAdjustment S, GainDeferred S"},
    {"TCGTAssRegCollection", dkCollection, "TCGTAssReg",
     "Asset S, TaxpayerName S, BaseDate D"},
};

const TUnitDecl DuloDataCGTAssetRegister = {"DuloDataCGTAssetRegister", kClasses, std::size(kClasses)};

}  // namespace dulo::data
