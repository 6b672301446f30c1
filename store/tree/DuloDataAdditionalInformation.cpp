// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

static const TClassDecl kClasses[] = {
    {"TAIOtherPensionsOrAnnuities", dkRow, "TAIOtherPensionsOrAnnuitiesCollection",
     "Description S, AmountReceived E, TaxDeducted E, EligibleAmountBeforeUPP E, UPP E, "
     "DeathOrDisability S, TaxOffsetProportion E, DateStarted S, AmountReceivedAfter55 E, "
     "TaxOffset E"},
    {"TAIOtherPensionsOrAnnuitiesCollection", dkCollection, "TAIOtherPensionsOrAnnuities",
     ""},
    {"TAIPartnershipsAndTrusts", dkRow, "TAIPartnershipsAndTrustsCollection",
     "NameOfTrust S, Situation S, ShareOfIncome E, OtherTaxCredits E"},
    {"TAIPartnershipsAndTrustsCollection", dkCollection, "TAIPartnershipsAndTrusts",
     ""},
    {"TAIForeignEntitiesPartB", dkRow, "TAIForeignEntitiesPartBCollection",
     "NonResidentTrustName S, TrusteeName S, AttributedForeignIncome E"},
    {"TAIForeignEntitiesPartBCollection", dkCollection, "TAIForeignEntitiesPartB",
     ""},
    {"TAIForeignEntitiesPartC", dkRow, "TAIForeignEntitiesPartCCollection",
     "FIForFLPName S, AttributedForeignIncome E, ForeignTaxCredits E"},
    {"TAIForeignEntitiesPartCCollection", dkCollection, "TAIForeignEntitiesPartC",
     ""},
    {"TAIOtherIncomeCategoryOne", dkRow, "TAIOtherIncomeCategoryOneCollection",
     "Description S, PaymentAmount E, TaxWithheld E"},
    {"TAIOtherIncomeCategoryOneCollection", dkCollection, "TAIOtherIncomeCategoryOne",
     ""},
    {"TAIOtherIncomeCategoryTwo", dkRow, "TAIOtherIncomeCategoryTwoCollection",
     "Description S, PaymentAmount E, TaxWithheld E"},
    {"TAIOtherIncomeCategoryTwoCollection", dkCollection, "TAIOtherIncomeCategoryTwo",
     ""},
    {"TAINonEmployerSuperContribution", dkRow, "TAINonEmployerSuperContributionCollection",
     "LastContributionDate S, FundOrRSAName S, AccountNumber S, FundABN S, FundTFN S, "
     "AmountPaid E, DeductionClaimed E"},
    {"TAINonEmployerSuperContributionCollection", dkCollection, "TAINonEmployerSuperContribution",
     ""},
    {"TAIOtherDeductions", dkRow, "TAIOtherDeductionsCollection",
     "Description S, ExpenseType S, Amount E"},
    {"TAIOtherDeductionsCollection", dkCollection, "TAIOtherDeductions",
     ""},
    {"TAISpouseTaxOffset", dkRow, "TAISpouseTaxOffsetCollection",
     "TextData S"},
    {"TAISpouseTaxOffsetCollection", dkCollection, "TAISpouseTaxOffset",
     ""},
    {"TAIGrossInterest", dkRow, "TAIGrossInterestCollection",
     "Description S, GrossInterest E"},
    {"TAIGrossInterestCollection", dkCollection, "TAIGrossInterest",
     ""},
    {"TAIDividends", dkRow, "TAIDividendsCollection",
     "CompanyOrTrust S, UnfrankedAmount E"},
    {"TAIDividendsCollection", dkCollection, "TAIDividends",
     ""},
    {"TAIStandAlone", dkRow, "TAIStandAloneCollection",
     "TextData S"},
    {"TAIStandAloneCollection", dkCollection, "TAIStandAlone",
     ""},
    {"TAIForeignTaxCredit", dkSection, nullptr,
     "NetForeignCapitalGain E, ForeignTaxPaid E"},
};

const TUnitDecl DuloDataAdditionalInformation = {"DuloDataAdditionalInformation", kClasses, std::size(kClasses)};

}  // namespace dulo::data
