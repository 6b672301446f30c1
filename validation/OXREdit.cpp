#include "validation/OXREdit.h"

namespace dulo {

namespace {
TAnzsicCodeLoader g_anzsicLoader = nullptr;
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
