#pragma once
// The program's start-up steps before any window exists: the classes of the
// return object tree made creatable by name, the tax rate scales and the
// lodgment-format edit object. Each runs once per program run.
namespace dulo {

void RunStartupRegistrations();

}  // namespace dulo
