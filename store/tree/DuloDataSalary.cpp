// Return object tree classes of this unit, their published properties in
// printed-forms order (see DuloDataDecl.h for the notation).
#include "store/tree/DuloDataDecl.h"

namespace dulo::data {

// Property names need only be unique within one class, so TSalaryCollection may repeat LumpSumA
// and LumpSumB from TSalary, each in its own object's slot. The collection holds the totals and
// codes, while each TSalary row holds one payer's amounts. A property's index is its position in
// the list, so inserting a name in the middle shifts every later slot index.
static const TClassDecl kClasses[] = {
    {"TSalary", dkRow, "TSalaryCollection",
     "PayerABN S, PayerName S, TaxWithheld E, GrossSalary E, LumpSumA E, LumpSumB E, "
     "LumpSumAType S, Downloaded B, DataSource S"},
    {"TSalaryCollection", dkCollection, "TSalary",
     "TotalTaxWithheld E, TotalIncome E, TotalIncomeLoss S, TotalSupplementIncome E, "
     "TotalSupplementIncomeLoss S, OccupationCode S, OccupationDescription S, "
     "AllowancesTaxWithheld E, AllowancesIncome E, LumpSumA E, TypeLumpSum S, LumpSumB E, "
     "Y4PaymentDate S, Y4PayerABN S, Y4ETPType S, Y4TaxableComponent E, Y4TaxWithheld E, "
     "AustralianGovernmentAllowancesTaxWithheld E, AustralianGovernmentAllowancesIncome E, "
     "AustralianGovernmentPensionsTaxWithheld E, AustralianGovernmentPensionsIncome E, "
     "Y7TaxWithheld E, Y7TaxableComponentTaxedElement E, Y7TaxableComponentUntaxedElement E, "
     "Y7LumpSumTaxedElement E, Y7LumpSumUntaxedElement E, Y8PaymentDate S, Y8PayerABN S, "
     "Y8TaxableComponentTaxedElement E, Y8TaxableComponentUntaxedElement E, Y8TaxWithheld E, "
     "Y8TypeCode S, TotalReportableFringeBenefits E, Y9Attributed_PSI_Withheld E, "
     "Y9Attributed_PSI_Income E, GrossInterest E, GrossInterestTFNAmountsWithheld E, "
     "DividendsUnfrankedAmount E, DividendsFrankedAmount E, DividendsFrankingCredit E, "
     "DividendsTFNAmountsWIthheld E"},
};

// Two classes, so the count is 2, and both are registered, being a row and a collection.
const TUnitDecl DuloDataSalary = {"DuloDataSalary", kClasses, std::size(kClasses)};

}  // namespace dulo::data
