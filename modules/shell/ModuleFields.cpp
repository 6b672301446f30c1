/*
 * Tests whether a field's unrounded store value equals either no-value marker.
 */
#include "modules/shell/ModuleFields.h"

#include "store/DuloFields.h"

namespace dulo::shell {

bool FieldHoldsNoValueMarker(int field)
{
    const long double v = GetFieldVal(field, false);
    return v == 0.0049L || v == 0.0011L;
}

}  // namespace dulo::shell
