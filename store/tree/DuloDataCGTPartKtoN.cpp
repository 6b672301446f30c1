// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TCGTPartKtoN", dkSection, nullptr,
     "RolloverChosen S, OriginalInterestsCB E, ReplacementInterests E, CashOtherConsiderations E, "
     "AcquiringEntity S, NumberOriginalEntities E, TaxpayerTFN E, NumberOfShares E, "
     "NumberOfOptionsRights E, AmountOfConsiderations E, FirstElementCBInterests E, "
     "JointChoiceRollover S, CBStakeholderInterests E, EmployeeShareScheme S, "
     "SameMajorityPreCGTAssets S"},
};

const TUnitDecl DuloDataCGTPartKtoN = {"DuloDataCGTPartKtoN", kClasses, std::size(kClasses)};

}  // namespace dulo::data
