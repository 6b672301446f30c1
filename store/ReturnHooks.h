#pragma once
// Routines of the layers above the store that a few store routines run: the
// estimate and the foreign income totals after an amount they depend on
// changes, the partnership edit rule's worksheet check, and what the pre-fill
// download kept. The store never includes those layers: at start-up each
// program (and each module) hands them in through InstallEstimateHooks
// (calc/TaxCalcUnit.h), InstallEditHooks (validation/OXREdit.h) and
// InstallPrefillHooks (prefill/base/PrefillFramework.h). A hook left unset
// does nothing (and reads as false).

namespace dulo {

struct TReturnHooks {
    // The running estimate (every result field of the return).
    void (*runTaxEstimate)() = nullptr;
    // The Medicare levy low-income threshold the last estimate run applied
    // (it follows the senior and pensioner offsets the estimate works out).
    long double (*medicareLowIncomeThreshold)() = nullptr;
    // The foreign income totals and the foreign tax paid per credit class.
    void (*calcForeignIncome)() = nullptr;
    // Turns the partnership edit rule's own worksheet check on or off.
    void (*setPartnershipWorksheetCheck)(bool on) = nullptr;
    // Loads the downloaded baby bonus details into the baby bonus worksheet.
    void (*loadBabyBonusWorksheet)() = nullptr;
    // Whether the kept pre-fill reply names the client (a family name).
    bool (*prefillReplyNamesClient)() = nullptr;
};

// The one set of hooks.
TReturnHooks &ReturnHooks();

// Each runs its hook if one is set.
void RunTaxEstimateHook();
// The threshold of the last estimate run; `fallback` without the hook.
long double MedicareLowIncomeThresholdHook(long double fallback);
void CalcForeignIncomeHook();
void SetPartnershipWorksheetCheckHook(bool on);
void LoadBabyBonusWorksheetHook();
bool PrefillReplyNamesClientHook();

}  // namespace dulo
