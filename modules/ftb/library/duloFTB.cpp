// The four exports of the family tax benefit module library; all the work is
// the shell's with the family configuration.
#include "modules/ftb/FTBModule.h"
#include "modules/shell/ModuleExports.h"

DULO_MODULE_EXPORTS(RunFTBModule, dulo::ftb::FTBModuleConfig())
