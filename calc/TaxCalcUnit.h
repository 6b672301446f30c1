#pragma once
// The running tax estimate: tax on taxable income, Medicare levy and
// surcharge, study and supplement repayments, lump sum tax, offsets, foreign
// income and the refund or amount payable.

namespace dulo {

// Recomputes the estimate fields from the whole return.
void RunTaxEstimate();

// Recomputes the foreign income totals and the foreign tax credit.
void CalcForeignIncome();

}  // namespace dulo
