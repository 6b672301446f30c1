#include "calc/EstimateStoreFallbacks.h"

#include "store/DuloFields.h"

namespace dulo {

bool EstimateHasForeignIncomeData()
{
    for (int n : {1318, 1319, 1320, 1321, 1322, 1421, 1423, 1425, 1427, 192, 417, 189, 191, 1394, 1399})
        if (FieldHasData(n))
            return true;
    return false;
}

}  // namespace dulo
