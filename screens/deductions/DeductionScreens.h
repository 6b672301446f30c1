#pragma once
// The deduction and business screens' registration with the interview frame.
namespace dulo {

void RegisterDeductionScreens();

}  // namespace dulo
