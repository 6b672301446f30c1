/*
 * Provides the family tax benefit helpers behind the dependant rules: deleting all FTB data after
 * a warning, adjusted taxable income and rounded amounts read from a dependant's worksheet, and
 * the day-by-day test of whether a dependant qualifies. TDependantRules reads a dependant's
 * overseas periods once, then asks a walks object about birth, death, care, statuses and income.
 * IsQualifyingDependant chains those tests for one day, and QualifiesInTheYear repeats it across
 * the year. The free functions at the end build a fresh TDependantRules for each call.
 */
#include "modules/ftb/ATICalcs.h"

#include "calc/FTBHelpers.h"
#include "calc/FTBPeriods.h"
#include "modules/ftb/FTBClaimData.h"
#include "store/ATICalcs.h"
#include "store/AgeAndUtility.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"

#include <cmath>

namespace dulo::ftb {

const char *const kDeleteAllQuestion =
    "You have previously entered FTB data, are you sure you want to continue with this deletion?\r"
    "If you select \"Yes\" all FTB data will be lost.";
const char *const kDeleteAllCaption = "Warning You Are About to Delete Data";

namespace {

// The income year walked by QualifiesInTheYear. A missing return date counts as kYearEnd.
const QDate kYearStart(2007, 7, 1);
const QDate kYearEnd(2008, 6, 30);
const QDate kOverseasFloor(1997, 7, 1);
const QDate kOverseasCountFrom(2004, 7, 1);
constexpr int kReturnDays = 182;
constexpr int kAbsenceDays = 98;

// Text that does not match dd/MM/yyyy after trimming gives an invalid QDate, which the callers
// skip or replace.
QDate DateOfText(const QString &text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// Three calendar years, the anniversary included.
bool ThreeYearsApart(const QDate &from, const QDate &to)
{
    // Compares the year, then the month, then the day. From the 10th of a month to the 10th of the
    // same month three years on is true; to the 9th is false. Four or more years is always true.
    const int years = to.year() - from.year();
    if (years != 3)
        return years > 3;
    if (to.month() != from.month())
        return to.month() > from.month();
    return to.day() >= from.day();
}

const QString kPrescribedOn = QStringLiteral("Commenced receiving payments under a prescribed education scheme");
const QString kPrescribedOff = QStringLiteral("Ceased receiving payments under a prescribed education scheme");
const QString kLabourOn =
    QStringLiteral("Commenced receiving a pension / benefit / payment under labour market program");
const QString kLabourOff =
    QStringLiteral("Ceased receiving a pension / benefit / payment under labour market program");
const QString kAbsentOn = QStringLiteral("Went absent without claimant's consent");
const QString kAbsentOff = QStringLiteral("End of period of absence without consent");
const QString kResidentOn = QStringLiteral(
    "Gained Australian residency for social security purposes / began living with the claimant");
const QString kResidentOff = QStringLiteral("Ceased being an Australian resident / ceased living with the claimant");

}  // namespace

bool DeleteAllFTBData()
{
    QList<int> fields;
    // Only fields that hold data are gathered, so the warning appears only when there is something
    // to lose.
    for (int n = 1242; n <= 1299; ++n)
        if (n != 1268 && n != 1269 && n != 1270 && n != 1274 && n != 1277 && n != 1281 && n != 1297 && n != 1298)
            AddFieldIfHoldsData(fields, n);
    for (int n : {773, 770, 771, 777, 2084, 2099})
        AddFieldIfHoldsData(fields, n);
    bool result = true;
    if (!fields.isEmpty()) {
        result = ConfirmWarning(QString::fromLatin1(kDeleteAllQuestion), QString::fromLatin1(kDeleteAllCaption));
        if (result) {
            for (int n : fields)
                ClearField(n);
            ClearHistory();
        }
    }
    // Cleared every time, even when nothing was held or the user said No. The result is false only
    // on No.
    ClearField(2328);
    return result;
}

long double AdjustedTaxableIncome(long double taxableIncome, long double fringeBenefits, long double taxFreePensions,
                                  long double targetForeignIncome, long double netRentalLosses,
                                  long double maintenanceExpenditure)
{
    // Qualified so the call reaches the outer function; unqualified, name lookup would find this
    // one and recurse.
    return dulo::AdjustedTaxableIncome(taxableIncome, fringeBenefits, taxFreePensions, targetForeignIncome,
                                       netRentalLosses, maintenanceExpenditure);
}

long double DependantAmount(int index, int field)
{
    const TFieldCell *cell = FTBWorksheetCell(kDependantKind, index, field);
    if (!FTBCellHasValue(cell))
        return 0;
    // Rounds to cents: 12.3456 becomes 1234.56, then 1235, then 12.35. An empty cell gives 0.
    return std::nearbyintl(FTBCellNumber(cell) * 100) / 100;
}

long double DependantAdjustedTaxableIncome(int index)
{
    return AdjustedTaxableIncome(DependantAmount(index, 725), DependantAmount(index, 718), DependantAmount(index, 720),
                                 DependantAmount(index, 723), DependantAmount(index, 719), DependantAmount(index, 724));
}

bool DependantIncomeRequired(int age, bool studying)
{
    // Under 5, never; 5 to 15, only when not studying; 16 to 25, always; older, never.
    if (age < 5)
        return false;
    if (age <= 15)
        return !studying;
    return age <= 25;
}

int OverseasDaysSince2004(const QDate &returnDate, const QDate &departureDate)
{
    // Counts the days strictly between the later of departure and kOverseasCountFrom, and the
    // return. Departing on day 1 and returning on day 11 gives 10 - 1 = 9.
    return static_cast<int>(std::max(departureDate, kOverseasCountFrom).daysTo(returnDate)) - 1;
}

std::vector<TOverseasPeriod> OverseasPeriods(const QStringList &periods)
{
    std::vector<TOverseasPeriod> rows;
    // Strings are read in pairs, departure then return; an odd last string is dropped.
    for (qsizetype i = 0; i + 1 < periods.size(); i += 2)
        rows.push_back({DateOfText(periods[i]), DateOfText(periods[i + 1])});
    return rows;
}

bool OverseasTooLongAt(const QStringList &periods, const QDate &day)
{
    return OverseasTooLongAt(OverseasPeriods(periods), day);
}

bool OverseasTooLongAt(const std::vector<TOverseasPeriod> &rows, const QDate &day)
{
    using Row = TOverseasPeriod;
    QDate current;
    for (const Row &row : rows) {
        if (!row.departure.isValid())
            continue;
        // Each period is clipped to start no earlier than kOverseasFloor and end no later than
        // day; an open return ends at kYearEnd. The first period in list order that spans three
        // years sets current.
        const QDate departure = std::max(row.departure, kOverseasFloor);
        const QDate ret = std::min(row.ret.isValid() ? row.ret : kYearEnd, day);
        if (ThreeYearsApart(departure, ret)) {
            current = ret;
            break;
        }
    }
    if (!current.isValid())
        return false;
    // current is at most day, so this holds when day is within kReturnDays of that return, or when
    // the period is still open at day.
    if (current.addDays(kReturnDays) >= day)
        return true;
    // Periods that start within 182 days of the last return chain on. Only a
    // later return moves the date: a row returning before it left would
    // otherwise hand the date back and forth for ever.
    for (;;) {
        const Row *next = nullptr;
        for (const Row &row : rows)
            if (row.departure.isValid() && row.departure > current && row.departure <= current.addDays(kReturnDays)) {
                next = &row;
                break;
            }
        if (!next)
            break;
        const QDate ret = next->ret.isValid() ? next->ret : kYearEnd;
        if (ret <= current)
            break;
        current = ret;
    }
    return current.addDays(kReturnDays) >= day;
}

TDependantRules::TDependantRules(int index) : index_(index), walks_(std::make_unique<TFTBDependantWalks>())
{
    QStringList periods;
    // The overseas periods are read once here; the other tests ask the walks object.
    GetWorksheetListRows(kDependantKind, index, 747, periods);
    overseas_ = OverseasPeriods(periods);
}

TDependantRules::~TDependantRules() = default;

int TDependantRules::CarePercentageAt(const QDate &day) const { return walks_->SharedCarePercentOn(index_, day); }

bool TDependantRules::DiedBefore(const QDate &day) const { return walks_->DeathDate(index_) < day; }

bool TDependantRules::PassesAgeStudyIncomeTest(const QDate &day) const
{
    const QDate born = walks_->DateOfBirth(index_);
    if (!born.isValid())
        return false;
    // No valid birth date fails. Under 5 passes; 5 to 15 needs study or income below the limit; 16
    // to 20 needs income below it; 21 to 24 needs both; 25 and over fails.
    const int age = YearsBetween(born, day);
    const bool below = walks_->AdjustedTaxableIncome(index_) < kDependantIncomeLimit;
    if (age < 5)
        return true;
    if (age <= 15)
        return walks_->InFullTimeStudyAt(index_, day) || below;
    if (age <= 20)
        return below;
    if (age <= 24)
        return walks_->InFullTimeStudyAt(index_, day) && below;
    return false;
}

bool TDependantRules::IsQualifyingDependant(const QDate &day) const
{
    const QDate born = walks_->DateOfBirth(index_);
    // The tests run in order and the first failure decides; the age, study and income test comes
    // last.
    if (!born.isValid() || born > day)
        return false;
    if (walks_->DepartedPermanentlyBefore(index_, day))
        return false;
    if (YearsBetween(born, day) >= 16 && walks_->InStatusAt(index_, 1104, kPrescribedOn, day, kPrescribedOff))
        return false;
    if (walks_->InStatusAt(index_, 730, kLabourOn, day, kLabourOff))
        return false;
    if (CarePercentageAt(day) < kLowestCarePercentage)
        return false;
    // Being absent without consent for kAbsenceDays or more fails. For an absence starting on day
    // s, day s + 98 fails and day s + 97 still passes.
    if (walks_->InStatusAt(index_, 731, kAbsentOn, day, kAbsentOff) &&
        day.addDays(-kAbsenceDays) >= walks_->AbsenceStartDate(index_, day))
        return false;
    if (OverseasTooLongAt(overseas_, day))
        return false;
    if (!walks_->InStatusAt(index_, 715, kResidentOn, day, kResidentOff))
        return false;
    if (DiedBefore(day))
        return false;
    return PassesAgeStudyIncomeTest(day);
}

bool TDependantRules::QualifiesInTheYear() const
{
    // Stops at the first qualifying day. A dependant who never qualifies costs one full test for
    // each day of the year.
    for (QDate day = kYearStart; day <= kYearEnd; day = day.addDays(1))
        if (IsQualifyingDependant(day))
            return true;
    return false;
}

// Each call builds a new TDependantRules, which rereads the overseas rows and makes a new walks
// object, so repeated calls repeat that work.
int CarePercentageAt(int index, const QDate &day) { return TDependantRules(index).CarePercentageAt(day); }
bool DiedBefore(int index, const QDate &day) { return TDependantRules(index).DiedBefore(day); }
bool PassesAgeStudyIncomeTest(int index, const QDate &day) { return TDependantRules(index).PassesAgeStudyIncomeTest(day); }
bool IsQualifyingDependant(int index, const QDate &day) { return TDependantRules(index).IsQualifyingDependant(day); }

}  // namespace dulo::ftb
