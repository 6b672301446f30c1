/*
 * Checks a finished family tax benefit claim against the field store and appends each problem as
 * three list entries: the screen to go to, a row (a worksheet index, or -1 or 1 for a whole table)
 * and a message. The marital status check and the dependant check add to the same list and clear a
 * shared flag. ValidateFTBClaim then checks the return-to-work worksheets, the maintenance payers
 * and the maintenance people, and returns whether it added nothing. ProblemListed lets a check
 * avoid adding the same triple twice.
 */
#include "modules/ftb/FTBValidation.h"

#include "calc/FTBHelpers.h"
#include "calc/FTBPeriods.h"
#include "modules/ftb/ATICalcs.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBModuleDateConstants.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"

#include <QDate>

namespace dulo::ftb {

namespace {

// The worksheet kind of the return-to-work periods; each of its worksheets must hold field 720.
constexpr int kReturnToWorkKind = 1333;

// Trims the text and reads it as day/month/four-digit year; text in any other form gives an
// invalid QDate.
QDate DateOfText(const QString &text) { return QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")); }

// Each problem takes three consecutive entries, screen, row and message, which is the layout
// ProblemListed and the error list screen read back. Any problem makes the whole claim unclean.
void AddProblem(QStringList &problems, bool &clean, int screen, int row, const QString &message)
{
    problems << QString::number(screen) << QString::number(row) << message;
    clean = false;
}

// There is nothing to check when field 1269 is empty or "0", or when 1255, 1256 and 1275 are all
// checked. Otherwise 1250 must be a list, the name (field 710) of each spouse worksheet must start
// one of its rows, and each day of the income year must fall in exactly one row.
void CheckMaritalStatus(QStringList &problems, bool &clean)
{
    const QString spouse = GetFieldText(1269);
    if (spouse.isEmpty() || spouse == QLatin1String("0"))
        return;
    if (FieldChecked(1255) && FieldChecked(1256) && FieldChecked(1275))
        return;
    if (GetFieldType(1250) != dtList) {
        AddProblem(problems, clean, 21, -1, QStringLiteral("Family circumstance period table needs to be completed"));
        return;
    }
    // The table is flat, with four entries per row: the name, then the start and end dates in
    // entries 1 and 2. The fourth entry is not read here.
    const QStringList table = GetFieldLst(1250) ? *GetFieldLst(1250) : QStringList();
    const int spouses = FTBWorksheetCount(kSpouseKind);
    for (int index = 0; index < spouses; ++index) {
        const QString name = FTBWorksheetText(kSpouseKind, index, 710);
        bool listed = false;
        // The names are compared exactly, case and blanks included, so a name must match the
        // spouse worksheet's field 710 character for character.
        for (qsizetype i = 0; i < table.size() && !listed; i += 4)
            listed = table[i] == name;
        if (!listed)
            AddProblem(problems, clean, 21, index, name + QStringLiteral(" Not in marital status table"));
    }
    // Each day of the year must lie in exactly one complete row.
    struct Span {
        QDate start, end;
    };
    std::vector<Span> rows;
    // Rows with a blank start or end are left out, so the days they were meant to cover count as
    // uncovered.
    for (qsizetype i = 0; i + 2 < table.size(); i += 4)
        if (!table[i + 1].trimmed().isEmpty() && !table[i + 2].trimmed().isEmpty())
            rows.push_back({DateOfText(table[i + 1]), DateOfText(table[i + 2])});
    // Walks all 366 days from 1 July 2007 to 30 June 2008 (February 2008 has 29). The first day
    // that lies in no row, or in two rows, ends the check with a single problem, so any number of
    // gaps or overlaps is reported once.
    for (QDate day(2007, 7, 1); day <= QDate(2008, 6, 30); day = day.addDays(1)) {
        int count = 0;
        for (const Span &row : rows)
            if (row.start <= day && day <= row.end)
                ++count;
        if (count != 1) {
            AddProblem(problems, clean, 21, 1, QStringLiteral("Missing or overlapping dates in marital status table"));
            return;
        }
    }
}

// Each dependant needs field 713, and one who left permanently before the year starts needs
// nothing more. Age is taken at the year's start. When DependantIncomeRequired asks for it, all
// six income fields must be present, with at most one problem per dependant. The circumstance
// fields are checked only for dependants aged 25 or under who are either under 16 or below
// kDependantIncomeLimit.
void CheckDependants(QStringList &problems, bool &clean)
{
    const TFTBDependantWalks walks;
    const int count = FTBWorksheetCount(kDependantKind);
    const QDate start = IncomeYearStart();
    const int incomeFields[] = {718, 719, 720, 723, 724, 725};
    // Starts true, so that dependants the first loop passes over (no age, or departed) get no
    // circumstance check.
    std::vector<bool> skipCircumstances(count, true);
    for (int index = 0; index < count; ++index) {
        if (!FTBWorksheetHasValue(kDependantKind, index, 713)) {
            AddProblem(problems, clean, 27, index, QStringLiteral("Dependant age missing"));
            continue;
        }
        if (walks.DepartedPermanentlyBefore(index, start))
            continue;
        const int age = YearsBetween(walks.DateOfBirth(index), start);
        const bool studying = FTBWorksheetHasValue(kDependantKind, index, 734);
        if (DependantIncomeRequired(age, studying)) {
            for (int field : incomeFields)
                if (!FTBWorksheetHasValue(kDependantKind, index, field)) {
                    AddProblem(problems, clean, 30, index, QStringLiteral("Dependant ATI details missing"));
                    break;
                }
        }
        // For example, a 17-year-old at or above the limit is skipped, a 15-year-old is checked
        // whatever the income, and a 26-year-old is always skipped.
        skipCircumstances[index] = age > 25 || (age >= 16 && walks.AdjustedTaxableIncome(index) >= kDependantIncomeLimit);
    }
    const QString incomplete = QStringLiteral("Dependant circumstance data incomplete");
    for (int index = 0; index < count; ++index) {
        if (skipCircumstances[index])
            continue;
        // ProblemListed keeps this to one circumstance problem per dependant, however many of the
        // six fields are missing.
        for (int field : {727, 728, 731, 715, 730, 1104})
            if (!FTBWorksheetHasValue(kDependantKind, index, field) &&
                !ProblemListed(problems, 32, index, incomplete))
                AddProblem(problems, clean, 32, index, incomplete);
    }
}

}  // namespace

// Reads whole triples only, so trailing entries that do not make up a full triple are ignored. The
// screen and row are compared as numbers, the message as exact text.
bool ProblemListed(const QStringList &problems, int screen, int row, const QString &message)
{
    for (qsizetype i = 0; i + 2 < problems.size(); i += 3)
        if (problems[i].toInt() == screen && problems[i + 1].toInt() == row && problems[i + 2] == message)
            return true;
    return false;
}

// The problems appear in the order of the checks: marital status, dependants, return-to-work
// periods, maintenance payers, then the people receiving maintenance.
bool ValidateFTBClaim(QStringList &problems)
{
    bool clean = true;
    CheckMaritalStatus(problems, clean);
    CheckDependants(problems, clean);
    const int periods = FTBWorksheetCount(kReturnToWorkKind);
    for (int index = 0; index < periods; ++index)
        if (!FTBWorksheetHasValue(kReturnToWorkKind, index, 720))
            AddProblem(problems, clean, 60, index, QStringLiteral("Other Employment Related Income is required"));
    // Payers are required unless field 1264 already holds a list or field 1265 is checked.
    if (GetFieldType(1264) != dtList && !FieldChecked(1265))
        AddProblem(problems, clean, 39, -1, QStringLiteral("Maintenance payers information required"));
    // The list of dependants under 16 is rebuilt here: a list left from
    // another claim state would check the wrong people.
    CollectMaintenanceDependants();
    // One variable serves both lookups, so the spouse lookup receives whatever value the dependant
    // lookup left in it.
    int index = -1;
    if (!FirstIncompletePerson(kDependantKind, index, true))
        AddProblem(problems, clean, 51, -1, QStringLiteral("Dependant maintenance information required"));
    if (!FirstIncompletePerson(kSpouseKind, index, true))
        AddProblem(problems, clean, 43, -1, QStringLiteral("Spousal maintenance information required"));
    return clean;
}

}  // namespace dulo::ftb
