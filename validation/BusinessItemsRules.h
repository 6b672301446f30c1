#pragma once
// The business section of the first validation pass: the simplified tax
// system questions, personal services income, the main business items P2 to
// P8 and their cross-checks, the business loss activities of P9, items P10
// to P18, the hours taken and the spouse details of the family tax benefit
// consent. One section: the pass sees it as one step.
#include "validation/ValidationRules.h"

namespace dulo {

void ValidateBusinessItems();
// The section's rules in running order.
const TValidationRules &BusinessItemsRules();

}  // namespace dulo
