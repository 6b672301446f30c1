#pragma once
// The question screens of the start, the personal details, the lodgment
// need and the bank account.
namespace dulo {

// Registers every screen class of this folder with the interview frame.
void RegisterIncomeScreens();

}  // namespace dulo
