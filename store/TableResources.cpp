#include "store/TableResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares its function in the global namespace.
static void InitTablesQrc() { Q_INIT_RESOURCE(tables); }

namespace dulo {

void InitTableResources()
{
    static const bool done = (InitTablesQrc(), true);
    (void)done;
}

}  // namespace dulo
