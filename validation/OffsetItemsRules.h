#pragma once
// The tax offset rule section of the first validation pass: items T1 to
// T14, the private health insurance policies of T5 and M2, the days of an
// ongoing baby bonus claim, the entrepreneurs tax offset edits and the
// total of the tax offsets.
#include "validation/ValidationRules.h"

namespace dulo {

void ValidateOffsetItems();
// The section's rules in running order.
const TValidationRules &OffsetItemsRules();

}  // namespace dulo
