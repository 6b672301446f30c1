#pragma once
// The interview's own pages (progressive summary, estimate, validation
// lists): their registration with the interview frame.
namespace dulo {

void RegisterProgramScreens();

}  // namespace dulo
