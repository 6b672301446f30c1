#include "store/OffsetItems.h"

#include "platform/DateFormats.h"
#include "store/AgeAndUtility.h"
#include "store/CoverPeriods.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldRoutines.h"
#include "store/IdentifierChecks.h"
#include "store/PensionAgeTests.h"
#include "store/Recalc.h"
#include "store/ReturnHooks.h"
#include "store/TaxYearConstants.h"

#include <algorithm>
#include <cmath>

namespace dulo {

namespace {

inline long double V(int n) { return GetFieldVal(n, true); }
inline long double Raw(int n) { return GetFieldVal(n, false); }

const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
constexpr int kDaysInYear = 366;
constexpr int kZoneDays = 183;

// A dependant's offset reduced by a quarter of the separate net income above
// 282 dollars, once that income reaches 286.
long double IncomeReduced(long double amount, long double income)
{
    if (income >= 286)
        amount -= Trunc((income - 282) / 4);
    return amount;
}

// A part-year amount: the full amount for the whole year, else the daily rate
// for the days, never above the full amount.
long double PartYear(int days, long double full, long double rate)
{
    return days == kDaysInYear ? full : std::min(days * rate, full);
}

int DaysWithin(int field) { return std::clamp(GetFieldInt(field), 0, kDaysInYear); }

long double RoundUpIfFractional(long double x) { return x == Trunc(x) ? x : RoundDollarUp(x); }

// A date cell as the number of whole days since 30/12/1899; 0 when it is not
// a date.
long long DaySerial(const QString &text)
{
    if (DateTextIsBlank(text))
        return 0;
    const QDate d = ParseShortDate(text.trimmed().left(10));
    return d.isValid() ? QDate(1899, 12, 30).daysTo(d) : 0;
}

}  // namespace

// ---- zone and overseas forces --------------------------------------------

long double ZoneRelevantRebateAmount()
{
    long double children = 0;
    const TGridList grid(492, 7);
    for (int r = 0; r < grid.rows(); ++r)
        if (!grid.cell(r, 0).trimmed().isEmpty() && grid.amount(r, 5) > 0)
            children += grid.amount(r, 5);
    SetFieldVal(855, RoundDollarUp(children));

    if (FieldChecked(888)) {
        const bool withChildren = Raw(855) >= 1;
        long double a = PartYear(PeriodOverlapDays(), withChildren ? 2440 : 2100, withChildren ? 6.67L : 5.74L);
        a = IncomeReduced(a, GetFieldInt(464));
        SetFieldVal(854, RoundDollarUp(std::max<long double>(a, 0)));
    } else {
        SetFieldVal(854, Raw(469));
    }

    if (FieldChecked(889)) {
        const bool higher = FieldChecked(471);
        long double a = PartYear(DaysWithin(472), higher ? 2051 : 1711, higher ? 5.6L : 4.67L);
        a = IncomeReduced(a, GetFieldInt(470));
        SetFieldVal(891, RoundDollarUp(std::max<long double>(a, 0)));
    } else {
        SetFieldVal(891, Raw(473));
    }

    if (FieldChecked(890)) {
        const int days = DaysWithin(476);
        const bool higher = Raw(855) >= 1;
        const long double full = higher ? 2051 : 1711;
        const long double rate = higher ? 5.6L : 4.67L;
        SetFieldVal(892, days == kDaysInYear ? full : std::min(RoundDollarUp(days * rate), full));
    } else {
        SetFieldVal(892, Raw(477));
    }

    // Notional invalid-relative amount, cut out by the dependant's income.
    const long double income = Trunc(Raw(478));
    const long double weeks = std::min<long double>(Trunc(Raw(479)), 52);
    long double a = 0;
    if (282 + 28.92L * weeks > income) {
        a = weeks == 52 ? 1607 : RoundEven(weeks * 30.9L);
        a = std::min<long double>(a, 1607);
    }
    SetFieldVal(101, RoundDollarUp(a));

    return Raw(855) + Raw(854) + Raw(891) + Raw(892) + Raw(101) + Raw(483);
}

void ZoneOffsetCalc()
{
    const long double rebate = ZoneRelevantRebateAmount();
    const long double zoneA = 338 + 0.5L * rebate;
    const long double zoneB = 57 + 0.2L * rebate;
    const long double special = 1173 + 0.5L * rebate;

    const int s = GetFieldInt(490), a = GetFieldInt(488), b = GetFieldInt(489);
    enum { None, Special, ZoneA, ZoneB, Mixed } zone;
    if (s >= kZoneDays)
        zone = Special;
    else if (s >= 1)
        zone = Mixed;
    else if (Raw(488) >= kZoneDays)
        zone = ZoneA;
    else if (a >= 1)
        zone = Mixed;
    else if (Raw(489) >= kZoneDays)
        zone = ZoneB;
    else if (b >= 1)
        zone = Mixed;
    else
        zone = None;

    long double e = 0;
    switch (zone) {
    case Special: e = special; break;
    case ZoneA: e = zoneA; break;
    case ZoneB: e = zoneB; break;
    case None: e = 0; break;
    case Mixed: {
        // Days in several zones, taken in the order special, A, B against
        // the 183 days the offset asks for.
        const int f = std::min(s, kZoneDays);
        int rest = kZoneDays;
        if (f >= 1) {
            rest = kZoneDays - f;
            e = special * f / kZoneDays;
        }
        const int l = std::min(a, rest);
        if (l > 0) {
            rest -= l;
            e += zoneA * l / kZoneDays;
        }
        const int m = std::min(b, rest);
        if (m >= 1)
            e += zoneB * m / kZoneDays;
        break;
    }
    }
    e = std::max<long double>(e - Raw(491), 0);

    const auto forces = [zoneA](int field) -> long double {
        const int days = GetFieldInt(field);
        return days < 1 ? 0 : zoneA * std::min(days, kZoneDays) / kZoneDays;
    };
    long double g = forces(424);
    long double h = forces(430);
    e = RoundUpIfFractional(e);
    g = RoundUpIfFractional(g);
    h = RoundUpIfFractional(h);
    SetFieldVal(857, e);
    SetFieldVal(858, g);
    SetFieldVal(859, h);
    const long double u = std::max({0.0L, e, h, g, std::min(e + g, zoneA), std::min(g + h, zoneA)});
    SetFieldVal(220, RoundUpIfFractional(u));
}

// ---- dependants -----------------------------------------------------------------

void DependantOffsets()
{
    // Spouse.
    long double spouse = 0, spouseIncome = 0;
    if (Raw(819) == 1) {
        const int days = std::max(PeriodOverlapDays() - GetFieldInt(465), 0);
        spouseIncome = Raw(464);
        spouse = RoundEven(IncomeReduced(PartYear(days, 2100, 5.74L), spouseIncome));
    }
    if (spouse > 0) {
        SetFieldVal(273, spouseIncome);
    } else {
        ClearField(273);
        spouse = 0;
    }
    SetFieldVal(469, spouse);

    // Child-housekeeper.
    long double child = 0, childIncome = 0;
    if (Raw(818) == 1) {
        const bool higher = FieldChecked(471);
        childIncome = GetFieldInt(470);
        const int days = std::max(std::min(GetFieldInt(472), kDaysInYear) - GetFieldInt(816), 0);
        const long double a = IncomeReduced(PartYear(days, higher ? 2051 : 1711, higher ? 5.6L : 4.67L), childIncome);
        child = a < 0 ? 0 : RoundEven(a);
    }
    if (child > 0)
        SetFieldVal(97, childIncome);
    else
        ClearField(97);
    SetFieldVal(473, child);

    // Housekeeper: no income test.
    long double housekeeper = 0;
    if (Raw(817) == 1) {
        const int days = std::max(std::min(GetFieldInt(476), kDaysInYear) - GetFieldInt(829), 0);
        const bool higher = FieldChecked(475);
        const long double full = higher ? 2051 : 1711;
        housekeeper = days == kDaysInYear ? full : RoundDollarUp((higher ? 5.6L : 4.67L) * days);
        housekeeper = std::min(housekeeper, full);
    }
    SetFieldVal(477, housekeeper);

    SetFieldVal(99, Raw(469) + Raw(473) + Raw(477));
}

void DependantOffsetCode()
{
    const long double spouse = Raw(469), child = Raw(473), housekeeper = Raw(477);
    if (spouse <= 0.01L) {
        if (child <= 0.01L) {
            if (housekeeper <= 0.01L) {
                ClearField(97);
                SetFieldStr(100, QString());
                return;
            }
            SetFieldStr(100, FieldChecked(475) ? QStringLiteral("H") : QStringLiteral("W"));
        } else {
            SetFieldStr(100, FieldChecked(471) ? QStringLiteral("H") : QStringLiteral("W"));
        }
        if (child < 1) {
            SetFieldVal(97, 0);
            return;
        }
    } else {
        if (child < 1 && housekeeper < 1 && Raw(98) < 1) {
            SetFieldStr(100, QStringLiteral("S"));
            return;
        }
        if (child <= 0.01L && housekeeper <= 0.01L)
            return;
        SetFieldStr(100, QStringLiteral("C"));
        if (child < 1) {
            SetFieldVal(97, kNoValueMarker);
            return;
        }
    }
    if (child > 1)
        SetFieldVal(97, Raw(470));
}

// ---- senior offset ------------------------------------------------------------------

bool SeniorOffsetIncomeTest()
{
    const long double age = TaxpayerAgeAt(kYearEnd);
    const bool byAge = (FieldChecked(4) && age >= 60) || (FieldChecked(5) && age >= 58.5L);
    if (!byAge)
        return false;
    const bool spouse = FieldHasData(262);
    const long double combined = Raw(96) + Raw(270) + Raw(809);
    if (!spouse && Raw(96) > 43707)
        return false;
    if (spouse && !FieldChecked(463) && combined > 68992)
        return false;
    if (spouse && FieldChecked(463) && combined > 81840)
        return false;
    return true;
}

// ---- Medicare levy surcharge ------------------------------------------------------------

namespace {

// The surcharge threshold of a family with n dependent children.
long double FamilyThreshold(int children) { return children > 1 ? 100000 + 1500.0L * (children - 1) : 100000; }

bool SpouseStartBlank() { return DateTextIsBlank(GetFieldText(268)); }

}  // namespace

TSurchargeDaysLiable SurchargeDaysAboveThreshold(long double lowIncome, const QList<TDateClass> &cover)
{
    TSurchargeDaysLiable days;
    // Only a resident pays the surcharge, and nobody whose taxable income
    // (fringe benefits aside) is at or below the levy's low-income threshold.
    if (!FieldChecked(2) || RoundEven(V(96)) <= lowIncome)
        return days;
    // Unanswered surcharge questions take the dependent children of the
    // levy's questions.
    const int children = FieldHasData(118) ? GetFieldInt(118) : GetFieldInt(113);
    long double spouseIncome = V(270) + V(809) + V(810);
    if (V(808) >= 3738)
        spouseIncome += V(808);
    long double income = V(107) + V(96) + V(191);
    if (V(126) >= 3738)
        income += V(126);
    // Days with a spouse are tested on the family income; days without one
    // on the own income, against the single threshold when there are no
    // dependent children.
    const bool familyAbove = RoundEven(income + spouseIncome) > FamilyThreshold(children);
    const bool singleAbove = RoundEven(income) > (children < 1 ? 50000 : FamilyThreshold(children));

    // The days with a spouse: the whole year, none, or the period given.
    QDate spouseFrom, spouseTo;
    if (FieldChecked(266)) {
        spouseFrom = kYearStart;
        spouseTo = kYearEnd;
    } else if (!SpouseStartBlank()) {
        spouseFrom = GetFieldDate(268, kYearStart);
        spouseTo = GetFieldDate(269, kYearEnd);
    }
    // Day by day: a covered day is never liable, however many policies
    // cover it.
    const QList<TDateClass> covered = MergedCoverPeriods(cover);
    qsizetype period = 0;
    int aboveThreshold = 0;
    for (QDate day = kYearStart; day <= kYearEnd; day = day.addDays(1)) {
        const bool withSpouse = spouseFrom.isValid() && spouseFrom <= day && day <= spouseTo;
        if (!(withSpouse ? familyAbove : singleAbove))
            continue;
        ++aboveThreshold;
        while (period < covered.size() && covered[period].EndDate < day)
            ++period;
        if (period < covered.size() && covered[period].StartDate <= day)
            continue;
        ++(withSpouse ? days.withSpouse : days.withoutSpouse);
    }

    // A day exempt from the levy is not a surcharge day either. The exempt
    // days have no dates: they fall first on the days below the thresholds,
    // and those left over come off the days that remain liable, the days
    // without a spouse first.
    int excess = aboveThreshold - (kDaysInYear - std::clamp(GetFieldInt(114), 0, kDaysInYear));
    if (excess > 0) {
        const int fromSingle = std::min(excess, days.withoutSpouse);
        days.withoutSpouse -= fromSingle;
        excess -= fromSingle;
        days.withSpouse -= std::min(excess, days.withSpouse);
    }
    return days;
}

namespace {

// The levy's low-income threshold of the surcharge test: the estimate's, so
// that the days item M2 shows are the days the estimate charges. Runs the
// estimate.
long double SurchargeLowIncomeThreshold()
{
    // Both tests run: each also stores its answer for the screens.
    const bool pensionAge = PensionAgeTest(1311);
    const bool spousePensionAge = PensionAgeTest(2319);
    long double own = kLevyLowIncomeThreshold;
    if (pensionAge || spousePensionAge)
        own = kLevyLowIncomeThresholdSenior;
    else if (HasGovernmentPension())
        own = kLevyLowIncomeThresholdPensioner;
    RunTaxEstimateHook();
    return MedicareLowIncomeThresholdHook(own);
}

// The periods of the surcharge item's policies (list 972). A start that is
// not a date counts from day 0, so the policy covers the year up to its end;
// an end that is not a date ends the policy before the year.
QList<TDateClass> SurchargePolicyPeriods()
{
    QList<TDateClass> periods;
    const QDate dayZero(1899, 12, 30);
    const TGridList cover(972, 8);
    for (int r = 0; r < cover.rows(); ++r) {
        if (cover.cell(r, 0).trimmed().isEmpty() || cover.cell(r, 1).trimmed().isEmpty())
            continue;
        periods.append({dayZero.addDays(DaySerial(cover.cell(r, 0))), dayZero.addDays(DaySerial(cover.cell(r, 1)))});
    }
    return periods;
}

}  // namespace

void MedicareSurchargeDaysLiable()
{
    if (FieldChecked(585) || !FieldChecked(860))
        return;
    const TSurchargeDaysLiable days = SurchargeDaysAboveThreshold(SurchargeLowIncomeThreshold());
    SetFieldVal(814, days.withoutSpouse + days.withSpouse);
    SetFieldVal(811, days.withSpouse);
    SetFieldVal(812, days.withoutSpouse);
}

void MedicareSurchargeDaysNotLiable()
{
    if (FieldChecked(585) || !FieldChecked(860))
        return;
    const int liable = SurchargeDaysAboveThreshold(SurchargeLowIncomeThreshold(), SurchargePolicyPeriods()).total();
    const int children = GetFieldInt(118);
    const int f = kDaysInYear - liable;
    if (f != kDaysInYear) {
        SetFieldChecked(924);
        SetFieldUnchecked(925);
    } else if (FieldChecked(266) || SpouseStartBlank()) {
        SetFieldChecked(925);
        SetFieldUnchecked(924);
    }
    SetFieldVal(118, AnswerKept(118, children), true);
    SetFieldVal(117, f < 1 ? kNoValueMarker : f);
    SetFieldUnchecked(120);
    SetFieldChecked(119);
}

// ---- private health insurance ----------------------------------------------------------

void PrivateHealthInsuranceTotals()
{
    for (int f = 910; f <= 918; ++f)
        ClearField(f);
    for (int f = 523; f <= 528; ++f)
        ClearField(f);
    QStringList policies;
    const auto cut = [](const QString &s) { return s.left(30); };
    if (Raw(106) > 0) {
        using namespace rebate_cell;
        const TGridList statements(813, kColumns);
        for (int r = 0; r < statements.rows(); ++r)
            policies << cut(statements.cell(r, kInsurer)) << cut(statements.cell(r, kMember))
                     << cut(statements.cell(r, kCover)) << cut(statements.cell(r, kOther)) << QStringLiteral("T5");
    }
    const TGridList cover(972, 8);
    for (int r = 0; r < cover.rows(); ++r)
        policies << cut(cover.cell(r, 3)) << cut(cover.cell(r, 4)) << cut(cover.cell(r, 2)) << cut(cover.cell(r, 5))
                 << QStringLiteral("M2");

    QStringList others;
    const auto field = [](const QString &s, int length) { return s.toUpper().trimmed().left(length); };
    for (qsizetype p = 0; p * 5 + 4 < policies.size(); ++p) {
        const QString fund = field(policies[p * 5], 3);
        const QString member = field(policies[p * 5 + 1], 15);
        const QString coverType = field(policies[p * 5 + 2], 1);
        const QString other = field(policies[p * 5 + 3], 30);
        if (fund == QLatin1String("OTH"))
            others << fund << other;
        int base = 0;
        if (p <= 2)
            base = 910 + 3 * static_cast<int>(p);
        else if (p <= 4)
            base = 523 + 3 * static_cast<int>(p - 3);
        if (base) {
            SetFieldStr(base, fund);
            SetFieldStr(base + 1, member);
            SetFieldStr(base + 2, coverType);
        }
        if (p >= 3) {
            // More than three policies: the rest go to an attachment.
            ClearField(526);
            SetFieldStr(527, QStringLiteral("See Attachments"));
            ClearField(528);
        }
    }
    for (const auto &[n, lines] : {std::pair<int, const QStringList *>{973, &policies}, {974, &others}}) {
        if (QStringList *list = GetFieldLst(n))
            *list = *lines;
        else
            SetFieldLst(n, *lines);
    }
}

namespace {

// A policy cell's number; 0 when it is not one.
long double PolicyNumber(const QString &cell)
{
    QString t = cell.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const long double v = t.toDouble(&ok);
    return ok ? v : 0;
}

long double YearlyPhiisCap(const QString &cover)
{
    switch (cover.isEmpty() ? 0 : cover.at(0).toUpper().unicode()) {
    case 'A': return 100;
    case 'H': return 350;
    case 'C': return 450;
    default: return 0;
    }
}

// The rebate rate, in per cent, on a gross premium paid for the days from
// start to end: 30, 35 for the days on which the taxpayer is aged 65 to 69,
// 40 from the 70th birthday; the days weigh the rates of a period that
// spans a birthday.
long double PremiumRebateRate(const QDate &start, const QDate &end)
{
    const QDate birth = GetFieldDate(27, QDate());
    if (!birth.isValid() || !start.isValid() || !end.isValid() || end < start)
        return 30;
    const auto daysFrom = [&](const QDate &from) -> long double {
        if (from > end)
            return 0;
        return (from < start ? start : from).daysTo(end) + 1;
    };
    const long double all = start.daysTo(end) + 1;
    const long double from70 = daysFrom(birth.addYears(70));
    const long double from65 = daysFrom(birth.addYears(65)) - from70;
    return (30 * (all - from65 - from70) + 35 * from65 + 40 * from70) / all;
}

}  // namespace

THealthInsuranceRebateRow HealthInsuranceRebateOfRow(const QStringList &row)
{
    using namespace rebate_cell;
    THealthInsuranceRebateRow result;
    const auto cell = [&row](int c) { return c < row.size() ? row.at(c) : QString(); };
    if (cell(kStart).trimmed().isEmpty() || cell(kEnd).trimmed().isEmpty())
        return result;
    const QDate startDate = ParseShortDate(cell(kStart).trimmed());
    const QDate endDate = ParseShortDate(cell(kEnd).trimmed());
    const long double start = startDate.isValid() ? QDate(1899, 12, 30).daysTo(startDate) : 0;
    const long double end = endDate.isValid() ? QDate(1899, 12, 30).daysTo(endDate) : 0;
    const long double g = PolicyNumber(cell(kG));
    const long double gross = PolicyNumber(cell(kGross));
    const long double medicare = PolicyNumber(cell(kMedicare));
    const long double reduction = PolicyNumber(cell(kReduction));
    long double phiis = PolicyNumber(cell(kPhiis));
    const long double share = PolicyNumber(cell(kShare));
    long double r = 0;
    if (g > 0)
        r = (g - reduction - medicare) * share / 100;
    else if (gross > 0)
        r = (gross * PremiumRebateRate(startDate, endDate) / 100 - reduction - medicare) * share / 100;
    if (r < 0)
        r = 0;
    if (phiis > 0) {
        const long double cap = YearlyPhiisCap(cell(kCover)) * (end - start + 1) / 365;
        if (phiis > cap) {
            phiis = cap;
            result.phiisCapped = true;
            result.phiisText = FloatToFixed(phiis, 0, 0).trimmed();
        }
        phiis = (phiis - medicare) * share / 100;
        if (phiis > r)
            r = phiis;
    }
    result.rebate = r;
    result.rebateText = r > 0 ? FloatToFixed(r, 8, 2) : QString();
    return result;
}

void StoreHealthInsuranceRebateTotal(long double sumOfRows)
{
    const long double total = RoundEven(sumOfRows);
    if (total > 0)
        SetFieldVal(106, total);
    else
        ClearField(106);
}

void PrivateHealthInsuranceRebate()
{
    using namespace rebate_cell;
    TGridList policies(813, kColumns);
    if (!policies.hasData())
        return;
    long double sum = 0;
    for (int r = 0; r < policies.rows(); ++r) {
        QStringList row;
        for (int c = 0; c < kColumns; ++c)
            row << policies.cell(r, c);
        const THealthInsuranceRebateRow worked = HealthInsuranceRebateOfRow(row);
        if (worked.phiisCapped)
            policies.setCell(r, kPhiis, worked.phiisText);
        policies.setCell(r, kRebate, worked.rebateText);
        sum += PolicyNumber(worked.rebateText);
    }
    StoreHealthInsuranceRebateTotal(sum);
}

void SuperIncomeStreamOffsetTotal()
{
    const TGridList grid(408, 5);
    long double sum = 0;
    bool counted = false;
    for (int r = 0; r < grid.rows(); ++r) {
        const QString cell = grid.cell(r, 4).trimmed();
        if (cell.isEmpty())
            continue;
        // A cell that is not a number does not count.
        const long double v = StrToFloatOrDefault(cell, std::nanl(""));
        if (std::isnan(v))
            continue;
        sum += Trunc(v);
        counted = true;
    }
    if (counted)
        SetFieldVal(109, sum);
    else
        ClearField(109);
}

// ---- mature age worker -------------------------------------------------------------------

TNetIncomeFromWorking NetIncomeFromWorking()
{
    TNetIncomeFromWorking r;
    const long double employment = Trunc(SumFields({394, 56, 386, 126}));
    const long double workDeductions = Trunc(SumFields({81, 83, 84, 86, 88, 1334}));
    const long double y = Trunc(V(167) + std::max<long double>(0, V(437) - V(964)) +
                                      std::max<long double>(0, V(412) - V(413)) + Raw(2052));
    const long double z = Trunc(SumFields({387, 163, 164, 392}));
    const long double losses = Trunc(V(148) + V(153));
    const long double d = Trunc(V(2053));
    const long double a = Trunc(V(820) + V(821));
    r.business = V(2275) + (y + z) - (losses + d - a);
    r.businessFlag = AnyFieldHasData(
        {167, 187, 437, 964, 205, 412, 413, 148, 153, 149, 154, 217, 146, 151, 387, 163, 164, 392});
    r.anyData = r.businessFlag || AnyFieldHasData({394, 56, 386, 126, 81, 83, 84, 86, 88, 1334});
    r.net = employment - workDeductions + r.business;
    return r;
}

void MatureAgeWorkerOffset()
{
    TNetIncomeFromWorking work;
    long double offset = 0;
    // Without a date of birth the age is unknown and no age-based offset applies.
    const bool hasBirthDate = GetFieldDate(27, QDate()).isValid();
    if (IsResident() && hasBirthDate && AgeAtEndOfIncomeYear() > 54) {
        work = NetIncomeFromWorking();
        const long double n = work.net;
        if (n <= 0 || n >= 63000)
            offset = 0;
        else if (n >= 10000)
            offset = n > 53000 ? 500 - (n - 53000) * 0.05L : 500;
        else
            offset = n * 0.05L;
        offset = RoundTo4Decimals(offset);
    }
    if (work.businessFlag)
        SetFieldChecked(2069);
    else
        SetFieldUnchecked(2069);
    SetFieldVal(2037, (work.business == 0 && work.businessFlag) ? kNoValueMarker : work.business);
    SetFieldVal(2051, work.net);
    SetFieldVal(2055, (offset == 0 && work.anyData) ? kNoValueMarker : offset);
}

// ---- entrepreneurs tax offset ------------------------------------------------------------

long double RoundUpToCent(long double x) { return RoundUpToWholeCent(x); }

long double EntrepreneursOffsetRow(long double share, long double turnover)
{
    if (turnover >= 75000)
        return 0;
    const long double taxable = V(96);
    if (!(taxable > 0))
        return 0;
    const long double tax = V(661);
    const long double ratio = std::min<long double>(share / taxable, 1);
    long double x = tax * 0.25L * ratio;
    if (turnover > 50000)
        x = x * (75000 - turnover) / 25000;   // phased out up to 75000
    x = RoundTo4Decimals(x);
    return x > 0 ? RoundUpToCent(x) : 0;
}

void EntrepreneursOffsetTotals()
{
    SetFieldType(2115, dtCurrencyCnt);
    long double sum = 0;
    TGridList grid(2114, 5);
    if (grid.hasData()) {
        for (int r = 0; r < grid.rows(); ++r) {
            const long double turnover = RoundTo4Decimals(grid.amount(r, 2));
            const long double share = RoundTo4Decimals(grid.amount(r, 3));
            const long double o = EntrepreneursOffsetRow(share, turnover);
            char text[64];
            std::snprintf(text, sizeof text, "%.2Lf", o);
            grid.setCell(r, 4, QString::fromLatin1(text));
            sum += o;
        }
    }
    SetFieldVal(2115, sum);
}

}  // namespace dulo
