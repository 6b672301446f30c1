// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TForeignIncome", dkSection, nullptr,
     "AssessableIncome E, NetEmploymentPensionIncome E, NetEmploymentPensionIncomeType S, "
     "NetPensionWithUndeductedPurchasePrice E, OtherNetIncome E, AustralianFrankingCredits E, "
     "ExemptEmploymentIncome E, TaxCredits S, OwnAssetsOutsideAusYes S, OwnAssetsOutsideAusNo S"},
};

const TUnitDecl DuloDataForeignSourceIncome = {"DuloDataForeignSourceIncome", kClasses, std::size(kClasses)};

}  // namespace dulo::data
