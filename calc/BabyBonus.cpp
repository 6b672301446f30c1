#include "calc/BabyBonus.h"

#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/Worksheets.h"

#include <algorithm>
#include <cmath>

namespace dulo {

namespace {

const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);

// A date field's value, invalid when blank, the blank mask or not a date.
QDate FieldDate(int n)
{
    const QString text = GetFieldText(n).trimmed();
    if (DateTextIsBlank(text))
        return QDate();
    return ParseShortDate(text);
}

int YearOfField(int n)
{
    bool ok = false;
    const int year = GetFieldText(n).trimmed().toInt(&ok);
    return ok ? year : 0;
}

// Whole days from a to b counted at both ends.
int DaysInclusive(const QDate &from, const QDate &to) { return static_cast<int>(from.daysTo(to)) + 1; }

long double Up(long double x) { return std::ceil(x); }

QString Join(std::initializer_list<int> fields)
{
    QStringList parts;
    for (int n : fields)
        parts << GetFieldStr(n);
    return parts.join(QLatin1Char(' '));
}

}  // namespace

QDate GetEligibilityEndDate(const QDate &dateOfBirth)
{
    const QDate fifth = dateOfBirth.addMonths(60);
    if (kYearEnd > fifth)
        return fifth.addDays(-1);
    return kYearEnd;
}

bool IsChildDeceasedUnderFive()
{
    const QDate death = FieldDate(716);
    const QDate birth = FieldDate(714);
    return death.isValid() && birth.isValid() && YearsBetween(birth, death) < 5;
}

bool IsChildFiveYearsOld()
{
    const QDate birth = FieldDate(714);
    return birth.isValid() && YearsBetween(birth, kYearEnd) == 5;
}

bool IsDateOfChildEventDefined(QDate &date)
{
    date = FieldDate(715);
    if (!date.isValid())
        date = FieldDate(714);
    return date.isValid();
}

int IncomeYearOfDate(const QDate &date) { return date.year() + (date.month() >= 7 ? 1 : 0); }

int GetEventIncomeYear()
{
    QDate event;
    return IsDateOfChildEventDefined(event) ? IncomeYearOfDate(event) : 0;
}

bool IsBaseYearDefined(int &year)
{
    const int field = FieldChecked(2021) ? 2004 : 719;
    year = YearOfField(field);
    return FieldHasData(field);
}

bool SpouseTransferredEligibilityInTheirBaseYear() { return FieldChecked(2005); }

int GetEligibleDays()
{
    QString startText = GetFieldText(715).trimmed();
    if (startText.isEmpty())
        startText = GetFieldText(714).trimmed();
    if (startText.isEmpty())
        return -1;
    QDate start = ParseShortDate(startText);
    if (!start.isValid())
        return -1;
    if (start < kYearStart)
        start = kYearStart;
    const QDate birth = FieldDate(714);
    const QDate end = birth.isValid() ? GetEligibilityEndDate(birth) : QDate(2008, 7, 1);
    const int fullPeriod = DaysInclusive(start, end);
    const bool deceased = IsChildDeceasedUnderFive();
    int days;
    if (deceased) {
        days = DaysInclusive(start, kYearEnd);
    } else {
        int cap = FieldIsEmpty(717) ? 366 : GetFieldInt(717);
        if (cap < 0)
            cap = 0;
        days = std::min(cap, fullPeriod);
    }
    if (GetFieldVal(717, false) == fullPeriod || deceased)
        ClearField(718);
    else
        SetFieldInt(718, FieldIsEmpty(717) ? 0 : GetFieldInt(717));
    return days;
}

int CheckAge5EventYearDays()
{
    if (!IsChildFiveYearsOld() || IsChildDeceasedUnderFive())
        return 0;
    int baseYear = 0;
    if (!IsBaseYearDefined(baseYear))
        return 0;
    QDate event;
    const int eventYear = GetEventIncomeYear();
    if (eventYear == baseYear && !SpouseTransferredEligibilityInTheirBaseYear() && IsDateOfChildEventDefined(event))
        return DaysInclusive(event, QDate(eventYear, 6, 30));
    return 0;
}

long double SimpleBBCalc(int days, long double baseIncome, long double baseTax, long double income)
{
    const long double D = days;
    const long double B = baseIncome;
    const long double T = baseTax;
    const long double I = income;
    // The reduced amount needs the income ratio; it is worked out only on
    // the paths that use it, where the base-year income is above the
    // current income and so not zero.
    auto reduced = [&]() -> long double {
        const long double r = 1 - I / B;
        const long double d = T > 12500 ? Up(2500 * r) : Up(T / 5 * r);
        const long double a = Up(d * D / 365);
        return std::isfinite(a) ? a : 0;
    };
    const long double G = Up(T / 5 * D / 365);
    const long double M = Up(500 * D / 365);
    long double result;
    if (B > 25000) {
        if (I >= B)
            result = 0;
        else if (I > 25000)
            result = reduced();
        else
            result = std::max(reduced(), M);
    } else if (I > 25000) {
        result = 0;
    } else if (I <= 0) {
        result = std::max(G, M);
    } else if (I >= B) {
        result = M;
    } else if (T <= 2500) {
        result = M;
    } else {
        result = std::max(reduced(), M);
    }
    if (!std::isfinite(result) || result < 0)
        result = 0;
    if (days < 366 && result > 2500)
        result = 2500;
    return result;
}

long double CalcBB()
{
    long double amount = 0;
    if (WorksheetListNotEmpty(18)) {
        ClearField(720);
        if (IsChildDeceasedUnderFive())
            SetFieldStr(720, QStringLiteral("B"));
        const int days = GetEligibleDays() + CheckAge5EventYearDays();
        const int baseYear = YearOfField(719);
        if (days != 0 && FieldHasData(719) && baseYear > 2000 && baseYear < 2008) {
            long double income = GetFieldVal(96, false);
            if (income < 0)
                income = 0.0011L;
            SetFieldVal(723, income);
            amount = SimpleBBCalc(days, GetFieldVal(721, false), GetFieldVal(722, false), income);
            if (FieldChecked(731)) {
                SetFieldStr(738, FieldIsEmpty(715) ? GetFieldStr(714) : GetFieldStr(715));
                SetFieldStr(734, Join({8, 7}));
                SetFieldStr(732, Join({726, 725}));
                SetFieldStr(733, Join({712, 713, 710}));
                SetFieldStr(1109, Join({712, 713}));
                SetFieldStr(1110, Join({726, 737}));
                SetFieldStr(2180, Join({726, 737, 725}));
            } else {
                for (int n : {725, 726, 737, 727, 729, 730, 732, 734, 735, 1110})
                    ClearField(n);
            }
        }
    }
    const long double whole = Up(amount);
    SetFieldVal(1470, whole);
    return whole;
}

QDate GetClaimPeriodStart(const QDate &dateOfBirth)
{
    QDate start = GetFieldText(715).trimmed().isEmpty() ? dateOfBirth : FieldDate(715);
    if (start.isValid() && start < kYearStart)
        start = kYearStart;
    for (int n : {1103, 1105, 1107}) {
        const QDate d = FieldDate(n);
        if (d.isValid() && (!start.isValid() || d > start))
            start = d;
    }
    return start;
}

QDate GetClaimPeriodEnd(const QDate &dateOfBirth)
{
    QDate end = GetEligibilityEndDate(dateOfBirth);
    for (int n : {1104, 1106, 1108}) {
        const QDate d = FieldDate(n);
        if (d.isValid() && d < end)
            end = d;
    }
    return end;
}

QString GetClaimantWord(int screen, int firstSpouseScreen, bool swap)
{
    const bool you = (screen < firstSpouseScreen) != swap;
    return you ? QStringLiteral("You") : QStringLiteral("Your spouse");
}

}  // namespace dulo
