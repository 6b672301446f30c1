#include "store/tree/DuloData.h"

#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TDuloData", dkRoot, nullptr,
     "GeneralTaxPayerInfo TGeneralTaxPayerInfo, PersonalDetails TPersonalDetails, "
     "CGTAssReg TCGTAssRegCollection, CGTChoiceTable TCGTChoiceTableCollection, "
     "CGTNonAssWorksheet TCGTNonAssWorksheetCollection, CGTWorksheet TCGTWorksheetCollection, "
     "CGTShortForm TCGTShortFormCollection, PostalAddress TPostalAddress, "
     "HomeAddress THomeAddress, EFT TEFT, Salary TSalaryCollection, Deductions TDeductions, "
     "Losses TLosses, TaxOffsets TTaxOffsets, "
     "TRPPrivateHealthInsurance TTRPPrivateHealthInsurance, Medicare TMedicareCollection, "
     "Adjustments TAdjustments, SpousePersonalDetails TSpousePersonalDetails, "
     "SpouseIncome TSpouseIncome, TaxpayerDeclaration TTaxpayerDeclaration, "
     "PartnershipsTrusts TPartnershipsTrusts, PSI TPSI, "
     "NetIncomeLossBusiness TNetIncomeLossBusiness, "
     "DeferredNonCommercialBusinessLosses TDeferredNonCommercialBusinessLosses, "
     "FarmManagmentCapitalGains TFarmManagmentCapitalGains, ForeignEntities TForeignEntities, "
     "CGTFMISRelated TCGTFMISRelated, ForeignIncome TForeignIncome, RentBonuses TRentBonuses, "
     "OtherIncome TOtherIncome, SupplementDeductions TSupplementDeductions, "
     "SupplementOffsets TSupplementOffsets, AdjustmentsAndCredit TAdjustmentsAndCredit, "
     "BusinessPSI TBusinessPSI, BusinessP2toP7 TBusinessP2toP7, BusinessP8 TBusinessP8, "
     "BusinessP8Expenses TBusinessP8Expenses, BusinessP8ReconItems TBusinessP8ReconItems, "
     "BusinessP9 TBusinessP9, BusinessP10toP19 TBusinessP10toP19, BBClaim TBBClaim, "
     "BBBaseYear_TransferAgreement TBBBaseYear_TransferAgreement, "
     "CapitalAllowancePartA TCapitalAllowancePartA, CapitalAllowancePartB TCapitalAllowancePartB, "
     "CapitalAllowancePartCD TCapitalAllowancePartCD, FTBClaim TFTBClaim, CGTPartA TCGTPartA, "
     "CGTPartBtoD TCGTPartBtoD, CGTPartEtoG TCGTPartEtoG, CGTPartHtoJ TCGTPartHtoJ, "
     "CGTPartKtoN TCGTPartKtoN, DAIP TDAIPCollection, DBUS TDBUSCollection, DINB TDINBCollection, "
     "DLHO TDLHOCollection, ManagedFunds TManagedFundsCollection, "
     "ManagedFundsALL TManagedFundsALLCollection, PrivateHealthInsurance TMedicareCollection, "
     "DownloadedHELP THELPSFSSDetails, DownloadedDeductions TDeductionsDetails, SD TSDCollection, "
     "QLVImposed TQLVImposedInfo, QLVImposedPrefill TQLVImposedPrefill, "
     "CarryForwardCapitalLosses TCarryForwardCapitalLosses, CL TCLCollection, "
     "MedicalExpense TMedicalExpenseCollection, "
     "RentalCGTAdvisories TRentalCGTAdvisoriesCollection, "
     "DividendsCGTAdvisories TDividendsCGTAdvisoriesCollection, "
     "RentalProperty TRentalPropertyCollection, FamilyAgreement TFamilyAgreement, "
     "NonLodgment TNonLodgment, Notes TNotesCollection, "
     "PaymentSummarySchedule TPaymentSummaryScheduleCollection, "
     "BankInterest TBankInterestCollection, TaxCalculation TTaxCalculation, "
     "AIOtherPensionsOrAnnuities TAIOtherPensionsOrAnnuitiesCollection, "
     "AIPartnershipsAndTrusts TAIPartnershipsAndTrustsCollection, "
     "AIForeignEntitiesPartB TAIForeignEntitiesPartBCollection, "
     "AIForeignEntitiesPartC TAIForeignEntitiesPartCCollection, "
     "AIOtherIncomeCategoryOne TAIOtherIncomeCategoryOneCollection, "
     "AIOtherIncomeCategoryTwo TAIOtherIncomeCategoryTwoCollection, "
     "AINonEmployerSuperContribution TAINonEmployerSuperContributionCollection, "
     "AIOtherDeductions TAIOtherDeductionsCollection, "
     "AISpouseTaxOffset TAISpouseTaxOffsetCollection, AIGrossInterest TAIGrossInterestCollection, "
     "AIDividends TAIDividendsCollection, AIStandAlone TAIStandAloneCollection, "
     "AIForeignTaxCredit TAIForeignTaxCredit, DepreciationBusiness TDepreciationCollection, "
     "DepreciationDeduction TDepreciationCollection, "
     "DepreciationRental TDepreciationRentalCollection, "
     "DepreciationRentalHeader TDepreciationRentalHeaderCollection, "
     "EmploymentTermination TEmploymentTerminationCollection, "
     "EmploymentTerminationWorksheetOnly TEmploymentTerminationWorksheetOnlyCollection, "
     "SuperLumpSum TSuperLumpSumCollection, "
     "SuperLumpSumWorksheetOnly TSuperLumpSumWorksheetOnlyCollection, "
     "SuperIncomeStream TSuperIncomeStreamCollection, "
     "SuperIncomeStreamWorksheet TSuperIncomeStreamWorksheetCollection, "
     "NonSuperAnnuityWorksheet TNonSuperAnnuityWorksheetCollection, "
     "FTBIncomeRelevantAI TFTBIncomeRelevantAICollection, "
     "FTBIncomeRelevantDateAI TFTBIncomeRelevantDateAICollection, "
     "FTBActionTestAI TFTBActionTestAICollection, "
     "FTBActionTestDateAI TFTBActionTestDateAICollection, "
     "FTBPeriodsOverseasAI TFTBPeriodsOverseasAICollection, "
     "FTBPeriodsOverseasDateAI TFTBPeriodsOverseasDateAICollection, "
     "FTBOtherIncomeAI TFTBOtherIncomeAICollection, "
     "FTBOtherIncomeDateAI TFTBOtherIncomeDateAICollection, "
     "FTBAdditionalDependants TFTBAdditionalDependantsCollection, "
     "FTBAdditionalDependantsDetails TFTBAdditionalDependantsDetailsCollection, "
     "FTBSpouseDetailsAI TFTBSpouseDetailsAICollection, "
     "FTBFamilyProfileAI TFTBFamilyProfileAICollection, "
     "FTBDependantDetailsAI TFTBDependantDetailsAICollection, "
     "FTBReturnToWorkAI TFTBReturnToWorkAICollection, LowValuePool TLowValuePoolCollection, "
     "DeductionforPPQ TDeductionforPPQCollection, "
     "DeductionforPPQCostElement TDeductionforPPQCostElementCollection, "
     "BusinessLongLifeSTSPool TBusinessLongLifeSTSPoolCollection, "
     "BusinessSTSImmediateWriteOff TBusinessSTSImmediateWriteOffCollection, "
     "BusinessGeneralSTSPool TBusinessGeneralSTSPoolCollection, FMISIncome TFMISIncomeCollection, "
     "FMISIncomeInitial TFMISIncomeInitialCollection, FMISDeduction TFMISDeduction, "
     "FieldNumbersToOxrTagsMap TStrings"},
};

const TUnitDecl DuloData = {"DuloData", kClasses, std::size(kClasses)};

}  // namespace dulo::data

namespace dulo {

namespace {
bool moduleBuild = false;
const char kMapProperty[] = "FieldNumbersToOxrTagsMap";
}  // namespace

void SetDuloDataModuleBuild(bool on) { moduleBuild = on; }
bool DuloDataModuleBuild() { return moduleBuild; }

const TClassInfo &TDuloData::StaticClass()
{
    return *DuloDataClass(u"TDuloData");
}

const TClassInfo &TDuloData::ModuleClass()
{
    static const TClassInfo module = [] {
        static const char *const kept[] = {"GeneralTaxPayerInfo", "PersonalDetails", "CGTAssReg", "CGTChoiceTable",
                                           "CGTNonAssWorksheet", "CGTWorksheet", "CGTShortForm", "CGTPartA",
                                           kMapProperty};
        TClassInfo cls = StaticClass();
        cls.properties.clear();
        for (const char *name : kept) {
            const TPropInfo *p = StaticClass().FindProperty(QLatin1String(name));
            if (!p)
                continue;
            TPropInfo copy = *p;
            copy.index = int(cls.properties.size());
            cls.properties.push_back(copy);
        }
        return cls;
    }();
    return module;
}

TDuloData::TDuloData() : TDuloObject(moduleBuild ? ModuleClass() : StaticClass())
{
    // The declared class of the map is abstract: the root makes its list.
    mapIndex_ = ClassType().PropertyIndex(QLatin1String(kMapProperty));
    SetObjectProp(mapIndex_, std::make_unique<TFieldTagMap>());
    LoadFieldTagMap();
}

TFieldTagMap *TDuloData::FieldNumbersToOxrTagsMap() const
{
    return dynamic_cast<TFieldTagMap *>(GetObjectProp(mapIndex_));
}

void TDuloData::LoadFieldTagMap()
{
    dulo::LoadFieldTagMap(ExpressRecords(), *FieldNumbersToOxrTagsMap());
}

}  // namespace dulo
