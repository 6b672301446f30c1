#pragma once
// The family tax benefit rule section of the first pass: the claim's
// schedules FE (claimant), FB (spouses), FC (dependants), FD (family
// profiles) and FQ (return-to-work periods), then the lodgment-format edits
// over the return-to-work periods. Messages go to page 7801, those of FQ and
// of the edits to page 7860.
#include "validation/ValidationRules.h"

namespace dulo {

void ValidateFTBSchedules();

// The rules each block runs per worksheet, in running order.
const TValidationRules &FTBClaimantScheduleRules();
const TValidationRules &FTBSpouseScheduleRules();
const TValidationRules &FTBDependantScheduleRules();
const TValidationRules &FTBFamilyProfileRules();
const TValidationRules &FTBReturnToWorkRules();
const TValidationRules &FTBClosingEditRules();

}  // namespace dulo
