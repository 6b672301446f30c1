#include "store/PensionRulingSchedule.h"

namespace dulo {

void BuildPensionRulingSchedule() {}
bool PensionRulingWorksheetEmpty() { return true; }

}  // namespace dulo
