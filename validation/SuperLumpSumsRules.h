#pragma once
// The superannuation lump sum section of the first validation pass: item 8
// and its schedule of lump sum worksheets.
#include "validation/ValidationRules.h"

#include <QDate>

namespace dulo {

void ValidateSuperLumpSums();
// The section's rules in running order.
const TValidationRules &SuperLumpSumsRules();

// A payment date is outside the 2007-08 income year (false for a text that
// is empty or not a date).
bool PaidOutsideIncomeYear(int dateField);

}  // namespace dulo
