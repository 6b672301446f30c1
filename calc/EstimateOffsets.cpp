// The offsets that the running estimate computes rather than copies: the
// pensioner, beneficiary, senior Australians, low income and life insurance
// bonus offsets, and the child care rebate that can pass to the spouse.
#include "calc/EstimateState.h"
#include "store/PensionAgeTests.h"
#include "store/PersonDetails.h"
#include "calc/TaxCalcUnit.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/Rounding.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace dulo {

namespace {

long double Val(int n) { return GetFieldVal(n, true); }
long double RawVal(int n) { return GetFieldVal(n, false); }

struct TOffsetRecord {
    long double threshold;
    long double maximum;
};

// Records 1 to 15 (index 0 unused).
const TOffsetRecord kOffsetTable[16] = {
    {0, 0},
    {20194, 2129}, {20194, 2129}, {20194, 2129},   // pensioner S, Q, J
    {19214, 1982},                                 // pensioner I
    {16734, 1610},                                 // pensioner P
    {17853, 2015}, {17853, 2015}, {17853, 2015},   // pensioner L, R, K
    {16995, 1869},                                 // pensioner A
    {14818, 1499},                                 // pensioner M
    {25867, 2230},                                 // senior A
    {24600, 2040}, {24600, 2040},                  // senior B, C
    {21680, 1602}, {21680, 1602},                  // senior D, E
};

enum { kS = 1, kQ, kJ, kI, kP, kL, kR, kK, kA, kM };

int PensionerCase()
{
    if (!HasGovernmentPension())
        return 0;
    const QString code = GetFieldStr(68);
    if (code.isEmpty())
        return 0;
    switch (code.at(0).unicode()) {
    case 'S': return kS;
    case 'Q': return kQ;
    case 'J': return kJ;
    case 'I': return kI;
    case 'P': return kP;
    case 'L': return kL;
    case 'R': return kR;
    case 'K': return kK;
    case 'A': return kA;
    case 'M': return kM;
    default: return 0;
    }
}

// The spouse's offset record of a pensioner case, 0 when there is none.
int SpouseRecord(int b, bool spouseAged)
{
    if (spouseAged) {
        switch (b) {
        case kJ: case kI: case kK: case kA: return 13;
        case kQ: case kP: case kR: case kM: return 15;
        default: return 0;
        }
    }
    switch (b) {
    case kJ: case kI: return 4;
    case kQ: case kP: return 5;
    case kK: case kA: return 9;
    case kR: case kM: return 10;
    default: return 0;
    }
}

// Adds 0.49 dollars and rounds to the dollar; amounts in 1/10000 units.
int64_t RoundDollarsWith49(int64_t units)
{
    return ClampedInteger<int64_t>(std::nearbyintl((static_cast<long double>(units) + 4900) / 10000)) * 10000;
}

}  // namespace

long double CalcSeniorPensionerOffset(long double x)
{
    const int b = PensionerCase();
    if (b == 0)
        return 0;
    const TEstimateState &st = EstimateState();
    const long double spouseIncome = Val(271) + Val(272);
    const long double d = RawVal(96);
    long double r = 0;
    const int spouseRecord = SpouseRecord(b, st.spouseOfPensionAge);
    const bool tooLow = (b == kI && d < 19214) || (b == kP && d < 16734) || (b == kA && d < 16995)
                        || (b == kM && d < 14818);
    if (b >= kQ && b <= kM && (spouseIncome > 0 || st.spouseOfPensionAge) && !tooLow && spouseRecord != 0) {
        long double p = Val(270);
        const TOffsetRecord &rec = kOffsetTable[spouseRecord];
        if (st.spouseOfPensionAge) {
            p += Val(809);
            if (p <= rec.threshold - 882)
                r = rec.maximum - 0.15L * std::max(p - 6000, 0.0L);
        } else {
            p += Val(272);
            if (p <= rec.threshold)
                r = rec.maximum - 0.15L * std::max(p - 6000, 0.0L);
        }
    }
    const long double spouseThreshold = spouseRecord != 0 ? kOffsetTable[spouseRecord].threshold : 0;
    long double m;
    switch (b) {
    case kQ: m = std::max(d > spouseThreshold ? r + 1610 : 1610.0L, 2129.0L); break;
    case kJ: m = std::max(d > spouseThreshold ? r + 1982 : 1982.0L, 2129.0L); break;
    case kR: m = std::max(d > spouseThreshold ? r + 1499 : 1499.0L, 2015.0L); break;
    case kK: m = std::max(d > spouseThreshold ? r + 1869 : 1869.0L, 2015.0L); break;
    default: m = r + kOffsetTable[b].maximum; break;
    }
    const long double t = std::nearbyintl((m / 0.15L + 6000) * 10000);
    long double excess = std::nearbyintl(x * 10000 - t);
    if (excess < 0)
        excess = 0;
    int64_t offset = ClampedInteger<int64_t>(std::nearbyintl(m * 10000 - std::nearbyintl(excess * 0.125L)));
    if (offset <= 0)
        offset = 0;
    const int64_t cap = ToUnits(2 * m);
    if (offset > cap)
        offset = cap;
    if (offset != 0)
        offset = RoundDollarsWith49(offset);
    return FromUnits(offset);
}

QString SeniorAustraliansCode(int flags)
{
    QString code;
    if (flags & 16)
        code = QStringLiteral("E");
    if (flags & 8)
        code = QStringLiteral("D");
    if (flags & 4)
        code = QStringLiteral("C");
    if (flags & 2)
        code = QStringLiteral("B");
    if (flags & 1) {
        long double x = RawVal(270);
        if (flags & (2 | 8))
            x += RawVal(809);
        if ((flags & 2) && x < 18334 && SpousePensionAgeTest(1311))
            code = QStringLiteral("B");
        else if ((flags & 4) && x < 17947 && Val(271) >= 1)
            code = QStringLiteral("C");
        else if ((flags & 8) && x < 12494 && SpousePensionAgeTest(1311))
            code = QStringLiteral("D");
        else if ((flags & 16) && x < 12547 && Val(271) >= 1)
            code = QStringLiteral("E");
        else
            code = QStringLiteral("A");
    }
    return code;
}

long double SeniorAustraliansOffset()
{
    if (!PensionAgeTest(1311) || !FieldHasData(103))
        return 0;
    const long double T = EstimateRun().taxableIncome;
    const QString code = SeniorAustraliansCode(FieldIsEmpty(853) ? 0 : GetFieldInt(853));
    const int s = code == QStringLiteral("A")   ? 1
                  : code == QStringLiteral("B") ? 2
                  : code == QStringLiteral("C") ? 3
                  : code == QStringLiteral("D") ? 4
                  : code == QStringLiteral("E") ? 5
                                                : 0;
    if (s == 0)
        return 0;
    const long double family = Val(270) + T + Val(809);
    if ((s == 1 && !(T < 43707)) || ((s == 2 || s == 3) && !(family < 81840))
        || ((s == 4 || s == 5) && !(family < 68992)))
        return 0;

    const TOffsetRecord &own = kOffsetTable[10 + s];
    long double q = 0;
    if (s >= 2) {
        if ((s == 2 || s == 4) && SpousePensionAgeTest(1311)) {
            const long double p = std::nearbyintl((Val(809) + Val(270)) * 10000);
            if (p <= (own.threshold - 1382) * 10000)
                q = std::max(own.maximum - 0.15L * std::max(p / 10000 - 6000, 0.0L), 0.0L);
        } else if (Val(271) + Val(272) > 0) {
            const long double p = std::nearbyintl((Val(270) + Val(272)) * 10000);
            const TOffsetRecord &sp = kOffsetTable[s <= 3 ? 4 : 5];
            if (p <= sp.threshold * 10000)
                q = std::max(sp.maximum - std::nearbyintl(std::max(p / 10000 - 6000, 0.0L) * 0.15L * 10000) / 10000,
                             0.0L);
        }
    }
    long double m = own.maximum;
    long double excess;
    if (s == 1) {
        excess = T - 25867;
    } else {
        m += q;
        excess = T - std::nearbyintl(((m + 750) / 0.15L + 6000) * 10000) / 10000;
    }
    if (excess < 0)
        excess = 0;
    long double v = m - 0.125L * excess;
    if (v < 0)
        v = 0;
    const long double w = std::ceil(v);
    return std::min(w, 2 * m);
}

long double BeneficiaryOffset()
{
    const TEstimateState &st = EstimateState();
    const long double f65 = Val(65);
    long double a = std::nearbyintl(f65 * 10000);
    if (st.resident)
        a = std::nearbyintl((a - st.reducedThreshold * 10000) * 0.15L);
    else
        a = std::nearbyintl((a - 6000.0L * 10000) * 0.15L);
    if (a < 0)
        a = 0;
    if (f65 > 30000) {
        a = std::nearbyintl((f65 - 30000) * 0.15L * 10000 + a);
        if (a < 0)
            a = 0;
    }
    int64_t units = static_cast<int64_t>(a);
    if (units != 0)
        units = RoundDollarsWith49(units);
    return FromUnits(units);
}

long double LowIncomeOffset()
{
    if (!EstimateState().resident)
        return 0;
    const long double T = EstimateRun().taxableIncome;
    if (T >= 48750)
        return 0;
    if (T > 30000)
        return std::nearbyintl((750 - (T - 30000) * 0.04L) * 10000) / 10000;
    return 750;
}

long double LifeInsuranceBonusOffset()
{
    const QString codeText = GetFieldStr(201);
    const QChar code = codeText.isEmpty() ? QLatin1Char(' ') : codeText.at(0).toUpper();
    int64_t sum = 0;
    if (code == QLatin1Char('A') || code == QLatin1Char('F')) {
        sum = ClampedInteger<int64_t>(std::nearbyintl(Val(200) * 0.3L * 10000));
    } else if (code == QLatin1Char('C')) {
        if (const QStringList *list = GetFieldLst(540)) {
            for (qsizetype row = 0; row + 3 <= list->size(); row += 3) {
                const QString amount = list->at(row + 1);
                const QString kind = list->at(row + 2);
                if (amount.isEmpty() || kind.isEmpty())
                    continue;
                const QChar k = kind.at(0);
                if (k != QLatin1Char('A') && k != QLatin1Char('a') && k != QLatin1Char('F') && k != QLatin1Char('f'))
                    continue;
                const long double v = StrToFloatOrDefault(amount, std::nanl(""));
                if (std::isnan(v))
                    continue;
                sum += ClampedInteger<int64_t>(std::nearbyintl(v * 0.3L * 10000));
            }
        }
    }
    return FromUnits(sum);
}

void ChildCareRebateTransfer()
{
    long double pool = Val(661);
    long double n = 0;
    for (int f : {683, 684, 2055, 676, 678, 680, 681, 682, 686, 688, 689, 690, 1401, 1403, 697, 698, 679})
        n += Val(f);
    if (n <= pool) {
        if (std::fabs(n) >= 0.005L)
            pool -= n;
    } else {
        pool = 0;
    }
    const long double c = Val(2073);
    const long double used = c <= pool ? c : pool;
    const long double left = c > pool ? c - pool : 0;
    SetFieldVal(2097, used);
    if (HasSpouseAtEndOfYear())
        SetFieldVal(2098, left);
    else
        ClearField(2098);
}

}  // namespace dulo
