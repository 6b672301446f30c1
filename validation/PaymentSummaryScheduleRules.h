#pragma once
// The payment summary schedule behind business and personal services income
// with amounts withheld: rebuilt, required where the return shows such
// income, checked row by row and totalled against the return's amounts.
namespace dulo {

void ValidatePaymentSummarySchedule();

}  // namespace dulo
