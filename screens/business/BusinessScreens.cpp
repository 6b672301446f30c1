/*
 * Registers each screen class of the business folder with the screen registry, pairing every class
 * with a string spelled exactly like its class name. The business item's own pages come first,
 * then the depreciation summaries, business, simplified pool, low-value pool, capital allowances
 * schedule, project pool and asset worksheet screens, and last the four rent screens. Registration
 * order carries no meaning in the code shown; each call stands alone.
 */
#include "screens/business/BusinessScreens.h"

#include "program/ScreenRegistry.h"
#include "screens/business/BusinessAmountScreens.h"
#include "screens/business/BusinessItemScreens.h"
#include "screens/business/CapitalAllowancesScreens.h"
#include "screens/business/DeclineInValueScreens.h"
#include "screens/business/DepreciationSummaryScreens.h"
#include "screens/business/LowValuePoolScreens.h"
#include "screens/business/ProjectPoolScreens.h"
#include "screens/business/RentScreens.h"
#include "screens/business/SmallBusinessPoolScreens.h"

namespace dulo {

// Each call ties one class to a name string written out by hand, so renaming or adding a screen
// class means changing the string here in the same way.
void RegisterBusinessScreens()
{
    RegisterScreen<TQ11_01>(QStringLiteral("TQ11_01"));
    RegisterScreen<TQ11_01a>(QStringLiteral("TQ11_01a"));
    RegisterScreen<TQ11_02>(QStringLiteral("TQ11_02"));
    RegisterScreen<TQ11_03>(QStringLiteral("TQ11_03"));
    RegisterScreen<TQ11_03a>(QStringLiteral("TQ11_03a"));
    RegisterScreen<TQ11_09>(QStringLiteral("TQ11_09"));
    RegisterScreen<TQ11_04>(QStringLiteral("TQ11_04"));
    RegisterScreen<TQ11_05>(QStringLiteral("TQ11_05"));
    RegisterScreen<TQ11_06>(QStringLiteral("TQ11_06"));
    RegisterScreen<TQ11_07>(QStringLiteral("TQ11_07"));
    RegisterScreen<TQ11_07a>(QStringLiteral("TQ11_07a"));
    RegisterScreen<TQ11_08>(QStringLiteral("TQ11_08"));
    RegisterScreen<TQ11_12>(QStringLiteral("TQ11_12"));
    RegisterScreen<TQDpr_Sum03>(QStringLiteral("TQDpr_Sum03"));
    RegisterScreen<TQDprReconciledSum>(QStringLiteral("TQDprReconciledSum"));
    RegisterScreen<TQBus_01>(QStringLiteral("TQBus_01"));
    RegisterScreen<TQSTS_imm>(QStringLiteral("TQSTS_imm"));
    RegisterScreen<TQSTS_gen>(QStringLiteral("TQSTS_gen"));
    RegisterScreen<TQSTS_lng>(QStringLiteral("TQSTS_lng"));
    RegisterScreen<TQUCA_01>(QStringLiteral("TQUCA_01"));
    RegisterScreen<TQLPD_01>(QStringLiteral("TQLPD_01"));
    RegisterScreen<TQLPD_02>(QStringLiteral("TQLPD_02"));
    RegisterScreen<TQLPD_03>(QStringLiteral("TQLPD_03"));
    RegisterScreen<TQdpr_BL>(QStringLiteral("TQdpr_BL"));
    RegisterScreen<TQPPD_01>(QStringLiteral("TQPPD_01"));
    RegisterScreen<TQPPD_02>(QStringLiteral("TQPPD_02"));
    RegisterScreen<TQPPD_03>(QStringLiteral("TQPPD_03"));
    RegisterScreen<TQPPD_03a>(QStringLiteral("TQPPD_03a"));
    RegisterScreen<TQPPD_04>(QStringLiteral("TQPPD_04"));
    // TQdpr_02, TQdpr_02d and TQdpr_03 are the asset worksheet, its indexation of further costs
    // and its totals page; they also serve the work-related type 10 and the rental types 180 to
    // 199, not only the business ones.
    RegisterScreen<TQdpr_02>(QStringLiteral("TQdpr_02"));
    RegisterScreen<TQdpr_02d>(QStringLiteral("TQdpr_02d"));
    RegisterScreen<TQdpr_03>(QStringLiteral("TQdpr_03"));

    // Rent (item 21).
    RegisterScreen<TQ16_01>(QStringLiteral("TQ16_01"));
    RegisterScreen<TQ16_01a>(QStringLiteral("TQ16_01a"));
    RegisterScreen<TQ16_02>(QStringLiteral("TQ16_02"));
    RegisterScreen<TQ16_03>(QStringLiteral("TQ16_03"));
}

}  // namespace dulo
