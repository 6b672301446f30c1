#pragma once
// Field-list services of the family claim's rules.
#include <QList>

namespace dulo {

// Adds `field` to `fields` only when the field holds data (FieldHasData).
void AddFieldIfHoldsData(QList<int> &fields, int field);

}  // namespace dulo
