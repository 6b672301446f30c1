// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TFarmManagmentCapitalGains", dkSection, nullptr,
     "NetFarmManagement E, NetFarmManagementLoss S, DidYouHaveCapitalGainsYes S, "
     "DidYouHaveCapitalGainsNo S, NetCapitalGain E, TotalCurrentYear E, "
     "NetCapitalLossesCarriedForward E"},
    {"TForeignEntities", dkSection, nullptr,
     "CFCYes S, CFCNo S, CFCIncome E, TransferTrustYes S, TransferTrustNo S, "
     "TransferTrustIncome E, FIFandFLPYes S, FIFandFLPNo S, FIFandFLPIncome E"},
    {"TCGTFMISRelated", dkSection, nullptr,
     "FMISRelatedYes S, FMISRelatedNo S"},
};

const TUnitDecl DuloDataFarmManagement_CapitalGains_ForeignEntities = {"DuloDataFarmManagement_CapitalGains_ForeignEntities", kClasses, std::size(kClasses)};

}  // namespace dulo::data
