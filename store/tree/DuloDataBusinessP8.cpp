// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// The only class here is a section with no partner class (nullptr). Most line items publish three
// E amounts, PP, NPP and Total, in that order; the income lines that can go negative add three S
// Loss flags after their amounts. The string order is the published order, so moving or inserting
// a name changes every later property's place.
static const TClassDecl kClasses[] = {
    {"TBusinessP8", dkSection, nullptr,
     "GPABNNotQuotedPP E, GPABNNotQuotedNPP E, GPABNNotQuotedTotal E, GPForeignResidentPP E, "
     "GPForeignResidentNPP E, GPForeignResidentTotal E, GPVoluntaryAgreementPP E, "
     "GPVoluntaryAgreementNPP E, GPVoluntaryAgreementTotal E, GPLabourHirePP E, GPLabourHireNPP E, "
     "GPLabourHireTotal E, GovIndustryPaymentPP E, GovIndustryPaymentPPType S, "
     "GovIndustryPaymentNPP E, GovIndustryPaymentNPPType S, GovIndustryPaymentTotal E, "
     "OtherBusIncomePP E, OtherBusIncomeNPP E, OtherBusIncomeTotal E, OtherBusIncomePPLoss S, "
     "OtherBusIncomeNPPLoss S, OtherBusIncomeTotalLoss S, TotalBusIncomePP E, TotalBusIncomeNPP E, "
     "TotalBusIncomeTotal E, TotalBusIncomePPLoss S, TotalBusIncomeNPPLoss S, "
     "TotalBusIncomeTotalLoss S"},
};

// Pairs the unit name with its class table. std::size keeps the class count right when entries are
// added or removed.
const TUnitDecl DuloDataBusinessP8 = {"DuloDataBusinessP8", kClasses, std::size(kClasses)};

}  // namespace dulo::data
