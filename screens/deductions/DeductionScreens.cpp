/*
 * Registers the deduction screens, along with the section overview and summary screens, with the
 * screen registry, one call per screen class. RegisterDeductionScreens keeps no state of its own
 * and takes no arguments. Every class it names is declared in one of the headers included here,
 * for example the car expense screens in CarExpensesScreens.h and the D7 to D15 item screens in
 * OtherDeductionsScreens.h.
 */
#include "screens/deductions/DeductionScreens.h"

#include "program/ScreenRegistry.h"
#include "screens/deductions/CarExpensesScreens.h"
#include "screens/deductions/OtherDeductionsScreens.h"
#include "screens/deductions/OtherWorkExpensesScreens.h"
#include "screens/deductions/PrefilledDeductionsScreens.h"
#include "screens/deductions/SectionSummaries.h"
#include "screens/deductions/SelfEducationScreens.h"
#include "screens/deductions/SuperContributionsScreens.h"
#include "screens/deductions/TaxLossesScreens.h"
#include "screens/deductions/WorkExpensesScreens.h"

namespace dulo {

// Every string passed here is the class name spelled out exactly. Keep that pairing when adding a
// screen or renaming one.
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
    // TQ21_01 to TQ21_11 come from CarExpensesScreens.h. They are the car expense question, the
    // choice of methods (TQ21_02), the method tables (TQ21_03, 05, 07 and 09), the explanation
    // pages (TQ21_04, 06 and 08) and the two balancing questions (TQ21_10 and TQ21_11).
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
    // Self-education, other work expenses and the other deduction items.
    RegisterScreen<TQ24_01>(QStringLiteral("TQ24_01"));
    RegisterScreen<TQ24_04>(QStringLiteral("TQ24_04"));
    RegisterScreen<TQ24_05>(QStringLiteral("TQ24_05"));
    RegisterScreen<TQ24_06>(QStringLiteral("TQ24_06"));
    RegisterScreen<TQ24_07>(QStringLiteral("TQ24_07"));
    RegisterScreen<TQ24_08>(QStringLiteral("TQ24_08"));
    RegisterScreen<TQ24_09>(QStringLiteral("TQ24_09"));
    RegisterScreen<TQ24_03>(QStringLiteral("TQ24_03"));
    RegisterScreen<TQ25_03>(QStringLiteral("TQ25_03"));
    RegisterScreen<TQ25_04>(QStringLiteral("TQ25_04"));
    RegisterScreen<TQ25_05>(QStringLiteral("TQ25_05"));
    // The TQ27 to TQ33 screens from here on are defined in OtherDeductionsScreens. They are
    // registered in item order: D7 interest and dividends (TQ29), D8 gifts (TQ30), D9 cost of
    // managing tax affairs (TQ32), D10 film incentives (TQ27), D11 foreign pension UPP (TQ31) and
    // D15 other deductions (TQ33).
    RegisterScreen<TQ29_01>(QStringLiteral("TQ29_01"));
    RegisterScreen<TQ29_02a>(QStringLiteral("TQ29_02a"));
    RegisterScreen<TQ29_02>(QStringLiteral("TQ29_02"));
    RegisterScreen<TQ30_01>(QStringLiteral("TQ30_01"));
    RegisterScreen<TQ30_02>(QStringLiteral("TQ30_02"));
    RegisterScreen<TQ32_01>(QStringLiteral("TQ32_01"));
    RegisterScreen<TQ32_02>(QStringLiteral("TQ32_02"));
    RegisterScreen<TQ27_01>(QStringLiteral("TQ27_01"));
    RegisterScreen<TQ27_02>(QStringLiteral("TQ27_02"));
    RegisterScreen<TQ31_03>(QStringLiteral("TQ31_03"));
    RegisterScreen<TQ31_04>(QStringLiteral("TQ31_04"));
    RegisterScreen<TQ31_05>(QStringLiteral("TQ31_05"));
    RegisterScreen<TQ33_01>(QStringLiteral("TQ33_01"));
    RegisterScreen<TQ33_02>(QStringLiteral("TQ33_02"));
    // Tax losses, personal super contributions, pre-filled prior-year deductions.
    RegisterScreen<TQ26_01>(QStringLiteral("TQ26_01"));
    RegisterScreen<TQL1_01>(QStringLiteral("TQL1_01"));
    RegisterScreen<TQ28_01>(QStringLiteral("TQ28_01"));
    RegisterScreen<TQ28_04>(QStringLiteral("TQ28_04"));
    RegisterScreen<TQ28_02>(QStringLiteral("TQ28_02"));
    RegisterScreen<TQ28_05>(QStringLiteral("TQ28_05"));
    RegisterScreen<TQ28_06>(QStringLiteral("TQ28_06"));
    RegisterScreen<TQPreFillDeductionsScreen>(QStringLiteral("TQPreFillDeductionsScreen"));
    RegisterScreen<TQPriorDeductionsInfo>(QStringLiteral("TQPriorDeductionsInfo"));
}

}  // namespace dulo
