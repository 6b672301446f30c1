#pragma once
// Field tests of the modules' screens that the program's store does not have.
namespace dulo::shell {

// True when the field's unrounded value is exactly one of the markers for
// "no value": 0.0011 (a typed zero) or 0.0049, compared as extended reals.
bool FieldHoldsNoValueMarker(int field);

}  // namespace dulo::shell
