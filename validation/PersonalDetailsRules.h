#pragma once
// The first rule section of the first validation pass: tax agent and tax
// file numbers, personal details, names, addresses, contact details, the
// spouse's names and the refund account.
#include "validation/ValidationRules.h"

namespace dulo {

void ValidatePersonalDetails();
// The section's rules in running order.
const TValidationRules &PersonalDetailsRules();

}  // namespace dulo
