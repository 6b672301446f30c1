#pragma once
// A switch of a loadable module's copy of the store, set by its run export
// before it allocates the store (beside ModuleDisplayTexts, DuloFields.h).
namespace dulo {

// With ModuleDisplayTexts: a list field's display text is still every line,
// each followed by a line break (the family module's store).
extern bool ModuleWholeListTexts;

}  // namespace dulo
