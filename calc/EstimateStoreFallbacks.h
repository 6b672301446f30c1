#pragma once
// Minimal local versions of the store's age, pension and presence tests that
// the estimate needs, kept here until the store's own are available.
namespace dulo {

// Taxpayer at or over pension age (or veteran age with code "V"/"X") on
// 30 June 2008; writes field 922 (1 yes, 2 no).
bool EstimatePensionAgeTest(int codeField);
// The same test for the spouse (field 265), against the other sex's ages.
bool EstimateSpousePensionAgeTest(int codeField);
// Field 67 at least 1 and field 68 has data; writes field 923.
bool EstimateHasGovernmentPension();
// Spouse named (262) and to-date (269) empty or 30/06/2008.
bool EstimateHasSpouseAtEndOfYear();
// Any foreign income or loss field holds a value.
bool EstimateHasForeignIncomeData();

}  // namespace dulo
