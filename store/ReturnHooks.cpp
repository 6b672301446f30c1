/*
 * Forwards each call to the matching pointer in the one shared hook set; an unset pointer makes
 * the call do nothing, return false or return the caller's fallback.
 */
#include "store/ReturnHooks.h"

namespace dulo {

namespace {
// Initialized at compile time, so every pointer reads null until start-up code installs the hooks.
constinit TReturnHooks g_hooks;
}

TReturnHooks &ReturnHooks() { return g_hooks; }

void RunTaxEstimateHook()
{
    if (g_hooks.runTaxEstimate)
        g_hooks.runTaxEstimate();
}

long double MedicareLowIncomeThresholdHook(long double fallback)
{
    return g_hooks.medicareLowIncomeThreshold ? g_hooks.medicareLowIncomeThreshold() : fallback;
}

void CalcForeignIncomeHook()
{
    if (g_hooks.calcForeignIncome)
        g_hooks.calcForeignIncome();
}

void SetPartnershipWorksheetCheckHook(bool on)
{
    if (g_hooks.setPartnershipWorksheetCheck)
        g_hooks.setPartnershipWorksheetCheck(on);
}

void LoadBabyBonusWorksheetHook()
{
    if (g_hooks.loadBabyBonusWorksheet)
        g_hooks.loadBabyBonusWorksheet();
}

bool PrefillReplyNamesClientHook() { return g_hooks.prefillReplyNamesClient && g_hooks.prefillReplyNamesClient(); }

}  // namespace dulo
