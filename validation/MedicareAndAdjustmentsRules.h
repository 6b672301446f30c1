#pragma once
// The Medicare and adjustments rule section of the first validation pass:
// items M1 and M2, the adjustments A1 to A3, the spouse's income amounts
// and dates, and the early payment interest credit C1.
#include "validation/ValidationRules.h"

namespace dulo {

void ValidateMedicareAndAdjustments();
// The section's rules in running order.
const TValidationRules &MedicareAndAdjustmentsRules();

}  // namespace dulo
