/*
 * Works out where Next leads from the exemption day pages using only stored fields. Each route
 * function reads the day fields 517 to 522, the spouse's family name (262) and the full-year tick
 * (266). It returns a target page and the fields to empty, where page 0 means the screen stays.
 * RouteCategories3To6 is the shared tail of the full and half exemption routes.
 */
#include "screens/offsets/MedicareDays.h"

#include "store/DuloFields.h"
#include "store/Recalc.h"

#include <cmath>

namespace dulo {

namespace {

long double Sum(std::initializer_list<int> fields)
{
    long double s = 0;
    for (int f : fields)
        s += DayField(f);
    return s;
}

bool HasSpouseName() { return !GetFieldStr(262).isEmpty(); }

QList<int> Range(int from, int to)
{
    QList<int> out;
    for (int f = from; f <= to; ++f)
        out << f;
    return out;
}

}  // namespace

bool DaysEntry(long double days) { return days > kNoValueMarker; }

long double DayField(int field) { return GetFieldVal(field, false); }

TDayRoute RouteCategories3To6(bool clearAgreement)
{
    const QList<int> agreement = clearAgreement ? QList<int>{406, 407} : QList<int>{};
    // When 519 to 522 together hold no entry, the step skips to 7501 and empties the category 3 to
    // 6 results 879, 880 and 532, plus the agreement names if asked.
    if (!DaysEntry(Sum({519, 520, 521, 522})))
        return {7501, agreement + QList<int>{879, 880, 532}};
    const bool residence = DaysEntry(Sum({519, 520}));
    const bool diplomatic = DaysEntry(Sum({521, 522}));
    if (residence && diplomatic)
        return {7417, agreement};
    if (residence || diplomatic)
        return {7416, agreement};
    // Page 0 is the case where the four fields together count as an entry but neither pair does on
    // its own.
    return {0, agreement};
}

TDayRoute RouteAfterCategoryDays()
{
    // Any category 1 or 2 days lead to a full exemption page chosen by the spouse data: 7408 with
    // no spouse family name, 7406 when 266 is ticked, else 7407.
    if (Sum({517, 518}) > 0) {
        if (!HasSpouseName())
            return {7408, {873, 874, 875}};
        if (FieldChecked(266))
            return {7406, {}};   // 871 is set to 0 by the screen
        return {7407, {}};
    }
    const QList<int> conditions = Range(871, 875) + QList<int>{531} + Range(876, 878) + QList<int>{406, 407};
    if (Sum({519, 520, 521, 522}) > 0) {
        const bool residence = DaysEntry(Sum({519, 520}));
        const bool diplomatic = DaysEntry(Sum({521, 522}));
        if (residence && diplomatic)
            return {7417, conditions};
        if (residence)
            return {std::nearbyintl(Sum({519, 520})) == 366 ? 7415 : 7416, conditions};
        if (diplomatic)
            return {7416, conditions};
        return {0, {}};
    }
    return {7501, conditions + QList<int>{879, 880, 532}};
}

TDayRoute RouteAfterFullExemption(int days, bool agreement)
{
    // Example: 517 = 100, 518 = 0 and days = 60 leave 40 days uncovered. With a spouse name, 266
    // ticked and no agreement, the route is 7409 and it empties 876.
    if (days < GetFieldInt(517) + GetFieldInt(518)) {
        if (!HasSpouseName())
            return {7413, {877, 878}};
        if (FieldChecked(266))
            return agreement ? TDayRoute{7410, {876, 878}} : TDayRoute{7409, {876}};
        return agreement ? TDayRoute{7412, {878}} : TDayRoute{7411, {}};
    }
    if (agreement)
        return {7414, {876, 877, 878}};
    TDayRoute route = RouteCategories3To6(true);
    route.cleared = QList<int>{876, 877, 878} + route.cleared;
    return route;
}

TDayRoute RouteAfterHalfExemption(bool agreement)
{
    if (agreement)
        return {7414, {}};
    return RouteCategories3To6(true);
}

}  // namespace dulo
