// Termination payments, superannuation lump sums and lump sum A: the tax
// offset that caps their tax at the concessional rates.
#include "calc/EstimateState.h"
#include "platform/DateFormats.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/TaxYearConstants.h"
#include "store/Worksheets.h"
#include "store/Rounding.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

namespace dulo {

// An amount of lump sum income together with the concessional rate it is taxed at.
struct TETPSLSTaxRate {
    double amount = 0;
    double rate = 0;
};
using TETPSLSTaxRates = std::vector<TETPSLSTaxRate>;

// A payment amount with the text that groups it: a name for death benefits, a date for life
// benefits.
struct TTotalsByItem {
    QString name;
    double amount = 0;
};

// Amounts merge by exact rate equality, so the list holds at most one entry per distinct rate, in
// the order each rate first appears.
void AddAtRate(TETPSLSTaxRates &rates, double amount, double rate)
{
    for (TETPSLSTaxRate &r : rates)
        if (r.rate == rate) {
            r.amount += amount;
            return;
        }
    rates.push_back({amount, rate});
}

// A rate that was never added reads as 0.
long double AmountAtRate(const TETPSLSTaxRates &rates, double rate)
{
    for (const TETPSLSTaxRate &r : rates)
        if (r.rate == rate)
            return r.amount;
    return 0;
}

// The tax on a slice of income that sits just below `income`, each part at
// the lesser of the cap rate and the marginal rate it falls in.
long double TaxOnSlice(double capRate, double amount, double income)
{
    // The slice fills income from the top bracket down. For a resident with income 80000 and a
    // 10000 slice at cap 0.3: the 5000 above 75000 is taxed at min(0.4, 0.3), giving 1500. The
    // next 5000 is in the 0.3 bracket, giving 1500. Total: 3000. Resident income at or below 6000
    // is in no listed bracket and adds nothing.
    if (amount <= 0 || income <= 0)
        return 0;
    static const double kResidentThresholds[] = {150000, 75000, 30000, 6000};
    static const double kResidentRates[] = {0.45, 0.4, 0.3, 0.15};
    static const double kNonResidentThresholds[] = {150000, 75000, 30000, 0};
    static const double kNonResidentRates[] = {0.45, 0.4, 0.3, 0.29};
    // A checked field 2 selects the resident thresholds and rates.
    const bool resident = FieldChecked(2);
    const double *thresholds = resident ? kResidentThresholds : kNonResidentThresholds;
    const double *rates = resident ? kResidentRates : kNonResidentRates;
    long double e = income;
    long double f = amount;
    long double sum = 0;
    for (int i = 0; i < 4 && f != 0; ++i) {
        const long double t = thresholds[i];
        const long double r = rates[i];
        if (e > t) {
            const long double part = e - t;
            e = t;
            long double h;
            if (f < part) {
                h = f;
                f = 0;
            } else {
                h = part;
                f -= part;
            }
            sum += capRate >= r ? h * r : h * static_cast<long double>(capRate);
        }
    }
    return sum;
}

namespace {

constexpr double kLowCap = 140000;
constexpr double kHighCap = 1000000;

// Worksheet numbers that exist in a kind's list, in ascending order.
std::vector<int> WorksheetNumbers(int type)
{
    // A set drops duplicate numbers, as well as null records and records numbered 0.
    std::set<int> numbers;
    if (const TWorksheetList *list = WorksheetList(type))
        for (const auto &rec : *list)
            if (rec && rec->worksheet != 0)
                numbers.insert(rec->worksheet);
    return {numbers.begin(), numbers.end()};
}

bool Age55OrOver()
{
    // A missing or unreadable date of birth in field 27 counts as under 55.
    const QDate birth = ParseShortDate(GetFieldStr(27).trimmed());
    return birth.isValid() && birth < Age55BirthDateLimit();
}

// Walks payments grouped by key with a running sum per group: up to the low
// cap at the low rate, the rest at 45%.
void AddCappedRunningSums(TETPSLSTaxRates &rates, const std::vector<TTotalsByItem> &items,
                          const std::vector<QString> &groupKeys, double lowRate)
{
    // Items must arrive sorted so that equal keys sit together; the running sum resets at each
    // change of key. For a 100000 payment then a 60000 payment in one group: the first is all at
    // the low rate. The second crosses 140000, so 20000 goes at 0.45 and 40000 at the low rate.
    // Any later payment in the group goes wholly at 0.45.
    long double s = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i == 0 || groupKeys[i] != groupKeys[i - 1])
            s = 0;
        const long double a = items[i].amount;
        s += a;
        if (s <= kLowCap) {
            AddAtRate(rates, static_cast<double>(a), lowRate);
        } else if (s - a < kLowCap) {
            AddAtRate(rates, static_cast<double>(s - kLowCap), 0.45);
            AddAtRate(rates, static_cast<double>(a - (s - kLowCap)), lowRate);
        } else {
            AddAtRate(rates, static_cast<double>(a), 0.45);
        }
    }
}

void ReadTerminationPayments(TETPSLSTaxRates &rates)
{
    long double transitional = 0;
    std::vector<TTotalsByItem> deathBenefits;
    std::vector<TTotalsByItem> lifeBenefits;
    // Each worksheet is loaded so its fields can be read, then saved back. The caching below
    // depends on that load-and-save leaving the list as it was.
    for (int number : WorksheetNumbers(1684)) {
        LoadWorksheet(1684, number);
        const double a = static_cast<double>(GetFieldVal(712, false));
        // A payment goes to the transitional pool if 713 is checked. Otherwise, if 714 is checked,
        // it is either taxed wholly at 0.45 (715 checked) or grouped by the name in 720. If 714 is
        // not checked, it is a life benefit keyed by the date text in 717.
        if (FieldChecked(713)) {
            transitional += a;
        } else if (FieldChecked(714)) {
            if (FieldChecked(715))
                AddAtRate(rates, a, 0.45);
            else
                deathBenefits.push_back({GetFieldStr(720), a});
        } else {
            lifeBenefits.push_back({GetFieldStr(717), a});
        }
        SaveWorksheet(1684, number);
    }

    const bool over55 = Age55OrOver();
    const double x = static_cast<double>(transitional);
    // For example, a transitional total of 200000 for someone 55 or over puts 140000 at 0.15 and
    // 60000 at 0.3. For someone under 55, the whole amount up to 1000000 goes at 0.3.
    if (x > 0) {
        if (over55) {
            if (x <= kLowCap) {
                AddAtRate(rates, x, 0.15);
            } else if (x <= kHighCap) {
                AddAtRate(rates, x - kLowCap, 0.3);
                AddAtRate(rates, kLowCap, 0.15);
            } else {
                AddAtRate(rates, x - kHighCap, 0.45);
                AddAtRate(rates, kHighCap - kLowCap, 0.3);
                AddAtRate(rates, kLowCap, 0.15);
            }
        } else if (x > kHighCap) {
            AddAtRate(rates, x - kHighCap, 0.45);
            AddAtRate(rates, kHighCap, 0.3);
        } else {
            AddAtRate(rates, x, 0.3);
        }
    }

    if (!deathBenefits.empty()) {
        // A stable sort by name makes each name's payments contiguous and keeps them in worksheet
        // order within the name.
        std::stable_sort(deathBenefits.begin(), deathBenefits.end(),
                         [](const TTotalsByItem &l, const TTotalsByItem &r) { return l.name < r.name; });
        std::vector<QString> keys;
        for (const TTotalsByItem &item : deathBenefits)
            keys.push_back(item.name);
        AddCappedRunningSums(rates, deathBenefits, keys, 0.3);
    }

    if (!lifeBenefits.empty()) {
        // An unreadable date sorts last and forms its own group.
        std::stable_sort(lifeBenefits.begin(), lifeBenefits.end(), [](const TTotalsByItem &l, const TTotalsByItem &r) {
            const QDate dl = ParseShortDate(l.name.trimmed());
            const QDate dr = ParseShortDate(r.name.trimmed());
            if (dl != dr)
                return dl > dr;
            // Payments are ordered by latest date first, then largest amount first on the same
            // date.
            return l.amount > r.amount;
        });
        std::vector<QString> keys;
        for (const TTotalsByItem &item : lifeBenefits) {
            const QDate d = ParseShortDate(item.name.trimmed());
            // The group key is the payment's year, so payments on different dates of the same year
            // share one low cap.
            keys.push_back(d.isValid() ? QString::number(d.year()) : QString());
        }
        AddCappedRunningSums(rates, lifeBenefits, keys, over55 ? 0.15 : 0.3);
    }
}

void ReadSuperLumpSums(TETPSLSTaxRates &rates)
{
    for (int number : WorksheetNumbers(1682)) {
        LoadWorksheet(1682, number);
        const double t = static_cast<double>(GetFieldVal(712, true));
        const double u = static_cast<double>(GetFieldVal(713, true));
        // The age is the taxpayer's age at the date in field 716, truncated to whole years.
        const int age = ClampedInteger<int>(std::truncl(TaxpayerAgeAt(GetFieldDate(716, QDate()))));
        const bool deathToNonDependant = FieldChecked(714) && FieldChecked(719);
        // The worksheet is saved before any rate is added, so the early continue below still
        // leaves it saved.
        SaveWorksheet(1682, number);

        // A death benefit to a non-dependant puts t at 0.15 and u at 0.3 whatever the age.
        if (deathToNonDependant) {
            AddAtRate(rates, t, 0.15);
            AddAtRate(rates, u, 0.3);
            continue;
        }
        // Ages 55 to 59 inclusive take the low-cap rules. At 60 and over, t adds nothing at all.
        const bool preservation = age >= 55 && age <= 59;
        if (t > 0) {
            if (age < 55) {
                AddAtRate(rates, t, 0.2);
            } else if (preservation) {
                if (t <= kLowCap) {
                    AddAtRate(rates, t, 0);
                } else {
                    AddAtRate(rates, kLowCap, 0);
                    AddAtRate(rates, t - kLowCap, 0.15);
                }
            }
        }
        if (u > 0) {
            if (preservation && u <= kLowCap) {
                AddAtRate(rates, u, 0.15);
            } else if (age >= 60) {
                if (u > kHighCap) {
                    AddAtRate(rates, kHighCap, 0.15);
                    AddAtRate(rates, u - kHighCap, 0.45);
                } else {
                    AddAtRate(rates, u, 0.15);
                }
            } else if (preservation) {
                // For example, u = 300000 at age 57 is over the low cap: 140000 goes at 0.15 and
                // 160000 at 0.3.
                if (u <= kHighCap) {
                    AddAtRate(rates, kLowCap, 0.15);
                    AddAtRate(rates, u - kLowCap, 0.3);
                } else {
                    AddAtRate(rates, kLowCap, 0.15);
                    AddAtRate(rates, kHighCap - kLowCap, 0.3);
                    AddAtRate(rates, u - kHighCap, 0.45);
                }
            } else if (u > kHighCap) {
                AddAtRate(rates, kHighCap, 0.3);
                AddAtRate(rates, u - kHighCap, 0.45);
            } else {
                AddAtRate(rates, u, 0.3);
            }
        }
    }
}

// ---- the rates read from the worksheets, kept while their sources stay put ----
//
// The rates depend only on the termination payment and superannuation lump
// sum worksheets and the date of birth, and the recompute asks for them
// several times a pass with none of those changed. Reading them loads and
// saves every worksheet; when the lists and the date of birth are exactly as
// they were after the last reading, and that reading left them as it found
// them, the same rates come out and the only trace of the reading is that the
// current worksheet is closed and its fields emptied.

bool SameContent(const TFieldCell &a, const TFieldCell &b)
{
    // Cells are compared by value, including the heap text and the list contents. A cell carrying
    // worksheets never matches, so it always forces a fresh reading.
    if (a.type != b.type || a.spare != b.spare || a.value != b.value)
        return false;
    if (static_cast<bool>(a.heapText) != static_cast<bool>(b.heapText) || (a.heapText && *a.heapText != *b.heapText))
        return false;
    if (static_cast<bool>(a.list) != static_cast<bool>(b.list) || (a.list && *a.list != *b.list))
        return false;
    return !a.worksheets && !b.worksheets;
}

struct TListCopy {
    bool present = false;
    TWorksheetList records;
};

TListCopy CopyList(const TWorksheetList *list)
{
    // Null records are kept as null so positions line up in SameList. `present` tells a missing
    // list apart from an empty one.
    TListCopy copy;
    copy.present = list != nullptr;
    if (list)
        for (const auto &rec : *list) {
            if (!rec) {
                copy.records.push_back(nullptr);
                continue;
            }
            auto c = std::make_unique<TWorksheetRecord>();
            c->worksheet = rec->worksheet;
            c->field = rec->field;
            c->cell = rec->cell.clone();
            copy.records.push_back(std::move(c));
        }
    return copy;
}

bool SameList(const TWorksheetList *list, const TListCopy &copy)
{
    // Two missing lists match; one missing and one present do not. Present lists must match record
    // by record in the same order.
    if (!list || !copy.present)
        return !list && !copy.present;
    if (list->size() != copy.records.size())
        return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const TWorksheetRecord *a = (*list)[i].get();
        const TWorksheetRecord *b = copy.records[i].get();
        if (!a || !b) {
            if (a != b)
                return false;
            continue;
        }
        if (a->worksheet != b->worksheet || a->field != b->field || !SameContent(a->cell, b->cell))
            return false;
    }
    return true;
}

struct TReadRatesCache {
    bool valid = false;
    // `anyLoaded` records whether the reading loaded any worksheet, so a cache hit knows whether
    // to reproduce the closed current worksheet.
    bool anyLoaded = false;
    TListCopy terminations, superLumpSums;
    TFieldCell birth;
    TETPSLSTaxRates rates;
};

void ReadWorksheetRates(TETPSLSTaxRates &rates)
{
    // The cache is static and lasts for the whole run. A hit needs the date of birth cell present
    // and unchanged, and both lists unchanged.
    static TReadRatesCache cache;
    const TFieldCell *birth = FieldCell(27);
    if (cache.valid && birth && SameContent(*birth, cache.birth) && SameList(WorksheetList(1684), cache.terminations) &&
        SameList(WorksheetList(1682), cache.superLumpSums)) {
        // On a hit the cached rates replace `rates`, whereas a fresh reading appends to it. The
        // two agree only when `rates` arrives empty, as it does from LumpSumTaxOffset.
        rates = cache.rates;
        if (cache.anyLoaded) {
            // What the last save of the reading leaves behind.
            WorksheetPickList.reset();
            CurrentWorksheetType = 0;
            CurrentWorksheetNumber = 0;
            EmptyCurrentWorksheetFields();
        }
        return;
    }
    // Invalidating first means a reading that changes its sources leaves no stale rates marked
    // valid.
    cache.valid = false;
    // Without a date of birth cell there is nothing to compare later, so the rates are read
    // without caching.
    if (!birth) {
        ReadTerminationPayments(rates);
        ReadSuperLumpSums(rates);
        return;
    }
    TListCopy terminations = CopyList(WorksheetList(1684));
    TListCopy superLumpSums = CopyList(WorksheetList(1682));
    TFieldCell birthBefore = birth->clone();
    // This must be worked out before the reading, from the lists as the reading will find them.
    const bool anyLoaded = !WorksheetNumbers(1684).empty() || !WorksheetNumbers(1682).empty();
    ReadTerminationPayments(rates);
    ReadSuperLumpSums(rates);
    // Kept only when the reading changed nothing it read from: then reading
    // again gives the same rates.
    const TFieldCell *birthAfter = FieldCell(27);
    if (birthAfter && SameContent(*birthAfter, birthBefore) && SameList(WorksheetList(1684), terminations) &&
        SameList(WorksheetList(1682), superLumpSums)) {
        cache.terminations = std::move(terminations);
        cache.superLumpSums = std::move(superLumpSums);
        cache.birth = std::move(birthBefore);
        cache.anyLoaded = anyLoaded;
        cache.rates = rates;
        cache.valid = true;
    }
}

long double LumpSumATotal()
{
    long double sum = 0;
    const QStringList *list = GetFieldLst(404);
    if (!list)
        return 0;
    // Rows are 11 cells long, with the amount in cell 3. A final short row still counts if its
    // cell 3 exists.
    for (qsizetype row = 0; row + 3 < list->size(); row += 11)
        sum += StrToFloatOrDefault(list->at(row + 3), 0);
    return sum;
}

}  // namespace

long double LumpSumTaxOffset()
{
    TETPSLSTaxRates rates;
    ReadWorksheetRates(rates);
    // Lump sum A is added on top of the worksheet rates at 0.3.
    AddAtRate(rates, static_cast<double>(LumpSumATotal()), 0.3);

    const double a0 = static_cast<double>(AmountAtRate(rates, 0));
    const double a15 = static_cast<double>(AmountAtRate(rates, 0.15));
    const double a20 = static_cast<double>(AmountAtRate(rates, 0.2));
    const double a30 = static_cast<double>(AmountAtRate(rates, 0.3));
    const double a45 = static_cast<double>(AmountAtRate(rates, 0.45));
    SetFieldVal(62, a45);

    // The offset is g − e − the capped slice taxes, where g is the tax on the whole income and e
    // the tax with the concessional amounts removed.
    const long double income = GetFieldVal(695, false);
    const double e = static_cast<double>(TaxWithMinorRules(income - a0 - a15 - a20 - a30));
    const double g = static_cast<double>(TaxWithMinorRules(income));

    // The slices stack downward from the 45% amounts: the 0% slice sits just below them, then the
    // 15% slice, then the 20% slice. The 30% slice sits below the 20% slice. For example, a30 =
    // 20000 at the top of income 100000 gives 20000 × min(0.4, 0.3) = 6000.
    long double m = income - a45;
    const double o = static_cast<double>(TaxOnSlice(0, a0, static_cast<double>(m)));
    // MedicareLevyAndSurcharge subtracts this shared exclusion from the Medicare income, so the 0%
    // amount carries no levy.
    EstimateRun().medicareExclusion += a0;
    m -= a0;
    const double t15 = static_cast<double>(TaxOnSlice(0.15, a15, static_cast<double>(m)));
    m -= a15;
    const double t20 = static_cast<double>(TaxOnSlice(0.2, a20, static_cast<double>(m)));
    const double t30 = static_cast<double>(TaxOnSlice(0.3, a30, static_cast<double>(m - a20)));
    return static_cast<long double>(g) - e - (static_cast<long double>(o) + t15 + t20 + t30);
}

}  // namespace dulo
