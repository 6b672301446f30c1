#include "screens/business/BusinessScreens.h"

#include "program/ScreenRegistry.h"
#include "screens/business/DeclineInValueScreens.h"

namespace dulo {

void RegisterBusinessScreens()
{
    RegisterScreen<TQdpr_02>(QStringLiteral("TQdpr_02"));
    RegisterScreen<TQdpr_02d>(QStringLiteral("TQdpr_02d"));
    RegisterScreen<TQdpr_03>(QStringLiteral("TQdpr_03"));
}

}  // namespace dulo
