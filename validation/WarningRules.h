#pragma once
// The second validation pass: the warning rules, then the compliance
// reminders drawn from the pre-fill record kept with the return. Neither
// stops lodgment; both append to the message store.
#include "validation/ValidationRules.h"

namespace dulo {

void AddWarnings();
void AddComplianceReminders();
// The two sections' rules in running order.
const TValidationRules &WarningRules();
const TValidationRules &ComplianceReminderRules();

// Income and family tests of the warnings.
long double AssessableIncomeForSuperTest();
long double EmploymentIncomeForSuperTest();
bool HadSpouse();
long double TaxableIncomeWithSpouse(bool withSpouse);
bool WithinFamilyReductionThreshold();
bool MedicareReductionMayApply();

}  // namespace dulo
