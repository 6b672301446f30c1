#pragma once
// Minimal local versions of two presence tests that the estimate needs,
// kept here until the store and the foreign income screens provide theirs.
namespace dulo {

// Spouse named (262) and to-date (269) empty or 30/06/2008.
bool EstimateHasSpouseAtEndOfYear();
// Any foreign income or loss field holds a value.
bool EstimateHasForeignIncomeData();

}  // namespace dulo
