#pragma once
// The deduction rule section of the first validation pass: items D1 to D15,
// the forestry managed investment scheme edits and the losses item L1.
#include "validation/ValidationRules.h"

namespace dulo {

void ValidateDeductions();
// The section's rules in running order.
const TValidationRules &DeductionsRules();

}  // namespace dulo
