/*
 * Decides, day by day over the income year from 1 July 2007 to 30 June 2008, which family
 * circumstances and which dependants pass the family benefit tests, and turns runs of consecutive
 * days into family profiles and maintenance payer periods. FTBInputs reads every field and the
 * spouse and dependant worksheets once when it is constructed; the tests are then pure lookups on
 * that copy. BuildFamilyProfiles and BuildPayerPeriods each construct one FTBInputs and loop over
 * all the year's days. The free query functions construct a fresh FTBInputs on every call, while
 * TFTBDependantWalks keeps one for repeated questions. The list of dependants under 16 is a shared
 * static that BuildPayerPeriods and DependantsUnder16 rebuild.
 */
#include "calc/FTBPeriods.h"

#include "calc/FTBHelpers.h"
#include "platform/DateFormats.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/Worksheets.h"
#include "store/Rounding.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace dulo {

namespace {

// Days are Julian day numbers; kNoDay stands for an empty or unreadable date
// and compares below every real day.
constexpr int kNoDay = INT_MIN;

// An invalid date becomes kNoDay, so an unreadable date compares before every real day.
int DayOf(const QDate &d) { return d.isValid() ? static_cast<int>(d.toJulianDay()) : kNoDay; }
QDate DateOf(int day) { return day == kNoDay ? QDate() : QDate::fromJulianDay(day); }
// Blank text gives kNoDay without parsing; text that does not parse as a short date gives kNoDay
// through the invalid QDate.
int DayOfText(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? kNoDay : DayOf(ParseShortDate(t));
}

// Calendar date of a day without going through QDate: the tests ask for
// ages on every day of the year for every dependant.
struct Civil {
    int y, m, d;
};
// Shifts the Julian day to a count from 0000-03-01, as the next comment says. It then splits that
// count into 400-year eras of 146097 days, then into the year of the era and the day of the year.
// Years are counted from March so that a leap day falls last. Month numbers 11 and 12 of that
// count become January and February, which belong to the following calendar year.
Civil CivilOf(int day)
{
    long long z = static_cast<long long>(day) - 2440588 + 719468;   // days since 0000-03-01
    // Floor division, so a count before the base day still lands in the era before it.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return {y, m, d};
}

const int kYearStart = DayOf(QDate(2007, 7, 1));

// Whole years from birth to day (age on that day).
int AgeOn(int birth, int day)
{
    // The income year's days are looked up; they are asked for most.
    static const std::array<Civil, 366> yearDays = [] {
        // 366 entries cover 1 July 2007 to 30 June 2008 exactly, because February 2008 has 29
        // days.
        std::array<Civil, 366> t{};
        for (int i = 0; i < 366; ++i)
            t[i] = CivilOf(kYearStart + i);
        return t;
    }();
    const Civil b = CivilOf(birth);
    // Days outside the income year fall back to the direct calculation.
    const Civil x = (day >= kYearStart && day - kYearStart < 366) ? yearDays[day - kYearStart] : CivilOf(day);
    int years = x.y - b.y;
    // The birthday must have been reached. Born 15 March 2003: on 14 March 2008 the age is 5 - 1 =
    // 4, and on 15 March it is 5. Born 29 February: the new year of age starts on 1 March in a
    // year without that day.
    if (x.m < b.m || (x.m == b.m && x.d < b.d))
        --years;
    return years;
}

// kAfterYear is the end given to an open absence in the three-year test. kYearEnd closes an open
// absence in the six-month test. kNever marks no death or no absence start and lies after every
// day of the year.
const int kYearEnd = DayOf(QDate(2008, 6, 30));
const int kOverseasFloor = DayOf(QDate(1997, 7, 1));
const int kAfterYear = DayOf(QDate(2008, 7, 1));
const int kNever = DayOf(QDate(3000, 1, 1));

// The spouse name of a profile for days without a spouse.
const QString kNoSpouse = QStringLiteral("No Spouse");

enum EventKind {
    evEducationOn, evEducationOff, evPrescribedOn, evPrescribedOff, evLabourOn, evLabourOff,
    evAbsentOn, evAbsentOff, evResidentOn, evResidentOff, evCareChange, evDeceased, evKindCount
};

// The order matches EventKind, and saved event grid cells are matched against these texts exactly.
// Changing a text or the order changes how saved events are read.
const std::array<QString, evKindCount> &EventTexts()
{
    static const std::array<QString, evKindCount> texts = {
        QStringLiteral("Commenced or resumed full-time education"),
        QStringLiteral("Ceased full time education"),
        QStringLiteral("Commenced receiving payments under a prescribed education scheme"),
        QStringLiteral("Ceased receiving payments under a prescribed education scheme"),
        QStringLiteral("Commenced receiving a pension / benefit / payment under labour market program"),
        QStringLiteral("Ceased receiving a pension / benefit / payment under labour market program"),
        QStringLiteral("Went absent without claimant's consent"),
        QStringLiteral("End of period of absence without consent"),
        QStringLiteral("Gained Australian residency for social security purposes / began living with the claimant"),
        QStringLiteral("Ceased being an Australian resident / ceased living with the claimant"),
        QStringLiteral("Change of shared care percentage"),
        QStringLiteral("Deceased"),
    };
    return texts;
}

// percent is read for every event but used only for care changes.
struct Event {
    int date = kNoDay;
    EventKind kind = evDeceased;
    int percent = 0;
};

// Dependant states kept as codes at the start of the year.
enum StateIndex { stEducation, stLabour, stAbsent, stPrescribed, stResident, stCount };
// Field numbers in StateIndex order; InStatusAt maps a status field to its state by its position
// here.
constexpr std::array<int, stCount> kStateFields = {728, 730, 731, 1104, 715};

struct StateCode {
    bool present = false;
    bool holdsAtStart = false;   // stored code other than 1
};

struct OverseasRow {
    int departure = kNoDay;
    int ret = kNoDay;
};

// A departure row clipped for the three-year test. An open row ends at kAfterYear, and threeYears
// is the start moved three calendar years on.
struct Absence {
    int start = 0;
    int end = 0;
    int threeYears = 0;   // start + three calendar years
};

// rows keeps the grid's departure and return pairs in grid order; absences is derived from them by
// read.
struct Overseas {
    std::vector<OverseasRow> rows;
    std::vector<Absence> absences;   // sorted by start

    void read(const QStringList &cells)
    {
        // Cells come in pairs; an odd last cell is ignored.
        for (qsizetype i = 0; i + 1 < cells.size(); i += 2)
            rows.push_back({DayOfText(cells[i]), DayOfText(cells[i + 1])});
        for (const OverseasRow &r : rows) {
            if (r.departure == kNoDay)
                continue;
            Absence a;
            // Starts are raised to 1 July 1997 at the earliest. A departure of 10 February 2005
            // gives threeYears on 10 February 2008.
            a.start = std::max(r.departure, kOverseasFloor);
            a.end = r.ret == kNoDay ? kAfterYear : r.ret;
            a.threeYears = DayOf(DateOf(a.start).addYears(3));
            absences.push_back(a);
        }
        // The stable sort keeps grid order among absences that start on the same day.
        std::stable_sort(absences.begin(), absences.end(),
                         [](const Absence &a, const Absence &b) { return a.start < b.start; });
    }

    bool overseasOn(int x) const
    {
        // First, the person must be away on x: departed before x and either not returned or
        // returned after x.
        bool away = false;
        for (const OverseasRow &r : rows)
            if (r.departure != kNoDay && r.departure < x && (r.ret == kNoDay || r.ret > x))
                away = true;
        if (!away)
            return false;
        // Picks, among absences longer than 183 days that began more than 183 days before x, the
        // one with the latest start. Open absences are measured to the year end. Example: a
        // departure on 1 January 2007 with no return qualifies on 1 September 2007.
        bool found = false;
        int bestStart = kNoDay, bestEnd = 0;
        for (const OverseasRow &r : rows) {
            if (r.departure == kNoDay)
                continue;
            const int s = std::max(r.departure, kOverseasFloor);
            const int e = r.ret == kNoDay ? kYearEnd : r.ret;
            if (e - s > 183 && s > bestStart && x - 182 > s + 1) {
                bestStart = s;
                bestEnd = e;
                found = true;
            }
        }
        if (!found)
            return false;
        // Within 182 days after that absence's end the test still holds.
        if (x <= bestEnd + 182)
            return true;
        int e = bestEnd;
        // Chains on through any later departure within 182 days of the current end, in grid order,
        // moving the end to that row's return.
        for (;;) {
            const OverseasRow *next = nullptr;
            for (const OverseasRow &r : rows)
                if (r.departure != kNoDay && r.departure > e && r.departure <= e + 182) {
                    next = &r;
                    break;
                }
            if (!next)
                break;
            const int newEnd = next->ret == kNoDay ? kYearEnd : next->ret;
            // A return before its departure (or a second open absence) would
            // bring the same row back for ever: only a later end moves on.
            if (newEnd <= e)
                break;
            e = newEnd;
        }
        // x fails the test only more than 182 days after the end of the whole chain.
        return x <= e + 182;
    }

    bool overseasThreeYearsOn(int x) const
    {
        // Searches from the latest-starting absence for one that, by x or its own end if earlier,
        // has lasted three years.
        const int n = static_cast<int>(absences.size());
        int k = -1;
        for (int i = n - 1; i >= 0; --i)
            if (std::min(x, absences[i].end) >= absences[i].threeYears) {
                k = i;
                break;
            }
        if (k < 0)
            return false;
        // Still inside that absence on x: the test holds.
        if (x < absences[k].end)
            return true;
        if (k == n - 1)
            return false;
        // After it ends, later absences keep the test going only while each starts within 91 days
        // of the previous end. A later absence that has not started by x ends the test. Example:
        // away from 1 January 2004 to 1 August 2007, then again from 1 September 2007. On 1
        // October 2007 the test holds, because the gap is under 91 days and the second absence is
        // running.
        bool result = true;
        int previousEnd = absences[k].end;
        for (int j = k + 1; j < n; ++j) {
            const Absence &a = absences[j];
            if (a.start > x)
                return false;
            if (a.start >= previousEnd + 91)
                result = false;
            if (a.end > x)
                return result;
            previousEnd = a.end;
        }
        return false;
    }
};

// One maintenance row reduced to what a day needs.
struct MaintenanceRow {
    // payer is the 1-based position in the payer list (0 when the name is not in it); recipient is
    // 0 for the claimant and spouse index + 1 for a spouse.
    int payer = 0;
    int recipient = 0;
    int start = kNoDay;
    int end = kNoDay;
    long double daily = 0;

    bool covers(int x) const { return start != kNoDay && end != kNoDay && start <= x && x <= end; }
};

// countsMaintenance is set when field 1106 reads exactly "1"; only those spouses' rows enter the
// payer periods.
struct SpouseData {
    QString name;
    bool countsMaintenance = false;
    std::vector<MaintenanceRow> other;         // 729
    std::vector<MaintenanceRow> capitalised;   // 728
};

// care is -1 when no care field is saved. read sets death to kNever unless a Deceased event is
// dated; firstOpenDeparture is the first departure without a return, in grid order.
struct DependantData {
    QString name;
    int birth = kNoDay;
    bool hasCare = false;
    int care = 0;
    std::array<StateCode, stCount> states{};
    std::vector<Event> events;
    bool fullTimeAnswer = false;   // 734
    bool departedPermanently = false;   // 1101
    int firstOpenDeparture = kNoDay;
    int absentSince = kNoDay;   // 1137
    Overseas overseas;
    long double adjustedTaxableIncome = 0;
    int death = 0;
    std::vector<MaintenanceRow> other;         // 744
    std::vector<MaintenanceRow> capitalised;   // 743
};

// A marital grid row; spouse is filled after the spouses are read and is -1 for a name with no
// worksheet.
struct MaritalRow {
    QString who;
    int spouse = -1;   // last spouse worksheet of that name
    int start = kNoDay;
    int end = kNoDay;
    bool hasPercent = false;
    int percent = 100;
};

struct Span {
    int start = kNoDay;
    int end = kNoDay;
};

struct ResidencyRow {
    QString status;
    int start = kNoDay;
    int end = kNoDay;
};

struct BlindRow {
    QString recipient;
    int start = kNoDay;
    int end = kNoDay;
};

// A copy of the field's string list, or an empty list when the field has none.
QStringList FieldCells(int n)
{
    const QStringList *l = GetFieldLst(n);
    return l ? *l : QStringList();
}

// Rounds to the nearest integer and clamps into int range; unreadable text gives 0.
int PercentOf(const QString &text) { return ClampedInteger<int>(std::nearbyintl(PercentToFloatOrDefault(text.trimmed(), 0))); }
long double AmountOf(const QString &text) { return StrToFloatOrDefault(text.trimmed(), 0); }
// Rounds to the nearest cent.
long double Cents(long double v) { return std::nearbyintl(v * 100) / 100; }

// Saved cells of one worksheet, gathered in a single pass over the kind's list.
using SavedCells = std::vector<std::pair<int, const TFieldCell *>>;

// One entry per worksheet number 1..count, so list positions match worksheet number - 1 even for a
// worksheet with no saved cells. Records outside that range are dropped.
std::vector<SavedCells> GatherWorksheets(int kind)
{
    std::vector<SavedCells> out(static_cast<size_t>(FTBWorksheetCount(kind)));
    if (const TWorksheetList *list = WorksheetList(kind))
        for (const auto &rec : *list)
            if (rec && rec->worksheet >= 1 && rec->worksheet <= out.size())
                out[rec->worksheet - 1].emplace_back(rec->field, &rec->cell);
    return out;
}

// The first record of the field wins.
const TFieldCell *Find(const SavedCells &cells, int field)
{
    for (const auto &p : cells)
        if (p.first == field)
            return p.second;
    return nullptr;
}

bool Has(const SavedCells &cells, int field) { return FTBCellHasValue(Find(cells, field)); }

QString TextOf(const SavedCells &cells, int field)
{
    const TFieldCell *c = Find(cells, field);
    return c ? CellDisplayText(*c) : QString();
}

QStringList ListOf(const SavedCells &cells, int field)
{
    const TFieldCell *c = Find(cells, field);
    return c && c->type == dtList && c->list ? *c->list : QStringList();
}

// Everything the tests read, taken from the fields once per run.
class FTBInputs {
public:
    // Every construction reads all fields again, so each FTBInputs reflects the fields at the
    // moment it is made.
    FTBInputs() { read(); }

    std::vector<SpouseData> spouses;
    std::vector<DependantData> dependants;

    // With two spouses of one name, maintenance recipients resolve to the first and marital rows
    // to the last.
    int firstSpouseIndexOf(const QString &name) const
    {
        for (size_t i = 0; i < spouses.size(); ++i)
            if (spouses[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

    int lastSpouseIndexOf(const QString &name) const
    {
        for (size_t i = spouses.size(); i-- > 0;)
            if (spouses[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

    // "you" or "the taxpayer", in any case, stands for the claimant (-1). An unknown name also
    // gives -1, so adding 1 files both under recipient 0.
    int recipientNumber(const QString &name) const
    {
        if (name.compare(QLatin1String("you"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("the taxpayer"), Qt::CaseInsensitive) == 0)
            return -1;
        return firstSpouseIndexOf(name);
    }

    // With marital rows, the last covering row that is neither Single nor Widowed decides. Single
    // and Widowed rows do not clear an earlier match. Without rows, spouse 0 applies only when
    // fields 1255 and 1275 are both ticked.
    int spouseOn(int x) const
    {
        if (spouses.empty())
            return -1;
        if (!marital_.empty()) {
            int result = -1;
            for (const MaritalRow &r : marital_)
                if (r.start != kNoDay && r.end != kNoDay && r.start <= x && x <= r.end
                    && r.who != QLatin1String("Single") && r.who != QLatin1String("Widowed"))
                    result = r.spouse;
            return result;
        }
        return (together1255_ && spouseAtStart1275_) ? 0 : -1;
    }

    // The last covering row with a percentage decides, whatever its status; otherwise 100.
    int agreedPercentOn(int x) const
    {
        int p = 100;
        for (const MaritalRow &r : marital_)
            if (r.start != kNoDay && r.end != kNoDay && r.start <= x && x <= r.end && r.hasPercent)
                p = r.percent;
        return p;
    }

    // Applies only with field 1290 ticked. A row counts for the claimant ("You" exactly, or "the
    // taxpayer" in any case) or for the spouse of that day by name.
    bool blindPensionerOn(int x, int spouse) const
    {
        if (!blindChecked_)
            return false;
        const QString name = spouse >= 0 && spouse < static_cast<int>(spouses.size()) ? spouses[spouse].name : QString();
        for (const BlindRow &r : blind_) {
            const bool who = r.recipient == QLatin1String("You")
                             || r.recipient.compare(QLatin1String("the taxpayer"), Qt::CaseInsensitive) == 0
                             || (!name.isEmpty() && r.recipient == name);
            if (who && r.start != kNoDay && r.end != kNoDay && r.start <= x && x <= r.end)
                return true;
        }
        return false;
    }

    bool residentOn(int x) const
    {
        // A day that no row covers counts as resident; among covering rows the last decides.
        if (residentWholeYear_ || residency_.empty())
            return true;
        bool resident = true;
        for (const ResidencyRow &r : residency_)
            if (r.start != kNoDay && r.end != kNoDay && r.start <= x && x <= r.end)
                resident = r.status.toUpper() == QLatin1String("AUSTRALIAN RESIDENT");
        return resident;
    }

    bool passesFamilyTest(TFTBPurpose purpose, int x) const
    {
        // Maintenance days fail on a blind pension; other purposes fail inside any span of field
        // 1252. All purposes then need residency, and the six-month overseas test applies only to
        // maintenance.
        if (purpose == TFTBPurpose::Maintenance) {
            if (blindPensionerOn(x, spouseOn(x)))
                return false;
        } else {
            for (const Span &s : fao_)
                if (s.start != kNoDay && s.end != kNoDay && s.start <= x && x <= s.end)
                    return false;
        }
        if (!residentOn(x))
            return false;
        if (purpose == TFTBPurpose::Maintenance && overseas_.overseasOn(x))
            return false;
        if (overseas_.overseasThreeYearsOn(x))
            return false;
        // With permanent departure ticked, any departure without a return that is before x fails
        // the day.
        if (departedPermanently_)
            for (const OverseasRow &r : overseas_.rows)
                if (r.departure != kNoDay && r.departure < x && r.ret == kNoDay)
                    return false;
        return true;
    }

    static bool stateOn(const DependantData &d, StateIndex st, EventKind on, EventKind off, int x)
    {
        // Without a saved status field, events are ignored and the state is off.
        if (!d.states[st].present)
            return false;
        // Events are taken in grid order; one dated no later than the last applied event is
        // skipped, so the latest dated event wins, and on a tie the first in the grid wins. An
        // on-event takes effect on its own day and an off-event from the next day. Example: on 1
        // September and off 1 December: in state on 1 December, out on 2 December.
        bool state = d.states[st].holdsAtStart;
        int last = kNoDay;
        for (const Event &e : d.events) {
            if (e.kind == on && e.date > last && e.date <= x) {
                state = true;
                last = e.date;
            } else if (e.kind == off && e.date > last && e.date < x) {
                state = false;
                last = e.date;
            }
        }
        return state;
    }

    static bool fullTimeStudentOn(const DependantData &d, int x)
    {
        // A saved answer in field 734 makes every day a study day. Otherwise both education events
        // take effect on their own day, unlike stateOn.
        if (d.fullTimeAnswer)
            return true;
        if (!d.states[stEducation].present)
            return false;
        bool state = d.states[stEducation].holdsAtStart;
        int last = kNoDay;
        for (const Event &e : d.events)
            if ((e.kind == evEducationOn || e.kind == evEducationOff) && e.date > last && e.date <= x) {
                state = e.kind == evEducationOn;
                last = e.date;
            }
        return state;
    }

    static bool departedPermanentlyBefore(const DependantData &d, int x)
    {
        return d.departedPermanently && d.firstOpenDeparture != kNoDay && d.firstOpenDeparture < x;
    }

    // The latest care change on or before x replaces the starting percentage; -1 when no care is
    // saved, and events are then ignored.
    static int carePercentOn(const DependantData &d, int x)
    {
        if (!d.hasCare)
            return -1;
        int care = d.care;
        int last = kNoDay;
        for (const Event &e : d.events)
            if (e.kind == evCareChange && e.date > last && e.date <= x) {
                care = e.percent;
                last = e.date;
            }
        return care;
    }

    // The latest of field 1137's date and any absence-start event up to x. kNever when there is
    // none, so the 98-day rule in qualifies cannot trip.
    static int absenceStartOn(const DependantData &d, int x)
    {
        int latest = d.absentSince;
        for (const Event &e : d.events)
            if (e.kind == evAbsentOn && e.date <= x && e.date > latest)
                latest = e.date;
        return latest == kNoDay ? kNever : latest;
    }

    static bool passesIncomeTest(const DependantData &d, int x)
    {
        if (d.birth == kNoDay)
            return false;
        const int age = AgeOn(d.birth, x);
        const bool below = d.adjustedTaxableIncome < kFTBDependantIncomeLimit;
        // Under 5 passes. From 5 to 15, study or income below the limit passes. From 16 to 20 only
        // the income counts. From 21 to 24 both study and income below the limit are needed. From
        // 25 the test fails. Example: age 18 with income below the limit passes.
        if (age < 5)
            return true;
        if (age <= 15)
            return fullTimeStudentOn(d, x) || below;
        if (age <= 20)
            return below;
        if (age <= 24)
            return fullTimeStudentOn(d, x) && below;
        return false;
    }

    bool qualifies(int index, TFTBPurpose purpose, int x) const
    {
        if (index < 0 || index >= static_cast<int>(dependants.size()))
            return false;
        const DependantData &d = dependants[index];
        // Without a date of birth neither the age nor the income test can
        // be answered: such a dependant never qualifies.
        if (d.birth == kNoDay || x < d.birth)
            return false;
        const int age = AgeOn(d.birth, x);
        const bool maintenance = purpose == TFTBPurpose::Maintenance;
        // Maintenance takes only dependants under 16.
        if (maintenance && age >= 16)
            return false;
        if (departedPermanentlyBefore(d, x))
            return false;
        if (age > 15 && stateOn(d, stPrescribed, evPrescribedOn, evPrescribedOff, x))
            return false;
        if (stateOn(d, stLabour, evLabourOn, evLabourOff, x))
            return false;
        // Care below 10 per cent fails, including -1 when no care is saved.
        if (carePercentOn(d, x) < 10)
            return false;
        // An absence without consent fails the day once it began at least 98 days earlier.
        if (stateOn(d, stAbsent, evAbsentOn, evAbsentOff, x) && absenceStartOn(d, x) <= x - 98)
            return false;
        if (maintenance && d.overseas.overseasOn(x))
            return false;
        if (d.overseas.overseasThreeYearsOn(x))
            return false;
        if (!stateOn(d, stResident, evResidentOn, evResidentOff, x))
            return false;
        // kNever is never before x. After a death, profile days fail, and maintenance days last
        // through death + 98. Example: death on 1 October 2007 keeps maintenance until 7 January
        // 2008.
        if (d.death < x) {
            if (!maintenance)
                return false;
            if (x - 98 >= d.death + 1)
                return false;
        }
        return passesIncomeTest(d, x);
    }

    static bool educationStateOn(const DependantData &d, int x)
    {
        return stateOn(d, stEducation, evEducationOn, evEducationOff, x);
    }

    std::vector<MaintenanceRow> claimantOther;         // 1261
    std::vector<MaintenanceRow> claimantCapitalised;   // 1260

private:
    std::vector<MaritalRow> marital_;
    std::vector<Span> fao_;
    std::vector<ResidencyRow> residency_;
    std::vector<BlindRow> blind_;
    Overseas overseas_;
    bool together1255_ = false;
    bool spouseAtStart1275_ = false;
    bool residentWholeYear_ = false;
    bool departedPermanently_ = false;
    bool blindChecked_ = false;
    QStringList payerNames_;

    // 1-based position in field 1264's payer names; 0 when absent.
    int payerNumber(const QString &name) const
    {
        const qsizetype i = payerNames_.indexOf(name);
        return i < 0 ? 0 : static_cast<int>(i) + 1;
    }

    // Spreads the amount over the inclusive days: 100 from 1 to 10 July 2007 gives 10 a day.
    static long double perDay(long double amount, int start, int end)
    {
        if (start == kNoDay || end == kNoDay || end < start)
            return 0;   // such a row covers no day
        return amount / static_cast<long double>(end - start + 1);
    }

    // Rows of payer, start, end, total (offset = cells before the payer).
    void readOther(const QStringList &c, int stride, int offset, std::vector<MaintenanceRow> &out,
                   bool withRecipient) const
    {
        // Reads whole rows of stride cells; a partial last row is ignored. With an offset of 1,
        // the first cell names the recipient.
        for (qsizetype i = 0; i + stride <= c.size(); i += stride) {
            MaintenanceRow r;
            r.payer = payerNumber(c[i + offset]);
            r.start = DayOfText(c[i + offset + 1]);
            r.end = DayOfText(c[i + offset + 2]);
            r.daily = perDay(AmountOf(c[i + offset + 3]), r.start, r.end);
            r.recipient = withRecipient ? recipientNumber(c[i]) + 1 : 0;
            out.push_back(r);
        }
    }

    // Rows of payer, start, end, value, percentage allocated.
    void readCapitalised(const QStringList &c, int stride, int offset, std::vector<MaintenanceRow> &out,
                         bool withRecipient) const
    {
        for (qsizetype i = 0; i + stride <= c.size(); i += stride) {
            MaintenanceRow r;
            r.payer = payerNumber(c[i + offset]);
            r.start = DayOfText(c[i + offset + 1]);
            r.end = DayOfText(c[i + offset + 2]);
            // The value is first cut to the allocated percentage: 10000 at 25 per cent spreads
            // 2500 over the row's days.
            const long double value = AmountOf(c[i + offset + 3]) * PercentToFloatOrDefault(c[i + offset + 4].trimmed(), 0) / 100;
            r.daily = perDay(value, r.start, r.end);
            r.recipient = withRecipient ? recipientNumber(c[i]) + 1 : 0;
            out.push_back(r);
        }
    }

    void read()
    {
        payerNames_ = FieldCells(1264);
        overseas_.read(FieldCells(1249));
        const QStringList marital = FieldCells(1250);
        // Marital rows are four cells: who, start, end and an optional percentage.
        for (qsizetype i = 0; i + 4 <= marital.size(); i += 4) {
            MaritalRow r;
            r.who = marital[i];
            r.start = DayOfText(marital[i + 1]);
            r.end = DayOfText(marital[i + 2]);
            r.hasPercent = !marital[i + 3].trimmed().isEmpty();
            r.percent = r.hasPercent ? PercentOf(marital[i + 3]) : 100;
            marital_.push_back(r);
        }
        const QStringList fao = FieldCells(1252);
        for (qsizetype i = 0; i + 2 <= fao.size(); i += 2)
            fao_.push_back({DayOfText(fao[i]), DayOfText(fao[i + 1])});
        together1255_ = FieldChecked(1255);
        spouseAtStart1275_ = FieldChecked(1275);
        const QStringList residency = FieldCells(1266);
        for (qsizetype i = 0; i + 3 <= residency.size(); i += 3)
            residency_.push_back({residency[i], DayOfText(residency[i + 1]), DayOfText(residency[i + 2])});
        // Counts as the whole year when the cell reads as 1, from a number, a ticked box or the
        // text "1".
        residentWholeYear_ = FTBCellNumber(FieldCell(1268)) == 1;
        departedPermanently_ = FieldChecked(1289);
        blindChecked_ = FieldChecked(1290);
        const QStringList blind = FieldCells(1291);
        for (qsizetype i = 0; i + 3 <= blind.size(); i += 3)
            blind_.push_back({blind[i], DayOfText(blind[i + 1]), DayOfText(blind[i + 2])});

        // Spouse i comes from worksheet i + 1 of kind 19.
        const std::vector<SavedCells> spouseSheets = GatherWorksheets(19);
        for (const SavedCells &ws : spouseSheets) {
            SpouseData s;
            s.name = TextOf(ws, 710);
            s.countsMaintenance = TextOf(ws, 1106).trimmed() == QLatin1String("1");
            spouses.push_back(s);
        }
        // A spouse's own maintenance goes to that spouse.
        for (size_t i = 0; i < spouseSheets.size(); ++i) {
            readOther(ListOf(spouseSheets[i], 729), 4, 0, spouses[i].other, false);
            readCapitalised(ListOf(spouseSheets[i], 728), 5, 0, spouses[i].capitalised, false);
            // readOther left recipient 0; a spouse's rows are refiled under that spouse.
            for (auto *rows : {&spouses[i].other, &spouses[i].capitalised})
                for (MaintenanceRow &r : *rows)
                    r.recipient = static_cast<int>(i) + 1;
        }
        // Resolved after the spouses exist, by the last worksheet of that name.
        for (MaritalRow &r : marital_)
            r.spouse = lastSpouseIndexOf(r.who);
        // The claimant's own rows keep recipient 0.
        readOther(FieldCells(1261), 4, 0, claimantOther, false);
        readCapitalised(FieldCells(1260), 5, 0, claimantCapitalised, false);

        for (const SavedCells &ws : GatherWorksheets(22)) {
            DependantData d;
            d.name = TextOf(ws, 710);
            d.birth = DayOfText(TextOf(ws, 713));
            d.hasCare = Has(ws, 727);
            // The care cell is rounded to whole per cent.
            d.care = d.hasCare ? ClampedInteger<int>(std::nearbyintl(FTBCellNumber(Find(ws, 727)))) : -1;
            for (int st = 0; st < stCount; ++st) {
                d.states[st].present = Has(ws, kStateFields[st]);
                d.states[st].holdsAtStart = d.states[st].present && FTBCellNumber(Find(ws, kStateFields[st])) != 1;
            }
            const QStringList cells = ListOf(ws, 732);
            d.death = kNever;
            // The event grid is searched cell by cell. A cell that matches an event text takes its
            // date from the cell before it and its percentage from the cell after it. Starting at
            // 1 keeps the date cell in range.
            for (qsizetype i = 1; i < cells.size(); ++i) {
                const auto &texts = EventTexts();
                const auto it = std::find(texts.begin(), texts.end(), cells[i]);
                if (it == texts.end())
                    continue;
                Event e;
                e.kind = static_cast<EventKind>(it - texts.begin());
                e.date = DayOfText(cells[i - 1]);
                e.percent = i + 1 < cells.size() ? PercentOf(cells[i + 1]) : 0;
                if (e.date == kNoDay)
                    continue;   // an undated event cannot take effect
                // The first dated Deceased event in grid order sets the death day.
                if (e.kind == evDeceased && d.death == kNever)
                    d.death = e.date;
                d.events.push_back(e);
            }
            d.fullTimeAnswer = Has(ws, 734);
            d.departedPermanently = Has(ws, 1101);
            d.overseas.read(ListOf(ws, 747));
            for (const OverseasRow &r : d.overseas.rows)
                if (r.departure != kNoDay && r.ret == kNoDay) {
                    d.firstOpenDeparture = r.departure;
                    break;
                }
            d.absentSince = Has(ws, 1137) ? DayOfText(TextOf(ws, 1137)) : kNoDay;
            // Each income figure is rounded to cents before the adjusted taxable income is formed.
            auto amount = [&](int f) { return Cents(FTBCellNumber(Find(ws, f))); };
            d.adjustedTaxableIncome =
                AdjustedTaxableIncome(amount(725), amount(718), amount(720), amount(723), amount(719), amount(724));
            readOther(ListOf(ws, 744), 5, 1, d.other, true);
            readCapitalised(ListOf(ws, 743), 6, 1, d.capitalised, true);
            dependants.push_back(std::move(d));
        }
    }
};

// Lets a period run on when the day adds "B": "S" then "SB", or "" then "B", as on the death day.
bool CodesMerge(const QString &oldCode, const QString &newCode)
{
    return oldCode == newCode || newCode == oldCode + QLatin1Char('B');
}

// Shared across calls; RebuildUnder16 replaces its contents.
std::vector<int> &Under16List()
{
    static std::vector<int> list;
    return list;
}

void RebuildUnder16(const FTBInputs &in)
{
    std::vector<int> &list = Under16List();
    list.clear();
    for (size_t i = 0; i < in.dependants.size(); ++i) {
        const int birth = in.dependants[i].birth;
        // Age is taken on 1 July 2007; dependants without a birth date are left out.
        if (birth != kNoDay && AgeOn(birth, kYearStart) < 16)
            list.push_back(static_cast<int>(i));
    }
}

struct DayPayerPeriod {
    int payer;
    int recipient;
    int from;
    int to;
    long double amount;
};

// A day's amount joins a period of the same payer and recipient that reached the day before;
// otherwise a one-day period starts.
void AddPayerAmount(std::vector<DayPayerPeriod> &periods, int payer, int recipient, long double amount, int x)
{
    bool extended = false;
    for (DayPayerPeriod &p : periods)
        if (p.payer == payer && p.recipient == recipient && p.to >= x - 1) {
            p.to = x;
            p.amount += amount;
            extended = true;
        }
    if (!extended)
        periods.push_back({payer, recipient, x, x, amount});
}

void AddRows(std::vector<DayPayerPeriod> &periods, const std::vector<MaintenanceRow> &rows, int x)
{
    for (const MaintenanceRow &r : rows)
        if (r.covers(x))
            AddPayerAmount(periods, r.payer, r.recipient, r.daily, x);
}

void RenumberPayers(std::vector<DayPayerPeriod> &periods)
{
    // Within each recipient, payers are renumbered 1, 2, … in the order they first appear among
    // the first kFTBMaxPayerPeriods periods. Recipients outside 0..kFTBMaxRecipient keep their
    // numbers. Example: payers 3, 1, 3 for recipient 0 become 1, 2, 1.
    std::array<std::vector<int>, kFTBMaxRecipient + 1> payersOf;
    const size_t covered = std::min<size_t>(periods.size(), kFTBMaxPayerPeriods);
    for (size_t i = 0; i < covered; ++i) {
        const DayPayerPeriod &p = periods[i];
        if (p.recipient < 0 || p.recipient > kFTBMaxRecipient)
            continue;
        std::vector<int> &payers = payersOf[p.recipient];
        if (std::find(payers.begin(), payers.end(), p.payer) == payers.end())
            payers.push_back(p.payer);
    }
    for (DayPayerPeriod &p : periods) {
        if (p.recipient < 0 || p.recipient > kFTBMaxRecipient)
            continue;
        const std::vector<int> &payers = payersOf[p.recipient];
        const auto it = std::find(payers.begin(), payers.end(), p.payer);
        if (it != payers.end())
            p.payer = static_cast<int>(it - payers.begin()) + 1;
    }
}

}  // namespace

QDate FTBYearStart() { return QDate(2007, 7, 1); }
QDate FTBYearEnd() { return QDate(2008, 6, 30); }

// When set, each dependant day scans all of the profile's periods instead of the per-name lists.
bool PlainProfilePeriodSearch = false;

void BuildFamilyProfiles(TAllFamilyProfiles &profiles)
{
    profiles.clear();
    const FTBInputs in;
    struct DayPeriod {
        int number;
        QString name;
        int from;
        int to;
        QString code;
        int care;
    };
    struct DayProfile {
        int spouseNumber;
        QString name;
        int from;
        int to;
        int percent;
        std::vector<DayPeriod> periods;
    };
    std::vector<DayProfile> work;
    // Only days passing the family test form profiles, and consecutive days join one profile while
    // the spouse name and percentage stay the same. A failing day or a change of spouse starts a
    // new profile when the run resumes.
    for (int x = kYearStart; x <= kYearEnd; ++x) {
        if (!in.passesFamilyTest(TFTBPurpose::Profile, x))
            continue;
        const int s = in.spouseOn(x);
        const QString name = s < 0 ? kNoSpouse : in.spouses[s].name;
        const int p = in.agreedPercentOn(x);
        bool extended = false;
        for (DayProfile &f : work)
            if (f.name == name && f.percent == p && f.to >= x - 1) {
                f.to = x;
                extended = true;
                break;
            }
        if (!extended)
            work.push_back({s + 1, name, x, x, p, {}});
    }
    // A dependant's day can only extend a period of the same name that
    // reached the day before; those are kept per name, in the order of the
    // profile's periods, so that the first one that fits is the one the full
    // search would find.
    std::vector<size_t> nameOf(in.dependants.size());
    // Maps each dependant to the first dependant of the same name, so same-named dependants share
    // one list of open periods.
    for (size_t d = 0; d < in.dependants.size(); ++d) {
        nameOf[d] = d;
        for (size_t e = 0; e < d; ++e)
            if (in.dependants[e].name == in.dependants[d].name) {
                nameOf[d] = e;
                break;
            }
    }
    std::vector<std::vector<size_t>> reaching(in.dependants.size());
    for (DayProfile &f : work) {
        // The lists hold indexes into this profile's periods, so they are emptied for each
        // profile.
        for (std::vector<size_t> &r : reaching)
            r.clear();
        for (int x = f.from; x <= f.to; ++x) {
            for (size_t d = 0; d < in.dependants.size(); ++d) {
                const DependantData &dep = in.dependants[d];
                // Days after the death day are left out even when the maintenance rules would
                // still count them.
                if (!in.qualifies(static_cast<int>(d), TFTBPurpose::Profile, x) || x > dep.death)
                    continue;
                QString code = (dep.fullTimeAnswer || FTBInputs::educationStateOn(dep, x)) ? QStringLiteral("S") : QString();
                if (x == dep.death)
                    code += QLatin1Char('B');
                const int care = FTBInputs::carePercentOn(dep, x);
                bool extended = false;
                if (PlainProfilePeriodSearch) {
                    for (DayPeriod &q : f.periods)
                        if (q.name == dep.name && q.care == care && CodesMerge(q.code, code) && q.to >= x - 1) {
                            q.to = x;
                            q.code = code;
                            extended = true;
                            break;
                        }
                } else {
                    std::vector<size_t> &open = reaching[nameOf[d]];
                    // Periods that ended before yesterday drop out; because days only move
                    // forward, they cannot be extended again in this profile.
                    std::erase_if(open, [&](size_t i) { return f.periods[i].to < x - 1; });
                    for (size_t i : open) {
                        DayPeriod &q = f.periods[i];
                        if (q.care == care && CodesMerge(q.code, code)) {
                            q.to = x;
                            q.code = code;
                            extended = true;
                            break;
                        }
                    }
                }
                if (!extended) {
                    f.periods.push_back({static_cast<int>(d) + 1, dep.name, x, x, code, care});
                    reaching[nameOf[d]].push_back(f.periods.size() - 1);
                }
            }
        }
    }
    // Profiles without any dependant period are not output.
    for (const DayProfile &f : work) {
        if (f.periods.empty())
            continue;
        TFamilyProfile out;
        out.spouseNumber = f.spouseNumber;
        out.spouseName = f.name;
        out.fromDate = DateOf(f.from);
        out.toDate = DateOf(f.to);
        out.agreedPercent = f.percent;
        for (const DayPeriod &q : f.periods)
            out.dependantPeriods.push_back({q.number, q.name, DateOf(q.from), DateOf(q.to), q.code, q.care});
        profiles.push_back(std::move(out));
    }
}

void BuildPayerPeriods(TPayersArray &payers)
{
    payers.clear();
    const FTBInputs in;
    RebuildUnder16(in);
    // A copy, so later rebuilds of the shared list cannot change this loop.
    const std::vector<int> under16 = Under16List();
    std::vector<DayPayerPeriod> periods;
    for (int x = kYearStart; x <= kYearEnd; ++x) {
        // A blind pension day adds no maintenance at all. Claimant rows and the rows of counting
        // spouses are added before the family test, so they count even on failing days.
        if (in.blindPensionerOn(x, in.spouseOn(x)))
            continue;
        AddRows(periods, in.claimantOther, x);
        AddRows(periods, in.claimantCapitalised, x);
        for (const SpouseData &s : in.spouses)
            if (s.countsMaintenance) {
                AddRows(periods, s.other, x);
                AddRows(periods, s.capitalised, x);
            }
        if (!in.passesFamilyTest(TFTBPurpose::Maintenance, x))
            continue;
        // For dependants under 16 at the start of the year, ordinary maintenance counts on every
        // family-test day, and capitalised maintenance only when the dependant qualifies.
        for (int d : under16) {
            const DependantData &dep = in.dependants[d];
            AddRows(periods, dep.other, x);
            if (in.qualifies(d, TFTBPurpose::Maintenance, x))
                AddRows(periods, dep.capitalised, x);
        }
    }
    RenumberPayers(periods);
    payers.reserve(periods.size());
    for (const DayPayerPeriod &p : periods)
        payers.push_back({p.payer, p.recipient, DateOf(p.from), DateOf(p.to), p.amount});
}

// Each of these wrappers reads all inputs again for a single answer.
int SpouseOnDate(const QDate &x) { return FTBInputs().spouseOn(DayOf(x)); }

bool PassesFamilyCircumstanceTest(TFTBPurpose purpose, const QDate &x)
{
    return x.isValid() && FTBInputs().passesFamilyTest(purpose, DayOf(x));
}

bool IsQualifyingDependantOn(int dependantIndex, TFTBPurpose purpose, const QDate &x)
{
    return x.isValid() && FTBInputs().qualifies(dependantIndex, purpose, DayOf(x));
}

int AgreedPercentageOn(const QDate &x) { return FTBInputs().agreedPercentOn(DayOf(x)); }

int SharedCarePercentOn(int dependantIndex, const QDate &x)
{
    const FTBInputs in;
    if (dependantIndex < 0 || dependantIndex >= static_cast<int>(in.dependants.size()))
        return -1;
    return FTBInputs::carePercentOn(in.dependants[dependantIndex], DayOf(x));
}

// A bad index gives the kNever date, as does a dependant without a death.
QDate DependantDeathDate(int dependantIndex)
{
    const FTBInputs in;
    if (dependantIndex < 0 || dependantIndex >= static_cast<int>(in.dependants.size()))
        return DateOf(kNever);
    return DateOf(in.dependants[dependantIndex].death);
}

int RecipientNumber(const QString &name) { return FTBInputs().recipientNumber(name); }
int FirstSpouseIndexOfName(const QString &name) { return FTBInputs().firstSpouseIndexOf(name); }
int SpouseIndexOfName(const QString &name) { return FTBInputs().lastSpouseIndexOf(name); }

long double DependantAdjustedTaxableIncome(int dependantIndex)
{
    const FTBInputs in;
    if (dependantIndex < 0 || dependantIndex >= static_cast<int>(in.dependants.size()))
        return 0;
    return in.dependants[dependantIndex].adjustedTaxableIncome;
}

bool DependantPassesIncomeTest(int dependantIndex, const QDate &x)
{
    const FTBInputs in;
    if (dependantIndex < 0 || dependantIndex >= static_cast<int>(in.dependants.size()) || !x.isValid())
        return false;
    return FTBInputs::passesIncomeTest(in.dependants[dependantIndex], DayOf(x));
}

// Fringe benefits count at 53.5 per cent and maintenance paid is subtracted. Example: 50000
// taxable, 1000 fringe benefits and 2000 maintenance give 50000 + 535 - 2000 = 48535.
long double AdjustedTaxableIncome(long double taxableIncome, long double fringeBenefits, long double taxFreePensions,
                                  long double targetForeignIncome, long double netRentalLosses,
                                  long double maintenanceExpenditure)
{
    return taxableIncome + 0.535L * fringeBenefits + taxFreePensions + targetForeignIncome + netRentalLosses -
           maintenanceExpenditure;
}

// Holds the single read that the walk methods share.
struct TFTBDependantWalks::Data {
    FTBInputs inputs;
    const DependantData *dependant(int index) const
    {
        return index >= 0 && index < static_cast<int>(inputs.dependants.size()) ? &inputs.dependants[index] : nullptr;
    }
};

namespace {
// An unknown text maps to evKindCount, which no event has, so that transition never applies.
EventKind EventOfText(const QString &text)
{
    const auto &texts = EventTexts();
    const auto it = std::find(texts.begin(), texts.end(), text);
    return it == texts.end() ? evKindCount : static_cast<EventKind>(it - texts.begin());
}
}  // namespace

TFTBDependantWalks::TFTBDependantWalks() : d_(std::make_unique<Data>()) {}
TFTBDependantWalks::~TFTBDependantWalks() = default;

int TFTBDependantWalks::Count() const { return static_cast<int>(d_->inputs.dependants.size()); }

// statusField must be one of kStateFields; any other field answers false.
bool TFTBDependantWalks::InStatusAt(int index, int statusField, const QString &startText, const QDate &day,
                                    const QString &endText) const
{
    const DependantData *d = d_->dependant(index);
    const auto field = std::find(kStateFields.begin(), kStateFields.end(), statusField);
    if (!d || field == kStateFields.end() || !day.isValid())
        return false;
    return FTBInputs::stateOn(*d, static_cast<StateIndex>(field - kStateFields.begin()), EventOfText(startText),
                              EventOfText(endText), DayOf(day));
}

bool TFTBDependantWalks::InFullTimeStudyAt(int index, const QDate &day) const
{
    const DependantData *d = d_->dependant(index);
    return d && day.isValid() && FTBInputs::fullTimeStudentOn(*d, DayOf(day));
}

QDate TFTBDependantWalks::AbsenceStartDate(int index, const QDate &day) const
{
    const DependantData *d = d_->dependant(index);
    return d && day.isValid() ? DateOf(FTBInputs::absenceStartOn(*d, DayOf(day))) : DateOf(kNever);
}

bool TFTBDependantWalks::DepartedPermanentlyBefore(int index, const QDate &day) const
{
    const DependantData *d = d_->dependant(index);
    return d && day.isValid() && FTBInputs::departedPermanentlyBefore(*d, DayOf(day));
}

int TFTBDependantWalks::SharedCarePercentOn(int index, const QDate &day) const
{
    const DependantData *d = d_->dependant(index);
    return d ? FTBInputs::carePercentOn(*d, DayOf(day)) : -1;
}

QDate TFTBDependantWalks::DeathDate(int index) const
{
    const DependantData *d = d_->dependant(index);
    return DateOf(d ? d->death : kNever);
}

long double TFTBDependantWalks::AdjustedTaxableIncome(int index) const
{
    const DependantData *d = d_->dependant(index);
    return d ? d->adjustedTaxableIncome : 0;
}

QDate TFTBDependantWalks::DateOfBirth(int index) const
{
    const DependantData *d = d_->dependant(index);
    return d ? DateOf(d->birth) : QDate();
}

bool InStatusAt(int dependantIndex, int statusField, const QString &startText, const QDate &day,
                const QString &endText)
{
    return TFTBDependantWalks().InStatusAt(dependantIndex, statusField, startText, day, endText);
}

bool InFullTimeStudyAt(int dependantIndex, const QDate &day)
{
    return TFTBDependantWalks().InFullTimeStudyAt(dependantIndex, day);
}

QDate AbsenceStartDate(int dependantIndex, const QDate &day)
{
    return TFTBDependantWalks().AbsenceStartDate(dependantIndex, day);
}

bool DepartedPermanentlyBefore(int dependantIndex, const QDate &day)
{
    return TFTBDependantWalks().DepartedPermanentlyBefore(dependantIndex, day);
}

// The returned reference is to the shared list, which the next rebuild replaces.
const std::vector<int> &DependantsUnder16()
{
    RebuildUnder16(FTBInputs());
    return Under16List();
}

}  // namespace dulo
