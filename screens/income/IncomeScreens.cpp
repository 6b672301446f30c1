#include "screens/income/IncomeScreens.h"

#include "program/ScreenRegistry.h"
#include "screens/income/PersonalDetailsScreens.h"
#include "screens/income/WelcomeScreens.h"

namespace dulo {

void RegisterIncomeScreens()
{
    RegisterScreen<TWelcome00>(QStringLiteral("TWelcome00"));
    RegisterScreen<TWelcome0a>(QStringLiteral("TWelcome0a"));
    RegisterScreen<TWelcome0b>(QStringLiteral("TWelcome0b"));
    RegisterScreen<TWelcome01>(QStringLiteral("TWelcome01"));
    RegisterScreen<TWelcome02>(QStringLiteral("TWelcome02"));
    RegisterScreen<TWelcome03>(QStringLiteral("TWelcome03"));
    RegisterScreen<TWelcome04a>(QStringLiteral("TWelcome04a"));
    RegisterScreen<TWelcome05>(QStringLiteral("TWelcome05"));
    RegisterScreen<TWelcome03a>(QStringLiteral("TWelcome03a"));
    RegisterScreen<TWelcome41>(QStringLiteral("TWelcome41"));
    RegisterScreen<TWelcome42>(QStringLiteral("TWelcome42"));
    RegisterScreen<TWelcome06>(QStringLiteral("TWelcome06"));
    RegisterScreen<TWhatIsNew>(QStringLiteral("TWhatIsNew"));

    RegisterScreen<TWelcome06a>(QStringLiteral("TWelcome06a"));
    RegisterScreen<TWelcome06c>(QStringLiteral("TWelcome06c"));
    RegisterScreen<TWelcome06d>(QStringLiteral("TWelcome06d"));
    RegisterScreen<TWelcome06f>(QStringLiteral("TWelcome06f"));
    RegisterScreen<TWelcome06i>(QStringLiteral("TWelcome06i"));
    RegisterScreen<TWelcome06g>(QStringLiteral("TWelcome06g"));
    RegisterScreen<TWelcome07>(QStringLiteral("TWelcome07"));
    RegisterScreen<TWelcome08>(QStringLiteral("TWelcome08"));
    RegisterScreen<TWelcome07_NOSPOUSE>(QStringLiteral("TWelcome07_NOSPOUSE"));
}

}  // namespace dulo
