#include "program/StartupRegistrations.h"

#include "calc/TaxRateScales.h"
#include "prefill/base/PrefillFramework.h"
#include "print/XMLSerializer.h"
#include "store/tree/DuloDataTree.h"
#include "validation/OXREdit.h"

namespace dulo {

void RunStartupRegistrations()
{
    static const bool done = [] {
        RegisterDuloDataClasses();
        BuildRateScales();
        OXREdit();
        RegisterPrefillSectionClasses();
        InitVariantTypeNames();
        return true;
    }();
    (void)done;
}

}  // namespace dulo
