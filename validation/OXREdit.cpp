#include "validation/OXREdit.h"

#include "store/IndustryCodes.h"

namespace dulo {

namespace {
TAnzsicCodeLoader g_anzsicLoader = &LoadAnzsicCodes;
}

void SetAnzsicCodeLoader(TAnzsicCodeLoader loader) { g_anzsicLoader = loader; }

TOXREdit::TOXREdit()
{
    if (g_anzsicLoader)
        g_anzsicLoader();
}

TOXREdit &OXREdit()
{
    static TOXREdit instance;
    return instance;
}

}  // namespace dulo
