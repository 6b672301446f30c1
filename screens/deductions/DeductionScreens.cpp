#include "screens/deductions/DeductionScreens.h"

#include "program/ScreenRegistry.h"
#include "screens/deductions/SectionSummaries.h"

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
}

}  // namespace dulo
