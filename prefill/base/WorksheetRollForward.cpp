/*
 * Carries the worksheets of last year's return into this year's return. For each kind, every
 * worksheet that holds records is loaded into the shared field set, rewritten by a kind-specific
 * step, saved, and then kept or deleted. Most steps clear this year's fields, move closing values
 * into opening ones and register a review lookup. A property worksheet (kind 4) rolls its own
 * depreciation worksheets from inside its step, and the assets' totals come back to it through
 * fields 927 to 929. The property key is passed along in TRollForward and RolledOverPropertyKey.
 * Each step only works between LoadWorksheet and SaveWorksheet of its own worksheet.
 */
#include "prefill/base/WorksheetRollForward.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace dulo {

// The key of the last property worksheet that was rolled over. It is empty when that property
// carried no depreciation, and it is cleared on each return session reset.
QString RolledOverPropertyKey;

namespace {

// Registered during static initialisation, so the key never outlives the return session it was set
// in.
const TResetRegistration kKeyReset = RegisterReturnSessionReset([] { RolledOverPropertyKey.clear(); });

const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
// The value the store reads as an entered zero. It is written wherever a result of 0 must still
// show as answered.
constexpr long double kEnteredZero = 0.0011L;

// Rounds to the nearest whole number, halves to even; nothing that is not
// finite is ever rounded (it counts as 0).
long double Round(long double x) { return std::isfinite(x) ? RoundEven(x) : 0; }

QDate FieldDate(int field)
{
    const QString text = GetFieldText(field);
    // Only the first ten characters are parsed. Blank text gives an invalid date, which DateBefore
    // and DateAfter treat as neither before nor after any date.
    return DateTextIsBlank(text) ? QDate() : ParseShortDate(text.left(10));
}

bool DateBefore(int field, const QDate &d)
{
    const QDate f = FieldDate(field);
    return f.isValid() && f < d;
}

bool DateAfter(int field, const QDate &d)
{
    const QDate f = FieldDate(field);
    return f.isValid() && f > d;
}

void ClearRange(int from, int to)
{
    for (int n = from; n <= to; ++n)
        ClearField(n);
}

// Digits, commas and points of a text as a number (0 when empty or none).
long double DigitsNumber(const QString &text)
{
    // Every other character is dropped. For example, "1,500.5" reads as 1500.5, and text with no
    // digits reads as the default 0.
    QString kept;
    for (QChar c : text)
        if (c.isDigit() || c == QLatin1Char('.'))
            kept += c;
    return StrToFloatOrDefault(kept, 0);
}

long double WithoutPercent(const QString &text)
{
    // One trailing percent sign is removed after trimming, so " 15% " reads as 15. Text that
    // cannot be read gives 0.
    QString t = text.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    return StrToFloatOrDefault(t, 0);
}

void Lookup(const QString &name, const QString &key)
{
    TReviewManager::RegisterLookup(name, key);
    MarkLookupRequiresSave(name);
}

// Moves field 712 to 722, 720 to 730, and last year's 721 into 712. It then derives a new 721, 720
// and 715 from the moved balance m and from 713.
void PoolStep(int kind)
{
    const long double lastYear721 = FiniteVal(721);
    SetFieldVal(722, FiniteVal(712));
    ClearField(712);
    SetFieldVal(730, FiniteVal(720));
    SetFieldVal(712, lastYear721);
    for (int f : {711, 715, 718, 719})
        ClearField(f);
    ClearRange(724, 727);

    const long double h = WithoutPercent(GetFieldText(714));
    long double l = FiniteVal(713);
    long double m = FiniteVal(730);
    // A negative balance is replaced by the marker, so 723 still shows an entered zero.
    if (!(m >= 0))
        m = kEnteredZero;
    SetFieldVal(723, m);
    // A value of 0 in 713 is read as 1, which avoids a division by zero. With l = 1, d is min(m,
    // 1.5m), which is m.
    if (l == 0)
        l = 1;
    // Example: m = 1000 and l = 5 give d = min(1000, 300) = 300. Then t = 300, 720 = 700, and with
    // 714 at 50%, 715 = 150.
    const long double d = m > 0 ? std::min(m, m * 1.5L / l) : 0;
    // Adding the marker before rounding moves an exact half upward. For example, 300.5 becomes
    // 301, not the even 300.
    long double t = Round(d + kEnteredZero);
    if (t == 0)
        t = kEnteredZero;
    SetFieldVal(721, t);
    SetFieldVal(720, Round(m - t));
    // A percentage in 714 that is not positive counts as 100.
    long double v = Round(t * (h > 0 ? h : 100) / 100);
    SetFieldVal(715, v == 0 ? kEnteredZero : v);

    const QString name = GetFieldText(710);
    if (kind == 16)
        Lookup(QStringLiteral("D14.ProjectPool") + name, QStringLiteral("D14|Project pool ") + name);
    else if (kind == 602)
        Lookup(QStringLiteral("Q14|1727|Items|Pool|PP|") + name, QStringLiteral("Q14|1727|Items|Pool|PP|") + name);
    else if (kind == 605)
        Lookup(QStringLiteral("Q14|1727|Items|Pool|NPP|") + name, QStringLiteral("Q14|1727|Items|Pool|NPP|") + name);
}

// The filter pass of a filtered roll-over: true when the loaded worksheet goes.
bool FilteredOut(int kind)
{
    switch (kind) {
    case 6:
        // Any one of these checked fields drops the worksheet before anything on it is changed.
        for (int f : {714, 715, 716, 717, 718, 719, 720, 723})
            if (FieldChecked(f))
                return true;
        SetFieldVal(725, FiniteVal(728) + FiniteVal(729));
        ClearField(728);
        ClearField(729);
        return false;
    case 16:
    case 602:
    case 605: {
        // An empty 717 is filled with 716 plus 713 years of 365.25 days each. For example, 4 years
        // adds 1461 days.
        if (FieldIsEmpty(717) && FieldDate(716).isValid()) {
            const long double days = Round(FiniteVal(713) * 365.25L);
            if (std::fabs(days) < 4000000)   // stays inside the calendar
                SetFieldStr(717, FormatShortDate(FieldDate(716).addDays(static_cast<qint64>(days))));
        }
        // The worksheet goes when 720 is zero and 717 is empty or before the year start. It also
        // goes whenever 719 holds data, whatever the dates say.
        const bool ended = FieldIsEmpty(717) || DateBefore(717, kYearStart);
        return (FiniteVal(720) == 0 && ended) || FieldHasData(719);
    }
    case 19:
        // A worksheet of kind 19 is kept only when field 1109 is checked.
        return !FieldChecked(1109);
    default:
        return false;
    }
}

// The lowest number at or above `from` of a worksheet of `kind` that holds
// records; 0 when there is none.
int NextWorksheetNumber(int kind, int from)
{
    const TWorksheetList *list = WorksheetList(kind);
    int next = 0;
    // Null entries are skipped. The smallest matching number is kept, so the list does not need to
    // be sorted.
    if (list)
        for (const auto &r : *list)
            if (r && r->worksheet >= from && (next == 0 || r->worksheet < next))
                next = r->worksheet;
    return next;
}

// Runs step on the worksheets 1..n of a kind that hold records, deleting
// those it answers true for. Numbers without records are passed over: a file
// can number a worksheet up to 65535, and walking every number before it
// (each walk a load and a save, nested for the depreciation kinds) kept the
// roll-over busy for minutes.
template <typename Step> void ForEachWorksheetDeleting(int kind, Step step)
{
    // An empty list has nothing to load.
    if (WorksheetListEmpty(kind))
        return;
    // n is the highest worksheet number, taken from the last non-null entry in the list.
    int n = NumberOfWorksheets(kind);
    for (int i = NextWorksheetNumber(kind, 1); i != 0 && i <= n;) {
        LoadWorksheet(kind, i);
        const bool remove = step(i);
        // The worksheet is saved whether or not it is then deleted.
        SaveWorksheet(kind, i);
        if (remove) {
            DeleteWorksheet(kind, i);
            // After a delete the bound drops by one and the search restarts at the same number i.
            // If a worksheet now holds number i, it is still visited.
            --n;
            i = NextWorksheetNumber(kind, i);
        } else {
            i = NextWorksheetNumber(kind, i + 1);
        }
    }
}

}  // namespace

long double FiniteVal(int field)
{
    // Non-finite stored values read as 0, so the sums that follow always stay finite.
    const long double v = GetFieldVal(field, false);
    return std::isfinite(v) ? v : 0;
}

int NumberOfWorksheets(int kind)
{
    // Returns the number of the last non-null list entry, which the walk uses as its upper bound.
    // It returns 1 when there is no list or when every entry is null.
    const TWorksheetList *list = WorksheetList(kind);
    if (!list)
        return 1;
    for (auto it = list->rbegin(); it != list->rend(); ++it)
        if (*it)
            return (*it)->worksheet;
    return 1;
}

void RollOverWorksheets(int kind, TRollForward &state)
{
    ForEachWorksheetDeleting(kind, [&](int i) { return RollOverWorksheet(kind, i, state); });
}

void RollOverFilteredWorksheets(int kind, TRollForward &state)
{
    // Two passes. The first deletes every worksheet the filter rejects, and the second rolls over
    // the ones that remain, so the roll-over step never sees a filtered-out worksheet.
    ForEachWorksheetDeleting(kind, [&](int) { return FilteredOut(kind); });
    ForEachWorksheetDeleting(kind, [&](int i) { return RollOverWorksheet(kind, i, state); });
}

bool RollOverWorksheet(int kind, int number, TRollForward &state)
{
    if (kind == 4) {
        const bool depreciation = FieldChecked(741);
        const long double depKindValue = FiniteVal(744);
        // The kind is taken only from a value of at least 0 and below 10000, rounded; for example,
        // 185.4 gives 185. Any other value gives 0.
        const int depKind = depKindValue >= 0 && depKindValue < 10000 ? static_cast<int>(Round(depKindValue)) : 0;
        QString key = QStringLiteral("Q20|2403|") + GetFieldText(710);
        state.collectedKinds << QString::number(depKind);
        for (int n = 716; n <= 747; ++n)
            if (n != 741 && n != 742 && n != 744 && n != 745 && n != 746 && n != 747)
                ClearField(n);
        for (int n = 1108; n <= 1115; ++n)
            if (n != 1111 && n != 1114)
                ClearField(n);
        // Saved before the depreciation worksheets are loaded into the field set. It is loaded
        // again after them, so the property continues from its cleared fields.
        SaveWorksheet(4, number);
        // Zeroed here because each depreciation step adds its asset's amounts into these fields.
        // The property reads the totals back once it is loaded again.
        for (int f : {927, 928, 929})
            ClearField(f);
        // Only the depreciation kinds of the rental properties are carried.
        if (!depreciation || !(depKindValue > kEnteredZero) || depKind < 180 || depKind > 199) {
            // Clearing the key skips both lookups and leaves RolledOverPropertyKey empty.
            key.clear();
        } else {
            // The depreciation steps build their lookup keys from this key.
            state.propertyKey = key;
            RollOverWorksheets(depKind, state);
            WorksheetTotals(depKind);
        }
        LoadWorksheet(4, number);
        SetFieldVal(725, FiniteVal(929) + FiniteVal(928));
        SetFieldVal(742, FiniteVal(927));
        if (!key.isEmpty()) {
            Lookup(key + QStringLiteral("|depr"), key + QStringLiteral("|depr"));
            Lookup(key, key);
        }
        RolledOverPropertyKey = key;
        // A property worksheet is never deleted.
        return false;
    }
    switch (kind) {
    case 5:
        RollOverLowValuePool();
        return false;
    case 6: {
        ClearField(726);
        ClearField(727);
        const QString name = GetFieldText(710);
        Lookup(QStringLiteral("Q15.DeferredWorksheets") + name, QStringLiteral("Q15|Deferred worksheets ") + name);
        return false;
    }
    case 16:
    case 602:
    case 605:
        PoolStep(kind);
        return false;
    case 19: {
        ClearRange(717, 722);
        for (int f : {728, 729, 749})
            ClearField(f);
        ClearRange(1106, 1119);
        const QString name = GetFieldText(710);
        Lookup(QStringLiteral("FTB.SpouseDetails") + name, QStringLiteral("FTB|Spouse details|") + name);
        return false;
    }
    case 22: {
        ClearRange(714, 732);
        ClearField(734);
        ClearRange(737, 740);
        ClearRange(742, 749);
        ClearRange(1104, 1137);
        const QString name = GetFieldText(710);
        Lookup(QStringLiteral("FTB.DependantDetails") + name, QStringLiteral("FTB|Dependant details ") + name);
        return false;
    }
    default:
        // Kinds 10, 11, 12 and 180 to 199 are depreciation assets. Any other kind is kept
        // unchanged.
        if (kind == 10 || kind == 11 || kind == 12 || (kind >= 180 && kind <= 199))
            return RollOverDepreciationAsset(kind, state);
        return false;
    }
}

bool RollOverDepreciationAsset(int kind, const TRollForward &state)
{
    // An asset disposed of before the year starts is deleted.
    if (DateBefore(717, kYearStart))
        return true;
    // The closing written-down value (726) and closing adjustable value (727), rounded, become the
    // opening values 715 and 716 before the decline is recalculated.
    const long double closingWritten = Round(FiniteVal(726));
    const long double closingAdjustable = Round(FiniteVal(727));
    for (int f : {715, 716, 719, 720, 722, 723, 725})
        ClearField(f);
    SetFieldVal(715, closingWritten);
    SetFieldVal(716, closingAdjustable);
    ClearField(726);
    ClearField(727);
    ClearRange(728, 744);
    ClearRange(1125, 1128);

    RecalculateDeclineInValue();

    if (kind == 12) {
        ClearRange(1143, 1148);
        const long double p = PercentToFloatOrDefault(GetFieldText(1141), 0);
        const long double q = PercentToFloatOrDefault(GetFieldText(1142), 0);
        // The split runs only when the two percentages, once rounded, sum to 100. For example, p =
        // 60, q = 40 and 719 = 1000 give 1143 = 600 and 1144 = 400, with the second part taking
        // any rounding remainder.
        if (std::isfinite(p) && std::isfinite(q) && Round(p + q) == 100) {
            auto split = [p](int whole, int first, int second) {
                const long double part = Round(p * FiniteVal(whole) / 100);
                SetFieldVal(first, part);
                SetFieldVal(second, FiniteVal(whole) - part);
            };
            split(719, 1143, 1144);
            split(720, 1145, 1146);
            split(725, 1147, 1148);
        }
    }

    // Running totals across every asset rolled in this walk, which the property worksheet reads
    // back afterwards.
    SetFieldVal(927, FiniteVal(927) + FiniteVal(719) + FiniteVal(1121) - FiniteVal(1123) - FiniteVal(728));
    SetFieldVal(928, FiniteVal(928) + FiniteVal(1122) + FiniteVal(720));
    SetFieldVal(929, FiniteVal(929) + FiniteVal(725));

    const QString name = GetFieldText(710);
    if (kind == 10)
        Lookup(QStringLiteral("D5.Depn") + name, QStringLiteral("D05|4002|Depreciation|") + name);
    else if (kind == 11)
        Lookup(QStringLiteral("Q14.PP.Depn") + name, QStringLiteral("Q14|1727|Items|depr|PP|") + name);
    else if (kind == 12)
        Lookup(QStringLiteral("Q14.NPP.Depn") + name, QStringLiteral("Q14|1727|Items|depr|NPP|") + name);
    else
        Lookup(state.propertyKey + QStringLiteral("|depr|") + name, state.propertyKey + QStringLiteral("|depr|") + name);
    return false;
}

void RecalculateDeclineInValue()
{
    // The outputs are zeroed first, so every early return below leaves them at 0.
    for (int f : {719, 720, 722, 723, 725, 726, 727})
        SetFieldVal(f, 0);

    // Cost.
    const bool costDateBlank = DateTextIsBlank(GetFieldText(747));
    // Field 714 is rewritten only when 747 is blank or after the year end. With a blank 747 the
    // cost is 746 less 713, floored at 0, and 714 is left empty when neither source holds data.
    if (costDateBlank || DateAfter(747, kYearEnd)) {
        long double cost = costDateBlank ? FiniteVal(746) - FiniteVal(713) : FiniteVal(746);
        if (cost < 0)
            cost = 0;
        if (cost == 0 && !FieldHasData(746) && !FieldHasData(713))
            ClearField(714);
        else
            SetFieldVal(714, cost);
    }
    const long double cost = FiniteVal(714);

    // Rate.
    long double L = 0;
    if (!GetFieldText(1120).trimmed().isEmpty()) {
        L = StrToFloatOrDefault(GetFieldText(1120), 0);
        if (!std::isfinite(L))
            L = 0;
    }
    long double r = DigitsNumber(GetFieldText(721));
    if (L > 0) {
        // An entered-zero marker in 1120 becomes 1 and is written back.
        if (std::fabs(L - kEnteredZero) < 1e-9L) {
            L = 1;
            SetFieldStr(1120, QStringLiteral("1"));
        }
        // When 745 is checked, r = 100/L rounded to hundredths; for example, L = 3 gives 33.33.
        // When 1115 is checked, r = 150/L capped at 100; for example, L = 4 gives 37.5. Otherwise
        // r stays the digits of 721.
        if (FieldChecked(745))
            r = Round(100 / L * 100) / 100;
        else if (FieldChecked(1115))
            r = Round(std::min(150 / L, 100.0L) * 100) / 100;
    }
    const long double P = DigitsNumber(GetFieldText(724));
    const long double T = FiniteVal(718);
    const long double X = DateAfter(747, kYearStart) && DateBefore(711, kYearStart) ? FiniteVal(713) : 0;
    const long double W = FiniteVal(715), A = FiniteVal(716);

    // Days held this year.
    QDate E = kYearEnd;
    bool disposal = false;
    const QDate disposed = FieldDate(717);
    if (disposed.isValid() && disposed <= kYearEnd && disposed >= kYearStart) {
        E = disposed;
        disposal = true;
    }
    QDate S;
    const QDate acquired = FieldDate(711);
    if (!acquired.isValid() || acquired < kYearStart)
        S = kYearStart;
    else if (acquired <= kYearEnd)
        S = acquired;
    else
        S = QDate(2008, 7, 1);
    // An acquisition after the end date puts S one day past E, so N comes out as 0.
    if (S > E)
        S = E.addDays(1);
    // Both ends are counted. The year start to the year end gives 366 days.
    long double N = static_cast<long double>(S.daysTo(E) + 1);
    N = N > 0 ? std::min(N, 366.0L) : 0;

    auto noBalancing = [] {
        for (int f : {1112, 1122, 728, 719, 720})
            SetFieldVal(f, 0);
        SetFieldUnchecked(1113);
        SetFieldUnchecked(1114);
    };
    // Without positive opening values on both sides there is nothing to decline.
    if (!(A > 0) || !(W > 0)) {
        noBalancing();
        return;
    }

    long double CW = 0, CA = 0;
    if (FieldChecked(745)) {
        // Example: r = 20, cost = 10000 and N = 366 give V = 2000, limited to A. With P = 25, D =
        // Round(75 × 2000 / 100) = 1500, limited to W.
        long double V = Round(r) == 100 ? cost : Round(r * cost / 100 * N / 366);
        V = std::min(V, A);
        const long double D = std::min(Round((100 - P) * V / 100), W);
        CW = std::max(W - D, 0.0L);
        CA = std::max(A - V, 0.0L);
        SetFieldVal(722, V);
        SetFieldVal(725, D);
    } else if (FieldChecked(1115)) {
        const long double base = A - X;
        // Example: A = 8000, X = 0, r = 37.5 and N = 183 give V = 8000 × 0.375 × 0.5 = 1500.
        const long double V = Round(r) == 100 ? base : Round(base * r / 100 * N / 366);
        const long double D = Round((100 - P) * V / 100);
        CW = std::max(W - X - D, 0.0L);
        CA = std::max(A - X - V, 0.0L);
        SetFieldVal(723, V);
        SetFieldVal(725, D);
    }

    // Without a disposal in the year, the closing values are stored and the balancing fields are
    // reset. A closing value that is not positive is stored as an entered zero.
    if (!disposal) {
        noBalancing();
        SetFieldVal(726, CW > 0 ? CW : kEnteredZero);
        SetFieldVal(727, CA > 0 ? CA : kEnteredZero);
        return;
    }

    const long double C = FiniteVal(746);
    long double R = 0, G = 0;
    // Example: C = 10000 and CW = 4000. A T of 5000 gives R = 1000. A T of 12000 gives R = 6000
    // and G = 12000 − (4000 + 6000) = 2000.
    if (T <= CW) {
        if (T < CA && T < CW) {
            // With no decline on the adjustable side the taxable-use share of
            // each decline is the ratio the written-down side follows.
            const long double ratio = C != CA ? (C - CW) / (C - CA) : (100 - P) / 100;
            R = Round(ratio * (T - CA));
        }
    } else {
        R = std::min(C, T) - CW;
    }
    if (T > C)
        G = T - (CW + R);
    // A positive R goes into 719. Otherwise its amount goes into 720 as a positive number.
    if (R > 0) {
        SetFieldVal(719, R);
        SetFieldVal(1122, 0);
    } else {
        SetFieldVal(720, -R);
        SetFieldVal(728, 0);
    }
    if (G > 0) {
        SetFieldVal(1112, G);
        if (FieldChecked(1114))
            SetFieldVal(1121, FiniteVal(1112));
        else if (FieldChecked(1113))
            ClearField(1121);
    } else {
        SetFieldVal(1112, 0);
        ClearField(1121);
    }
}

void RollOverLowValuePool()
{
    // The closing balance in 724 becomes the opening balance in 712. Checked fields 725 and 726
    // are kept because they choose which set of fields the recalculation fills.
    SetFieldVal(712, FiniteVal(724));
    ClearField(711);
    for (int n = 713; n <= 731; ++n)
        if (n != 725 && n != 726)
            ClearField(n);
    ClearField(1100);
    CalculateLowValuePool();
    // The review mark follows the set of fields that the recalculation filled.
    if (FieldHasData(1334) || FieldHasData(1387))
        MarkForReview(QStringLiteral("TQLPD_01.D6"));
    else if (FieldHasData(1376) || FieldHasData(1377) || FieldHasData(1378) || FieldHasData(1388) || FieldHasData(1389))
        MarkForReview(QStringLiteral("TQLPD_01.Q14"));
}

void CalculateLowValuePool()
{
    // Example: B = 1000, 717 = 400 and 719 = 0 give D1 = 375, D2 = 75, D = 450 and C = 950.
    const long double B = FiniteVal(712) + FiniteVal(714);
    const long double D1 = Round(B * 0.375L);
    const long double D2 = Round(FiniteVal(717) * 0.1875L);
    const long double D = D1 + D2;
    const long double C = Round((B + FiniteVal(717) - D - FiniteVal(719)) * 100) / 100;
    SetFieldVal(720, B);
    SetFieldVal(721, D1);
    SetFieldVal(722, D2);
    SetFieldVal(723, D);
    SetFieldVal(724, C > 0 ? C : kEnteredZero);
    // A negative C is stored as an entered zero in 724, and its amount goes into 727.
    SetFieldVal(727, C > 0 ? 0 : -C);
    // When 725 is checked, the whole of D and 727 go into 1334 and 1387. When 726 is checked, both
    // are split by the percentage in 728, the second part taking any rounding remainder.
    if (FieldChecked(725)) {
        SetFieldVal(1334, D);
        SetFieldVal(1387, FiniteVal(727));
        for (int f : {1376, 1377, 1378, 1388, 1389})
            ClearField(f);
    } else if (FieldChecked(726)) {
        const long double p = WithoutPercent(GetFieldText(728));
        SetFieldVal(1376, D);
        SetFieldVal(1377, Round(p * FiniteVal(1376) / 100));
        SetFieldVal(1378, Round(FiniteVal(1376) - FiniteVal(1377)));
        SetFieldVal(1388, Round(p * FiniteVal(727) / 100));
        SetFieldVal(1389, Round(FiniteVal(727) - FiniteVal(1388)));
        ClearField(1334);
        ClearField(1387);
    }
    SetFieldUnchecked(1331);
}

}  // namespace dulo
