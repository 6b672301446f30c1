#pragma once
// The capital allowances schedule: rebuilt from the depreciation
// worksheets, required where the business items show large depreciating
// asset amounts, and checked worksheet by worksheet.
#include "validation/ValidationRules.h"

namespace dulo {

void ValidateCapitalAllowancesSchedule();
// The rules run before the schedule's worksheets are checked.
const TValidationRules &CapitalAllowancesScheduleRules();

}  // namespace dulo
