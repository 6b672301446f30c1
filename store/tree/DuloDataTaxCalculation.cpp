// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// A single section whose properties all use code S, so every slot of a TTaxCalculation object is
// created as a TDuloStringField, amounts included. The order fixes each property's index, and a
// mistyped code letter would leave that slot without a class and add a fault rather than stop the
// build.
static const TClassDecl kClasses[] = {
    {"TTaxCalculation", dkSection, nullptr,
     "TaxableIncome S, TaxOnIncome S, MedicareLevy S, MedicareLevySurcharge S, "
     "FinancialSupplement S, HELPRepayment S, GrossTaxPayable S, TaxWithheldSalary S, "
     "TaxWithheldVoluntary S, TaxWithheldABNNotQuoted S, TaxWithheldLabourHire S, "
     "TaxWithheldTFNNotQuoted S, FrankingCredits S, FrankingCreditsFromNZCompany S, "
     "ForeignResident S, ShareOfCredit S, TaxOffsetsAvailable S, TaxOffsetsUsed S, "
     "EarlyPaymentInterestCredit S, TotalTaxOffsetsAndCredits S, RefundText S, TotalRefund S, "
     "FullName S, CurrentDate S, SpouseOrHousekeeper S, SeniorAustralians S, Superannuation S, "
     "PrivateHealthInsurance S, ZoneOrOverseasForces S, MedicalExpenses S, ParentOrInLaw S, "
     "MatureAgeWorker S, Entreptreneurs S, LandcareAndWaterFacility S, LandTransportFacilities S, "
     "JointPetroleumDevelopment S, BeneficiaryOrPensioner S, LifeInsuranceBonuses S, "
     "LumpSumPayments S, ForeignTaxCredits S, LowIncome S, ShareOfCreditLegalDisability S, "
     "BabyBonusClaim S, ChildCareTaxRebate S, TotalAvailableTaxOffsets S"},
};

// Being a plain section not named in kRegisteredSections, it is skipped by
// RegisterDuloDataClasses.
const TUnitDecl DuloDataTaxCalculation = {"DuloDataTaxCalculation", kClasses, std::size(kClasses)};

}  // namespace dulo::data
