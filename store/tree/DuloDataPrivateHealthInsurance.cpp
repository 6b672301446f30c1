// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TTRPPrivateHealthInsurance", dkSection, nullptr,
     "HealthFundID1 S, HealthFundID2 S, HealthFundID3 S, MembershipNumber1 S, MembershipNumber2 S, "
     "MembershipNumber3 S, TypeOfCover1 S, TypeOfCover2 S, TypeOfCover3 S"},
};

const TUnitDecl DuloDataPrivateHealthInsurance = {"DuloDataPrivateHealthInsurance", kClasses, std::size(kClasses)};

}  // namespace dulo::data
