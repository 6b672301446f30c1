// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TPSI", dkSection, nullptr,
     "VoluntaryAgreement E, ABNnotQuoted E, LabourHire E, NetPSI E, NetPSILoss S"},
    {"TNetIncomeLossBusiness", dkSection, nullptr,
     "PrimaryProduction E, PrimaryProductionLoss S, NonPrimaryProduction E, "
     "NonPrimaryProductionLoss S, VoluntaryAgreement E, ABNnotQuoted E, "
     "ForeignResidentWithholding E, LabourHire E"},
    {"TDeferredNonCommercialBusinessLosses", dkSection, nullptr,
     "PartnershipActivities E, SoleTraderActivities E, PrimaryProduction E, NonPrimaryProduction E"},
};

const TUnitDecl DuloDataPSI_NetIncomeLoss_DeferredBusinessLosses = {"DuloDataPSI_NetIncomeLoss_DeferredBusinessLosses", kClasses, std::size(kClasses)};

}  // namespace dulo::data
