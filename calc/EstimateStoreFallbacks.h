#pragma once
// A minimal local version of the foreign income presence test, kept here
// until the foreign income screens provide theirs.
namespace dulo {

// Any foreign income or loss field holds a value.
bool EstimateHasForeignIncomeData();

}  // namespace dulo
