#pragma once
// Where Next leads from the Medicare levy exemption day pages, worked out
// from the day fields, and which fields the step empties. Widget-free: the
// screens store their boxes first, then follow the route.
#include <QList>

namespace dulo {

struct TDayRoute {
    int page = 0;         // 0: the screen stays
    QList<int> cleared;   // emptied before moving
    bool operator==(const TDayRoute &) const = default;
};

// A value above the entered-zero marker: a typed 0 is no entry.
bool DaysEntry(long double days);
// The unrounded value of a day field (a typed 0 stays 0.0011).
long double DayField(int field);

// Next on the category page (517 to 522 stored).
TDayRoute RouteAfterCategoryDays();
// Next on the full exemption pages, once 531 and 114 hold the days:
// `days` the screen's total, `agreement` whether its family agreement box
// (875) holds an entry (false on the page without one).
TDayRoute RouteAfterFullExemption(int days, bool agreement);
// Next on the half exemption pages, once 116 holds the days.
TDayRoute RouteAfterHalfExemption(bool agreement);
// Categories 3 to 6 after the category 1 and 2 pages; `clearAgreement` adds
// the family agreement names (406, 407) to what the step empties.
TDayRoute RouteCategories3To6(bool clearAgreement);

}  // namespace dulo
