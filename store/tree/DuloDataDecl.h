#pragma once
// Compact declarations from which the classes of the return object tree are
// built at first use. Each unit file holds one table of its classes:
//
//   {class name, kind, partner class, "Property K, Property K, ..."}
//
// The partner class is a collection's row class, or the collection a row
// belongs to. K is the declared class of the property: S text field,
// B boolean field, I integer field, E real field, D date-time field, or the
// name of a nested section class. The order of the properties is the order
// that the reflective interface reports.
#include <iterator>

namespace dulo::data {

enum TDeclKind : unsigned char { dkSection, dkCollection, dkRow, dkRoot };

struct TClassDecl {
    const char *name;
    TDeclKind kind;
    const char *partner;
    const char *properties;
};

struct TUnitDecl {
    const char *name;
    const TClassDecl *classes;
    unsigned count;
};

// The units of the tree, in the order their classes are catalogued.
extern const TUnitDecl DuloDataTaxPayerInfo;
extern const TUnitDecl DuloDataPersonalDetails;
extern const TUnitDecl DuloDataSalary;
extern const TUnitDecl DuloDataEmploymentTermination;
extern const TUnitDecl DuloDataEmploymentTerminationWorksheetOnly;
extern const TUnitDecl DuloDataSuperLumpSum;
extern const TUnitDecl DuloDataSuperLumpSumWorksheetOnly;
extern const TUnitDecl DuloDataSuperIncomeStream;
extern const TUnitDecl DuloDataSuperIncomeStreamWorksheet;
extern const TUnitDecl DuloDataNonSuperAnnuityWorksheet;
extern const TUnitDecl DuloDataPaymentSummarySchedule;
extern const TUnitDecl DuloDataPartnershipsTrusts;
extern const TUnitDecl DuloDataRent_Bonuses_OtherIncome;
extern const TUnitDecl DuloDataRentalProperty;
extern const TUnitDecl DuloDataForeignSourceIncome;
extern const TUnitDecl DuloDataFarmManagement_CapitalGains_ForeignEntities;
extern const TUnitDecl DuloDataPSI_NetIncomeLoss_DeferredBusinessLosses;
extern const TUnitDecl DuloDataNotes;
extern const TUnitDecl DuloDataNonLodgment;
extern const TUnitDecl DuloDataFamilyAgreement;
extern const TUnitDecl DuloDataDeductions;
extern const TUnitDecl DuloDataLossesAndAdjustments;
extern const TUnitDecl DuloDataTaxOffsets;
extern const TUnitDecl DuloDataPrivateHealthInsurance;
extern const TUnitDecl DuloDataMedicareItems;
extern const TUnitDecl DuloDataSpouseDetails;
extern const TUnitDecl DuloDataSupplementDeductions;
extern const TUnitDecl DuloDataSupplementOffsetsAdjustmentsCredits;
extern const TUnitDecl DuloDataTaxCalculation;
extern const TUnitDecl DuloDataBusinessPSI;
extern const TUnitDecl DuloDataBusinessP2toP7;
extern const TUnitDecl DuloDataBusinessP8;
extern const TUnitDecl DuloDataBusinessP8Expenses;
extern const TUnitDecl DuloDataBusinessP8ReconItems;
extern const TUnitDecl DuloDataBusinessP9;
extern const TUnitDecl DuloDataBusinessP10toP19;
extern const TUnitDecl DuloDataCapitalAllowanceSchedule;
extern const TUnitDecl DuloDataDepreciation;
extern const TUnitDecl DuloDataLowValuePool;
extern const TUnitDecl DuloDataDeductionforPPQ;
extern const TUnitDecl DuloDataDepreciationRental;
extern const TUnitDecl DuloDataBusinessGeneralSTSPool;
extern const TUnitDecl DuloDataBusinessSTSImmediateWriteOff;
extern const TUnitDecl DuloDataBusinessLongLifeSTSPool;
extern const TUnitDecl DuloDataFMIS;
extern const TUnitDecl DuloDataFMISDeduction;
extern const TUnitDecl DuloDataCGTAssetRegister;
extern const TUnitDecl DuloDataCGTWorksheet;
extern const TUnitDecl DuloDataCGTNonAssessableWorksheet;
extern const TUnitDecl DuloDataCGTChoiceTableSummary;
extern const TUnitDecl DuloDataCGTPartA;
extern const TUnitDecl DuloDataCGTPartBtoD;
extern const TUnitDecl DuloDataCGTPartEtoG;
extern const TUnitDecl DuloDataCGTPartHtoJ;
extern const TUnitDecl DuloDataCGTPartKtoN;
extern const TUnitDecl DuloDataBabyBonus;
extern const TUnitDecl DuloDataFTBClaim;
extern const TUnitDecl DuloDataFTBIncomeRelevant;
extern const TUnitDecl DuloDataFTBActionTest;
extern const TUnitDecl DuloDataFTBPeriodsOverseas;
extern const TUnitDecl DuloDataFTBSpouseDetails;
extern const TUnitDecl DuloDataFTBFamilyProfile;
extern const TUnitDecl DuloDataFTBDependantDetails;
extern const TUnitDecl DuloDataFTBOtherIncome;
extern const TUnitDecl DuloDataFTBReturnToWork;
extern const TUnitDecl DuloDataFTBAdditionalDependants;
extern const TUnitDecl DuloDataDAIP;
extern const TUnitDecl DuloDataDBUS;
extern const TUnitDecl DuloDataDINB;
extern const TUnitDecl DuloDataDLHO;
extern const TUnitDecl DuloDataManagedFunds;
extern const TUnitDecl DuloDataManagedFundsALL;
extern const TUnitDecl DuloDataDownloadedHELP;
extern const TUnitDecl DuloDataDownloadedDeductions;
extern const TUnitDecl DuloDataSD;
extern const TUnitDecl DuloDataCarryForwardCapitalLosses;
extern const TUnitDecl DuloDataQLVImposed;
extern const TUnitDecl DuloDataCL;
extern const TUnitDecl DuloDataRentalCGTAdvisories;
extern const TUnitDecl DuloDataDividentsCGTAdvisories;
extern const TUnitDecl DuloDataBankInterest;
extern const TUnitDecl DuloDataAdditionalInformation;
extern const TUnitDecl DuloData;

}  // namespace dulo::data
