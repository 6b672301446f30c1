#include "program/StartupRegistrations.h"

#include "calc/TaxRateScales.h"
#include "prefill/base/PrefillFramework.h"
#include "print/XMLSerializer.h"

namespace dulo {

void RunStartupRegistrations()
{
    // The data classes and the edits are made at their first use (GetClass,
    // OXREdit): neither is needed to show the program's window, and making
    // them here cost a tenth of the start-up.
    static const bool done = [] {
        BuildRateScales();
        RegisterPrefillSectionClasses();
        InitVariantTypeNames();
        return true;
    }();
    (void)done;
}

}  // namespace dulo
