// The four exports of the capital gains module library; all the work is the
// shell's with the capital gains configuration.
#include "modules/cgt/CGTModule.h"
#include "modules/shell/ModuleExports.h"

DULO_MODULE_EXPORTS(RunCGTModule, dulo::cgt::CGTModuleConfig())
