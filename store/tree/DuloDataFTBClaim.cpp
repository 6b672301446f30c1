// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// All five classes are sections with a null partner, and several are nested by naming a class in
// the K position. TFTBClaim holds 2 TSpouseDetails, 4 TDependantDetails and 3 TFamilyProfile
// properties, and each TFamilyProfile holds 4 TFamilyProfileDependantDetails, so one claim reaches
// 3 × 4 = 12 family-profile dependant sections. In this table each nested class declared here
// comes before the class that uses it. Renaming a section class means changing every property
// string that names it, including those in the FTB unit files that reuse TSpouseDetails,
// TDependantDetails and TFamilyProfile. Most dates here are S text fields rather than D, and
// reordering any string changes the order the reflective interface reports.
static const TClassDecl kClasses[] = {
    {"TSpouseDetails", dkSection, nullptr,
     "TFN S, TFNCode B, SexMale S, SexFemale S, Title S, Surname S, GivenNames S, "
     "PostalAddress TAddress, DOB S, DateOfDeath S, WasThisYourSpouseYes B, WasThisYourSpouseNo B, "
     "TaxableIncome E, ReportableFringeBenefits E, NetRentalPropertyLosses E, TaxFreePensions E, "
     "ForeignIncome E, DeductibleChildMaintenanceExpenditure E, MaintenanceReceived E, "
     "RelevantPeriodFrom S, RelevantPeriodTo S, RelevantPeriod2From S, RelevantPeriod2To S"},
    {"TDependantDetails", dkSection, nullptr,
     "Surname S, GivenNames S, SexMale S, SexFemale S, DOB S, DOBCode S, PeriodOverseasFrom S, "
     "PeriodOverseasTo S, PeriodOverseas2From S, PeriodOverseas2To S, "
     "DateEntitledForChildMaintenance S, CodeMaintenanceAction B, DateMaintenanceAction S"},
    {"TFamilyProfileDependantDetails", dkSection, nullptr,
     "Dependant S, DependantFromDate S, DependantToDate S, DependantChildStatusCode S, "
     "DependantChildStatusCodeb S, DependantSharedCare E, DependantFromDate2 S, "
     "DependantToDate2 S, DependantChildStatusCode2 S, DependantChildStatusCode2b S, "
     "DependantSharedCare2 E"},
    {"TFamilyProfile", dkSection, nullptr,
     "FromDate S, ToDate S, SpouseNumber S, AgreedPercentage E, "
     "DependantNumber1 TFamilyProfileDependantDetails, "
     "DependantNumber2 TFamilyProfileDependantDetails, "
     "DependantNumber3 TFamilyProfileDependantDetails, "
     "DependantNumber4 TFamilyProfileDependantDetails"},
    {"TFTBClaim", dkSection, nullptr,
     "DateOfDeath S, IncomeTax E, ForeignIncome E, DeductibleChildMaintenanceExpenditure E, "
     "MaintenanceReceived E, RelevantPeriodFrom S, RelevantPeriodTo S, RelevantPeriod2From S, "
     "RelevantPeriod2To S, DateOverseasFrom S, DateOverseasTo S, DateOverseas2From S, "
     "DateOverseas2To S, SpouseNumber1 TSpouseDetails, SpouseNumber2 TSpouseDetails, "
     "DependantNumber1 TDependantDetails, DependantNumber2 TDependantDetails, "
     "DependantNumber3 TDependantDetails, DependantNumber4 TDependantDetails, "
     "FamilyProfile1 TFamilyProfile, FamilyProfile2 TFamilyProfile, FamilyProfile3 TFamilyProfile, "
     "DependantNumber I, DateStoppedWork S, DateReturnedWork S, ReturnToWorkCode S, "
     "SpouseNumber I, OtherEmploymentRelatedIncomeFrom S, OtherEmploymentRelatedIncomeTo S, "
     "OtherEmploymentRelatedIncome2From S, OtherEmploymentRelatedIncome2To S"},
};

// The count is std::size of the table, 5 section classes here.
const TUnitDecl DuloDataFTBClaim = {"DuloDataFTBClaim", kClasses, std::size(kClasses)};

}  // namespace dulo::data
