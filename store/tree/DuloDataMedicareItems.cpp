// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// TMedicareCollection holds TPrivateHealthInsurance rows, and its two properties name section
// classes instead of field codes, so each collection object is built with its own
// TMedicareLevyReductionExemption and TMedicareLevySurcharge inside it. Section entries pass
// nullptr as partner because only rows and collections are paired. TMedicalExpense and
// TPrivateHealthInsurance each name a different collection.
static const TClassDecl kClasses[] = {
    {"TMedicalExpense", dkRow, "TMedicalExpenseCollection",
     "GrossAmnt S, RefundAmnt S, NetExpense S, ServiceType S, PatientsName S, MemberFromDate D, "
     "MemberToDate D, UnpresentedExpense S"},
    {"TMedicalExpenseCollection", dkCollection, "TMedicalExpense",
     "DateDownloaded D"},
    {"TPrivateHealthInsurance", dkRow, "TMedicareCollection",
     "FirstName S, MedicareNumber S, IRN S, DateOfBirth D, TotalDaysCovered I, PolicyNumber S, "
     "PolicyIdentityCode S, PolicyCoverType S, CoverPeriodStartDate D, CoverPeriodEndDate D, "
     "DaysCovered I"},
    {"TMedicareLevyReductionExemption", dkSection, nullptr,
     "NumberDependentChildren I, FullLevyExemptionNumberDays E, FullLevyClaimType S, "
     "HalfLevyExemptionNumberDays E"},
    {"TMedicareLevySurcharge", dkSection, nullptr,
     "CoveredPrivateHospitalYes B, CoveredPrivateHospitalNo B, "
     "TaxIncomeLessThanRelavantThresholdYes B, TaxIncomeLessThanRelavantThresholdNo B, "
     "NumberDaysDoNotPaySurcharge E, NumberDependentChildren I"},
    {"TMedicareCollection", dkCollection, "TPrivateHealthInsurance",
     "MedicareLevyReductionExemption TMedicareLevyReductionExemption, "
     "MedicareLevySurcharge TMedicareLevySurcharge"},
};

// Listed in kUnits, so these six classes join the shared catalogue, and their names must not be
// reused by any other unit.
const TUnitDecl DuloDataMedicareItems = {"DuloDataMedicareItems", kClasses, std::size(kClasses)};

}  // namespace dulo::data
