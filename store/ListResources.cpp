#include "store/ListResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares its function in the global namespace.
static void InitListsQrc() { Q_INIT_RESOURCE(lists); }

namespace dulo {

void InitListResources()
{
    static const bool done = (InitListsQrc(), true);
    (void)done;
}

}  // namespace dulo
