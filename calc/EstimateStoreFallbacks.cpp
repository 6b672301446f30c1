#include "calc/EstimateStoreFallbacks.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"

namespace dulo {

bool EstimateHasSpouseAtEndOfYear()
{
    if (!FieldHasData(262))
        return false;
    const QString to = GetFieldText(269).trimmed();
    return DateTextIsBlank(to) || ParseShortDate(to) == QDate(2008, 6, 30);
}

bool EstimateHasForeignIncomeData()
{
    for (int n : {1318, 1319, 1320, 1321, 1322, 1421, 1423, 1425, 1427, 192, 417, 189, 191, 1394, 1399})
        if (FieldHasData(n))
            return true;
    return false;
}

}  // namespace dulo
