#pragma once
// The baby bonus claim rule section of the first validation pass: every
// claim worksheet in turn, after worksheet 1 has been recalculated.
#include "validation/ValidationRules.h"

namespace dulo {

void ValidateBabyBonusClaims();
// The rules of one claim in running order, on the claim loaded in the
// current-worksheet fields. Their page is that of the baby bonus screen;
// the section reports them at the page of the claim form in use.
const TValidationRules &BabyBonusClaimRules();

}  // namespace dulo
