// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TReturnToWork", dkSection, nullptr,
     "ReturnToWorkPeriod S, DependantNumber I, DateStoppedPaidWork S, DateReturnedToWork S, "
     "ReturnToWorkCode S, SpouseNumber I, OERIFrom S, OERITo S, OERIFrom2 S, OERITo2 S"},
    {"TFTBReturnToWorkAI", dkRow, "TFTBReturnToWorkAICollection",
     "ReturnToWork1 TReturnToWork, ReturnToWork2 TReturnToWork"},
    {"TFTBReturnToWorkAICollection", dkCollection, "TFTBReturnToWorkAI",
     ""},
};

const TUnitDecl DuloDataFTBReturnToWork = {"DuloDataFTBReturnToWork", kClasses, std::size(kClasses)};

}  // namespace dulo::data
