#include "calc/TaxCalcUnit.h"

namespace dulo {

void RunTaxEstimate() {}

void CalcForeignIncome() {}

}  // namespace dulo
