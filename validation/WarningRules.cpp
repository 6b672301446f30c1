#include "validation/WarningRules.h"

#include "calc/TaxCalcUnit.h"
#include "platform/DateFormats.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldPredicates.h"
#include "store/FieldRoutines.h"
#include "store/PensionAgeTests.h"
#include "store/Recalc.h"
#include "store/ReturnQuestions.h"
#include "store/TaxYearConstants.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "validation/OXREdit.h"
#include "validation/ValidationMessages.h"

#include <algorithm>
#include <cmath>

namespace dulo {

namespace {

constexpr int kClaimType = 18;
const QDate kIncomeYearEnd(2008, 6, 30);

long double Raw(int n) { return GetFieldVal(n, false); }
long double Rounded(int n) { return GetFieldVal(n, true); }
long double SumRounded(std::initializer_list<int> fields)
{
    long double sum = 0;
    for (int n : fields)
        sum += Rounded(n);
    return sum;
}
long double SumRaw(std::initializer_list<int> fields)
{
    long double sum = 0;
    for (int n : fields)
        sum += Raw(n);
    return sum;
}

void AppendTripleLetter(TValidationRules &r, std::initializer_list<int> fields, int32_t page)
{
    for (int field : fields)
        r.push_back(Rule(7501, 0, page, 98050100, QString(), [=] { return HasTripleLetter(GetFieldStr(field)); }));
}

constexpr int kWorkDeductions[] = {81, 83, 84, 86, 88};
bool AnyWorkDeduction() { return AnyFieldHasData(kWorkDeductions); }

// An amount keyed as zero: the store keeps a marker rather than 0, so an
// empty field never counts.
bool HoldsEnteredZero(int field) { return FieldHasData(field) && IsNoValueMarker(Raw(field)); }

bool SurchargeMayBeDue()
{
    if (FieldChecked(120) || GetFieldInt(117) != 366)
        return false;
    const long double taxable = Rounded(96);
    long double floor = kLevyLowIncomeThreshold;
    if (Rounded(684) > 0)
        floor = kLevyLowIncomeThresholdSenior;
    else if (CalcSeniorPensionerOffset(taxable) > 0)
        floor = kLevyLowIncomeThresholdPensioner;
    if (!(taxable > floor))
        return false;
    const bool spouse = FieldChecked(266);
    long double income = SumRounded({96, 107, 191});
    if (Rounded(126) > 3738)
        income += Rounded(126);
    if (spouse) {
        income += SumRounded({270, 809, 810});
        if (Rounded(808) > 3738)
            income += Rounded(808);
    }
    const long double n = GetFieldInt(118);
    long double threshold;
    if (spouse)
        threshold = n > 1 ? 100000 + 1500 * (n - 1) : 100000;
    else
        threshold = n > 0 ? 100000 + 1500 * (n - 1) : 50000;
    return income > threshold && Rounded(114) + Rounded(116) != 366;
}

bool GrossWithoutTaxWithheld()
{
    const TGridList salary(404, 11);
    for (int row = 0; row < salary.rows(); ++row)
        if ((salary.amount(row, 2) > 0 || salary.amount(row, 3) > 0 || salary.amount(row, 5) > 0) &&
            salary.amount(row, 6) == 0)
            return true;
    return false;
}

bool SpouseIncomeNotRequired()
{
    if (FieldIsEmpty(270))
        return false;
    const bool to = FieldHasData(269);
    const bool required = FieldChecked(266) ||
        (GetFieldStr(269) == QLatin1String("30/06/2008") && !GetFieldText(113).isEmpty()) || FieldHasData(268) ||
        (to && FieldHasData(67) && (FieldHasData(271) || FieldHasData(272))) || (to && FieldHasData(103)) ||
        (to && FieldHasData(219)) || (to && (FieldHasData(114) || FieldHasData(116)));
    return !required;
}

// The warnings on the baby bonus claims read each claim in the
// current-worksheet fields; the last one stays there.
void CheckClaimWorksheets()
{
    const int last = LastWorksheetNumber(WorksheetList(kClaimType));
    if (last <= 0)
        return;
    TWorksheetWalk walk(kClaimType);
    for (int number : WorksheetNumbers(WorksheetList(kClaimType), last)) {
        LoadWorksheetRaw(WorksheetList(kClaimType), number);
        if (GetFieldText(719) == QLatin1String("2008"))
            AddValidationMessage(7999, 7910, 98099900);
        for (int field : {710, 712, 713})
            if (HasTripleLetter(GetFieldStr(field)))
                AddValidationMessage(7501, 7910, 98050100);
        if (FieldHasData(710) && FieldIsEmpty(712))
            AddValidationMessage(7505, 7910, 98050500);
        if (FieldHasData(725) && FieldIsEmpty(726))
            AddValidationMessage(7505, 7910, 98050500);
    }
}

TValidationRules BuildWarnings()
{
    TValidationRules r;
    AppendTripleLetter(r, {7, 576, 577, 384, 994}, 201);
    r.push_back(Rule(7505, 0, 201, 98050500, QString(), [] { return FieldHasData(7) && FieldIsEmpty(8); }));
    r.push_back(Rule(7512, 0, 201, 98051200, QString(), [] { return !DateTextIsBlank(GetFieldText(31)); }));
    AppendTripleLetter(r, {262, 580, 581}, 230);
    AppendTripleLetter(r, {278}, 1701);
    r.push_back(Rule(7507, 0, 6901, 98050700, QString(), [] { return Raw(226) > 100; }));
    r.push_back(Rule(7510, 0, 2701, 98051000, QString(), [] { return FieldIsEmpty(80) && FieldIsEmpty(95); }));
    r.push_back(Rule(7513, 0, 4801, 98051300, QString(), [] {
        return FieldHasData(214) && 10 * EmploymentIncomeForSuperTest() > AssessableIncomeForSuperTest();
    }));
    r.push_back(Rule(7521, 0, 203, 98052100, QString(), [] { return FieldIsEmpty(28) || FieldIsEmpty(29); }));
    r.push_back(Rule(7522, 0, 7602, 98052200, QString(), [] {
        static const QStringList codes = {QStringLiteral("P"), QStringLiteral("I"), QStringLiteral("Q"),
                                          QStringLiteral("J")};
        return codes.contains(GetFieldStr(68)) && (HoldsEnteredZero(270) || HoldsEnteredZero(272));
    }));
    r.push_back(Rule(7553, 0, 4701, 98055300, QString(), [] { return FieldHasData(189) && FieldIsEmpty(211); }));
    r.push_back(Rule(7628, 0, 2701, 98062800, QString(),
                     [] { return AnyWorkDeduction() && FieldIsEmpty(394) && FieldIsEmpty(56); }));
    r.push_back(Rule(7629, 0, 501, 98062900, QString(), [] {
        return FieldHasData(394) && AnyWorkDeduction() && (FieldIsEmpty(38) || GetFieldInt(38) == 9900);
    }));
    r.push_back(Rule(7653, 0, 3801, 98065300, QString(), [] { return Raw(84) > 2000; }));
    r.push_back(Rule(5002, 0, 5201, 97500200, QString(), [] { return SumRaw({81, 83, 84, 86, 88}) > 300; }));
    r.push_back(Rule(5003, 0, 1401, 97500300, QString(), [] { return Raw(78) > SumRaw({75, 76, 77}); }));
    r.push_back(Rule(5004, 0, 1301, 97500400, QString(), [] { return FieldNegativeOrNoValue(73, true); }));
    r.push_back(Rule(5036, 0, 2901, 1071, QString(), SuperLumpSumPaidAfterSixty));
    r.push_back(Rule(5037, 0, 1001, 1063, QString(), SuperStreamAgedSixtyOrOver));
    r.push_back(Rule(5038, 0, 1001, 1065, QString(), DeathBenefitStreamHasTaxedElement));
    r.push_back(Rule(5005, 0, 5201, 97500500, QString(), [] { return 4 * Raw(95) > Raw(96); }));
    r.push_back(Rule(5013, 0, 7501, 97501300, QString(), [] {
        if (FieldHasData(117))
            return false;
        const bool noSpouseIncome = FieldIsEmpty(270);
        return (noSpouseIncome && Raw(96) > 50000 && FieldIsEmpty(101)) ||
            (noSpouseIncome && Raw(96) > 100000 && Raw(101) > 0.005L) ||
            (!noSpouseIncome && SumRaw({270, 96}) > 100000);
    }));
    r.push_back(Rule(5017, 0, 5601, 97501700, QString(),
                     [] { return FieldChecked(4) && TaxpayerAgeAt(kIncomeYearEnd) >= 60 && FieldIsEmpty(103); }));
    r.push_back(Rule(5017, 0, 5601, 97501700, QString(),
                     [] { return FieldChecked(5) && TaxpayerAgeAt(kIncomeYearEnd) >= 58.5L && FieldIsEmpty(103); }));
    r.push_back(Rule(5021, 0, 7401, 333369, QString(),
                     [] { return FieldIsEmpty(113) && !FieldChecked(2002) && MedicareReductionMayApply(); }));
    r.push_back(Rule(5030, 0, 8103, 792, QString(), [] { return FieldChecked(2298); }));
    r.push_back(Rule(5034, 0, 6551, 1044, QString(), [] {
        const long double business = SumRounded({285, 2038, 288, 593, 291, 296, 286, 2039, 289, 594, 293, 297});
        const long double other = std::max<long double>(0, SumRounded({163, 164}));
        return business < 75000 && other >= 1 && (FieldChecked(2468) || FieldChecked(2124));
    }));
    r.push_back(Rule(5031, 0, 7501, 1042, QString(), SurchargeMayBeDue));
    // Why the estimate leaves a non-resident's franking credits unused.
    r.push_back(Rule(5039, 0, 201, 97503900, QString(), [] { return FieldChecked(3) && SumRaw({77, 158}) > 0; }));
    r.push_back(Rule(15134, 0, 501, 98999800, QString(), GrossWithoutTaxWithheld));
    r.push_back(Rule(15103, 0, 7701, 98999900, QString(), SpouseIncomeNotRequired));
    r.push_back(Rule(8002, 0, 2001, 368, QString(),
                     [] { return FieldPositive(174) && FieldPositive(169) && FieldPositive(175); }));
    r.push_back(Rule(8012, 0, 1201, 98101200, QString(), [] { return Raw(126) > 99999; }));
    r.push_back(Step(CheckClaimWorksheets));
    return r;
}

// The compliance profile of the pre-fill record while the reminders run.
const TRemotable *gProfile = nullptr;

// A flag counts when the record holds it with the value "Y".
bool FlagCounts(const char *flag)
{
    const std::optional<QString> value = gProfile ? gProfile->Wrapped(QLatin1String(flag)) : std::nullopt;
    return value && value->trimmed() == QLatin1String("Y");
}

bool QuestionHasData(const char *name) { return TaxQuestionHasData(StrToTaxQuestion(QLatin1String(name))); }

bool TagsEmpty(std::initializer_list<const char *> tags)
{
    const TOXREdit &edit = OXREdit();
    for (const char *tag : tags)
        if (FieldHasData(edit.TagToField(QLatin1String(tag))))
            return false;
    return true;
}

TValidationRules BuildReminders()
{
    TValidationRules r;
    auto reminder = [&r](const char *flag, int32_t id, int32_t page, int32_t code, const char *item,
                         std::function<bool()> noIncome) {
        r.push_back(Rule(id, 0, page, code, QLatin1String(item), [=] { return FlagCounts(flag) && noIncome(); }));
    };
    reminder("PartnershipAndTrustsIncomeFlag", 5032, 1502, 1046, "13 - Partnerships and Trusts",
             [] { return !QuestionHasData("partnerships") && !QuestionHasData("trusts"); });
    reminder("NetPersonalServicesIncomeFlag", 5032, 1601, 1050, "14 - Personal services income",
             [] { return !QuestionHasData("psi"); });
    reminder("NetIncomeOrLossFromBusinessFlag", 5032, 1701, 1051, "15 - Net income or loss from business",
             [] { return !QuestionHasData("business"); });
    reminder("ForeignIncomeFlag", 5032, 2201, 1053, "19 - Foreign entities",
             [] { return !QuestionHasData("foreignent"); });
    reminder("ForeignSourceIncomeFlag", 5032, 2301, 1055, "20 - Foreign source income",
             [] { return !QuestionHasData("foreignsource"); });
    reminder("CGTRentalIncomeReminderFlag", 5033, 2401, 1057, "21 - Rental income", [] {
        return TagsEmpty({"AFS", "AKA", "GCG", "AKB", "AWG"});
    });
    reminder("CGTSharesIncomeReminderFlag", 5033, 1401, 1056, "12 - Dividends", [] {
        return TagsEmpty({"AGF", "AGG", "AGH", "AWG"});
    });
    return r;
}

}  // namespace

long double AssessableIncomeForSuperTest()
{
    long double income = 20 * Rounded(60);
    income += SumRounded({65,   67,  42,  45,   48,   51,  54,  58,  2415, 2411, 2417, 2418, 2424, 2421,
                          2422, 56,  386, 73,   174,  180, 183, 186, 75,   76,   77,   200,  2465, 203,
                          205,  285, 286, 2038, 2039, 288, 289, 593, 594,  291,  293,  2006});
    for (int n : {146, 147, 151, 152, 167, 296, 297})
        if (Raw(n) > 0.0005L)
            income += Raw(n);
    const long double rent = Raw(195) - SumRaw({196, 197, 198});
    if (rent >= 0.0005L)
        income += rent;
    income += SumRaw({131, 157, 261, 264}) - SumRaw({284, 372});
    const long double other = Raw(310) - Raw(304);
    if (other >= 0.0005L)
        income += other;
    return income;
}

long double EmploymentIncomeForSuperTest()
{
    long double income = 20 * Rounded(60);
    income += SumRounded({42, 45, 48, 51, 54, 58, 2415, 56, 593, 594, 131, 157, 261});
    if (Raw(126) >= 3738)
        income += Raw(126);
    return income;
}

bool HadSpouse() { return FieldHasData(270) || FieldChecked(266) || GetFieldDate(269, QDate()) == kIncomeYearEnd; }

long double TaxableIncomeWithSpouse(bool withSpouse) { return withSpouse ? Rounded(96) + Rounded(270) : Raw(96); }

bool WithinFamilyReductionThreshold()
{
    static const long double plain[5] = {34361, 37516, 40671, 43827, 46982};
    static const long double pensionAge[5] = {44647, 47802, 50957, 54112, 57268};
    constexpr long double step = 3155;
    // The test notes its answer in field 922; a warning only reads the
    // return, so the field is left as it was.
    const TFieldCell noted = FieldCell(922)->clone();
    const bool pensionAgeReached = PensionAgeTest(1311) || PensionAgeTest(2319);
    *FieldCell(922) = noted.clone();
    const long double *row = pensionAgeReached ? pensionAge : plain;
    // An answered 0 (the marker) is no dependants.
    const long double d = Rounded(118);
    if (d == 0 || FieldIsEmpty(118))
        return TaxableIncomeWithSpouse(true) <= row[0] && HadSpouse();
    const long double income = TaxableIncomeWithSpouse(HadSpouse());
    for (int k = 1; k <= 4; ++k)
        if (d == k)
            return income <= row[k];
    const long double k = std::trunc(d);
    if (k <= 4)
        return false;
    return income <= row[4] + step * (k - 4);
}

bool MedicareReductionMayApply() { return Raw(96) > kLevyShadeInLimit && WithinFamilyReductionThreshold(); }

const TValidationRules &WarningRules()
{
    static const TValidationRules rules = BuildWarnings();
    return rules;
}

const TValidationRules &ComplianceReminderRules()
{
    static const TValidationRules rules = BuildReminders();
    return rules;
}

void AddWarnings() { RunRules(WarningRules()); }

void AddComplianceReminders()
{
    // An unreadable record reminds of nothing, like a missing one.
    std::shared_ptr<const TRemotable> record;
    try {
        record = LoadITRDataObjectFromField(2432);
    } catch (const EPrefillXmlError &) {
        return;
    }
    const TRemotable *profile = record ? record->Object(QStringLiteral("ComplianceProfiling")) : nullptr;
    if (!profile)
        return;
    gProfile = profile;
    struct Reset {
        ~Reset() { gProfile = nullptr; }
    } reset;
    RunRules(ComplianceReminderRules());
}

}  // namespace dulo
