// Every question screen family the program has, registered with the
// screen registry before main runs. This file is compiled into each program
// that links the program's library (see CMakeLists.txt), so its initialiser
// always runs; the registry itself never includes the screens.
#include "program/ScreenRegistry.h"
#include "online/screens/AlertsScreens.h"
#include "online/screens/AutoCompleteScreens.h"
#include "online/screens/DeclarationScreens.h"
#include "online/screens/PrefillRoadScreens.h"
#include "online/screens/UpdateScreens.h"
#include "online/screens/VerificationScreens.h"
#include "prefill/screens/GrentleImportScreens.h"
#include "prefill/screens/RolloverScreens.h"
#include "print/screens/PrintScreen.h"
#include "screens/ProgramScreens.h"
#include "screens/business/BusinessScreens.h"
#include "screens/deductions/DeductionScreens.h"
#include "screens/income/IncomeScreens.h"
#include "screens/offsets/OffsetScreens.h"

namespace dulo {

namespace {

void RegisterScreenFamilies()
{
    RegisterIncomeScreens();
    RegisterProgramScreens();
    RegisterDeductionScreens();
    RegisterRolloverScreens();
    RegisterGrentleImportScreens();
    RegisterOffsetScreens();
    RegisterBusinessScreens();
    RegisterOnlineScreens();
    RegisterVerificationScreens();
    RegisterPrefillRoadScreens();
    RegisterAutoCompleteScreens();
    RegisterUpdateScreens();
    RegisterAlertsScreens();
    RegisterPrintScreens();
}

[[maybe_unused]] const bool g_familiesSet = (SetScreenFamilies(&RegisterScreenFamilies), true);

}  // namespace

}  // namespace dulo
