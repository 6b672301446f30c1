#include "program/ScreenRegistry.h"

#include "framework/Child.h"
#include "online/screens/AutoCompleteScreens.h"
#include "online/screens/DeclarationScreens.h"
#include "online/screens/PrefillRoadScreens.h"
#include "online/screens/UpdateScreens.h"
#include "online/screens/AlertsScreens.h"
#include "online/screens/VerificationScreens.h"
#include "prefill/screens/GrentleImportScreens.h"
#include "prefill/screens/RolloverScreens.h"
#include "print/screens/PrintScreen.h"
#include "screens/PlaceholderScreen.h"
#include "screens/income/IncomeScreens.h"
#include "screens/ProgramScreens.h"
#include "screens/deductions/DeductionScreens.h"
#include "screens/offsets/OffsetScreens.h"
#include "screens/business/BusinessScreens.h"

#include <QHash>

namespace dulo {

namespace {

QHash<QString, TScreenFactory> &Factories()
{
    static QHash<QString, TScreenFactory> factories;
    return factories;
}

}  // namespace

void RegisterScreenClass(const QString &className, TScreenFactory factory)
{
    Factories().insert(className, std::move(factory));
}

bool ScreenClassRegistered(const QString &className) { return Factories().contains(className); }

TChildForm *CreateScreenOfClass(const QString &className, int page, QWidget *owner)
{
    if (className.isEmpty())
        return nullptr;
    const auto it = Factories().constFind(className);
    TChildForm *screen = it != Factories().constEnd() ? (*it)(owner) : new TPlaceholderScreen(className, page, owner);
    screen->Loaded();
    return screen;
}

void RegisterScreens()
{
    static const bool done = [] {
        // The question screens' registration functions are called here as
        // their screens are built; until then every page shows its
        // placeholder.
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
        return true;
    }();
    (void)done;
}

}  // namespace dulo
