#include "store/DepreciationSchedule.h"

namespace dulo {

bool SmallBusinessPoolFlag = false;

void ReconcileDepreciationTotals() {}
void DepreciationMethodCode() {}
void BuildCapitalAllowancesSchedule() {}
void CapitalAllowancesPoolAssets(int, TCapitalAllowanceTotals &) {}

}  // namespace dulo
