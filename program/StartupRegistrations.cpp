#include "program/StartupRegistrations.h"

#include "calc/TaxRateScales.h"
#include "store/tree/DuloDataTree.h"
#include "validation/OXREdit.h"

namespace dulo {

void RunStartupRegistrations()
{
    static const bool done = [] {
        RegisterDuloDataClasses();
        BuildRateScales();
        OXREdit();
        return true;
    }();
    (void)done;
}

}  // namespace dulo
