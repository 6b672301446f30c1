#pragma once
// The income rule section of the first validation pass: the occupation,
// income items 1 to 24, the total tax withheld and the taxable income.
#include "validation/ValidationRules.h"

namespace dulo {

// Normalises the occupation code, then runs the section's rules.
void ValidateIncomeItems();
// The section's rules in running order.
const TValidationRules &IncomeItemsRules();

}  // namespace dulo
