#pragma once
// The running tax estimate: tax on taxable income, Medicare levy and
// surcharge, study and supplement repayments, lump sum tax, offsets, foreign
// income and the refund or amount payable. Everything is read from and
// written to the field store.
#include "calc/TaxRateScales.h"

#include <QString>

namespace dulo {

// Recomputes the estimate's result fields (91, 192, 396, 397, 661-699, 883,
// 1401-1420, 1562, 1699, 2295, and 62, 2097, 2098) from the return. A
// worksheet open in the current-worksheet fields is left exactly as it was.
void RunTaxEstimate();

// Hands the store the estimate and the foreign income totals, which it runs
// after an offset answer and after the worksheet totals change; called once
// at start-up by every program that runs store routines.
void InstallEstimateHooks();

// Recomputes the foreign income summary fields and the foreign tax paid per
// credit class from the foreign income answers and grids.
void CalcForeignIncome();

// The pensioner offset for the code letter in field 68 at a taxable income.
long double CalcSeniorPensionerOffset(long double income);

// The senior Australians code "A" to "E" from the answer bits of field 853,
// or empty.
QString SeniorAustraliansCode(int flags);

}  // namespace dulo
