#pragma once
// What the blocks of the family tax benefit rule section share during one
// run: the payer, spouse, dependant and profile tables, and the small
// readers of the schedules' tables. Internal to the section.
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <map>

namespace dulo::ftb {

constexpr int kPage = 7801;
constexpr int kReturnToWorkPage = 7860;
constexpr int kMaxPayers = 10;
constexpr int kMaxSpouses = 20;
constexpr int kMaxDependants = 40;
constexpr int kMaxProfiles = 20;
constexpr int kSlots = 20;

inline const QDate kYearStart{2007, 7, 1};
inline const QDate kYearEnd{2008, 6, 30};

// Days covered by date ranges, kept as disjoint ranges of day numbers so a
// range of any length costs the same.
class TDayRanges {
public:
    // True when a day of [from, to] is already covered; empty ranges cover nothing.
    bool Overlaps(qint64 from, qint64 to) const;
    void Add(qint64 from, qint64 to);
    void Clear() { ranges_.clear(); }

private:
    std::map<qint64, qint64> ranges_;  // from -> to, disjoint
};

struct TPayer {
    bool inMaintenance = false;
    bool inPeriods = false;
    int periodRows = 0;
    TDayRanges days;
};

struct TPayerTable {
    std::array<TPayer, kMaxPayers + 1> payers;  // 1..10
    bool overlap = false;
    void Clear()
    {
        for (TPayer &p : payers)
            p = TPayer();
        overlap = false;
    }
};

struct TFTBScheduleRun {
    TPayerTable payers;
    std::array<bool, kMaxSpouses + 1> spouseSeen{};
    bool currentSpouse = false;
    int currentSpouseNumber = 0;
    std::array<QString, kSlots> birthSlots;
    std::array<QString, kSlots> tfnSlots;
    int spouseSchedules = 0;  // FB worksheets visited so far
    std::array<bool, kMaxDependants + 1> dependantSeen{};
    int multipleBirths = 0;
    std::array<bool, kMaxProfiles + 1> profileSeen{};
    std::array<TDayRanges, kMaxProfiles + 1> profileDays;
    bool profileOverlap = false;
    bool haveProfileDates = false;  // the last FD whose two dates were dates
    QDate profileFrom, profileTo;
    // Per FD worksheet.
    std::array<QDate, kMaxDependants + 1> latestFrom;
    std::array<QDate, kMaxDependants + 1> latestDeathTo;
    std::array<TDayRanges, kMaxDependants + 1> dependantDays;
    bool profileHasDependant = false;
};

// The run in progress; valid only while the section runs.
TFTBScheduleRun &Run();

// The worksheets of a type are numbered 1..h; h is the number of its last record.
int LastNumber(int type);
// Whole-number reading of a cell: 0 when it is not a whole number.
int CellInt(const QString &cell);
bool InRange(int n, int low, int high);
// Rows of `width` cells of a list field (a short last row is ignored).
qsizetype RowCount(const QStringList *list, int width);
inline QString Cell(const QStringList &list, int width, qsizetype row, int column)
{
    return list.at(row * width + column);
}
qint64 DayNumber(const QDate &d);
bool StartsWithLetter(const QString &text);

// Adds 5165 when the list holds more than `limit` rows.
void CheckOccurrences(qsizetype rows, int limit, int page);

// The maintenance and relevant-periods tables of FE (spouse = false) and FB.
void CheckMaintenanceTable(int field, bool spouse);
void CheckPeriodsTable(int field, bool spouse);
// The payer rules after the two tables (FE 35 to 38, FB 83 to 85).
void CheckPayers(bool spouse);

// The six name checks, each on every field in turn before the next check.
void CheckNamesAcross(std::initializer_list<int> fields, int page);

// Visits worksheets 1..h of the type in turn; `clearDescription` empties a
// "Worksheet No" field 710 first.
void VisitSchedulesImpl(int type, bool clearDescription, void (*perWorksheet)(void *), void *context);
template <typename F> void VisitSchedules(int type, bool clearDescription, F perWorksheet)
{
    VisitSchedulesImpl(
        type, clearDescription, [](void *c) { (*static_cast<F *>(c))(); }, &perWorksheet);
}

void RunClaimantBlock();
void RunSpouseBlock();
void RunDependantBlock();
void RunProfileBlock();
void RunReturnToWorkBlock();

}  // namespace dulo::ftb
