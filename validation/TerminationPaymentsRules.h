#pragma once
// The employment termination payment section of the first validation pass:
// item 4 and its schedule of payment worksheets, and the totals of income
// and deductions.
#include "validation/ValidationRules.h"

namespace dulo {

void ValidateTerminationPayments();
// The section's rules in running order.
const TValidationRules &TerminationPaymentsRules();

}  // namespace dulo
