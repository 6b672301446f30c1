#pragma once
// The work-related expense schedule behind deduction items D1 to D5: the
// car worksheets, the expense tables, the memo texts and the agreement of
// each item's amount with its detail. Runs only when the return carries the
// schedule.
namespace dulo {

void ValidateWorkExpenseSchedule();

}  // namespace dulo
