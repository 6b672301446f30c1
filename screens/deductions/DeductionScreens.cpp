#include "screens/deductions/DeductionScreens.h"

#include "program/ScreenRegistry.h"
#include "screens/deductions/CarExpensesScreens.h"
#include "screens/deductions/SectionSummaries.h"
#include "screens/deductions/WorkExpensesScreens.h"

namespace dulo {

void RegisterDeductionScreens()
{
    RegisterScreen<TQIncOvr_01>(QStringLiteral("TQIncOvr_01"));
    RegisterScreen<TQIncSum>(QStringLiteral("TQIncSum"));
    RegisterScreen<TQDedOvr_01>(QStringLiteral("TQDedOvr_01"));
    RegisterScreen<TQDedSum>(QStringLiteral("TQDedSum"));
    RegisterScreen<TQTaxOffOvr_01>(QStringLiteral("TQTaxOffOvr_01"));
    RegisterScreen<TQRebSum>(QStringLiteral("TQRebSum"));
    RegisterScreen<TQOthOvr_01>(QStringLiteral("TQOthOvr_01"));
    RegisterScreen<TQOthSum>(QStringLiteral("TQOthSum"));
    RegisterScreen<TQMedOvr_01>(QStringLiteral("TQMedOvr_01"));
    RegisterScreen<TQ21_01>(QStringLiteral("TQ21_01"));
    RegisterScreen<TQ21_02>(QStringLiteral("TQ21_02"));
    RegisterScreen<TQ21_03>(QStringLiteral("TQ21_03"));
    RegisterScreen<TQ21_04>(QStringLiteral("TQ21_04"));
    RegisterScreen<TQ21_05>(QStringLiteral("TQ21_05"));
    RegisterScreen<TQ21_06>(QStringLiteral("TQ21_06"));
    RegisterScreen<TQ21_07>(QStringLiteral("TQ21_07"));
    RegisterScreen<TQ21_08>(QStringLiteral("TQ21_08"));
    RegisterScreen<TQ21_09>(QStringLiteral("TQ21_09"));
    RegisterScreen<TQ21_10>(QStringLiteral("TQ21_10"));
    RegisterScreen<TQ21_11>(QStringLiteral("TQ21_11"));
    RegisterScreen<TQ21_12>(QStringLiteral("TQ21_12"));
    RegisterScreen<TQ22_01>(QStringLiteral("TQ22_01"));
    RegisterScreen<TQ22_03>(QStringLiteral("TQ22_03"));
    RegisterScreen<TQ23_01>(QStringLiteral("TQ23_01"));
    RegisterScreen<TQ23_02a>(QStringLiteral("TQ23_02a"));
    RegisterScreen<TQ23_03>(QStringLiteral("TQ23_03"));
}

}  // namespace dulo
