/*
 * Builds field lists holding only fields that currently contain data.
 */
#include "store/ATICalcs.h"

#include "store/DuloFields.h"

namespace dulo {

void AddFieldIfHoldsData(QList<int> &fields, int field)
{
    if (FieldHasData(field))
        fields.append(field);
}

}  // namespace dulo
