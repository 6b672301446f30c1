#include "store/LodgmentRoutines.h"

#include "store/PersonDetails.h"
#include "store/TableLists.h"

namespace dulo {

bool LodgerDetailsIncomplete()
{
    for (int field : {1472, 1483, 1476, 1477, 1487, 1488})
        if (!FieldHasAnswer(field))
            return true;
    return false;
}

bool IsField1481Empty() { return !Field1481HasData(); }

void DeleteLodgmentFiles() {}

}  // namespace dulo
