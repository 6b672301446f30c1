// The converter's driver, its common setters and the entry-list sections.
#include "print/DuloConvert.h"

#include "calc/BabyBonus.h"
#include "calc/FTBClaimForms.h"
#include "prefill/base/PrefillFramework.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldRoutines.h"
#include "store/Recalc.h"
#include "store/Rounding.h"
#include "store/ScreenConfig.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace dulo {

namespace {

constexpr long double kEnteredZero = 0.0011L;

}  // namespace

TDuloObject *SubObjectAt(TDuloObject &object, QStringView path)
{
    TDuloObject *at = &object;
    for (QStringView part : path.split(u'.')) {
        at = dynamic_cast<TDuloObject *>(at->Prop(part));
        if (!at)
            throw std::logic_error(("no sub-object " + path.toString()).toStdString());
    }
    return at;
}

template <class T>
T *FieldAt(TDuloObject &object, QStringView path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    TDuloObject *owner = dot < 0 ? &object : SubObjectAt(object, path.left(dot));
    T *field = owner->PropAs<T>(dot < 0 ? path : path.mid(dot + 1));
    if (!field)
        throw std::logic_error(
            (object.ClassName() + ": no field " + path.toString() + " of " + T::StaticClass().name).toStdString());
    return field;
}

template TDuloStringField *FieldAt<TDuloStringField>(TDuloObject &, QStringView);
template TDuloBooleanField *FieldAt<TDuloBooleanField>(TDuloObject &, QStringView);
template TDuloIntegerField *FieldAt<TDuloIntegerField>(TDuloObject &, QStringView);
template TDuloExtendedField *FieldAt<TDuloExtendedField>(TDuloObject &, QStringView);
template TDuloDateTimeField *FieldAt<TDuloDateTimeField>(TDuloObject &, QStringView);
template TDuloField *FieldAt<TDuloField>(TDuloObject &, QStringView);

// --- setters ---------------------------------------------------------------

namespace {
bool NumberHeld(int n)
{
    const TDataType type = GetFieldType(n);
    return type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt;
}
}  // namespace

QString TDuloConvert::FieldTag(const TDuloData &root, int n)
{
    const QString tag = root.FieldNumbersToOxrTagsMap()->TagOf(n);
    return tag.isEmpty() ? QStringLiteral("XXX") : tag;
}

void TDuloConvert::SetStringField(TDuloData &root, TDuloStringField *field, int n)
{
    if (FieldHasData(n))
        // A code kept as a number (the occupation code, say) prints as its
        // digits: the text read gives nothing for a number.
        field->SetValue(NumberHeld(n) ? QString::number(double(GetFieldVal(n, false)), 'g', 15) : GetFieldStr(n));
    else
        field->Clear();
    field->SetOXRTag(FieldTag(root, n));
}

void TDuloConvert::SetBooleanField(TDuloData &root, TDuloBooleanField *field, int n)
{
    if (FieldHasData(n))
        field->SetValue(FieldChecked(n));
    else
        field->Clear();
    field->SetOXRTag(FieldTag(root, n));
}

void TDuloConvert::SetDateField(TDuloData &root, TDuloDateTimeField *field, int n, double defaultDate)
{
    if (FieldHasData(n)) {
        const QDate d = GetFieldDate(n, QDate());
        field->SetValue(d.isValid() ? DuloDateTimeFromDate(d) : defaultDate);
    } else {
        field->Clear();
    }
    field->SetOXRTag(FieldTag(root, n));
}

void TDuloConvert::SetAmountField(TDuloData &root, TDuloExtendedField *field, int n, bool round)
{
    if (FieldHasData(n)) {
        field->SetValue(double(GetFieldVal(n, round)));
        if (GetFieldVal(n, round) == kEnteredZero)
            field->SetValue(0.0);
    } else {
        field->Clear();
    }
    field->SetOXRTag(FieldTag(root, n));
}

void TDuloConvert::SetWholeAmountField(TDuloData &root, TDuloExtendedField *field, int n)
{
    if (FieldHasData(n))
        field->SetValue(double(std::nearbyint(GetFieldVal(n, false))));   // ties to even
    else
        field->Clear();
    field->SetOXRTag(FieldTag(root, n));
}

void TDuloConvert::SetIntegerField(TDuloData &root, TDuloIntegerField *field, int n)
{
    if (FieldHasData(n))
        field->SetValue(GetFieldInt(n));
    else
        field->Clear();
    field->SetOXRTag(FieldTag(root, n));
}

void TDuloConvert::ClearZeroAmountField(TDuloExtendedField *field)
{
    if (field->Value() == 0.0)
        field->Clear();
}

double TDuloConvert::DecimalToEnteredAmount(double value)
{
    return value == 0.0 ? double(kEnteredZero) : value;
}

double TDuloConvert::MonetaryItemValue(const QString *item)
{
    return item ? item->trimmed().toDouble() : 0.0;
}

QString TDuloConvert::StringItemText(const QString *item)
{
    return item ? *item : QString();
}

// --- entry lists -----------------------------------------------------------

namespace {

void ApplyLoss(TDuloObject &section, QStringView name)
{
    auto *amount = FieldAt<TDuloExtendedField>(section, name);
    if (amount->IsNull() || !(amount->Value() < 0))
        return;
    amount->SetValue(0 - amount->Value());
    FieldAt<TDuloStringField>(section, name.toString() + QStringLiteral("Loss"))->SetValue(QStringLiteral("L"));
}

const QStringView kColumns[3] = {u"PP", u"NPP", u"Total"};

}  // namespace

void TDuloConvert::ApplyEntries(TDuloData &root, TDuloObject &section, const char *entries)
{
    const QString text = QString::fromLatin1(entries);
    for (QStringView entry : QStringView(text).split(u';', Qt::SkipEmptyParts)) {
        const QList<QStringView> w = entry.trimmed().split(u' ', Qt::SkipEmptyParts);
        if (w.isEmpty())
            continue;
        const QStringView code = w[0];
        auto need = [&](qsizetype words) {
            if (w.size() != words)
                throw std::logic_error(("bad entry: " + entry.toString()).toStdString());
        };
        if (code == u"L") {
            need(2);
            ApplyLoss(section, w[1]);
            continue;
        }
        if (code == u"L3") {
            need(2);
            for (QStringView col : kColumns)
                ApplyLoss(section, w[1].toString() + col.toString());
            continue;
        }
        if (code == u"A3") {
            need(5);
            for (int i = 0; i < 3; ++i)
                SetAmountField(root, FieldAt<TDuloExtendedField>(section, w[1].toString() + kColumns[i].toString()),
                               w[2 + i].toInt(), true);
            continue;
        }
        need(3);
        const QStringView prop = w[1];
        const int n = w[2].toInt();
        if (code == u"F0" || code == u"F2" || code == u"G2") {
            // A number as text ("0" or "0.00"; G2 reads without rounding),
            // or the text field cleared when the field has no data.
            auto *f = FieldAt<TDuloStringField>(section, prop);
            if (FieldHasData(n))
                f->SetValue(QString::number(double(GetFieldVal(n, code != u"G2")), 'f', code == u"F0" ? 0 : 2));
            else
                f->Clear();
            continue;
        }
        switch (code.front().unicode()) {
        case 'T': SetStringField(root, FieldAt<TDuloStringField>(section, prop), n); break;
        case 'B': SetBooleanField(root, FieldAt<TDuloBooleanField>(section, prop), n); break;
        case 'D': SetDateField(root, FieldAt<TDuloDateTimeField>(section, prop), n); break;
        case 'A': SetAmountField(root, FieldAt<TDuloExtendedField>(section, prop), n, true); break;
        case 'P': SetAmountField(root, FieldAt<TDuloExtendedField>(section, prop), n, false); break;
        case 'W': SetWholeAmountField(root, FieldAt<TDuloExtendedField>(section, prop), n); break;
        case 'I': SetIntegerField(root, FieldAt<TDuloIntegerField>(section, prop), n); break;
        case 'Y': FieldAt<TDuloBooleanField>(section, prop)->SetValue(FieldChecked(n)); break;
        case 'V': FieldAt<TDuloExtendedField>(section, prop)->SetValue(double(GetFieldVal(n, true))); break;
        case 'S':
            FieldAt<TDuloStringField>(section, prop)->SetValue(FieldChecked(n) ? QStringLiteral("-1")
                                                                               : QStringLiteral("0"));
            break;
        default: throw std::logic_error(("bad code: " + entry.toString()).toStdString());
        }
    }
}

std::unique_ptr<TDuloObject> TDuloConvert::NewObject(const char *className)
{
    const TClassInfo *cls = DuloDataClass(className);
    if (!cls)
        throw std::logic_error(std::string("no tree class ") + className);
    std::unique_ptr<TPersistent> made = cls->CreateInstance();
    auto *object = dynamic_cast<TDuloObject *>(made.get());
    if (!object)
        throw std::logic_error(std::string("not a tree object: ") + className);
    made.release();
    return std::unique_ptr<TDuloObject>(object);
}

void TDuloConvert::Store(TDuloData &root, const char *name, std::unique_ptr<TDuloObject> object)
{
    const int index = root.ClassType().PropertyIndex(name);
    if (index < 0 || !root.SetObjectProp(index, std::move(object)))
        throw std::logic_error(std::string("cannot store root property ") + name);
}

// --- sections that are entry lists only -------------------------------------

namespace {

struct TPlainSection {
    const char *property;
    const char *className;
    const char *entries;
};

const TPlainSection kPostalAddress = {"PostalAddress", "TPostalAddress",
    "S AddressChangedYes 18; S AddressChangedNo 17; B AddressChanged 18; T AddressDetails.Street1 11; "
    "T AddressDetails.Street2 12; T AddressDetails.Suburb 13; T AddressDetails.State 14; "
    "T AddressDetails.Postcode 15; T AddressDetails.Country 16"};
const TPlainSection kHomeAddress = {"HomeAddress", "THomeAddress",
    "S HomeDifferentToPostalYes 20; S HomeDifferentToPostalNo 19; B HomeDifferentToPostal 20; "
    "T AddressDetails.Street1 21; T AddressDetails.Street2 22; T AddressDetails.Suburb 23; "
    "T AddressDetails.State 24; T AddressDetails.Postcode 25; T AddressDetails.Country 26"};
const TPlainSection kEFT = {"EFT", "TEFT",
    "S UseEFTThisYearYes 34; S UseEFTThisYearNo 33; T BSBNumber 35; T AccountNumber 36; T AccountName 37"};
const TPlainSection kDeductions = {"Deductions", "TDeductions",
    "A WorkRelatedCarExpenses 81; T WorkRelatedCarExpensesType 82; A WorkRelatedTravelExpenses 83; "
    "A WorkRelatedClothingExpenses 84; T WorkRelatedClothingExpensesType 85; "
    "A WorkRelatedSelfEducationExpenses 86; T WorkRelatedSelfEducationExpensesType 87; "
    "A OtherWorkRelatedExpenses 88; A LowValuePoolDeduction 1334; A InterestDividendDeductions 89; "
    "A GiftsDonations 90; A DeductibleAmountUPP 92; A CostTaxAffairs 93; A TotalSupplementDeductions 94; "
    "A TotalDeductions 95; A SubTotal 127; L SubTotal"};
const TPlainSection kLosses = {"Losses", "TLosses",
    "A PrimaryProductionLossesEarlierYears 2040; A NonPrimaryProductionLossesEarlierYears 2041; "
    "A PrimaryProductionLossesThisYear 208; A NonPrimaryProductionLossesThisYear 209; "
    "A TaxableIncomeOrLoss 96; L TaxableIncomeOrLoss"};
const TPlainSection kTaxOffsets = {"TaxOffsets", "TTaxOffsets",
    "A SpouseChildHousekeeperTaxOffset 99; T SpouseChildHousekeeperType 100; A ChildHousekeepersNetIncome 97; "
    "T SeniorAustraliansTaxOffset 103; T SeniorAustraliansVeteranCode 1311; T PensionerTaxOffset 68; "
    "T PensionerVeteranCode 2319; A SuperannuationAnnuityAndPension 109; A PrivateHealthInsurance 106; "
    "B ChildCareTaxRebate 2236; A TotalSupplementTaxOffsets 111; A TotalTaxOffsets 112"};
const TPlainSection kTRPPrivateHealthInsurance = {"TRPPrivateHealthInsurance", "TTRPPrivateHealthInsurance",
    "T HealthFundID1 910; T MembershipNumber1 911; T TypeOfCover1 912; T HealthFundID2 913; "
    "T MembershipNumber2 914; T TypeOfCover2 915; T HealthFundID3 916; T MembershipNumber3 917; "
    "T TypeOfCover3 918"};
const TPlainSection kAdjustments = {"Adjustments", "TAdjustments",
    "A Under18 121; T Under18Type 122; I MonthsEligibleThreshold 123; T DatePartYearTaxFreeThreshold 124"};
const TPlainSection kSpouseIncome = {"SpouseIncome", "TSpouseIncome",
    "A TaxableIncome 270; A TrustIncome 809; A Distributions 810; A ReportableFringeBenefits 808; "
    "A Pension 271; A ExemptPension 272; A SeparateNetIncome 273"};
const TPlainSection kTaxpayerDeclaration = {"TaxpayerDeclaration", "TTaxpayerDeclaration",
    "S SupplementarySection 133; S Attachments 135; S BusinessProfessionalItems 139; T LodgedOn 1478; "
    "T LodgedAt 1490; A ReferenceID 1429"};
const TPlainSection kPartnershipsTrusts = {"PartnershipsTrusts", "TPartnershipsTrusts",
    "A DistributionPartnerships 146; L DistributionPartnerships; A DistributionTrusts 147; L DistributionTrusts; "
    "A LandcareOperations 148; A OtherDeductions 149; T OtherDeductionsType 1227; "
    "A NetPrimaryProductionDistribution 150; L NetPrimaryProductionDistribution; "
    "A PartnershipsLessForeign 151; L PartnershipsLessForeign; A TrustsLessForeign 152; L TrustsLessForeign; "
    "A LandcareOperationsExpenses 153; A OtherDeductionsOU 154; T OtherDeductionsOUType 1229; "
    "A NetNonPrimaryProductionDistribution 155; L NetNonPrimaryProductionDistribution; A ABNNotQuoted 156; "
    "A FrankedDividends 158; A TFNAmountsWithheld 159; A PaidByTrustee 160; A ForeignResidentWithholding 1583"};
const TPlainSection kPSI = {"PSI", "TPSI",
    "A VoluntaryAgreement 388; A ABNnotQuoted 389; A LabourHire 390; A NetPSI 387; L NetPSI"};
const TPlainSection kNetIncomeLossBusiness = {"NetIncomeLossBusiness", "TNetIncomeLossBusiness",
    "A PrimaryProduction 163; L PrimaryProduction; A NonPrimaryProduction 164; L NonPrimaryProduction; "
    "A VoluntaryAgreement 166; A ABNnotQuoted 165; A ForeignResidentWithholding 2043; A LabourHire 168"};
const TPlainSection kDeferredLosses = {"DeferredNonCommercialBusinessLosses", "TDeferredNonCommercialBusinessLosses",
    "A PartnershipActivities 383; A SoleTraderActivities 391; A PrimaryProduction 2216; "
    "A NonPrimaryProduction 2217"};
const TPlainSection kFarmManagment = {"FarmManagmentCapitalGains", "TFarmManagmentCapitalGains",
    "A NetFarmManagement 167; L NetFarmManagement; S DidYouHaveCapitalGainsYes 170; "
    "S DidYouHaveCapitalGainsNo 171; A NetCapitalGain 174; A TotalCurrentYear 169; "
    "A NetCapitalLossesCarriedForward 175"};
const TPlainSection kForeignEntities = {"ForeignEntities", "TForeignEntities",
    "S CFCYes 179; S CFCNo 178; A CFCIncome 180; S TransferTrustYes 182; S TransferTrustNo 181; "
    "A TransferTrustIncome 183; S FIFandFLPYes 185; S FIFandFLPNo 184; A FIFandFLPIncome 186"};
const TPlainSection kCGTFMISRelated = {"CGTFMISRelated", "TCGTFMISRelated",
    "S FMISRelatedYes 2427; S FMISRelatedNo 2449"};
const TPlainSection kRentBonuses = {"RentBonuses", "TRentBonuses",
    "A GrossRent 195; A InterestDeductions 196; A CapitalWorksDeduction 197; A OtherRentalDeductions 198; "
    "A NetRent 199; L NetRent; A Bonuses 200"};
const TPlainSection kOtherIncome = {"OtherIncome", "TOtherIncome",
    "T TypeCategory1 202; A Category1 203; T TypeCategory2 204; A Category2 205; "
    "A TaxWithhelsLumpSumPayments 206; A TaxableProfessionalIncome 207; A TotalSupplementIncome 79; "
    "L TotalSupplementIncome"};
const TPlainSection kSupplementDeductions = {"SupplementDeductions", "TSupplementDeductions",
    "A TotalSupplementDeductions 94; A AusFilmIndustryIncentives 210; "
    "A UndeductedPurchaseOfForeignPensionAnnuity 211; T SuperFundName 212; T SuperAccountNumber 213; "
    "A SuperDeduction 214; T SuperABN 1437; T SuperTFN 1467; A ProjectPool 1304; "
    "T OtherDeductionsDesciption 215; A ElectionExpenses 216; A OtherDeductions 217"};
const TPlainSection kSupplementOffsets = {"SupplementOffsets", "TSupplementOffsets",
    "A TotalSupplementTaxOffsets 111; A SuperContributionsPaid 218; A SuperTaxOffsets 219; "
    "A ZoneOverseasForces 220; A OffsetNetMedicalExpenses 221; A Parent 222; A Landcare 955; "
    "A NetIncome 2037; L NetIncome; A EntrepreneursTurnover 2105; A EntrepreneursIncome 2107; "
    "T EntrepreneursCode 2108; A Other 223; T OtherType 224"};
const TPlainSection kAdjustmentsAndCredit = {"AdjustmentsAndCredit", "TAdjustmentsAndCredit",
    "A FamilyTrustDistributionTaxPaid 107; P CreditForInterestOnTaxPaid 226"};
const TPlainSection kBusinessPSI = {"BusinessPSI", "TBusinessPSI",
    "S AnyPSIYes 2020; S AnyPSINo 2008; S SatisfyResultsTestYes 1335; S SatisfyResultsTestNo 1336; "
    "S RecievedPSBusinessDeterminationYes 177; S RecievedPSBusinessDeterminationNo 176; "
    "S DidReceive80PercentPSIOneSourceYes 1337; S DidReceive80PercentPSIOneSourceNo 1338; "
    "S UnrelatedClients 826; S EmploymentTest 827; S BusinessPremisesTest 828; A VoluntaryAgreement 131; "
    "A ABNNotQuoted 157; A LabourHire 261; A PSIOther 264; A DeductionsPrincipalWork 284; "
    "A TotalOtherDeductionsPSI 372; A NetPSI 387; L NetPSI"};
const TPlainSection kBusinessP2toP7 = {"BusinessP2toP7", "TBusinessP2toP7",
    "T DescriptionMainBusiness 274; T IndustryCode 2128; A NumberBusinessActivities 381; "
    "S StatusOfBusinessCeased 276; S StatusOfBusinessCommenced 277; T BusinessName 278; T ABN 382; "
    "T BusinessAddress.Street1 279; T BusinessAddress.Street2 280; T BusinessAddress.Suburb 281; "
    "T BusinessAddress.State 282; T BusinessAddress.Postcode 283; S SellGoodsAndServicesYes 529; "
    "S SellGoodsAndServicesNo 530"};
const TPlainSection kBusinessP8 = {"BusinessP8", "TBusinessP8",
    "A3 GPABNNotQuoted 285 286 287; A3 GPForeignResident 2038 2039 2047; A3 GPVoluntaryAgreement 288 289 290; "
    "A3 GPLabourHire 593 594 595; A GovIndustryPaymentPP 291; T GovIndustryPaymentPPType 292; "
    "A GovIndustryPaymentNPP 293; T GovIndustryPaymentNPPType 294; A GovIndustryPaymentTotal 295; "
    "A3 OtherBusIncome 296 297 298; L3 OtherBusIncome; A3 TotalBusIncome 299 300 301; L3 TotalBusIncome"};
const TPlainSection kBusinessP8Expenses = {"BusinessP8Expenses", "TBusinessP8Expenses",
    "A3 OpeningStock 302 303 304; A3 Purchases 305 306 307; A3 ClosingStock 308 309 310; "
    "T ClosingStockTotalType 311; A3 CostOfSales 312 313 314; A3 ForeignResidentExp 2045 2046 2044; "
    "A3 ContractorExp 315 316 317; A3 SuperannuationExp 318 319 320; A3 BadDebts 321 322 323; "
    "A3 LeaseExp 324 325 326; A3 RentExp 327 328 329; A3 InterestExpAus 330 331 332; "
    "A3 InterestExpOverseas 333 334 335; A3 DepreciationExp 336 337 338; T DepreciationExpTotalType 2009; "
    "A3 MotorVehicleExp 339 340 341; T MotorVehicleExpTotalType 342; A3 RepairsExp 343 344 345; "
    "A3 AllOtherExp 346 347 348; A3 TotalExp 349 350 351; L3 CostOfSales; L3 TotalExp"};
const TPlainSection kBusinessP8ReconItems = {"BusinessP8ReconItems", "TBusinessP8ReconItems",
    "A3 DeductEnviroProtectionExp 355 356 357; A3 Section40to880Deduction 1230 1231 1232; "
    "A3 BusDeductionProjectPool 1233 1234 1235; A3 LandcareOpBusDeduction 358 359 360; "
    "A3 IncomeReconAdjustments 361 362 363; A3 ExpensesReconAdjustments 374 375 376; "
    "A3 NetBusIncomeLossThisYear 1236 1237 1238; A3 DeferredNCBusLossPriorYear 1239 1240 1241; "
    "A3 NetBusinessIncomeOrLoss 163 164 364; L3 IncomeReconAdjustments; L3 ExpensesReconAdjustments; "
    "L3 NetBusIncomeLossThisYear; L3 NetBusinessIncomeOrLoss"};
const TPlainSection kBusinessP9 = {"BusinessP9", "TBusinessP9",
    "T Activity_1_Description 227; T Activity_1_IndustryCode 2129; T Activity_1_PartnerOrSoleTrader 228; "
    "T Activity_1_TypeOfLoss 229; T Activity_1_ReferenceCode 2085; A Activity_1_ReferenceYear 2088; "
    "T Activity_1_ReferenceNumber 2091; A Activity_1_DeferredNCBusLoss 230; A Activity_1_NetLoss 1339; "
    "T Activity_2_Description 233; T Activity_2_IndustryCode 2135; T Activity_2_PartnerOrSoleTrader 234; "
    "T Activity_2_TypeOfLoss 235; T Activity_2_ReferenceCode 2086; A Activity_2_ReferenceYear 2089; "
    "T Activity_2_ReferenceNumber 2092; A Activity_2_DeferredNCBusLoss 236; A Activity_2_NetLoss 1340; "
    "T Activity_3_Description 239; T Activity_3_IndustryCode 2141; T Activity_3_PartnerOrSoleTrader 240; "
    "T Activity_3_TypeOfLoss 241; T Activity_3_ReferenceCode 2087; A Activity_3_ReferenceYear 2090; "
    "T Activity_3_ReferenceNumber 2093; A Activity_3_DeferredNCBusLoss 242; A Activity_3_NetLoss 1341"};
const TPlainSection kBusinessP10toP19 = {"BusinessP10toP19", "TBusinessP10toP19",
    "A LowCostAssetsDeduction 1342; A GeneralPoolAssetsDeduction 1343; A LongLifePoolAssetsDeduction 1344; "
    "A TradeDebtors 365; A TradeCreditors 366; A TotalSalaryWageExpenses 367; "
    "T TotalSalaryWageExpensesType 368; A AssociatedPersonsPayments 369; "
    "A IntangibleDepreciatingAssets 1345; A OtherDepreciatingAssets 370; A TermValueIntangibleAssets 1346; "
    "A TermValueOtherAssets 371; T TradingStockElection 1600; A HoursTaken 377"};

void ConvertPlain(TDuloData &root, const TPlainSection &s)
{
    auto object = TDuloConvert::NewObject(s.className);
    TDuloConvert::ApplyEntries(root, *object, s.entries);
    TDuloConvert::Store(root, s.property, std::move(object));
}

// The cells of a list field; a cell beyond the end reads as an empty text.
struct TCells {
    const QStringList *list = nullptr;
    QString operator[](qsizetype i) const
    {
        return list && i >= 0 && i < list->size() ? list->at(i) : QString();
    }
    qsizetype Count() const { return list ? list->size() : 0; }
};

double CellNumber(const QString &cell)
{
    bool ok = false;
    const double v = cell.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// An amount as "0.00": two decimals, no grouping, "-" for negatives; the
// entered-zero marker and other amounts below half a cent give "0.00".
QString FormatFixed2(long double v)
{
    QString text = QString::number(double(v), 'f', 2);
    if (text == u"-0.00")
        text = QStringLiteral("0.00");
    return text;
}

}  // namespace

// --- personal sections -----------------------------------------------------

std::unique_ptr<TDuloObject> TDuloConvert::ConvertGeneralTaxPayerInfo(TDuloData &root)
{
    auto s = NewObject("TGeneralTaxPayerInfo");
    ApplyEntries(root, *s,
                 "T TaxFileNumber 1; T TaxAgentNumber 997; B IsAustralianResident 2; "
                 "S IsAustralianResidentYes 2; S IsAustralianResidentNo 3; S NeedToLodgeInFutureYes 30; "
                 "S NeedToLodgeInFutureNo 32");
    FieldAt<TDuloStringField>(*s, u"CurrentTaxYear")->SetValue(QStringLiteral("2008"));
    auto *lrn = FieldAt<TDuloStringField>(*s, u"LodgementReferenceNumber");
    if (FieldHasData(1715))
        lrn->SetValue(GetFieldStr(1715));
    else
        lrn->Clear();
    return s;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertPersonalDetails(TDuloData &root)
{
    auto s = NewObject("TPersonalDetails");
    ApplyEntries(root, *s,
                 "S GenderM 4; S GenderF 5; B GenderMale 4; T Title 6; T FamilyName 7; T GivenNames 8; "
                 "S ChangedNameYes 10; S ChangedNameNo 9; B ChangedName 10; T PreviousSurname 384");
    FieldAt<TDuloStringField>(*s, u"FullName")->SetValue(GetFieldStr(8) + u' ' + GetFieldStr(7));
    ApplyEntries(root, *s,
                 "B NeedToLodge 30; T FirstName 576; T OtherGivenNames 577; T Suffix 981; D BirthDate 27; "
                 "T AreaCode 28; T PhoneNumber 29");
    return s;
}

namespace {

std::unique_ptr<TDuloObject> ConvertSpousePersonalDetails(TDuloData &root)
{
    auto s = TDuloConvert::NewObject("TSpousePersonalDetails");
    TDuloConvert::ApplyEntries(root, *s,
        "T Surname 262; T GivenNames 263; T DOB 265; S SexMale 250; S SexFemale 251; "
        "S SpouseFullYearYes 266; S SpouseFullYearNo 267; T SpouseFromDate 268; T SpouseToDate 269; "
        "B TransferCCR 2074; T TFN 2075; T CRN 249");
    FieldAt<TDuloBooleanField>(*s, u"CRNValid")->SetValue(!FieldIsEmpty(249));
    return s;
}

}  // namespace

// --- income ----------------------------------------------------------------

std::unique_ptr<TDuloObject> TDuloConvert::ConvertSalary(TDuloData &root)
{
    auto c = NewObject("TSalaryCollection");
    ApplyEntries(root, *c,
        "A TotalTaxWithheld 72; A TotalIncome 80; A TotalSupplementIncome 79; L TotalIncome; "
        "L TotalSupplementIncome; T OccupationDescription 39; T OccupationCode 38; A AllowancesTaxWithheld 55; "
        "A AllowancesIncome 56; A LumpSumA 58; T TypeLumpSum 1435; A LumpSumB 60; T Y4PaymentDate 2412; "
        "T Y4PayerABN 2414; T Y4ETPType 2416; A Y4TaxableComponent 2415; A Y4TaxWithheld 2413; "
        "A AustralianGovernmentAllowancesTaxWithheld 64; A AustralianGovernmentAllowancesIncome 65; "
        "A AustralianGovernmentPensionsTaxWithheld 66; A AustralianGovernmentPensionsIncome 67; "
        "A Y7TaxWithheld 2436; A Y7TaxableComponentTaxedElement 2411; A Y7TaxableComponentUntaxedElement 2417; "
        "A Y7LumpSumTaxedElement 2418; A Y7LumpSumUntaxedElement 2424; T Y8PaymentDate 2419; "
        "T Y8PayerABN 2425; A Y8TaxableComponentTaxedElement 2421; A Y8TaxableComponentUntaxedElement 2422; "
        "A Y8TaxWithheld 2420; T Y8TypeCode 2423; A TotalReportableFringeBenefits 126; "
        "A Y9Attributed_PSI_Withheld 385; A Y9Attributed_PSI_Income 386; A GrossInterest 73; "
        "A GrossInterestTFNAmountsWithheld 74; A DividendsUnfrankedAmount 75; A DividendsFrankedAmount 76; "
        "A DividendsFrankingCredit 77; A DividendsTFNAmountsWIthheld 78");
    const TCells cells{GetFieldLst(404)};
    if (!cells.list)
        return c;
    auto *rows = static_cast<TDuloCollection *>(c.get());
    constexpr int W = 11;
    const qsizetype listRows = cells.Count() / W;
    TDuloRow *last = nullptr;
    for (qsizetype r = 0; r < listRows; ++r) {
        const qsizetype b = r * W;
        bool empty = true;
        for (int i = 0; i <= 6; ++i)
            empty = empty && cells[b + i].isEmpty();
        if (empty)
            continue;
        // A filled row after five skipped ones has no row to fold into: it
        // opens one of its own, so that no income goes missing.
        const bool fold = r >= 5 && last;
        TDuloRow *row = fold ? last : rows->Add();
        auto *gross = FieldAt<TDuloExtendedField>(*row, u"GrossSalary");
        auto *tax = FieldAt<TDuloExtendedField>(*row, u"TaxWithheld");
        FieldAt<TDuloStringField>(*row, u"PayerABN")->SetValue(fold ? QStringLiteral("See Attachments") : cells[b]);
        FieldAt<TDuloStringField>(*row, u"PayerName")->SetValue(cells[b + 1]);
        gross->SetValue((fold ? gross->Value() : 0.0) + CellNumber(cells[b + 2]));
        FieldAt<TDuloExtendedField>(*row, u"LumpSumA")->SetValue(CellNumber(cells[b + 3]));
        FieldAt<TDuloStringField>(*row, u"LumpSumAType")->SetValue(cells[b + 4]);
        FieldAt<TDuloExtendedField>(*row, u"LumpSumB")->SetValue(CellNumber(cells[b + 5]));
        tax->SetValue((fold ? tax->Value() : 0.0) + CellNumber(cells[b + 6]));
        FieldAt<TDuloBooleanField>(*row, u"Downloaded")->SetValue(cells[b + 8] == u"Y");
        FieldAt<TDuloStringField>(*row, u"DataSource")->SetValue(cells[b + 9]);
        last = row;
    }
    for (qsizetype n = listRows; n < 6; ++n) {
        TDuloRow *row = rows->Add();
        for (int i = 0; i < row->PropertyCount(); ++i)
            if (auto *f = dynamic_cast<TDuloField *>(row->GetObjectProp(i)))
                f->Clear();
    }
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertForeignIncome(TDuloData &root)
{
    auto s = NewObject("TForeignIncome");
    ApplyEntries(root, *s,
        "A AssessableIncome 970; A NetEmploymentPensionIncome 187; T NetEmploymentPensionIncomeType 188; "
        "A NetPensionWithUndeductedPurchasePrice 189; A OtherNetIncome 190; A AustralianFrankingCredits 2006; "
        "A ExemptEmploymentIncome 191");
    auto *credits = FieldAt<TDuloStringField>(*s, u"TaxCredits");
    const long double v = GetFieldVal(192, false);
    if (FieldIsEmpty(192) || (v >= 0 && v < kEnteredZero))
        credits->Clear();
    else
        credits->SetValue(QString::number(double(v), 'f', 2));
    credits->SetOXRTag(QStringLiteral("AWJ"));
    ApplyEntries(root, *s, "S OwnAssetsOutsideAusYes 194; S OwnAssetsOutsideAusNo 193");
    return s;
}

// --- offsets and Medicare ----------------------------------------------------

std::unique_ptr<TDuloObject> TDuloConvert::ConvertMedicare(TDuloData &root)
{
    auto c = NewObject("TMedicareCollection");
    ApplyEntries(root, *c,
        "I MedicareLevyReductionExemption.NumberDependentChildren 113; "
        "A MedicareLevyReductionExemption.FullLevyExemptionNumberDays 114; "
        "T MedicareLevyReductionExemption.FullLevyClaimType 115; "
        "A MedicareLevyReductionExemption.HalfLevyExemptionNumberDays 116; "
        "Y MedicareLevySurcharge.CoveredPrivateHospitalYes 120; Y MedicareLevySurcharge.CoveredPrivateHospitalNo 119; "
        "Y MedicareLevySurcharge.TaxIncomeLessThanRelavantThresholdYes 925; "
        "Y MedicareLevySurcharge.TaxIncomeLessThanRelavantThresholdNo 924; "
        "A MedicareLevySurcharge.NumberDaysDoNotPaySurcharge 117; "
        "I MedicareLevySurcharge.NumberDependentChildren 118");
    const TCells cells{GetFieldLst(973)};
    if (cells.Count() < 1)
        return c;
    auto *rows = static_cast<TDuloCollection *>(c.get());
    const qsizetype count = (cells.Count() - 5) / 5 + 1;   // truncating toward zero
    for (qsizetype i = 0; i < count; ++i) {
        TDuloRow *row = rows->Add();
        auto cell = [&](int k) { return cells[5 * i + k].trimmed().toUpper(); };
        FieldAt<TDuloStringField>(*row, u"PolicyIdentityCode")->SetValue(cell(0));
        FieldAt<TDuloStringField>(*row, u"PolicyNumber")->SetValue(cell(1));
        const QString cover = cell(2);
        FieldAt<TDuloStringField>(*row, u"PolicyCoverType")->SetValue(cover == u"B" ? QStringLiteral("C") : cover);
    }
    return c;
}

// --- capital allowances ------------------------------------------------------

std::unique_ptr<TDuloObject> TDuloConvert::ConvertCapitalAllowancePart(TDuloData &root, int part)
{
    static const char *const kClass[] = {"TCapitalAllowancePartA", "TCapitalAllowancePartB",
                                         "TCapitalAllowancePartCD"};
    static const char *const kEntries[] = {
        "A TotalCostDepreciatingAssetsLess1000 711; A TotalCostDepreciatingAssetsMore1000 712; "
        "A TotalCostMotorVehicles 713; S HaveYouSelfAssessedNo 714; S HaveYouSelfAssessedYes 715; "
        "A DepreciatingAssets 716; A MotorVehicles 717",
        "A AssessableBalancingAmounts 718; A DeductibleBalancingAmounts 719; A DeductionPrimeCost 720; "
        "A DeductionDiminishingValue 721; A AdjustableValues 722; A ClosingPoolBalancePrevious 734; "
        "A LowCostAssets 727; A OpeningAdjustableValues 728; A SecondElements 735; A ClosingPoolBalance 729; "
        "A TerminationValues 736; S DidRecalculateEffectiveLifeNo 730; S DidRecalculateEffectiveLifeYes 731; "
        "A DepreciatingAssets 732; A MotorVehicles 733",
        "A NumberProjectPools 737; A ClosingPoolValuesPrevious 738; A ClosingPoolValues 739; "
        "A IncurredEnvironmentalAssessment 740; A MiningCapitalExpenditure 741; A OtherProjectAmounts 742; "
        "A IntangibleDepreciatingAssets 743; A OtherDepreciatingAssets 744"};
    auto s = NewObject(kClass[part]);
    constexpr int kSchedule = 13;
    if (WorksheetListNotEmpty(kSchedule)) {
        if (part == 0)
            ApplyEntries(root, *s, "T TaxpayerName 397; T ABN 382; T NameOfEntity 278");
        LoadWorksheet(kSchedule, 1);
        ApplyEntries(root, *s, kEntries[part]);
        SaveWorksheet(kSchedule, 1);
        return s;
    }
    auto clearAs = [&](QStringView name, const QString &tag) {
        TDuloField *f = FieldAt<TDuloExtendedField>(*s, name);
        f->Clear();
        f->SetOXRTag(tag);
    };
    if (part == 0) {
        for (auto [name, tag] : {std::pair{u"TaxpayerName", "XXX"}, {u"ABN", "EBN"}, {u"NameOfEntity", "AVO"}}) {
            auto *f = FieldAt<TDuloStringField>(*s, name);
            f->Clear();
            f->SetOXRTag(QString::fromLatin1(tag));
        }
    }
    // Every amount of the part, whatever its entry list calls it.
    const QString entries = QString::fromLatin1(kEntries[part]);
    for (QStringView e : QStringView(entries).split(u';')) {
        const auto w = e.trimmed().split(u' ');
        if (w[0] == u"A")
            clearAs(w[1], QStringLiteral("XXX"));
    }
    return s;
}

// --- baby bonus --------------------------------------------------------------

namespace {

constexpr int kBabyBonusType = 18;

// Brings the return and the claim's computed fields up to date with the
// first claim worksheet loaded; false without a claim worksheet.
bool PrepareBabyBonus()
{
    if (!WorksheetListNotEmpty(kBabyBonusType))
        return false;
    RecalculateReturnToFixedPoint();
    LoadWorksheet(kBabyBonusType, 1);
    CalcBB();
    return true;
}

void TagAll(TDuloObject &s, const char *names, bool clear = false)
{
    const QString text = QString::fromLatin1(names);
    for (QStringView name : QStringView(text).split(u' ', Qt::SkipEmptyParts)) {
        auto *f = dynamic_cast<TDuloField *>(s.Prop(name));
        if (!f)
            throw std::logic_error(("no field " + name.toString()).toStdString());
        if (clear)
            f->Clear();
        f->SetOXRTag(QStringLiteral("XXX"));
    }
}

}  // namespace

std::unique_ptr<TDuloObject> TDuloConvert::ConvertBBClaim(TDuloData &root)
{
    auto s = NewObject("TBBClaim");
    if (!PrepareBabyBonus()) {
        TagAll(*s, "BaseYear BaseYearTaxableIncome ClaimYearTaxableIncome BereavementDate", true);
        TagAll(*s, "ChildsSurname ChildGivenNames ChildDOB ChildDOBCode DateLegallyResponsible NumberOfDays "
                   "SpouseSurname SpouseGivenNames SpouseNameChangedYes SpouseNameChangedNo SpousePreviousName "
                   "SpouseDOB SpouseBaseYear");
        return s;
    }
    ApplyEntries(root, *s,
        "T BaseYear 719; A BaseYearTaxableIncome 721; A ClaimYearTaxableIncome 723; D BereavementDate 2003; "
        "T ChildsSurname 710; T ChildGivenNames 1109; T ChildDOB 714; T ChildDOBCode 720; "
        "T DateLegallyResponsible 715; I NumberOfDays 718; T SpouseSurname 725; T SpouseGivenNames 1110; "
        "B SpouseNameChangedYes 728; B SpouseNameChangedNo 730; T SpousePreviousName 729; T SpouseDOB 727; "
        "A SpouseBaseYear 2004; Y SpouseTransferEligibilityYes 2005; Y SpouseTransferEligibilityNo 2021");
    auto *days = FieldAt<TDuloIntegerField>(*s, u"NumberOfDays");
    if (FieldIsEmpty(718) || days->Value() == 0)
        days->Clear();
    SaveWorksheet(kBabyBonusType, 1);
    return s;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertBBBaseYearTransferAgreement(TDuloData &root)
{
    auto s = NewObject("TBBBaseYear_TransferAgreement");
    if (!PrepareBabyBonus()) {
        FieldAt<TDuloStringField>(*s, u"BaseYear")->Clear();
        TagAll(*s, "SpouseFullName BaseYear ChildName FullName DateLegallyResponsible TotalDaysEligible");
        return s;
    }
    ApplyEntries(root, *s,
        "T SpouseFullName 2180; T BaseYear 735; T ChildName 733; T FullName 734; "
        "T DateLegallyResponsible 738; I TotalDaysEligible 717");
    SaveWorksheet(kBabyBonusType, 1);
    return s;
}

// --- capital gains worksheet collections --------------------------------------

QString TDuloConvert::AssetCategoryText(const QString &code)
{
    static const std::pair<const char *, const char *> kTexts[] = {
        {"UA", "UA - Active asset - Units in a unit trust"},
        {"UN", "UN - Non-active asset - Units in a unit trust"},
        {"SA", "SA - Active asset - Shares"},
        {"SN", "SN - Non-active asset - Shares"},
        {"RA", "RA - Active asset - Real estate"},
        {"RN", "RN - Non-active asset - Real estate"},
        {"G", "G  - Goodwill"},
        {"A", "A  - Collectables"},
        {"P", "P  - Personal-use assets"},
        {"OA", "OA - Active asset - Other asset or CGT event"},
        {"ON", "ON - Non-active asset - Other asset or CGT event"},
        {"FA", "FA - Active asset - Forestry managed investment scheme interest"},
        {"FN", "FN - Non-active asset - Forestry managed investment scheme interest"}};
    for (auto [c, text] : kTexts)
        if (code == QLatin1String(c))
            return QString::fromLatin1(text);
    return QStringLiteral("Other");
}

namespace {

[[noreturn]] void NotConvertible(const QString &text, const char *what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)).toStdString());
}

double TextAmount(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        NotConvertible(text, "floating point value");
    return v;
}

// Puts a converted text into the property; an empty text clears it. Kinds:
// t text, d date, a amount "0.00", w whole number, c asset category,
// y "Yes"/"No" only.
void SetConverted(TDuloObject &o, QStringView prop, QChar kind, const QString &text)
{
    if (text.isEmpty()) {
        dynamic_cast<TDuloField &>(*o.Prop(prop)).Clear();
        return;
    }
    switch (kind.unicode()) {
    case 't': FieldAt<TDuloStringField>(o, prop)->SetValue(text); break;
    case 'c': FieldAt<TDuloStringField>(o, prop)->SetValue(TDuloConvert::AssetCategoryText(text)); break;
    case 'a': FieldAt<TDuloStringField>(o, prop)->SetValue(QString::number(TextAmount(text), 'f', 2)); break;
    // The indexation factor as the worksheet holds it (three decimals): the
    // printed row multiplies out.
    case 'x': FieldAt<TDuloStringField>(o, prop)->SetValue(QString::number(TextAmount(text), 'f', 3)); break;
    case 'd': {
        const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            NotConvertible(text, "date");
        FieldAt<TDuloDateTimeField>(o, prop)->SetValue(DuloDateTimeFromDate(d));
        break;
    }
    case 'w': {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        if (!ok)
            NotConvertible(text, "integer value");
        FieldAt<TDuloIntegerField>(o, prop)->SetValue(v);
        break;
    }
    case 'y':
        if (text == u"Yes" || text == u"No")
            FieldAt<TDuloStringField>(o, prop)->SetValue(text);
        else
            FieldAt<TDuloStringField>(o, prop)->Clear();
        break;
    default: throw std::logic_error("bad conversion kind");
    }
}

// The text a field gives a converted property: empty without data; a
// number field's amount as a plain number, not its grouped display text.
QString FieldSourceText(int n, QChar kind)
{
    if (!FieldHasData(n))
        return QString();
    if (kind == u'a' || kind == u'w') {
        const TDataType t = GetFieldType(n);
        if (t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt)
            return QString::number(double(GetFieldVal(n, false)), 'g', 17);
    }
    return GetFieldText(n);
}

// "k Property source; ..." with source a field number.
void ConvertFields(TDuloObject &o, const char *entries)
{
    const QString text = QString::fromLatin1(entries);
    for (QStringView e : QStringView(text).split(u';', Qt::SkipEmptyParts)) {
        const auto w = e.trimmed().split(u' ', Qt::SkipEmptyParts);
        const int n = w[2].toInt();
        SetConverted(o, w[1], w[0].front(), FieldSourceText(n, w[0].front()));
    }
}

// Rows of a grid list field: "k Property cell; ...".
void ConvertGridRows(TDuloCollection &c, const QStringList *list, int width, qsizetype rows, const char *entries,
                     bool zeroCellClears = false)
{
    const TCells cells{list};
    const QString text = QString::fromLatin1(entries);
    const auto items = QStringView(text).split(u';', Qt::SkipEmptyParts);
    for (qsizetype r = 0; r < rows; ++r) {
        TDuloRow *row = c.Add();
        for (QStringView e : items) {
            const auto w = e.trimmed().split(u' ', Qt::SkipEmptyParts);
            QString cell = cells[r * width + w[2].toInt()];
            if (zeroCellClears && w[1] == u"Amount" && cell == u"O")
                cell.clear();
            SetConverted(*row, w[1], w[0].front(), cell);
        }
    }
}

qsizetype RoundedRows(const QStringList *list, int width)
{
    const qsizetype count = list ? list->size() : 0;
    return qsizetype(std::nearbyint(double(count - 1) / width));
}

}  // namespace

std::unique_ptr<TDuloObject> TDuloConvert::ConvertCGTAssReg(TDuloData &)
{
    auto c = NewObject("TCGTAssRegCollection");
    ConvertFields(*c, "t Asset 710; d BaseDate 1101; t TaxpayerName 397");
    if (FieldHasData(1102)) {
        const QStringList *list = GetFieldLst(1102);
        ConvertGridRows(static_cast<TDuloCollection &>(*c), list, 11, RoundedRows(list, 11),
                        "d RelevantDate 1; d DatePaid 2; t Description 3; t CostElement 4; a Amount 6; "
                        "a CostBaseAdjustment 7; a ReducedCostBaseAdjustment 8; t GainDeferred 9",
                        true);
    }
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertCGTChoiceTable(TDuloData &)
{
    auto c = NewObject("TCGTChoiceTableCollection");
    if (FieldHasData(803)) {
        const QStringList *list = GetFieldLst(803);
        ConvertGridRows(static_cast<TDuloCollection &>(*c), list, 21, RoundedRows(list, 21),
                        "t Description 1; t AssetType 2; a IndexedGain 3; a DiscountGained 4; t MethodChoice 6; "
                        "a OtherGain 7; a Loss 8; t Defer 11; a CollectableLossApplied 12; a OtherLossApplied 14; "
                        "a NetGain 16");
    }
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertCGTNonAssWorksheet(TDuloData &)
{
    auto c = NewObject("TCGTNonAssWorksheetCollection");
    ConvertFields(*c, "d Date 396; t DescriptionOfAsset 710; c TypeOfAsset 714; d CostBaseEffectiveDate 1151; "
                      "a NonIndexedCost 1152; a IndexedCostBase 1153; a ReducedCostBase 1154; "
                      "a GainForThisYear1 1157; a GainForThisYear2 1155; a GainForThisYear3 1159; "
                      "a GainForPriorYear1 1158; a GainForPriorYear2 1156; a GainForPriorYear3 1160");
    if (FieldHasData(1199)) {
        const QStringList *list = GetFieldLst(1199);
        ConvertGridRows(static_cast<TDuloCollection &>(*c), list, 23, RoundedRows(list, 23),
                        "d DateIncurred 0; t Description 4; a Amount 7; a ExclAmt 8; a CostBase 9; a CostCPI 10; "
                        "a EventCPI 11; x IndexFactor 12; a CostBase2 13; a ExclAmt2 14; a ReducedCostBase 15; "
                        "a CapReceiptAmnt 16; a CostBaseAdj 17; a RedCostBaseAdj 18; a EventCostBase 19; "
                        "a EventIndCostBase 20; a EventRedCostBase 21");
    }
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertCGTWorksheet(TDuloData &)
{
    auto c = NewObject("TCGTWorksheetCollection");
    ConvertFields(*c,
        "d Date 396; t DescriptionOfAsset 710; c TypeOfAsset 714; a SubTotalNA 1106; a SubTotalCB 1107; "
        "a SubTotalCRB 1108; a BalancingAdjustmentNA 1109; a BalancingAdjustmentCB 1110; "
        "a BalancingAdjustmentRCB 1111; a CostBaseDiscount 1112; a CostBaseIndexed 1113; a CostBasedReduced 1114; "
        "a DistributionAdjustmentNA 1115; a DistributionAdjustmentCB 1116; a DistributionAdjustmentRCB 1117; "
        "a AdjustedCostBaseNA 1118; a AdjustedCostBaseCB 1119; a AdjustedCostBaseRCB 1120; d DateOFCGTEvent 1121; "
        "a CPIForQuarter 1122; a CapitalProceeds 1123; a PercentageDisposed 1124; a DaysNotExempt 1125; "
        "a TotalDays 1126; a CapitalProceedsIG 1130; a CapitalProceedsDG 1133; a CapitalProceedsOG 1136; "
        "a LessCostBaseIG 1131; a LessCostBaseDG 1134; a LessCostBaseOG 1137; a CapitalGainIG 1132; "
        "a CapitalGainDG 1135; a CapitalGainOG 1138; a GainForThisYearIG 1157; a GainForThisYearDG 1155; "
        "a GainForThisYearOG 1159; a GainFOrPriorYearIG 1158; a GainFOrPriorYearDG 1156; "
        "a GainFOrPriorYearOG 1160; a ReducedCostBaseL 1139; a LessCapitalProceedsL 1140; a CapitalLossL 1141");
    if (FieldHasData(1105)) {
        const QStringList *list = GetFieldLst(1105);
        ConvertGridRows(static_cast<TDuloCollection &>(*c), list, 12, RoundedRows(list, 12),
                        "d DateIncurred 0; t DescriptionOfExpendiure 1; a Amount 2; a ExcludeAmount 3; "
                        "a NetAmount 4; a NetAmountIndexed 5; a CPIFigure 6; x IndexFactor 8; a CostBase 9; "
                        "a ExcludedAmount 10; a ReducedCostBase 11");
    }
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertCGTShortForm(TDuloData &)
{
    auto c = NewObject("TCGTShortFormCollection");
    if (FieldHasData(1201)) {
        const QStringList *list = GetFieldLst(1201);
        ConvertGridRows(static_cast<TDuloCollection &>(*c), list, 21, list ? list->size() / 21 : 0,
                        "t AssetDescription 1; t AssetType 2; w IndexedGain 3; w DiscountGain 4; w OtherGain 7; "
                        "w Loss 8; y CanDefer 9; y AutoDefer 10");
    }
    return c;
}

// --- capital gains schedule -------------------------------------------------------

namespace {

constexpr int kCGTScheduleType = 469;

bool CGTScheduleRequired()
{
    return WorksheetListNotEmpty(kCGTScheduleType)
        && (FieldChecked(2427) || GetFieldVal(169, true) >= 10001 || GetFieldVal(983, true) >= 10001);
}

struct TCGTPart {
    const char *className;
    const char *worksheetEntries;
};

const TCGTPart kCGTParts[] = {
    {"TCGTPartA", "A NAASharesAndUnitsIndexCG 711; A NAASharesAndUnitsDiscCG 712; A NAASharesAndUnitsOtherCG 713; A NAA"
        "FMISInterestIndexCG 1173; A NAAFMISInterestDiscCG 1171; A NAAFMISInterestOtherCG 1167; A NAARealEsta"
        "teIndexCG 714; A NAARealEstateDiscCG 715; A NAARealEstateOtherCG 716; A NAAOtherCGTAssetsIndexCG 717"
        "; A NAAOtherCGTAssetsDiscCG 718; A NAAOtherCGTAssetsOtherCG 719; A NAACollectablesIndexCG 720; A NAA"
        "CollectablesDiscCG 721; A NAACollectablesOtherCG 722; A AASharesAndUnitsIndexCG 723; A AASharesAndUn"
        "itsDiscCG 724; A AASharesAndUnitsOtherCG 725; A AAFMISInterestIndexCG 1168; A AAFMISInterestDiscCG 1"
        "172; A AAFMISInterestOtherCG 1170; A AARealEstateIndexCG 726; A AARealEstateDiscCG 727; A AARealEsta"
        "teOtherCG 728; A AAOtherCGTAssetsIndexCG 729; A AAOtherCGTAssetsDiscCG 730; A AAOtherCGTAssetsOtherC"
        "G 731; A TotalCYCGIndexCG 732; A TotalCYCGDiscCG 733; A TotalCYCGOtherCG 734"},
    {"TCGTPartBtoD", "A SharesAndUnits 735; A FMISInterest 1169; A RealEstate 736; A OtherCGTAssetsEvents 737; A TotalCurr"
        "entYearCL 738; A CurrentYearCLIndexCG 739; A CurrentYearCLDiscCG 740; A CurrentYearCLOtherCG 741; A "
        "CurrentYearCLTotalCL 742; A PriorYearNetCLIndexCG 743; A PriorYearNetCLDiscCG 744; A PriorYearNetCLO"
        "therCG 745; A PriorYearNetCLTotalCL 746; A CLTransferredIndexCG 747; A CLTransferredDiscCG 748; A CL"
        "TransferredOtherCG 749; A CLTransferredTotalCL 1100; A TotalCLIndexCG 1101; A TotalCLDiscCG 1102; A "
        "TotalCLOtherCG 1103"},
    {"TCGTPartEtoG", "A NAAIndexCG 1105; A NAADiscCG 1106; A NAAOtherCG 1107; A AAIndexCG 1108; A AADiscCG 1109; A AAOther"
        "CG 1110; A TotalCYCGAfterCLIndexCG 1111; A TotalCYCGAfterCLDiscCG 1112; A TotalCYCGAfterCLOtherCG 11"
        "13; A FromNAADiscCG 1114; A FromAADiscCG 1115; A SBAAReductionIndexCG 1116; A SBAAReductionDiscCG 11"
        "17; A SBAAReductionOtherCG 1118; A SBRetireExemptionIndexCG 1119; A SBRetireExemptionDiscCG 1120; A "
        "SBRetireExemptionOtherCG 1121; A SBRolloverIndexCG 1122; A SBRolloverDiscCG 1123; A SBRolloverOtherC"
        "G 1124"},
    {"TCGTPartHtoJ", "A TotalCGTIndex 1125; A TotalCGTDisc 1126; A TotalCGTOther 1127; A DeductionIndex 1128; A DeductionD"
        "isc 1129; A DeductionOther 1130; A NetCapitalGain 1131; A UNCLCollectables 1132; A UNCLCGTAssetsEven"
        "ts 1133; A ExemptCapitalGain 1134; T CGTAssetEventCode 1135"},
    {"TCGTPartKtoN", "S RolloverChosen 1136; A OriginalInterestsCB 1137; A ReplacementInterests 1138; A CashOtherConsidera"
        "tions 1139; S AcquiringEntity 1140; A NumberOriginalEntities 1142; A TaxpayerTFN 1143; A NumberOfSha"
        "res 1144; A NumberOfOptionsRights 1145; A AmountOfConsiderations 1146; A FirstElementCBInterests 114"
        "7; S JointChoiceRollover 1148; A CBStakeholderInterests 1150; S EmployeeShareScheme 1151; S SameMajo"
        "rityPreCGTAssets 1153"},
};

}  // namespace

std::unique_ptr<TDuloObject> TDuloConvert::ConvertCGTPart(TDuloData &root, int part)
{
    const TCGTPart &p = kCGTParts[part];
    auto s = NewObject(p.className);
    if (CGTScheduleRequired()) {
        if (part == 0)
            ApplyEntries(root, *s, "A TFN 1; T TaxpayerName 397; T ABN 382");
        LoadWorksheet(kCGTScheduleType, 1);
        ApplyEntries(root, *s, p.worksheetEntries);
        SaveWorksheet(kCGTScheduleType, 1);
        return s;
    }
    // Not required: every field null and tagged "XXX" (the identity fields
    // keep their own tags); the ticks of the last part stay as they are.
    for (int i = 0; i < s->PropertyCount(); ++i) {
        auto *f = dynamic_cast<TDuloField *>(s->GetObjectProp(i));
        if (!f || (part == 4 && !dynamic_cast<TDuloExtendedField *>(f)))
            continue;
        const QString &name = s->ClassType().properties[size_t(i)].name;
        f->Clear();
        f->SetOXRTag(part == 0 && name == u"TFN"   ? QStringLiteral("AAD")
                     : part == 0 && name == u"ABN" ? QStringLiteral("EBN")
                                                   : QStringLiteral("XXX"));
    }
    return s;
}

// --- estimate, notes and declaration sections ----------------------------------------

const TPlainSection kFamilyAgreement = {"FamilyAgreement", "TFamilyAgreement",
    "T YourName 397; T SpouseName 406; T ExemptionName 407"};
const TPlainSection kNonLodgment = {"NonLodgment", "TNonLodgment",
    "B NonOfTheReasonsApply 700; B AnyFutureYears 701; T ReasonLine1 702; T ReasonLine2 703; T ReasonLine3 704"};

std::unique_ptr<TDuloObject> TDuloConvert::ConvertNotes(TDuloData &root)
{
    auto c = NewObject("TNotesCollection");
    ApplyEntries(root, *c, "T CurrentDate 396");
    if (const QStringList *lines = GetFieldLst(399)) {
        for (const QString &line : *lines)
            if (!line.isEmpty())
                FieldAt<TDuloStringField>(*static_cast<TDuloCollection &>(*c).Add(), u"TextData")->SetValue(line);
    }
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertPaymentSummarySchedule(TDuloData &)
{
    auto c = NewObject("TPaymentSummaryScheduleCollection");
    const TCells cells{GetFieldLst(600)};
    const qsizetype rows = cells.Count() / 6;
    for (qsizetype r = 0; r < rows; ++r) {
        const qsizetype b = r * 6;
        bool empty = true;
        for (int i = 0; i < 6; ++i)
            empty = empty && cells[b + i].isEmpty();
        if (empty)
            continue;
        TDuloRow *row = static_cast<TDuloCollection &>(*c).Add();
        FieldAt<TDuloStringField>(*row, u"PayerABN")->SetValue(cells[b + 1]);
        FieldAt<TDuloStringField>(*row, u"PayerName")->SetValue(cells[b + 5]);
        FieldAt<TDuloStringField>(*row, u"PaymentNature")->SetValue(cells[b]);
        FieldAt<TDuloStringField>(*row, u"PaymentType")->SetValue(cells[b + 4]);
        FieldAt<TDuloExtendedField>(*row, u"TaxWithheld")->SetValue(CellNumber(cells[b + 2]));
        FieldAt<TDuloExtendedField>(*row, u"GrossPayment")->SetValue(CellNumber(cells[b + 3]));
    }
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertTaxCalculation(TDuloData &root)
{
    // Amounts as "0.00" texts (a property name followed by "+" reads rounded).
    static const char *const kAmounts =
        "TaxableIncome 695; TaxOnIncome 661; MedicareLevy 662; MedicareLevySurcharge 666; FinancialSupplement 663; "
        "HELPRepayment 1402; GrossTaxPayable 664; TaxWithheldSalary 665; TaxWithheldVoluntary 668; "
        "TaxWithheldABNNotQuoted 672; TaxWithheldLabourHire 677; TaxWithheldTFNNotQuoted 667; FrankingCredits+ 685; "
        "FrankingCreditsFromNZCompany 2022; ForeignResident 1562; ShareOfCredit 669; TaxOffsetsAvailable 692; "
        "TaxOffsetsUsed 670; EarlyPaymentInterestCredit 673; TotalTaxOffsetsAndCredits 671; TotalRefund 675; "
        "SpouseOrHousekeeper 676; SeniorAustralians 684; Superannuation 681; PrivateHealthInsurance 674; "
        "ZoneOrOverseasForces 689; MedicalExpenses 680; ParentOrInLaw 678; MatureAgeWorker 2055; Entreptreneurs 2115; "
        "LandcareAndWaterFacility 694; LandTransportFacilities 682; JointPetroleumDevelopment 1701; "
        "BeneficiaryOrPensioner 683; LifeInsuranceBonuses 686; LumpSumPayments 688; ForeignTaxCredits 691; "
        "LowIncome 679; ShareOfCreditLegalDisability 1401; BabyBonusClaim 693; ChildCareTaxRebate 2073; "
        "TotalAvailableTaxOffsets 692";
    auto s = NewObject("TTaxCalculation");
    const QString text = QString::fromLatin1(kAmounts);
    for (QStringView e : QStringView(text).split(u';')) {
        const auto w = e.trimmed().split(u' ');
        const bool round = w[0].endsWith(u'+');
        const QStringView name = round ? w[0].chopped(1) : w[0];
        FieldAt<TDuloStringField>(*s, name)->SetValue(FormatFixed2(GetFieldVal(w[1].toInt(), round)));
    }
    ApplyEntries(root, *s, "T RefundText 699; T FullName 397; T CurrentDate 396");
    return s;
}

// --- worksheet collections -------------------------------------------------------

namespace {

// For each worksheet 1..highest of the type: load it, let `fill` add and fill
// a row, save it back.
template <class F>
void EachWorksheet(int type, F fill)
{
    const int highest = HighestWorksheetNumber(type);
    TWorksheetWalk walk(type);
    for (int n = 1; n <= highest; ++n) {
        LoadWorksheet(type, n);
        fill(n);
        SaveWorksheet(type, n);
    }
}

std::unique_ptr<TDuloObject> WorksheetRows(TDuloData &root, const char *className, int type, bool needed,
                                           const char *entries)
{
    auto c = TDuloConvert::NewObject(className);
    auto &rows = static_cast<TDuloCollection &>(*c);
    if (needed)
        EachWorksheet(type, [&](int) { TDuloConvert::ApplyEntries(root, *rows.Add(), entries); });
    return c;
}

const char *const kDepreciationEntries =
    "T DateAcquired 711; T AssetDescription 710; A CostLessAdjustments 714; A OpeningWrittenDownValue 715; "
    "A OpeningAdjustableValue 716; T DisposalDate 717; A TerminationValue 718; A AssessableAmount 719; "
    "A DeductibleAmount 1122; T DepreciationRatePercentage 721";
const char *const kDepreciationTail =
    "T PersonalUsePercentage 724; A LessDeductibleAmount 725; A ClosingWrittenDownValue 726; "
    "A ClosingAdjustableValue 727";

void FillDepreciationRow(TDuloData &root, TDuloObject &row)
{
    TDuloConvert::ApplyEntries(root, row, kDepreciationEntries);
    auto method = [&](QStringView prop, int tick) {
        auto *f = FieldAt<TDuloExtendedField>(row, prop);
        if (FieldChecked(tick))
            TDuloConvert::SetAmountField(root, f, 716, true);
        else
            f->Clear();
    };
    method(u"PrimeCost", 745);
    method(u"DiminishingValue", 1115);
    TDuloConvert::ApplyEntries(root, row, kDepreciationTail);
}

std::unique_ptr<TDuloObject> Depreciation(TDuloData &root, int type, const char *title)
{
    auto c = TDuloConvert::NewObject("TDepreciationCollection");
    auto &rows = static_cast<TDuloCollection &>(*c);
    if (HighestWorksheetNumber(type) > 0) {
        FieldAt<TDuloStringField>(rows, u"Title")->SetValue(QString::fromLatin1(title));
        EachWorksheet(type, [&](int) { FillDepreciationRow(root, *rows.Add()); });
    }
    return c;
}

std::unique_ptr<TDuloObject> DepreciationBusiness(TDuloData &root)
{
    return Depreciation(root, 12, "Depreciation - Business");
}

std::unique_ptr<TDuloObject> DepreciationDeduction(TDuloData &root)
{
    return Depreciation(root, 10, "Depreciation - Other Work Related Deductions");
}

std::unique_ptr<TDuloObject> DepreciationRental(TDuloData &root)
{
    auto c = TDuloConvert::NewObject("TDepreciationRentalCollection");
    auto &rows = static_cast<TDuloCollection &>(*c);
    for (int type = 180; type <= 199; ++type) {
        if (!WorksheetListNotEmpty(type))
            continue;
        EachWorksheet(type, [&](int) {
            TDuloRow *row = rows.Add();
            FieldAt<TDuloIntegerField>(*row, u"WorkSheetNumber")->SetValue(type - 179);
            FillDepreciationRow(root, *row);
        });
    }
    return c;
}

std::unique_ptr<TDuloObject> DepreciationRentalHeader(TDuloData &)
{
    auto c = TDuloConvert::NewObject("TDepreciationRentalHeaderCollection");
    auto &rows = static_cast<TDuloCollection &>(*c);
    const int highest = HighestWorksheetNumber(4);
    for (int k = 1; k <= highest; ++k) {
        if (!WorksheetListNotEmpty(179 + k))
            continue;
        LoadWorksheet(4, k);
        QString header = QStringLiteral("Depreciation - Rental Property -");
        for (int n : {710, 711, 712})
            if (FieldHasData(n))
                header += u' ' + GetFieldStr(n);
        TDuloRow *row = rows.Add();
        FieldAt<TDuloStringField>(*row, u"RentalHeader")->SetValue(header);
        FieldAt<TDuloIntegerField>(*row, u"WorksheetID")->SetValue(k);
        SaveWorksheet(4, k);
    }
    return c;
}

std::unique_ptr<TDuloObject> RentalProperty(TDuloData &root)
{
    auto c = TDuloConvert::NewObject("TRentalPropertyCollection");
    auto &rows = static_cast<TDuloCollection &>(*c);
    if (!WorksheetListNotEmpty(4))
        return c;
    EachWorksheet(4, [&](int) {
        TDuloRow *row = rows.Add();
        TDuloConvert::ApplyEntries(root, *row,
            "T AddressLine1 710; T AddressLine2 711; T Suburb 712; T State 713; T Postcode 714; "
            "T RentalIncomeDate 715; A NumberOfWeeks 716; A RentalIncome 717; A OtherRentalRelatedIncome 743; "
            "A GrossRent 719; A Advertising 720; A BodyCorporateFees 721; A BorrowingExpenses 722; A Cleaning 723; "
            "A CouncilRates 724; A CapitalAllowances 725; A GardeningLawnMowing 726; A Insurance 727; "
            "A InterestOnLoans 728; A LandTax 729; A LegalFees 730; A PestControl 731; A PropertyAgentFees 732; "
            "A RepairsAndMaintenance 733; A CapitalWorksDeductions 734; A StationeryTelephonePostage 735; "
            "A TravelExpenses 736; A WaterCharges 737; A SundryRentalExpenses 738; A TotalExpenses 739");
        const double v = double(GetFieldVal(740, true));
        FieldAt<TDuloExtendedField>(*row, u"GrossRentLessExpenses")->SetValue(v >= 0 ? v : -v);
        FieldAt<TDuloStringField>(*row, u"GrossRentLoss")->SetValue(v >= 0 ? QString() : QStringLiteral("L"));
    });
    return c;
}

std::unique_ptr<TDuloObject> ManagedFundsALL(TDuloData &root)
{
    return WorksheetRows(root, "TManagedFundsALLCollection", 799, WorksheetListNotEmpty(799),
        "T FundName 739; A TrustNonPrimProductionIncomeYourShare 711; "
        "A TrustOthDeductionsRelatingToDistribYourShare 712; A TrustFrankingCreditsYourShare 713; "
        "A TrustCreditsForTFNAmtWithheldYourShare 714; A TrustCreditsForTaxPaidByTrusteeYourShare 715; "
        "A TrustCreditsFromForeignResidentWithholdingYourShare 716; A CGNetCapGainsYourShare 717; "
        "A CGTotCurYrCapGainsYourShare 718; A ForeignSIAssessableForeignSoucreIncYourShare 719; "
        "A ForeignSIOthNetForeignSIYourShare 720; A ForeignSIForeignTaxCreditYourShare 721; "
        "A ForeignSIFrankingCreditsFromNZCompanyYourShare 722");
}

std::unique_ptr<TDuloObject> SuperIncomeStreamWorksheet(TDuloData &root)
{
    return WorksheetRows(root, "TSuperIncomeStreamWorksheetCollection", 1675, HasNumberedWorksheets(1675),
        "T PayerName 720; T PayerABN 711; F2 TaxWithheld 712; V TaxedElement 713; V UntaxedElement 714; "
        "V TaxFreeComponent 715; V TaxOffsetAmount 716; V LumpSumTaxedElement 717; V LumpSumUntaxedElement 718; "
        "V LumpSumTaxFreeComponent 719");
}

std::unique_ptr<TDuloObject> NonSuperAnnuityWorksheet(TDuloData &root)
{
    return WorksheetRows(root, "TNonSuperAnnuityWorksheetCollection", 1680, HasNumberedWorksheets(1680),
        "T PayerName 710; T PayerABN 711; P GrossAmount 712; P DeductibleAmount 713; P AssessableAmount 714; "
        "G2 TaxWithheld 715");
}

std::unique_ptr<TDuloObject> LowValuePool(TDuloData &root)
{
    auto c = TDuloConvert::NewObject("TLowValuePoolCollection");
    auto &rows = static_cast<TDuloCollection &>(*c);
    if (!HasNumberedWorksheets(5))
        return c;
    LoadWorksheet(5, 1);
    if (GetFieldVal(712, false) >= 0) {
        TDuloConvert::ApplyEntries(root, rows,
            "W OpeningBalance 712; W ReducedOpening 714; W TotalReduced 720; W DeclineLVA 721; W ReducedCost 717; "
            "W DeclineLCA 722; W TotalDecline 723; W SumReduced 719; W ClosingBalance 724; "
            "W AssessableAdjustment 727; T AppointmentPP 728; T AppointmentNPP 729");
        const TCells cells{GetFieldLst(711)};
        static const char16_t *const kCols[] = {u"OpeningValue", u"CostOfAsset", u"SecondCost", u"TaxableUse",
                                                u"OAVOfLVA", u"ReducedLCA", u"TerminationValue",
                                                u"TerminationReduced"};
        for (qsizetype r = 0; r < cells.Count() / 9; ++r) {
            TDuloRow *row = rows.Add();
            FieldAt<TDuloStringField>(*row, u"Description")->SetValue(cells[r * 9]);
            for (int k = 0; k < 8; ++k) {
                const QString cell = cells[r * 9 + 1 + k];
                if (!cell.isEmpty())   // a cell that is not a number reads 0
                    FieldAt<TDuloExtendedField>(*row, QStringView(kCols[k]))->SetValue(CellNumber(cell));
            }
        }
    }
    SaveWorksheet(5, 1);
    return c;
}

struct TPool {
    const char *className;
    const char *entries;
    int grid;
    int width;
    const char *columns;
};

const TPool kPools[] = {
    {"TBusinessLongLifeSTSPoolCollection",
     "T ProportionProportionPP 733; T ProportionProportionNPP 734; P ProportionDeductableAmtPP 713; "
     "P ProportionDeductableAmtNPP 719; P ProportionAssessableAmtPP 727; P ProportionAssessableAmtNPP 728; "
     "P ClosingPoolBalance 748",
     746, 8,
     "Description CtgrBusinessUseNo CtgrBusinessUsePercentage Amount TaxablePurposeAmount Deduction "
     "TerminationAmt ReducedTerminationAmt"},
    {"TBusinessSTSImmediateWriteOffCollection",
     "T ProportionProportionPP 729; T ProportionProportionNPP 730; P ProportionDeductableAmtPP 711; "
     "P ProportionDeductableAmtNPP 717; P ProportionAssessableAmtPP 723; P ProportionAssessableAmtNPP 724; "
     "P Total 735",
     744, 6, "Description BusinessUse AdjustableValue DeductibleAmount TerminationValue AssessableAmount"},
    {"TBusinessGeneralSTSPoolCollection",
     "T ProportionProportionPP 731; T ProportionProportionNPP 732; P ProportionDeductableAmtPP 712; "
     "P ProportionDeductableAmtNPP 718; P ProportionAssessableAmtPP 725; P ProportionAssessableAmtNPP 726",
     745, 8,
     "Description CtgrBusinessUseNo CtgrBusinessUsePercentage Amount TaxablePurposeAmount Deduction "
     "TerminationAmt ReducedTerminationAmt"},
};

template <int Index>
std::unique_ptr<TDuloObject> Pool(TDuloData &root)
{
    const TPool &p = kPools[Index];
    auto c = TDuloConvert::NewObject(p.className);
    auto &rows = static_cast<TDuloCollection &>(*c);
    if (!WorksheetListNotEmpty(17))
        return c;
    LoadWorksheet(17, 1);
    TDuloConvert::ApplyEntries(root, rows, p.entries);
    const TCells cells{GetFieldLst(p.grid)};
    const QString columns = QString::fromLatin1(p.columns);
    const auto names = QStringView(columns).split(u' ');
    for (qsizetype start = 0; start < cells.Count() - 1; start += p.width) {
        TDuloRow *row = rows.Add();
        for (int k = 0; k < p.width; ++k)
            FieldAt<TDuloStringField>(*row, names[k])->SetValue(cells[start + k]);
    }
    SaveWorksheet(17, 1);
    return c;
}


void SetText(TDuloObject &row, QStringView prop, const QString &text)
{
    FieldAt<TDuloStringField>(row, prop)->SetValue(text);
}

void SetFlag(TDuloObject &row, QStringView prop)
{
    FieldAt<TDuloBooleanField>(row, prop)->SetValue(true);
}

std::unique_ptr<TDuloObject> EmploymentTerminationWorksheetOnly(TDuloData &root)
{
    auto c = TDuloConvert::NewObject("TEmploymentTerminationWorksheetOnlyCollection");
    auto &rows = static_cast<TDuloCollection &>(*c);
    EachWorksheet(1684, [&](int) {
        TDuloRow &row = *rows.Add();
        TDuloConvert::ApplyEntries(root, row,
            "T PayerName 725; D PaymentDate 717; F0 TaxWithheld 711; V TaxableComponent 712; "
            "V TaxFreeComponent 721; T PayerABN 720");
        if (FieldChecked(713)) {
            SetFlag(row, u"TransitionalYes");
            SetText(row, u"TransitionalTermination", QStringLiteral("Y"));
        } else if (FieldChecked(718)) {
            SetFlag(row, u"TransitionalNo");
            SetText(row, u"TransitionalTermination", QStringLiteral("N"));
        }
        if (FieldChecked(722))
            SetText(row, u"RelatedToPriorPayment", QStringLiteral("Y"));
        else if (FieldChecked(719))
            SetText(row, u"RelatedToPriorPayment", QStringLiteral("N"));
        if (FieldChecked(714)) {
            SetText(row, u"DeathBenefit", QStringLiteral("Y"));
            SetFlag(row, u"DeathBenefitYes");
            if (FieldChecked(715)) {
                SetFlag(row, u"DependantYes");
                SetText(row, u"DeathBenefitType", QStringLiteral("Dependant"));
            } else {
                SetFlag(row, u"DependantNo");
                if (FieldChecked(716))
                    SetText(row, u"DeathBenefitType", QStringLiteral("Non-dependant"));
            }
        } else {
            SetText(row, u"DeathBenefit", QStringLiteral("N"));
            SetFlag(row, u"DeathBenefitNo");
            SetText(row, u"DeathBenefitType", QStringLiteral("N/A"));
        }
    });
    return c;
}

std::unique_ptr<TDuloObject> SuperLumpSumWorksheetOnly(TDuloData &root)
{
    auto c = TDuloConvert::NewObject("TSuperLumpSumWorksheetOnlyCollection");
    auto &rows = static_cast<TDuloCollection &>(*c);
    EachWorksheet(1682, [&](int) {
        TDuloRow &row = *rows.Add();
        TDuloConvert::ApplyEntries(root, row,
            "T PayerName 721; D PaymentDate 716; F0 TaxWithheld 711; V TaxedElement 712; V UntaxedElement 713; "
            "V TaxFreeComponent 717; T PayerABN 715");
        if (FieldChecked(714)) {
            SetFlag(row, u"DeathBenefitYes");
            SetText(row, u"DeathBenefit", QStringLiteral("Y"));
            if (FieldChecked(719))
                SetText(row, u"DeathBenefitType", QStringLiteral("Non-dependant"));
        } else {
            SetText(row, u"DeathBenefit", QStringLiteral("N"));
            SetFlag(row, u"DeathBenefitNo");
            SetText(row, u"DeathBenefitType", QStringLiteral("N/A"));
        }
    });
    return c;
}

std::unique_ptr<TDuloObject> DeductionforPPQ(TDuloData &root)
{
    auto c = TDuloConvert::NewObject("TDeductionforPPQCollection");
    auto &rows = static_cast<TDuloCollection &>(*c);
    if (WorksheetListNotEmpty(16))
        EachWorksheet(16, [&](int n) {
            TDuloRow &row = *rows.Add();
            FieldAt<TDuloIntegerField>(row, u"ControlBandId")->SetValue(n);
            TDuloConvert::ApplyEntries(root, row,
                "T ProjectName 710; D Dateprojectcommenced 716; I Estimatedlifeofproject_years 713; "
                "I Anyoftheexpenditureincurred_ 718; I ProceedsReceivedfromtheabandonment_ 719; T Projectpool_ 714; "
                "I Calculateddeduction 721; I ClosingPoolvalue 720; I Deductionclaimed 715");
        });
    return c;
}

std::unique_ptr<TDuloObject> DeductionforPPQCostElement(TDuloData &)
{
    auto c = TDuloConvert::NewObject("TDeductionforPPQCostElementCollection");
    auto &rows = static_cast<TDuloCollection &>(*c);
    if (WorksheetListNotEmpty(16))
        EachWorksheet(16, [&](int n) {
            const TCells cells{GetFieldLst(711)};
            for (qsizetype r = 0; r < cells.Count() / 4; ++r) {
                TDuloRow &row = *rows.Add();
                FieldAt<TDuloIntegerField>(row, u"ControlDataBandId")->SetValue(n);
                SetText(row, u"Costelement", cells[r * 4]);
                // A cell of the wrong kind reads as an unset date or 0.
                const QDate d = QDate::fromString(cells[r * 4 + 1].trimmed(), QStringLiteral("dd/MM/yyyy"));
                FieldAt<TDuloDateTimeField>(row, u"Dateexpenseincurred")->SetValue(d.isValid() ? DuloDateTimeFromDate(d) : 0.0);
                FieldAt<TDuloIntegerField>(row, u"Amount")->SetValue(cells[r * 4 + 2].trimmed().toInt());
            }
        });
    return c;
}

void FMISTotalIncome(TDuloObject &row, TDuloData &root)
{
    auto *f = FieldAt<TDuloExtendedField>(row, u"TotalIncome");
    if (FieldHasData(714))
        TDuloConvert::SetAmountField(root, f, 714, false);
    else
        f->SetValue(0.0);
}

std::unique_ptr<TDuloObject> FMISIncomeInitial(TDuloData &root)
{
    auto c = TDuloConvert::NewObject("TFMISIncomeInitialCollection");
    auto &rows = static_cast<TDuloCollection &>(*c);
    if (HasNumberedWorksheets(1710))
        EachWorksheet(1710, [&](int) {
            if (GetFieldStr(711) != u"Initial participant")
                return;
            TDuloRow &row = *rows.Add();
            TDuloConvert::ApplyEntries(root, row,
                "T Description 710; T ParicipantType 711; T CGTEventOccur 712; T DoYouHoldTheInterest 713; "
                "P ThinningProceeds 725; P MarketValue 727; P AmountMarketValueReduced 726");
            FMISTotalIncome(row, root);
        });
    return c;
}

std::unique_ptr<TDuloObject> FMISIncome(TDuloData &root)
{
    auto c = TDuloConvert::NewObject("TFMISIncomeCollection");
    auto &rows = static_cast<TDuloCollection &>(*c);
    TDuloConvert::ApplyEntries(root, rows, "I FMISIncome 2465");
    // Null without worksheets; a cleared field cannot take a value again, so
    // it is cleared only then.
    auto *event = FieldAt<TDuloStringField>(rows, u"CGTEventOccured");
    if (!HasNumberedWorksheets(1710)) {
        event->Clear();
        return c;
    }
    bool anyEvent = false;
    EachWorksheet(1710, [&](int) {
        anyEvent = anyEvent || GetFieldStr(712) == u"Yes";
        if (GetFieldStr(711) != u"Subsequent participant")
            return;
        TDuloRow &row = *rows.Add();
        TDuloConvert::ApplyEntries(root, row,
            "T Description 710; T ParicipantType 711; T CGTEventOccur 712; T DoYouHoldTheInterest 713; "
            "P ThinningProceeds 715; P MarketValue 716; P AmountMarketValueReduced 717; P Deductions 720; "
            "P TotalincidentalReceipts 721; P PercentageInterestChanged 718; P MarketValueBeforeCGT 719");
        FMISTotalIncome(row, root);
    });
    event->SetValue(anyEvent ? QStringLiteral("Yes") : QStringLiteral("No"));
    return c;
}

std::unique_ptr<TDuloObject> FMISDeduction(TDuloData &)
{
    auto s = TDuloConvert::NewObject("TFMISDeduction");
    const QStringList *list = GetFieldLst(2430);
    if (!list)
        return s;
    const TCells cells{list};
    const qsizetype rows = qsizetype(std::nearbyint(double(cells.Count()) / 5));
    for (qsizetype r = 0; r < rows; ++r) {
        const QString kind = cells[r * 5 + 2];
        if (kind.isEmpty())
            continue;
        SetText(*s, u"RulingType", kind);
        SetText(*s, u"YearOfProductRuling", kind == u"AN" ? QString() : cells[r * 5 + 3]);
        bool ok = false;
        const int number = cells[r * 5 + 4].trimmed().toInt(&ok);
        auto *numberField = FieldAt<TDuloStringField>(*s, u"Number");
        if (ok)
            numberField->SetValue(QString::number(number));
        else
            numberField->Clear();   // a cell that does not convert prints nothing
        SetText(*s, u"FMISDeductionTotal", GetFieldText(2428));
        return s;
    }
    FieldAt<TDuloStringField>(*s, u"Number")->Clear();
    FieldAt<TDuloStringField>(*s, u"FMISDeductionTotal")->Clear();
    return s;
}

}  // namespace

// --- family benefit claim ------------------------------------------------------

namespace {

constexpr int kSpouseType = 19;
constexpr int kDependantType = 22;
constexpr int kProfileType = 26;
constexpr int kReturnToWorkType = 1333;

// Tags every field of `o` and of its sub-objects "XXX", except the fields
// named in `except`.
void TagTree(TDuloObject &o, std::initializer_list<QStringView> except = {})
{
    const TClassInfo &cls = o.ClassType();
    for (int i = 0; i < o.PropertyCount(); ++i) {
        TPersistent *p = o.GetObjectProp(i);
        if (auto *f = dynamic_cast<TDuloField *>(p)) {
            if (std::find(except.begin(), except.end(), QStringView(cls.properties[size_t(i)].name)) == except.end())
                f->SetOXRTag(QStringLiteral("XXX"));
        } else if (auto *sub = dynamic_cast<TDuloObject *>(p)) {
            TagTree(*sub, except);
        }
    }
}

void ZeroClear(TDuloObject &o, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        TDuloConvert::ClearZeroAmountField(FieldAt<TDuloExtendedField>(o, QString::fromLatin1(name)));
}

const char *const kSpouseEntries =
    "T TFN 723; Y TFNCode 730; S SexMale 725; S SexFemale 726; T Surname 712; T GivenNames 1116; "
    "T PostalAddress.Street1 1100; T PostalAddress.Street2 1101; T PostalAddress.Suburb 1102; "
    "T PostalAddress.State 1103; T PostalAddress.Postcode 1104; T PostalAddress.Country 1105; "
    "T DOB 715; T DateOfDeath 716; Y WasThisYourSpouseYes 1117; Y WasThisYourSpouseNo 1118; "
    "A TaxableIncome 717; A ReportableFringeBenefits 718; A NetRentalPropertyLosses 719; A TaxFreePensions 720; "
    "A ForeignIncome 721; A DeductibleChildMaintenanceExpenditure 722; A MaintenanceReceived 1111; "
    "T RelevantPeriodFrom 1112; T RelevantPeriodTo 1113; T RelevantPeriod2From 1114; T RelevantPeriod2To 1115";

// A dependant's two places in a dependant worksheet.
const char *const kDependantSlot[2] = {
    "T Surname 1117; T GivenNames 1118; S SexMale 1119; S SexFemale 1120; T DOB 1121; T DOBCode 1129; "
    "T PeriodOverseasFrom 1125; T PeriodOverseasTo 1126; T PeriodOverseas2From 1127; T PeriodOverseas2To 1128; "
    "T DateEntitledForChildMaintenance 1122; Y CodeMaintenanceAction 1124; T DateMaintenanceAction 1123",
    "T Surname 1130; T GivenNames 1111; S SexMale 1131; S SexFemale 1132; T DOB 1133; T DOBCode 1116; "
    "T PeriodOverseasFrom 1112; T PeriodOverseasTo 1113; T PeriodOverseas2From 1114; T PeriodOverseas2To 1115; "
    "T DateEntitledForChildMaintenance 1108; Y CodeMaintenanceAction 1110; T DateMaintenanceAction 1109"};

struct TDependantSource {
    int worksheet;
    int slot;   // 0 = A, 1 = B
};

// Where dependants 1..4 are read, by the highest dependant worksheet: the
// claim-form preparation pairs the dependants two to a worksheet.
const TDependantSource kDependantSources[4][4] = {
    {{1, 0}, {1, 1}, {1, 1}, {1, 1}},
    {{2, 0}, {2, 1}, {1, 0}, {1, 0}},
    {{2, 0}, {2, 1}, {3, 0}, {3, 1}},
    {{2, 0}, {2, 1}, {4, 0}, {4, 1}},
};

// A family profile's first field, its three texts' first field and the
// first fields of its four dependants' eleven consecutive fields.
struct TProfileSlot {
    int from, agreed;
    int dependants[4];
};
const TProfileSlot kProfileSlots[2] = {{712, 715, {716, 727, 738, 1160}}, {1112, 1115, {1116, 1127, 1138, 1149}}};

// `zeroClear`: a percentage or shared care of 0 prints as empty.
void ReadProfile(TDuloData &root, TDuloObject &profile, const TProfileSlot &slot, bool zeroClear = true)
{
    TDuloConvert::SetStringField(root, FieldAt<TDuloStringField>(profile, u"FromDate"), slot.from);
    TDuloConvert::SetStringField(root, FieldAt<TDuloStringField>(profile, u"ToDate"), slot.from + 1);
    TDuloConvert::SetStringField(root, FieldAt<TDuloStringField>(profile, u"SpouseNumber"), slot.from + 2);
    TDuloConvert::SetAmountField(root, FieldAt<TDuloExtendedField>(profile, u"AgreedPercentage"), slot.agreed, true);
    if (zeroClear)
        ZeroClear(profile, {"AgreedPercentage"});
    for (int d = 0; d < 4; ++d) {
        TDuloObject &dep = *SubObjectAt(profile, QStringLiteral("DependantNumber%1").arg(d + 1));
        const TClassInfo &cls = dep.ClassType();
        for (int i = 0; i < dep.PropertyCount(); ++i) {
            const int n = slot.dependants[d] + i;
            TPersistent *p = dep.GetObjectProp(i);
            if (auto *amount = dynamic_cast<TDuloExtendedField *>(p)) {
                TDuloConvert::SetAmountField(root, amount, n, true);
                if (zeroClear)
                    TDuloConvert::ClearZeroAmountField(amount);
            } else if (auto *text = dynamic_cast<TDuloStringField *>(p)) {
                TDuloConvert::SetStringField(root, text, n);
            } else {
                throw std::logic_error(("unexpected field " + cls.properties[size_t(i)].name).toStdString());
            }
        }
    }
}

// Whether the loaded spouse worksheet holds anything besides what the
// claim-form preparation writes into it (its name and the print fields
// 1111-1133).
bool SpouseWorksheetHoldsOwnData()
{
    for (int n = 711; n <= 749; ++n)
        if (FieldHasData(n))
            return true;
    for (int n = 1100; n <= 1199; ++n)
        if ((n < 1111 || n > 1133) && FieldHasData(n))
            return true;
    return false;
}

// Clears the print fields of one spouse worksheet, or deletes the
// worksheet when the claim-form preparation made it: it then has the
// store's default name and nothing of a spouse in it. A spouse the user
// entered but never named keeps its worksheet.
void RestoreSpouseWorksheet(int number, int firstField, int lastField)
{
    if (HighestWorksheetNumber(kSpouseType) < number)
        return;
    LoadWorksheet(kSpouseType, number);
    if (GetFieldText(710).startsWith(QStringLiteral("Worksheet No ")) && !SpouseWorksheetHoldsOwnData()) {
        DeleteWorksheet(CurrentWorksheetType, number);
        return;
    }
    for (int n = firstField; n <= lastField; ++n)
        ClearField(n);
    SaveWorksheet(kSpouseType, number);
}

}  // namespace

void TDuloConvert::RestoreFTBSpouseWorksheets()
{
    RestoreSpouseWorksheet(2, 1120, 1124);
    RestoreSpouseWorksheet(1, 1125, 1133);
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertFTBClaim(TDuloData &root)
{
    auto s = NewObject("TFTBClaim");
    UpdateFTBPayerLists();
    PrepareFTBClaimForms();

    ApplyEntries(root, *s,
                 "T DateOfDeath 31; A IncomeTax 1246; A ForeignIncome 1247; A DeductibleChildMaintenanceExpenditure 1248");
    if (WorksheetListNotEmpty(kSpouseType)) {
        LoadWorksheet(kSpouseType, 1);
        ApplyEntries(root, *s,
                     "A MaintenanceReceived 1125; T RelevantPeriodFrom 1126; T RelevantPeriodTo 1127; "
                     "T RelevantPeriod2From 1128; T RelevantPeriod2To 1129; T DateOverseasFrom 1130; "
                     "T DateOverseasTo 1131; T DateOverseas2From 1132; T DateOverseas2To 1133");
        SaveWorksheet(kSpouseType, 1);
    } else {
        TagAll(*s,
               "MaintenanceReceived RelevantPeriodFrom RelevantPeriodTo RelevantPeriod2From RelevantPeriod2To "
               "DateOverseasFrom DateOverseasTo DateOverseas2From DateOverseas2To");
    }

    // Spouses.
    QString firstSpouseNumber;
    const int spouses = HighestWorksheetNumber(kSpouseType);
    for (int k = 1; k <= 2; ++k) {
        TDuloObject &spouse = *SubObjectAt(*s, QStringLiteral("SpouseNumber%1").arg(k));
        TagTree(spouse, {u"SexMale", u"SexFemale", u"Title", u"WasThisYourSpouseYes", u"WasThisYourSpouseNo"});
        if (spouses < k)
            continue;
        LoadWorksheet(kSpouseType, k);
        if (k == 1)
            firstSpouseNumber = GetFieldText(1110);
        ApplyEntries(root, spouse, kSpouseEntries);
        ZeroClear(spouse, {"TaxableIncome", "ReportableFringeBenefits", "NetRentalPropertyLosses", "TaxFreePensions",
                           "ForeignIncome", "DeductibleChildMaintenanceExpenditure", "MaintenanceReceived"});
        SaveWorksheet(kSpouseType, k);
    }

    // Dependants, two to a worksheet.
    for (int d = 1; d <= 4; ++d)
        TagTree(*SubObjectAt(*s, QStringLiteral("DependantNumber%1").arg(d)), {u"SexMale", u"SexFemale"});
    if (const int dependants = HighestWorksheetNumber(kDependantType); dependants > 0) {
        const TDependantSource *sources = kDependantSources[std::min(dependants, 4) - 1];
        int loaded = 0;
        for (int d = 0; d < 4; ++d) {
            if (sources[d].worksheet != loaded) {
                if (loaded)
                    SaveWorksheet(kDependantType, loaded);
                loaded = sources[d].worksheet;
                LoadWorksheet(kDependantType, loaded);
            }
            ApplyEntries(root, *SubObjectAt(*s, QStringLiteral("DependantNumber%1").arg(d + 1)),
                         kDependantSlot[sources[d].slot]);
        }
        SaveWorksheet(kDependantType, loaded);
    }

    // Family profiles and the return-to-work period.
    for (int p = 1; p <= 3; ++p)
        TagTree(*SubObjectAt(*s, QStringLiteral("FamilyProfile%1").arg(p)));
    TagAll(*s,
           "DependantNumber DateStoppedWork DateReturnedWork ReturnToWorkCode SpouseNumber "
           "OtherEmploymentRelatedIncomeFrom OtherEmploymentRelatedIncomeTo OtherEmploymentRelatedIncome2From "
           "OtherEmploymentRelatedIncome2To");
    const int profiles = HighestWorksheetNumber(kProfileType);
    if (profiles > 0) {
        LoadWorksheet(kProfileType, 1);
        // Without a first spouse number the first profile has no spouse.
        if (firstSpouseNumber.isEmpty())
            SetFieldStr(714, QString());
        ReadProfile(root, *SubObjectAt(*s, u"FamilyProfile1"), kProfileSlots[0]);
        ReadProfile(root, *SubObjectAt(*s, u"FamilyProfile2"), kProfileSlots[1]);
        SaveWorksheet(kProfileType, 1);
    }
    if (profiles > 1 || HighestWorksheetNumber(kReturnToWorkType) > 0) {
        LoadWorksheet(kProfileType, 2);
        ReadProfile(root, *SubObjectAt(*s, u"FamilyProfile3"), kProfileSlots[0]);
        ApplyEntries(root, *s,
                     "I DependantNumber 1191; T DateStoppedWork 1192; T DateReturnedWork 1193; "
                     "T ReturnToWorkCode 1194; I SpouseNumber 1195; T OtherEmploymentRelatedIncomeFrom 1196; "
                     "T OtherEmploymentRelatedIncomeTo 1197; T OtherEmploymentRelatedIncome2From 1198; "
                     "T OtherEmploymentRelatedIncome2To 1199");
        SaveWorksheet(kProfileType, 2);
    }

    if (WorksheetListNotEmpty(kSpouseType) || WorksheetListNotEmpty(kDependantType) ||
        WorksheetListNotEmpty(kProfileType) || WorksheetListNotEmpty(kReturnToWorkType)) {
        RestoreFTBSpouseWorksheets();
        UpdateFTBPayerLists();
    }
    return s;
}

// --- family benefit additional information ----------------------------------------

namespace {

constexpr int kAdditionalInfoType = 27;
constexpr int kReturnToWorkPageType = 1348;

TDuloCollection &Rows(std::unique_ptr<TDuloObject> &c) { return static_cast<TDuloCollection &>(*c); }

void SetNumber(TDuloObject &row, QStringView prop, int value)
{
    FieldAt<TDuloIntegerField>(row, prop)->SetValue(value);
}

// Rows of `width` strings of a list field copied into text properties; an
// incomplete last row is not read.
void ListRows(TDuloCollection &rows, int field, std::initializer_list<const char *> props, int worksheet)
{
    if (!FieldHasData(field))
        return;
    const QStringList *list = GetFieldLst(field);
    if (!list)
        return;
    const qsizetype width = qsizetype(props.size());
    for (qsizetype j = 0; j + width - 1 < list->size(); j += width) {
        TDuloRow &row = *rows.Add();
        if (worksheet > 0)
            SetNumber(row, u"WorksheetNo", worksheet);
        qsizetype k = j;
        for (const char *prop : props)
            FieldAt<TDuloStringField>(row, QString::fromLatin1(prop))->SetValue(list->at(k++));
    }
}

std::unique_ptr<TDuloObject> FTBDependantDetailsAI(TDuloData &root)
{
    auto c = TDuloConvert::NewObject("TFTBDependantDetailsAICollection");
    const int n = HighestWorksheetNumber(kDependantType);
    TWorksheetWalk walk(kDependantType);
    for (int i = 5; i <= n; i += 2) {
        const int w = i == n ? i : i + 1;
        LoadWorksheet(kDependantType, w);
        TDuloRow &row = *Rows(c).Add();
        SetNumber(row, u"DependantNumber", i);
        TDuloConvert::ApplyEntries(root, *SubObjectAt(row, u"DependantDetails"), kDependantSlot[0]);
        // With an odd count the last row's second slot is empty: it gets no
        // number, so the sheet shows no dependant that does not exist.
        if (i == n)
            FieldAt<TDuloIntegerField>(row, u"DependantNumber2")->Clear();
        else
            SetNumber(row, u"DependantNumber2", i + 1);
        TDuloConvert::ApplyEntries(root, *SubObjectAt(row, u"DependantDetails2"), kDependantSlot[1]);
        SaveWorksheet(kDependantType, w);
    }
    return c;
}

std::unique_ptr<TDuloObject> FTBSpouseDetailsAI(TDuloData &root)
{
    auto c = TDuloConvert::NewObject("TFTBSpouseDetailsAICollection");
    const int n = HighestWorksheetNumber(kSpouseType);
    TWorksheetWalk walk(kSpouseType);
    for (int w = 3; w <= n; ++w) {
        LoadWorksheet(kSpouseType, w);
        TDuloRow &row = *Rows(c).Add();
        SetNumber(row, u"SpouseNumber", w);
        TDuloConvert::ApplyEntries(root, *SubObjectAt(row, u"SpouseDetails"), kSpouseEntries);
        SaveWorksheet(kSpouseType, w);
    }
    return c;
}

std::unique_ptr<TDuloObject> FTBFamilyProfileAI(TDuloData &root)
{
    auto c = TDuloConvert::NewObject("TFTBFamilyProfileAICollection");
    const int n = HighestWorksheetNumber(kProfileType);
    TWorksheetWalk walk(kProfileType);
    for (int w = 3; w <= n; ++w) {
        LoadWorksheet(kProfileType, w);
        TDuloRow &row = *Rows(c).Add();
        SetNumber(row, u"FamilyProfileNumber", 2 * (w - 3) + 4);
        ReadProfile(root, *SubObjectAt(row, u"FamilyProfile"), kProfileSlots[0], false);
        SetNumber(row, u"FamilyProfile2Number", 2 * (w - 3) + 5);
        ReadProfile(root, *SubObjectAt(row, u"FamilyProfile2"), kProfileSlots[1], false);
        SaveWorksheet(kProfileType, w);
    }
    return c;
}

std::unique_ptr<TDuloObject> FTBReturnToWorkAI(TDuloData &root)
{
    auto c = TDuloConvert::NewObject("TFTBReturnToWorkAICollection");
    const int n = HighestWorksheetNumber(kReturnToWorkPageType);
    TWorksheetWalk walk(kReturnToWorkPageType);
    for (int w = 1; w <= n; ++w) {
        LoadWorksheet(kReturnToWorkPageType, w);
        TDuloRow &row = *Rows(c).Add();
        const int firsts[2] = {1100, 1190};
        for (int k = 0; k < 2; ++k) {
            const int f = firsts[k];
            const QByteArray entries =
                QStringLiteral("T ReturnToWorkPeriod %1; I DependantNumber %2; T DateStoppedPaidWork %3; "
                               "T DateReturnedToWork %4; T ReturnToWorkCode %5; I SpouseNumber %6; T OERIFrom %7; "
                               "T OERITo %8; T OERIFrom2 %9; T OERITo2 %10")
                    .arg(f).arg(f + 1).arg(f + 2).arg(f + 3).arg(f + 4).arg(f + 5).arg(f + 6).arg(f + 7)
                    .arg(f + 8).arg(f + 9)
                    .toLatin1();
            TDuloConvert::ApplyEntries(root, *SubObjectAt(row, k == 0 ? u"ReturnToWork1" : u"ReturnToWork2"),
                                       entries.constData());
        }
        SaveWorksheet(kReturnToWorkPageType, w);
    }
    return c;
}

// Rebuilds the additional-information worksheets with `build`, then adds
// rows for each of them with `fill`.
template <class F>
std::unique_ptr<TDuloObject> AdditionalInfo(const char *className, void (*build)(), F fill)
{
    auto c = TDuloConvert::NewObject(className);
    build();
    const int n = HighestWorksheetNumber(kAdditionalInfoType);
    TWorksheetWalk walk(kAdditionalInfoType);
    for (int w = 1; w <= n; ++w) {
        LoadWorksheet(kAdditionalInfoType, w);
        fill(Rows(c), w);
        SaveWorksheet(kAdditionalInfoType, w);
    }
    return c;
}

// One row a worksheet from an entry list.
auto OneRow(TDuloData &root, const char *entries)
{
    return [&root, entries](TDuloCollection &rows, int w) {
        TDuloRow &row = *rows.Add();
        SetNumber(row, u"WorksheetNo", w);
        TDuloConvert::ApplyEntries(root, row, entries);
    };
}

auto ListRowsOf(int field, std::initializer_list<const char *> props)
{
    const std::vector<const char *> names(props);
    return [field, names](TDuloCollection &rows, int w) {
        if (names.size() == 2)
            ListRows(rows, field, {names[0], names[1]}, w);
        else
            ListRows(rows, field, {names[0], names[1], names[2]}, w);
    };
}

std::unique_ptr<TDuloObject> FTBIncomeRelevantAI(TDuloData &root)
{
    return AdditionalInfo("TFTBIncomeRelevantAICollection", BuildFTBIncomeRelevantAI,
                          OneRow(root, "T ReceivedFrom 710; T ReceivedBy 713; T Amount 711; T Taxpayer 714"));
}

std::unique_ptr<TDuloObject> FTBIncomeRelevantDateAI(TDuloData &)
{
    return AdditionalInfo("TFTBIncomeRelevantDateAICollection", BuildFTBIncomeRelevantAI,
                          ListRowsOf(712, {"DateFrom", "DateTo"}));
}

std::unique_ptr<TDuloObject> FTBAdditionalDependants(TDuloData &)
{
    auto c = TDuloConvert::NewObject("TFTBAdditionalDependantsCollection");
    SetFieldStr(1297, GetFieldStr(7) + QLatin1Char(' ') + GetFieldStr(8) + QStringLiteral(" (TFN:") + GetFieldStr(1) +
                          QStringLiteral(") (DOB:") + GetFieldStr(27) + QLatin1Char(')'));
    FieldAt<TDuloStringField>(*Rows(c).Add(), u"Taxpayer")->SetValue(GetFieldStr(1297));
    return c;
}

std::unique_ptr<TDuloObject> FTBAdditionalDependantsDetails(TDuloData &)
{
    auto c = TDuloConvert::NewObject("TFTBAdditionalDependantsDetailsCollection");
    ListRows(Rows(c), 1296, {"FamilyProfileNo", "DependantNo", "StartDate", "EndDate", "StatusCode", "SharedCare"}, 0);
    return c;
}

std::unique_ptr<TDuloObject> FTBActionTestAI(TDuloData &root)
{
    return AdditionalInfo("TFTBActionTestAICollection", BuildFTBActionTestAI,
                          OneRow(root, "T MaintenanceAction 710; T Taxpayer 711"));
}

std::unique_ptr<TDuloObject> FTBActionTestDateAI(TDuloData &)
{
    return AdditionalInfo("TFTBActionTestDateAICollection", BuildFTBActionTestAI,
                          ListRowsOf(714, {"DateEntitled", "DateActionTaken", "Exemption"}));
}

std::unique_ptr<TDuloObject> FTBPeriodsOverseasAI(TDuloData &root)
{
    return AdditionalInfo("TFTBPeriodsOverseasAICollection", BuildFTBPeriodsOverseasAI,
                          OneRow(root, "T PeriodsOverseasFor 710; T Taxpayer 711"));
}

std::unique_ptr<TDuloObject> FTBPeriodsOverseasDateAI(TDuloData &)
{
    return AdditionalInfo("TFTBPeriodsOverseasDateAICollection", BuildFTBPeriodsOverseasAI,
                          ListRowsOf(714, {"DepartureDate", "ReturnDate"}));
}

std::unique_ptr<TDuloObject> FTBOtherIncomeAI(TDuloData &root)
{
    return AdditionalInfo("TFTBOtherIncomeAICollection", BuildFTBOtherIncomeAI,
                          OneRow(root, "T LowerIncomeEarner 710; T Dependant 711; T DateStoppedWork 712; "
                                       "T DateReturnedToWork 713; T Taxpayer 714"));
}

std::unique_ptr<TDuloObject> FTBOtherIncomeDateAI(TDuloData &)
{
    return AdditionalInfo("TFTBOtherIncomeDateAICollection", BuildFTBOtherIncomeAI,
                          ListRowsOf(715, {"DateStartedOERI", "DateStoppedOERI"}));
}

}  // namespace

// --- driver --------------------------------------------------------------------

namespace {

using TBuilder = std::unique_ptr<TDuloObject> (*)(TDuloData &);

struct TStep {
    const char *property;
    TBuilder builder;               // a rule builder, or
    const TPlainSection *plain;     // an entry-list section
};

template <int Part>
std::unique_ptr<TDuloObject> CapitalAllowance(TDuloData &root)
{
    return TDuloConvert::ConvertCapitalAllowancePart(root, Part);
}

template <int Part>
std::unique_ptr<TDuloObject> CGTPart(TDuloData &root)
{
    return TDuloConvert::ConvertCGTPart(root, Part);
}

// The sections and collections of the printed return in the order they are
// built; the order matters where a builder changes the field store (the
// baby bonus steps recompute the return before the later steps read it).
const TStep kSteps[] = {
    {"GeneralTaxPayerInfo", TDuloConvert::ConvertGeneralTaxPayerInfo, nullptr},
    {"PersonalDetails", TDuloConvert::ConvertPersonalDetails, nullptr},
    {"PostalAddress", nullptr, &kPostalAddress},
    {"HomeAddress", nullptr, &kHomeAddress},
    {"EFT", nullptr, &kEFT},
    {"Salary", TDuloConvert::ConvertSalary, nullptr},
    {"Deductions", nullptr, &kDeductions},
    {"Losses", nullptr, &kLosses},
    {"TaxOffsets", nullptr, &kTaxOffsets},
    {"TRPPrivateHealthInsurance", nullptr, &kTRPPrivateHealthInsurance},
    {"Medicare", TDuloConvert::ConvertMedicare, nullptr},
    {"Adjustments", nullptr, &kAdjustments},
    {"SpousePersonalDetails", ConvertSpousePersonalDetails, nullptr},
    {"SpouseIncome", nullptr, &kSpouseIncome},
    {"TaxpayerDeclaration", nullptr, &kTaxpayerDeclaration},
    {"PartnershipsTrusts", nullptr, &kPartnershipsTrusts},
    {"PSI", nullptr, &kPSI},
    {"NetIncomeLossBusiness", nullptr, &kNetIncomeLossBusiness},
    {"DeferredNonCommercialBusinessLosses", nullptr, &kDeferredLosses},
    {"FarmManagmentCapitalGains", nullptr, &kFarmManagment},
    {"ForeignEntities", nullptr, &kForeignEntities},
    {"CGTFMISRelated", nullptr, &kCGTFMISRelated},
    {"ForeignIncome", TDuloConvert::ConvertForeignIncome, nullptr},
    {"RentBonuses", nullptr, &kRentBonuses},
    {"OtherIncome", nullptr, &kOtherIncome},
    {"SupplementDeductions", nullptr, &kSupplementDeductions},
    {"SupplementOffsets", nullptr, &kSupplementOffsets},
    {"AdjustmentsAndCredit", nullptr, &kAdjustmentsAndCredit},
    {"CGTPartA", CGTPart<0>, nullptr},
    {"CGTPartBtoD", CGTPart<1>, nullptr},
    {"CGTPartEtoG", CGTPart<2>, nullptr},
    {"CGTPartHtoJ", CGTPart<3>, nullptr},
    {"CGTPartKtoN", CGTPart<4>, nullptr},
    {"CapitalAllowancePartA", CapitalAllowance<0>, nullptr},
    {"CapitalAllowancePartB", CapitalAllowance<1>, nullptr},
    {"CapitalAllowancePartCD", CapitalAllowance<2>, nullptr},
    {"BusinessPSI", nullptr, &kBusinessPSI},
    {"BusinessP2toP7", nullptr, &kBusinessP2toP7},
    {"BusinessP8", nullptr, &kBusinessP8},
    {"BusinessP8Expenses", nullptr, &kBusinessP8Expenses},
    {"BusinessP8ReconItems", nullptr, &kBusinessP8ReconItems},
    {"BusinessP9", nullptr, &kBusinessP9},
    {"BusinessP10toP19", nullptr, &kBusinessP10toP19},
    {"RentalProperty", RentalProperty, nullptr},
    {"FamilyAgreement", nullptr, &kFamilyAgreement},
    {"NonLodgment", nullptr, &kNonLodgment},
    {"Notes", TDuloConvert::ConvertNotes, nullptr},
    {"FTBClaim", TDuloConvert::ConvertFTBClaim, nullptr},
    {"PaymentSummarySchedule", TDuloConvert::ConvertPaymentSummarySchedule, nullptr},
    {"BBClaim", TDuloConvert::ConvertBBClaim, nullptr},
    {"BBBaseYear_TransferAgreement", TDuloConvert::ConvertBBBaseYearTransferAgreement, nullptr},
    {"TaxCalculation", TDuloConvert::ConvertTaxCalculation, nullptr},
    {"DepreciationBusiness", DepreciationBusiness, nullptr},
    {"DepreciationDeduction", DepreciationDeduction, nullptr},
    {"DepreciationRental", DepreciationRental, nullptr},
    {"DepreciationRentalHeader", DepreciationRentalHeader, nullptr},
    {"EmploymentTermination", TDuloConvert::ConvertEmploymentTermination, nullptr},
    {"EmploymentTerminationWorksheetOnly", EmploymentTerminationWorksheetOnly, nullptr},
    {"SuperLumpSum", TDuloConvert::ConvertSuperLumpSum, nullptr},
    {"SuperLumpSumWorksheetOnly", SuperLumpSumWorksheetOnly, nullptr},
    {"SuperIncomeStream", TDuloConvert::ConvertSuperIncomeStream, nullptr},
    {"SuperIncomeStreamWorksheet", SuperIncomeStreamWorksheet, nullptr},
    {"NonSuperAnnuityWorksheet", NonSuperAnnuityWorksheet, nullptr},
    {"ManagedFundsALL", ManagedFundsALL, nullptr},
    {"LowValuePool", LowValuePool, nullptr},
    {"DeductionforPPQ", DeductionforPPQ, nullptr},
    {"DeductionforPPQCostElement", DeductionforPPQCostElement, nullptr},
    {"BusinessLongLifeSTSPool", Pool<0>, nullptr},
    {"BusinessSTSImmediateWriteOff", Pool<1>, nullptr},
    {"BusinessGeneralSTSPool", Pool<2>, nullptr},
    {"FTBDependantDetailsAI", FTBDependantDetailsAI, nullptr},
    {"FTBSpouseDetailsAI", FTBSpouseDetailsAI, nullptr},
    {"FTBFamilyProfileAI", FTBFamilyProfileAI, nullptr},
    {"FTBReturnToWorkAI", FTBReturnToWorkAI, nullptr},
    {"FTBIncomeRelevantAI", FTBIncomeRelevantAI, nullptr},
    {"FTBIncomeRelevantDateAI", FTBIncomeRelevantDateAI, nullptr},
    {"FTBAdditionalDependants", FTBAdditionalDependants, nullptr},
    {"FTBAdditionalDependantsDetails", FTBAdditionalDependantsDetails, nullptr},
    {"FTBActionTestAI", FTBActionTestAI, nullptr},
    {"FTBActionTestDateAI", FTBActionTestDateAI, nullptr},
    {"FTBPeriodsOverseasAI", FTBPeriodsOverseasAI, nullptr},
    {"FTBPeriodsOverseasDateAI", FTBPeriodsOverseasDateAI, nullptr},
    {"FTBOtherIncomeAI", FTBOtherIncomeAI, nullptr},
    {"FTBOtherIncomeDateAI", FTBOtherIncomeDateAI, nullptr},
    {"FMISIncome", FMISIncome, nullptr},
    {"FMISIncomeInitial", FMISIncomeInitial, nullptr},
    {"FMISDeduction", FMISDeduction, nullptr},
    {"CGTShortForm", TDuloConvert::ConvertCGTShortForm, nullptr},
};

}  // namespace

// --- downloaded data -------------------------------------------------------------

namespace {

using TWrapped = std::optional<QString>;

const QString *Ptr(const TWrapped &w) { return w ? &*w : nullptr; }

// "###,###,##0.00": "," between thousands, "." before the cents.
QString FormatMoney(double v)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c.toString(v, 'f', 2);
}

// A date member of the service ("yyyy-mm-dd", perhaps with a zone).
QDate MemberDate(const TWrapped &w)
{
    if (!w)
        return {};
    return QDate::fromString(w->left(10), Qt::ISODate);
}

void SetMoney(TDuloObject &row, const TRemotable &item, const char *prop, const char *member = nullptr)
{
    auto *f = FieldAt<TDuloStringField>(row, QString::fromLatin1(prop));
    const TWrapped w = item.Wrapped(QString::fromLatin1(member ? member : prop));
    if (w)
        f->SetValue(FormatMoney(TDuloConvert::MonetaryItemValue(Ptr(w))));
    else
        f->Clear();
}

void SetItemText(TDuloObject &row, const TRemotable &item, const char *prop, const char *member = nullptr)
{
    auto *f = FieldAt<TDuloStringField>(row, QString::fromLatin1(prop));
    const TWrapped w = item.Wrapped(QString::fromLatin1(member ? member : prop));
    if (w)
        f->SetValue(*w);
    else
        f->Clear();
}

void SetItemDate(TDuloObject &row, const TRemotable &item, const char *prop, const char *member = nullptr)
{
    auto *f = FieldAt<TDuloDateTimeField>(row, QString::fromLatin1(prop));
    const QDate d = MemberDate(item.Wrapped(QString::fromLatin1(member ? member : prop)));
    if (d.isValid())
        f->SetValue(DuloDateTimeFromDate(d));
    else
        f->Clear();
}

// A recorded date-time text as the tree's day number with the time as its
// fraction: "d/M/yyyy", perhaps followed by a time of day ("9:30:00",
// "2:05:09 PM"), or ISO 8601. None when the text is no date-time.
std::optional<double> DateTimeTextValue(const QString &text)
{
    const QString t = text.simplified();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    const QString datePart = blank < 0 ? t : t.left(blank);
    QDate d = QDate::fromString(datePart, u"d/M/yyyy"_s);
    QTime time(0, 0);
    if (d.isValid()) {
        if (blank >= 0) {
            const QString timePart = t.mid(blank + 1);
            time = QTime::fromString(timePart, u"H:mm:ss"_s);
            if (!time.isValid())
                time = QTime::fromString(timePart, u"h:mm:ss AP"_s);
            if (!time.isValid())
                time = QTime::fromString(timePart, u"H:mm"_s);
            if (!time.isValid())
                return std::nullopt;
        }
    } else {
        const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
        if (iso.isValid()) {
            d = iso.date();
            time = iso.time();
        } else {
            d = QDate::fromString(t, Qt::ISODate);
        }
        if (!d.isValid())
            return std::nullopt;
    }
    return DuloDateTimeFromDate(d) + time.msecsSinceStartOfDay() / 86400000.0;
}

// The download date of a pre-fill item, or the field cleared when the
// recorded text is not a date-time.
void SetDateDownloaded(TDuloObject &c, const char *itemId)
{
    auto *f = FieldAt<TDuloDateTimeField>(c, u"DateDownloaded");
    const auto value =
        DateTimeTextValue(GetPrefillItemAttribute(QStringLiteral("lastDownloaded"), QString::fromLatin1(itemId)));
    if (value)
        f->SetValue(*value);
    else
        f->Clear();
}

// The rows of one array member of a kept download; none when the download
// or the array is absent.
template <class F>
std::unique_ptr<TDuloObject> DownloadRows(const char *className, int field, const char *itemId, const char *member,
                                          F fill)
{
    auto c = TDuloConvert::NewObject(className);
    const std::shared_ptr<const TRemotable> data = LoadITRDataObjectFromField(field);
    if (!data)
        return c;
    const auto &items = data->Items(QString::fromLatin1(member));
    if (items.empty())
        return c;
    SetDateDownloaded(*c, itemId);
    for (const auto &item : items)
        fill(static_cast<TDuloCollection &>(*c), *item);
    return c;
}

const char *const kDividendColumns[] = {"FrankedDividend", "ApportFrankedDividend", "UnfrankedDividend",
                                        "ApportUnfrankedDividend", "TotalFranking", "ApportFranking",
                                        "ApportionedTFNWithheldCreditAmt", "TFNWithheldCreditAmt"};

void FillDINB(TDuloCollection &rows, const TRemotable &s)
{
    TDuloRow &row = *rows.Add();
    for (const char *m : {"OtherIncome", "ReportedFringeBenefits", "CDEPPaymentAmt", "LumpSumA", "LumpSumB",
                          "LumpSumD", "LumpSumE", "TotalAllowancesAmt", "GrossPaymentAmt"})
        FieldAt<TDuloStringField>(row, QString::fromLatin1(m))
            ->SetValue(FormatMoney(TDuloConvert::MonetaryItemValue(Ptr(s.Wrapped(QString::fromLatin1(m))))));
    FieldAt<TDuloStringField>(row, u"PayerCAC")->SetValue(TDuloConvert::StringItemText(Ptr(s.Wrapped(u"PayerCAC"_s))));
    for (const char *m : {"PaymentSummaryType", "IncomeType", "PayerABN", "AmendmentIndicator"})
        SetItemText(row, s, m);
    auto *name = FieldAt<TDuloStringField>(row, u"PayerName");
    if (const TWrapped w = s.Wrapped(u"PayerName"_s))
        name->SetValue(w->left(36));
    else
        name->Clear();
    SetItemDate(row, s, "PaymentPeriodStartDate");
    SetItemDate(row, s, "PaymentPeriodEndDate");
    SetMoney(row, s, "TotalAmtTaxPaid");
}

void FillCL(TDuloCollection &rows, const TRemotable &s)
{
    TDuloRow &row = *rows.Add();
    SetItemText(row, s, "BenefitTypeCode");
    SetItemText(row, s, "BenefitTypeDescription");
    auto *label = FieldAt<TDuloStringField>(row, u"TaxReturnLabel");
    if (const TWrapped w = s.Wrapped(u"TaxReturnLabel"_s))
        label->SetValue(QLatin1Char('Q') + *w);
    else
        label->Clear();
    SetItemText(row, s, "GroupTypeCode");
    SetItemDate(row, s, "PaymentPeriodStartDate");
    SetItemDate(row, s, "PaymentPeriodEndDate");
    for (const char *m : {"RemoteAreaAllowanceAmt", "TaxableIncomeAmt", "TaxExemptAmt", "TaxWithheldAmt"})
        SetMoney(row, s, m);
}

bool Above0(const TWrapped &w) { return w && TDuloConvert::MonetaryItemValue(&*w) > 0; }

// A government payment that belongs on the information-only print.
bool WelfarePayment(const TRemotable &s)
{
    if (Above0(s.Wrapped(u"RemoteAreaAllowanceAmt"_s)) || Above0(s.Wrapped(u"TaxExemptAmt"_s)))
        return true;
    const TWrapped label = s.Wrapped(u"TaxReturnLabel"_s);
    if (label && !label->isEmpty())
        return false;
    for (const QString &m : {u"TaxableIncomeAmt"_s, u"TaxWithheldAmt"_s}) {
        const TWrapped w = s.Wrapped(m);
        if (w && TDuloConvert::DecimalToEnteredAmount(TDuloConvert::MonetaryItemValue(&*w)) > 0)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<TDuloObject> TDuloConvert::ConvertSD(TDuloData &)
{
    double totals[std::size(kDividendColumns)] = {};
    auto c = DownloadRows("TSDCollection", 2397, "SD", "ShareDividend", [&](TDuloCollection &rows, const TRemotable &d) {
        TDuloRow &row = *rows.Add();
        auto *company = FieldAt<TDuloStringField>(row, u"CompanyName");
        if (const TRemotable *bank = d.Object(u"BankDetail"_s))
            company->SetValue(StringItemText(Ptr(bank->Wrapped(u"AccountName"_s))) + QLatin1Char(' ') +
                              StringItemText(Ptr(bank->Wrapped(u"AccountNumber"_s))));
        else
            company->Clear();
        for (size_t i = 0; i < std::size(kDividendColumns); ++i) {
            SetMoney(row, d, kDividendColumns[i]);
            totals[i] += MonetaryItemValue(Ptr(d.Wrapped(QString::fromLatin1(kDividendColumns[i]))));
        }
        // A missing count prints nothing, not a count of 0.
        auto *investors = FieldAt<TDuloExtendedField>(row, u"NumberOfInvestors");
        if (const TWrapped w = d.Wrapped(u"NumberOfInvestors"_s))
            investors->SetValue(std::trunc(MonetaryItemValue(&*w)));
        else
            investors->Clear();
        SetItemText(row, d, "FinancialInstitutionName");
    });
    if (static_cast<TDuloCollection &>(*c).Count() > 0)
        for (size_t i = 0; i < std::size(kDividendColumns); ++i)
            FieldAt<TDuloStringField>(*c, QString::fromLatin1(kDividendColumns[i]) + u"Total"_s)
                ->SetValue(FormatMoney(totals[i]));
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertDINB(TDuloData &)
{
    return DownloadRows("TDINBCollection", 2406, "DINB", "IndividualNonBusinessPaymentSummary", FillDINB);
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertDINBPaymentSummaries(TDuloData &)
{
    return DownloadRows("TDINBCollection", 2406, "DINB", "IndividualNonBusinessPaymentSummary",
                        [](TDuloCollection &rows, const TRemotable &s) {
                            const TWrapped type = s.Wrapped(u"IncomeType"_s);
                            if (Above0(s.Wrapped(u"OtherIncome"_s)) && type && *type == u"S")
                                FillDINB(rows, s);
                        });
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertCL(TDuloData &)
{
    return DownloadRows("TCLCollection", 2405, "CL", "GovtPaymentSummary", FillCL);
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertWelfarePayments(TDuloData &)
{
    return DownloadRows("TCLCollection", 2405, "CL", "GovtPaymentSummary",
                        [](TDuloCollection &rows, const TRemotable &s) {
                            if (WelfarePayment(s))
                                FillCL(rows, s);
                        });
}

namespace {

// The fields every business payment summary row shares.
void FillPayer(TDuloObject &row, const TRemotable &s)
{
    SetMoney(row, s, "GrossPaymentAmt");
    SetItemText(row, s, "PaymentSummaryType");
    SetItemText(row, s, "PayerABN");
    SetItemText(row, s, "PayerACA", "PayerCAC");
    SetItemText(row, s, "PayerName");
    SetItemText(row, s, "AmendmentIndicator");
    SetMoney(row, s, "TotalAmtTaxPayed", "TotalAmtTaxPaid");
}

}  // namespace

std::unique_ptr<TDuloObject> TDuloConvert::ConvertDAIP(TDuloData &)
{
    return DownloadRows("TDAIPCollection", 2404, "DAIP", "PersonalServicesPaymentSummary",
                        [](TDuloCollection &rows, const TRemotable &s) {
                            TDuloRow &row = *rows.Add();
                            SetItemDate(row, s, "PaymentDate");
                            FillPayer(row, s);
                        });
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertDBUS(TDuloData &)
{
    return DownloadRows("TDBUSCollection", 2439, "DBUS", "VoluntaryPaymentSummary",
                        [](TDuloCollection &rows, const TRemotable &s) {
                            TDuloRow &row = *rows.Add();
                            SetItemDate(row, s, "PaymentDate");
                            SetItemDate(row, s, "PaymentStartDate", "PaymentPeriodStartDate");
                            SetItemDate(row, s, "PaymentEndDate", "PaymentPeriodEndDate");
                            SetMoney(row, s, "WithholdingRate");
                            FillPayer(row, s);
                        });
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertDLHO(TDuloData &)
{
    return DownloadRows("TDLHOCollection", 2440, "DLHO", "LabourHirePaymentSummary",
                        [](TDuloCollection &rows, const TRemotable &s) {
                            TDuloRow &row = *rows.Add();
                            auto *type = FieldAt<TDuloStringField>(row, u"PaymentType");
                            if (const TWrapped w = s.Wrapped(u"PaymentType"_s))
                                type->SetValue(u"00"_s + QString::number(qint64(MonetaryItemValue(&*w))));
                            else
                                type->Clear();
                            FillPayer(row, s);
                            SetItemDate(row, s, "PaymentPeriodStartDate");
                            SetItemDate(row, s, "PaymentPeriodEndDate");
                        });
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertDownloadedHELP(TDuloData &)
{
    auto c = NewObject("THELPSFSSDetails");
    const std::shared_ptr<const TRemotable> data = LoadITRDataObjectFromField(2401);
    const TRemotable *help = data ? data->Object(u"HELP"_s) : nullptr;
    if (!help)
        return c;
    SetMoney(*c, *help, "HELPBalance", "HECSBalance");
    SetMoney(*c, *help, "SFSSBalance", "HESLBalance");
    SetDateDownloaded(*c, "HELP");
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertDownloadedDeductions(TDuloData &)
{
    auto c = NewObject("TDeductionsDetails");
    const std::shared_ptr<const TRemotable> data = LoadITRDataObjectFromField(2403);
    const TRemotable *prior = data ? data->Object(u"PriorYearData"_s) : nullptr;
    const TRemotable *deductions = prior ? prior->Object(u"Deductions"_s) : nullptr;
    if (!deductions)
        return c;
    for (const char *m :
         {"WorkRelatedCarExpenses", "WorkRelatedTravelExpenses", "WorkRelatedClothingCleaningExpenses",
          "WorkRelatedSelfEducationExpenses", "OtherWorkRelatedExpenses", "LowValuePoolDeduction",
          "InterestAndDividendDeduction", "GiftOrDonations", "AustPensionUPPDeductibleAmt", "TaxAffairManagementCost",
          "AustFilmIndustryIncentives", "ForeignPensionUPPDeductibleAmt", "ProjectPoolDeduction", "OtherDeductions",
          "OtherDeductionsElectionExpenses", "NonEmployerSponsoredSuper"})
        SetMoney(*c, *deductions, m);
    SetItemText(*c, *deductions, "WorkRelatedCarExpenseActionCode");
    SetItemText(*c, *deductions, "WorkRelatedClothingCleaningExpenseActionCode");
    SetDateDownloaded(*c, "DED");
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertMedicalExpense(TDuloData &)
{
    auto c = NewObject("TMedicalExpenseCollection");
    const std::shared_ptr<const TRemotable> data = LoadITRDataObjectFromField(2398);
    const TRemotable *medicare = data ? data->Object(u"MedicareData"_s) : nullptr;
    if (!medicare || medicare->Items(u"MemberDetails"_s).empty())
        return c;
    SetDateDownloaded(*c, "MEDINET");
    auto &rows = static_cast<TDuloCollection &>(*c);
    for (const auto &member : medicare->Items(u"MemberDetails"_s)) {
        // The title when there is one, then a blank before each name part:
        // a name without a title starts with a blank.
        QString name = StringItemText(Ptr(member->Wrapped(u"Title"_s)));
        for (const QString &part : {u"GivenName"_s, u"MiddleName"_s, u"FamilyName"_s})
            if (const TWrapped w = member->Wrapped(part))
                name += QLatin1Char(' ') + *w;
        const QDate from = MemberDate(member->Wrapped(u"MemberFromDate"_s));
        const QDate to = MemberDate(member->Wrapped(u"MemberToDate"_s));
        for (const auto &expense : member->Items(u"MedicalExpenses"_s)) {
            TDuloRow &row = *rows.Add();
            SetMoney(row, *expense, "GrossAmnt", "ChargeAmt");
            SetMoney(row, *expense, "RefundAmnt", "TotalBenefitsPaid");
            SetMoney(row, *expense, "NetExpense", "TotalReceiptsPresented");
            SetItemText(row, *expense, "ServiceType");
            SetMoney(row, *expense, "UnpresentedExpense", "TotalReceiptsUnpresented");
            FieldAt<TDuloStringField>(row, u"PatientsName")->SetValue(name);
            if (from.isValid())
                FieldAt<TDuloDateTimeField>(row, u"MemberFromDate")->SetValue(DuloDateTimeFromDate(from));
            if (to.isValid())
                FieldAt<TDuloDateTimeField>(row, u"MemberToDate")->SetValue(DuloDateTimeFromDate(to));
        }
    }
    return c;
}

// --- downloaded pre-fill items printed as they came -----------------------------

namespace {

constexpr qsizetype kPayerNameLength = 76;

void SetItemInt(TDuloObject &row, const TRemotable &item, const char *prop, const char *member = nullptr)
{
    auto *f = FieldAt<TDuloIntegerField>(row, QString::fromLatin1(prop));
    const TWrapped w = item.Wrapped(QString::fromLatin1(member ? member : prop));
    if (w)
        f->SetValue(int(ClampedInteger<qint32>(std::trunc(TDuloConvert::MonetaryItemValue(&*w)))));
    else
        f->Clear();
}

void SetPayerName(TDuloObject &row, const TRemotable &s)
{
    auto *f = FieldAt<TDuloStringField>(row, u"PayerName");
    if (const TWrapped w = s.Wrapped(u"PayerName"_s))
        f->SetValue(w->left(kPayerNameLength));
    else
        f->Clear();
}

// A text that is empty, not cleared, when the member is absent.
void SetTextOrEmpty(TDuloObject &row, const TRemotable &s, const char *prop)
{
    FieldAt<TDuloStringField>(row, QString::fromLatin1(prop))
        ->SetValue(TDuloConvert::StringItemText(Ptr(s.Wrapped(QString::fromLatin1(prop)))));
}

void SetFlags(TDuloObject &row, const char *yes, const char *no, bool value)
{
    FieldAt<TDuloBooleanField>(row, QString::fromLatin1(yes))->SetValue(value);
    FieldAt<TDuloBooleanField>(row, QString::fromLatin1(no))->SetValue(!value);
}

// The rows of an array member of a kept download, with the download date
// set when the member is there at all (even without items).
template <class F>
std::unique_ptr<TDuloObject> PaymentSummaryRows(const char *className, int field, const char *itemId,
                                                const QString &member, F fill)
{
    auto c = TDuloConvert::NewObject(className);
    const std::shared_ptr<const TRemotable> data = LoadITRDataObjectFromField(field);
    if (!data || !data->Has(member))
        return c;
    SetDateDownloaded(*c, itemId);
    for (const auto &item : data->Items(member))
        fill(*static_cast<TDuloCollection &>(*c).Add(), *item);
    return c;
}

// The six amounts of imposed and refunded interest and charges.
std::unique_ptr<TDuloObject> QLVImposedSection(const char *className)
{
    auto c = TDuloConvert::NewObject(className);
    const std::shared_ptr<const TRemotable> data = LoadITRDataObjectFromField(2392);
    const TRemotable *qlv = data ? data->Object(u"QLVImposed"_s) : nullptr;
    if (!qlv)
        return c;
    for (const char *m : {"IEPAmount", "IOPAmount", "GICCreditAmount", "GICDebitAmount", "SICCreditAmount",
                          "SICDebitAmount"})
        SetMoney(*c, *qlv, m);
    SetDateDownloaded(*c, "TORI");
    return c;
}

// A list of advisory rows copied member for member, dated whenever the
// item is kept.
std::unique_ptr<TDuloObject> AdvisoryRows(const char *className, int field, const char *itemId, const QString &member,
                                          std::initializer_list<const char *> props)
{
    auto c = TDuloConvert::NewObject(className);
    const std::shared_ptr<const TRemotable> data = LoadITRDataObjectFromField(field);
    if (!data)
        return c;
    SetDateDownloaded(*c, itemId);
    for (const auto &item : data->Items(member)) {
        TDuloRow &row = *static_cast<TDuloCollection &>(*c).Add();
        for (const char *p : props)
            SetItemText(row, *item, p);
    }
    return c;
}

// Managed fund row fields (your share, whole amount) and the members that
// fill them (apportioned, whole).
struct TFundAmounts {
    const char *yourShare;
    const char *total;
    const char *apportioned;
    const char *whole;
};

const TFundAmounts kFundAmounts[] = {
    {"TrustNonPrimProductionIncomeYourShare", "TrustNonPrimProductionIncomeTotAmt",
     "ApportionedNonPrimaryProductionIncomeAmt", "NonPrimaryProductionIncomeAmt"},
    {"TrustOthDeductionsRelatingToDistribYourShare", "TrustOthDeductionsRelatingToDistribTotAmt",
     "ApportionedOtherDeductionsAmt", "OtherDeductionsAmt"},
    {"TrustFrankingCreditsYourShare", "TrustFrankingCreditsTotAmt", "ApportionedFrankingCreditsAmt",
     "FrankingCreditsAmt"},
    {"TrustCreditsForTFNAmtWithheldYourShare", "TrustCreditsForTFNAmtWithheldTotAmt",
     "ApportionedTFNWithheldCreditAmt", "TFNWithheldCreditAmt"},
    {"TrustCreditsForTaxPaidByTrusteeYourShare", "TrustCreditsForTaxPaidByTrusteeTotAmt",
     "ApportionedCreditTaxPaidByTrusteeAmt", "CreditTaxPaidByTrusteeAmt"},
    {"TrustCreditsFromForeignResidentWithholdingYourShare", "TrustCreditsFromForeignResidentWithholdingTotAmt",
     "ApportionedCreditForeignResidentWithholdingAmt", "CreditForeignResidentWithholdingAmt"},
    {"CGNetCapGainsYourShare", "CGNetCapGainsTotAmt", "ApportionedNetCapitalGainsAmt", "NetCapitalGainsAmt"},
    {"CGTotCurYrCapGainsYourShare", "CGTotCurYrCapGainsTotAmt", "ApportionedTotalCurrentYearCGAmt",
     "TotalCurrentYearCGAmt"},
    {"ForeignSIAssessableForeignSoucreIncYourShare", "ForeignSIAssessableForeignSoucreIncTotAmt",
     "ApportionedAssessableForeignIncomeAmt", "AssessableForeignIncomeAmt"},
    {"ForeignSIOthNetForeignSIYourShare", "ForeignSIOthNetForeignSITotAmt", "ApportionedOtherForeignIncomeAmt",
     "OtherForeignIncomeAmt"},
    {"ForeignSIForeignTaxCreditYourShare", "ForeignSIForeignTaxCreditTotAmt", "ApportionedForeignTaxCreditAmt",
     "ForeignTaxCreditAmt"},
    {"ForeignSIFrankingCreditsFromNZCompanyYourShare", "ForeignSIFrankingCreditsFromNZCompanyTotAmt",
     "ApportionedNZFrankingCreditsAmt", "NZFrankingCreditsAmt"},
};

// Bank interest row fields, their members and the collection's totals.
const char *const kInterestAmounts[][3] = {
    {"ShareGrossInterest", "ApportionedInterestAmt", "ShareGrossInterestTotal"},
    {"ShareTFNAmountsWithheld", "ApportionedTFNWithheldCreditAmt", "ShareTFNAmountsWithheldTotal"},
    {"TotalGrossInterest", "GrossInterestAmt", "TotalGrossInterestTotal"},
    {"TotalTFNAmountsWithheld", "TFNWithheldCreditAmt", "TotalTFNAmountsWithheldTotal"},
};

}  // namespace

std::unique_ptr<TDuloObject> TDuloConvert::ConvertManagedFunds(TDuloData &)
{
    auto c = NewObject("TManagedFundsCollection");
    const std::shared_ptr<const TRemotable> data = LoadITRDataObjectFromField(2400);
    if (!data || !data->Has(u"ManagedFundDistribution"_s))
        return c;
    SetDateDownloaded(*c, "MFD");
    for (const auto &d : data->Items(u"ManagedFundDistribution"_s)) {
        const TRemotable *bank = d->Object(u"BankDetail"_s);
        if (!bank)
            continue;
        TDuloRow &row = *static_cast<TDuloCollection &>(*c).Add();
        SetItemText(row, *d, "FinancialInstitution", "FinancialInstitutionName");
        SetItemText(row, *bank, "AccountNumber");
        SetItemText(row, *bank, "FundName", "AccountName");
        SetItemInt(row, *d, "NumOfAccHolders", "NumberOfInvestors");
        for (const TFundAmounts &a : kFundAmounts) {
            SetMoney(row, *d, a.yourShare, a.apportioned);
            SetMoney(row, *d, a.total, a.whole);
        }
    }
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertPrivateHealthInsurance(TDuloData &)
{
    auto c = NewObject("TMedicareCollection");
    const std::shared_ptr<const TRemotable> data = LoadITRDataObjectFromField(2399);
    const TRemotable *medicare = data ? data->Object(u"MedicareData"_s) : nullptr;
    if (!medicare)
        return c;
    for (const auto &detail : medicare->Items(u"PHIDetails"_s)) {
        for (const auto &fund : detail->Items(u"PHIFunds"_s)) {
            const TWrapped cover = fund->Wrapped(u"PolicyCoverType"_s);
            if (!cover || (*cover != u"H" && *cover != u"B"))
                continue;   // only hospital cover counts for the surcharge
            TDuloRow &row = *static_cast<TDuloCollection &>(*c).Add();
            SetItemText(row, *detail, "FirstName");
            SetItemText(row, *detail, "MedicareNumber");
            SetItemText(row, *detail, "IRN");
            SetItemDate(row, *detail, "DateOfBirth");
            SetItemInt(row, *detail, "TotalDaysCovered");
            SetItemText(row, *fund, "PolicyNumber");
            SetItemText(row, *fund, "PolicyIdentityCode");
            FieldAt<TDuloStringField>(row, u"PolicyCoverType")->SetValue(*cover == u"B" ? u"C"_s : *cover);
            SetItemDate(row, *fund, "CoverPeriodStartDate");
            SetItemDate(row, *fund, "CoverPeriodEndDate");
            SetItemInt(row, *fund, "DaysCovered");
        }
    }
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertQLVImposed(TDuloData &)
{
    return QLVImposedSection("TQLVImposedInfo");
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertQLVImposedPrefill(TDuloData &)
{
    return QLVImposedSection("TQLVImposedPrefill");
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertCarryForwardCapitalLosses(TDuloData &)
{
    auto c = NewObject("TCarryForwardCapitalLosses");
    const std::shared_ptr<const TRemotable> data = LoadITRDataObjectFromField(2432);
    const TRemotable *profiling = data ? data->Object(u"ComplianceProfiling"_s) : nullptr;
    if (!profiling)
        return c;
    if (const TWrapped w = profiling->Wrapped(u"CGTLossesCarryForward"_s))
        FieldAt<TDuloStringField>(*c, u"PriorYearCapitalLosses")
            ->SetValue(QLatin1Char('$') + FormatMoney(MonetaryItemValue(&*w)));
    SetDateDownloaded(*c, "CP");
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertRentalCGTAdvisories(TDuloData &)
{
    return AdvisoryRows("TRentalCGTAdvisoriesCollection", 2396, "RENTALAD", u"CGTRentalSales"_s,
                        {"StreetAddressLine1", "StreetAddressLine2", "Suburb", "State"});
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertDividendsCGTAdvisories(TDuloData &)
{
    return AdvisoryRows("TDividendsCGTAdvisoriesCollection", 2402, "DIVIDENDSAD", u"CGTShares"_s,
                        {"CompanyName", "CompanyABN", "QLVRuling"});
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertBankInterest(TDuloData &)
{
    auto c = NewObject("TBankInterestCollection");
    const std::shared_ptr<const TRemotable> data = LoadITRDataObjectFromField(2394);
    if (!data || !data->Has(u"BankInterest"_s))
        return c;
    SetDateDownloaded(*c, "BI");
    double totals[std::size(kInterestAmounts)] = {};
    for (const auto &account : data->Items(u"BankInterest"_s)) {
        const TRemotable *bank = account->Object(u"BankDetail"_s);
        if (!bank)
            continue;
        TDuloRow &row = *static_cast<TDuloCollection &>(*c).Add();
        SetItemText(row, *account, "FinancialInstitutionName");
        SetItemText(row, *bank, "AccountNumber");
        SetItemText(row, *bank, "AccountName");
        auto *holders = FieldAt<TDuloExtendedField>(row, u"NumOfAccountHolders");
        if (const TWrapped w = account->Wrapped(u"NumberOfInvestors"_s))
            holders->SetValue(MonetaryItemValue(&*w));
        else
            holders->Clear();
        for (size_t i = 0; i < std::size(kInterestAmounts); ++i) {
            SetMoney(row, *account, kInterestAmounts[i][0], kInterestAmounts[i][1]);
            totals[i] += MonetaryItemValue(Ptr(account->Wrapped(QString::fromLatin1(kInterestAmounts[i][1]))));
        }
    }
    for (size_t i = 0; i < std::size(kInterestAmounts); ++i)
        FieldAt<TDuloStringField>(*c, QString::fromLatin1(kInterestAmounts[i][2]))->SetValue(FormatMoney(totals[i]));
    return c;
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertEmploymentTermination(TDuloData &)
{
    return PaymentSummaryRows(
        "TEmploymentTerminationCollection", 2437, "EMP", u"EmployerTerminationPaymentSummary"_s,
        [](TDuloRow &row, const TRemotable &s) {
            SetPayerName(row, s);
            SetItemDate(row, s, "PaymentDate");
            SetItemText(row, s, "PayerABN");
            SetItemText(row, s, "PayerCAC");
            SetMoney(row, s, "TaxWithheld", "TotalAmtTaxPaid");
            SetMoney(row, s, "TaxableComponent");
            SetMoney(row, s, "TaxFreeComponent");
            SetItemText(row, s, "TransitionalTermination", "TransitionalTermPaymentCode");
            SetItemText(row, s, "RelatedToPriorPayment", "RelatedToTermPayment");
            SetItemText(row, s, "DeathBenefit");
            SetItemText(row, s, "AmendmentIndicator");
            SetFlags(row, "TransitionalYes", "TransitionalNo", s.Wrapped(u"TransitionalTermPaymentCode"_s) == u"Y"_s);
            auto *type = FieldAt<TDuloStringField>(row, u"DeathBenefitType");
            if (s.Wrapped(u"DeathBenefit"_s) == u"Y"_s) {
                const QString deathType = StringItemText(Ptr(s.Wrapped(u"DeathBenefitType"_s)));
                type->SetValue(deathType);
                SetFlags(row, "DeathBenefitYes", "DeathBenefitNo", true);
                SetFlags(row, "DependantYes", "DependantNo", deathType == u"D");
            } else {
                type->SetValue(u"N/A"_s);
                SetFlags(row, "DeathBenefitYes", "DeathBenefitNo", false);
                FieldAt<TDuloBooleanField>(row, u"DependantYes")->SetValue(false);
                FieldAt<TDuloBooleanField>(row, u"DependantNo")->SetValue(false);
            }
        });
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertSuperLumpSum(TDuloData &)
{
    return PaymentSummaryRows(
        "TSuperLumpSumCollection", 2438, "SLS", u"NonGovtSuperLumpSumPaymentSummary"_s,
        [](TDuloRow &row, const TRemotable &s) {
            SetPayerName(row, s);
            SetItemText(row, s, "PayerABN");
            SetItemDate(row, s, "PaymentDate");
            SetMoney(row, s, "TaxWithheld", "TotalAmtTaxPaid");
            SetMoney(row, s, "TaxedElement", "TaxableComponent");
            SetMoney(row, s, "UntaxedElement", "TaxableComponentUntaxed");
            SetMoney(row, s, "TaxFreeComponent");
            SetItemText(row, s, "DeathBenefit");
            auto *type = FieldAt<TDuloStringField>(row, u"DeathBenefitType");
            const bool death = s.Wrapped(u"DeathBenefit"_s) == u"Y"_s;
            if (!death)
                type->SetValue(u"N/A"_s);
            else
                SetItemText(row, s, "DeathBenefitType");
            SetFlags(row, "DeathBenefitYes", "DeathBenefitNo", death);
            SetTextOrEmpty(row, s, "PayerCAC");
            SetItemText(row, s, "AmendmentIndicator");
        });
}

std::unique_ptr<TDuloObject> TDuloConvert::ConvertSuperIncomeStream(TDuloData &)
{
    return PaymentSummaryRows(
        "TSuperIncomeStreamCollection", 2434, "PEN", u"NonGovtSuperPensionPaymentSummary"_s,
        [](TDuloRow &row, const TRemotable &s) {
            SetPayerName(row, s);
            SetItemText(row, s, "PayerABN");
            SetMoney(row, s, "TaxWithheld", "TotalAmtTaxPaid");
            SetMoney(row, s, "TaxedElement", "TaxableComponent");
            SetMoney(row, s, "UntaxedElement", "TaxableComponentUntaxed");
            SetMoney(row, s, "TaxFreeComponent");
            SetMoney(row, s, "TaxOffsetAmount", "TaxableOffsetAmt");
            SetMoney(row, s, "LumpSumTaxedElement", "LumpSumArrearsTaxed");
            SetMoney(row, s, "LumpSumUntaxedElement", "LumpSumArrearsUntaxed");
            SetMoney(row, s, "LumpSumTaxFreeComponent", "LumpSumArrearsTaxFree");
            SetTextOrEmpty(row, s, "PayerCAC");
            SetItemDate(row, s, "PaymentPeriodStartDate");
            SetItemDate(row, s, "PaymentPeriodEndDate");
            SetItemText(row, s, "AmendmentIndicator");
        });
}

namespace {

struct TPrefillEntry {
    const char *name;
    const char *property;
    TBuilder builder;   // null: not printed from downloaded data
};

// Pre-fill section class names and the downloaded-data collections they
// print; a later entry of the list that leads to the same property wins.
const TPrefillEntry kPrefillEntries[] = {
    {"TDINBPrefill", "DINB", TDuloConvert::ConvertDINB},
    {"TCLPrefill", "CL", TDuloConvert::ConvertCL},
    {"TBankInterestPrefill", "BankInterest", TDuloConvert::ConvertBankInterest},
    {"TSDPrefill", "SD", TDuloConvert::ConvertSD},
    {"TManagedFundsPrefill", "ManagedFunds", TDuloConvert::ConvertManagedFunds},
    {"THELPSFSSPrefill", "DownloadedHELP", TDuloConvert::ConvertDownloadedHELP},
    {"TDAIPPrefill", "DAIP", TDuloConvert::ConvertDAIP},
    {"TDBUSPrefill", "DBUS", TDuloConvert::ConvertDBUS},
    {"TDLHOPrefill", "DLHO", TDuloConvert::ConvertDLHO},
    {"TDeductionsPrefill", "DownloadedDeductions", TDuloConvert::ConvertDownloadedDeductions},
    {"TQLVImposedPrefill", "QLVImposedPrefill", TDuloConvert::ConvertQLVImposedPrefill},
    {"TMedicareLevySurchargePrefill", "PrivateHealthInsurance", TDuloConvert::ConvertPrivateHealthInsurance},
    {"TComplianceProfilingPrefill", "CarryForwardCapitalLosses", TDuloConvert::ConvertCarryForwardCapitalLosses},
    {"TMedicarePrefill", "MedicalExpense", TDuloConvert::ConvertMedicalExpense},
    {"TEmpTerminationPaymentPrefill", "EmploymentTermination", TDuloConvert::ConvertEmploymentTermination},
    {"TDBUSPaymentSummaries", "DBUS", TDuloConvert::ConvertDBUS},
    {"TDLHOPaymentSummaries", "DLHO", TDuloConvert::ConvertDLHO},
    {"TDINBPaymentSummaries", "DINB", TDuloConvert::ConvertDINBPaymentSummaries},
    {"TDAIPPaymentSummaries", "DAIP", TDuloConvert::ConvertDAIP},
    {"TCarryForwardCapitalLosses", "CarryForwardCapitalLosses", TDuloConvert::ConvertCarryForwardCapitalLosses},
    {"TWelfarePayments", "CL", TDuloConvert::ConvertWelfarePayments},
    {"TQLVImposedInfo", "QLVImposed", TDuloConvert::ConvertQLVImposed},
    {"TRentalCGTAdvisoriesPrefill", "RentalCGTAdvisories", TDuloConvert::ConvertRentalCGTAdvisories},
    {"TDividendsCGTAdvisoriesPrefill", "DividendsCGTAdvisories", TDuloConvert::ConvertDividendsCGTAdvisories},
};

}  // namespace

void TDuloConvert::ConvertPrefillSections(TDuloData &root, const QStringList &names)
{
    for (const QString &name : names) {
        try {
            for (const TPrefillEntry &e : kPrefillEntries) {
                if (name == QLatin1String(e.name)) {
                    if (e.builder)
                        Store(root, e.property, e.builder(root));
                    break;
                }
            }
        } catch (...) {
            // One download that does not convert leaves its collection as
            // it was; the others are still printed.
        }
    }
}

void TDuloConvert::ConvertReturn(TDuloData &root)
{
    for (const TStep &step : kSteps) {
        if (step.plain)
            ConvertPlain(root, *step.plain);
        else
            Store(root, step.property, step.builder(root));
    }
}

void TDuloConvert::ConvertCGTCollections(TDuloData &root)
{
    Store(root, "CGTAssReg", ConvertCGTAssReg(root));
    Store(root, "CGTChoiceTable", ConvertCGTChoiceTable(root));
    Store(root, "CGTNonAssWorksheet", ConvertCGTNonAssWorksheet(root));
    Store(root, "CGTWorksheet", ConvertCGTWorksheet(root));
    Store(root, "CGTShortForm", ConvertCGTShortForm(root));
}


}  // namespace dulo
