// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TBusinessPSI", dkSection, nullptr,
     "AnyPSIYes S, AnyPSINo S, SatisfyResultsTestYes S, SatisfyResultsTestNo S, "
     "RecievedPSBusinessDeterminationYes S, RecievedPSBusinessDeterminationNo S, "
     "DidReceive80PercentPSIOneSourceYes S, DidReceive80PercentPSIOneSourceNo S, "
     "UnrelatedClients S, EmploymentTest S, BusinessPremisesTest S, VoluntaryAgreement E, "
     "ABNNotQuoted E, LabourHire E, PSIOther E, DeductionsPrincipalWork E, "
     "TotalOtherDeductionsPSI E, NetPSI E, NetPSILoss S"},
};

const TUnitDecl DuloDataBusinessPSI = {"DuloDataBusinessPSI", kClasses, std::size(kClasses)};

}  // namespace dulo::data
