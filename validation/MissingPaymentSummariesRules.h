#pragma once
// The missing payment summary worksheets of the first validation pass: each
// worksheet is loaded in turn and checked by the same rules.
#include "validation/ValidationRules.h"

namespace dulo {

void ValidateMissingPaymentSummaries();
// The rules run over one loaded worksheet, in running order.
const TValidationRules &MissingPaymentSummariesRules();

}  // namespace dulo
