#include "modules/ftb/FTBPersonCascades.h"

#include "calc/FTBHelpers.h"
#include "modules/ftb/FTBClaimData.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/Worksheets.h"
#include "store/WorksheetTotals.h"

namespace dulo::ftb {

namespace {

constexpr int kMaritalTable = 1250;
constexpr int kBlindPensionTable = 1291;
constexpr int kCapitalisedMaintenance = 743;
constexpr int kMaintenance = 744;
constexpr int kMaintenanceAction = 745;
constexpr int kReturnToWorkList = 2084;
constexpr int kPeriodNumberField = 711;

const QString kLineBreak = QStringLiteral("\r\n");

bool SameName(const QString &a, const QString &b) { return a.toLower().trimmed() == b.toLower().trimmed(); }

// Removes the rows whose first cell matches; the number removed.
int RemoveRows(QStringList &lines, int stride, const std::function<bool(const QString &)> &matches)
{
    int removed = 0;
    for (qsizetype i = 0; i < lines.size();) {
        if (matches(lines[i])) {
            lines.remove(i, std::min<qsizetype>(stride, lines.size() - i));
            ++removed;
        } else {
            i += stride;
        }
    }
    return removed;
}

bool HasRow(const QStringList &lines, int stride, const QString &name)
{
    for (qsizetype i = 0; i < lines.size(); i += stride)
        if (lines[i] == name)
            return true;
    return false;
}

int ReturnToWorkCount() { return HighestWorksheetNumber(kReturnToWorkKind); }

// A return-to-work period's number field (716 the spouse, 712 the dependant).
int PeriodNumber(int index, int field)
{
    return static_cast<int>(FTBCellNumber(FTBWorksheetCell(kReturnToWorkKind, index, field)));
}

void SetCellText(TFieldCell &cell, const QString &text)
{
    if (cell.type == dtSmallStr)
        cell.setSmallText(text);
    else if (cell.type == dtString)
        cell.heapText = std::make_unique<QString>(text);
}

// A period's number (711) is its worksheet's number: the lodged schedule
// numbers the periods 1, 2, 3 ... So when period `number` goes, every later
// period keeps its number in step with its worksheet, which moves down by one.
void RenumberPeriodsAfter(int number)
{
    TWorksheetList *list = WorksheetList(kReturnToWorkKind);
    if (!list)
        return;
    for (auto &rec : *list)
        if (rec && rec->field == kPeriodNumberField && rec->worksheet > number)
            SetCellText(rec->cell, QString::number(rec->worksheet - 1));
}

// Periods name their dependant (712) and lower income earner (716, 718) by
// worksheet number. When person `number` goes, the later people move down by
// one, and so do the numbers naming them.
void RenumberPeople(std::initializer_list<int> fields, int number)
{
    TWorksheetList *list = WorksheetList(kReturnToWorkKind);
    if (!list)
        return;
    for (auto &rec : *list) {
        if (!rec || std::find(fields.begin(), fields.end(), rec->field) == fields.end())
            continue;
        const int named = static_cast<int>(FTBCellNumber(&rec->cell));
        if (named > number)
            SetCellText(rec->cell, QString::number(named - 1));
    }
}

void DeletePeriod(int number)
{
    RenumberPeriodsAfter(number);
    DeleteWorksheet(kReturnToWorkKind, number);
}

void ClearReturnToWorkIfEmpty()
{
    if (ReturnToWorkCount() == 0)
        ClearField(kReturnToWorkList);
}

bool AskToContinue(const QString &whom, const QStringList &lines)
{
    const QString text = QStringLiteral("The following information has been recorded with regard to this ") + whom +
                         QStringLiteral(":") + kLineBreak + kLineBreak + lines.join(kLineBreak) + kLineBreak +
                         kLineBreak + QStringLiteral("Are you sure you wish to continue with this deletion?");
    return AppMessageDlg(text, mtWarning, mbYesNo) == mrYes;
}

enum class TReturnToWorkAction { None, DeleteSpousePeriods, ClearAll };

TReturnToWorkAction ReturnToWorkConsequence(int spouseNumber, QStringList &lines)
{
    const int periods = ReturnToWorkCount();
    if (SpouseCount() < 2) {
        if (SpouseCount() == 1 && periods > 0) {
            lines << QStringLiteral("You are not eligible to claim a return to work. Single parent families are not "
                                    "eligible to claim a return to work.") +
                         kLineBreak +
                         QStringLiteral("Your return to work claim will be deleted. If you add a spouse you will "
                                        "need to update the return to work section.");
            return TReturnToWorkAction::ClearAll;
        }
        return TReturnToWorkAction::None;
    }
    bool claimants = false;
    for (int index = 0; index < periods; ++index) {
        const int number = PeriodNumber(index, 716);
        if (number == spouseNumber) {
            lines << QStringLiteral("Your return to work claim will be deleted.");
            return TReturnToWorkAction::DeleteSpousePeriods;
        }
        claimants = claimants || number == 0;
    }
    if (claimants)
        lines << QStringLiteral("Your return to work claim may be affected and you may need to update the return to "
                                "work section.");
    return TReturnToWorkAction::None;
}

}  // namespace

int CountInClaimTable(int field, int stride, const QString &name)
{
    const QStringList *lines = GetFieldLst(field);
    int count = 0;
    if (lines)
        for (qsizetype i = 0; i < lines->size(); i += stride)
            if (SameName((*lines)[i], name))
                ++count;
    return count;
}

int DeleteFromClaimTable(int field, int stride, const QString &name)
{
    const QStringList *lines = GetFieldLst(field);
    if (!lines)
        return 0;
    QStringList copy = *lines;
    const int removed = RemoveRows(copy, stride, [&name](const QString &cell) { return SameName(cell, name); });
    SetFieldLst(field, copy);
    return removed;
}

int CountInWorksheetTables(int kind, int field, int stride, const QString &name)
{
    int count = 0;
    QStringList lines;
    for (int index = 0; index < FTBWorksheetCount(kind); ++index) {
        GetWorksheetGrid(kind, index, field, lines);
        if (HasRow(lines, stride, name))
            ++count;
    }
    return count;
}

int DeleteFromWorksheetTables(int kind, int field, int stride, const QString &name)
{
    int changed = 0;
    QStringList lines;
    for (int index = 0; index < FTBWorksheetCount(kind); ++index) {
        GetWorksheetGrid(kind, index, field, lines);
        if (RemoveRows(lines, stride, [&name](const QString &cell) { return cell == name; }) > 0) {
            SetWorksheetGrid(kind, index, field, lines);
            ++changed;
        }
    }
    return changed;
}

bool DeletePersonChecked(int kind, int number)
{
    if (kind == kSpouseKind)
        return DeleteSpouseChecked(number - 1);
    if (kind == kDependantKind)
        return DeleteDependantChecked(number - 1);
    if (kind == kReturnToWorkKind)
        RenumberPeriodsAfter(number);
    return true;
}

bool DeleteSpouseChecked(int index)
{
    const int spouseNumber = index + 1;
    if (!FTBWorksheetHasValue(kSpouseKind, index, 710)) {
        RenumberPeople({716, 718}, spouseNumber);
        return true;
    }
    const QString name = FTBWorksheetText(kSpouseKind, index, 710);
    QStringList lines;
    if (CountInClaimTable(kMaritalTable, 4, name) > 0)
        lines << QStringLiteral("Marital status will be affected you will need to update the marital status screen");
    if (CountInClaimTable(kBlindPensionTable, 3, name) > 0)
        lines << QStringLiteral("Periods have been recorded in which this spouse was blind and in receipt of a blind "
                                "rate pension or blind rate of service pension or income support supplement.");
    if (CountInWorksheetTables(kDependantKind, kMaintenanceAction, 4, name) > 0)
        lines << QStringLiteral("Maintenance action on behalf of a dependant taken taken");
    if (CountInWorksheetTables(kDependantKind, kCapitalisedMaintenance, 6, name) > 0)
        lines << QStringLiteral("Capitalised maintenance received");
    if (CountInWorksheetTables(kDependantKind, kMaintenance, 5, name) > 0)
        lines << QStringLiteral("Maintenance received");
    const TReturnToWorkAction action = ReturnToWorkConsequence(spouseNumber, lines);
    if (!lines.isEmpty() && !AskToContinue(QStringLiteral("spouse"), lines))
        return false;

    DeleteFromClaimTable(kMaritalTable, 4, name);
    DeleteFromClaimTable(kBlindPensionTable, 3, name);
    DeleteFromWorksheetTables(kDependantKind, kMaintenanceAction, 4, name);
    DeleteFromWorksheetTables(kDependantKind, kCapitalisedMaintenance, 6, name);
    DeleteFromWorksheetTables(kDependantKind, kMaintenance, 5, name);
    if (action == TReturnToWorkAction::ClearAll) {
        ClearField(kReturnToWorkList);
    } else if (action == TReturnToWorkAction::DeleteSpousePeriods) {
        for (int number = ReturnToWorkCount(); number >= 1; --number)
            if (PeriodNumber(number - 1, 716) == spouseNumber)
                DeletePeriod(number);
        ClearReturnToWorkIfEmpty();
    }
    RenumberPeople({716, 718}, spouseNumber);
    return true;
}

bool DeleteDependantChecked(int index)
{
    const int dependantNumber = index + 1;
    QStringList lines;
    const auto holds = [index](int field) { return FTBWorksheetHasValue(kDependantKind, index, field); };
    if (holds(kMaintenanceAction))
        lines << QStringLiteral("Maintenance action test information has been recorded for this dependant.");
    if (holds(kCapitalisedMaintenance))
        lines << QStringLiteral("The receipt of capitalised maintenance has been recorded for this dependant.");
    if (holds(kMaintenance))
        lines << QStringLiteral("The receipt of non-capitalised maintenance has been recorded for this dependant.");
    bool period = false;
    for (int i = 0; i < ReturnToWorkCount() && !period; ++i)
        period = PeriodNumber(i, 712) == dependantNumber;
    if (period)
        lines << QStringLiteral("Your return to work period for this dependant will be deleted.");
    if (!lines.isEmpty() && !AskToContinue(QStringLiteral("dependant"), lines))
        return false;
    if (period) {
        for (int number = ReturnToWorkCount(); number >= 1; --number)
            if (PeriodNumber(number - 1, 712) == dependantNumber) {
                DeletePeriod(number);
                break;
            }
        ClearReturnToWorkIfEmpty();
    }
    RenumberPeople({712}, dependantNumber);
    return true;
}

void RenamePersonReferences(const QString &oldName, const QString &newName)
{
    if (oldName.isEmpty() || oldName == newName)
        return;
    const auto rename = [&](QStringList &lines, int stride) {
        bool changed = false;
        for (qsizetype i = 0; i < lines.size(); i += stride)
            if (lines[i] == oldName) {
                lines[i] = newName;
                changed = true;
            }
        return changed;
    };
    for (auto [field, stride] : {std::pair{kMaritalTable, 4}, std::pair{kBlindPensionTable, 3}})
        if (const QStringList *lines = GetFieldLst(field)) {
            QStringList copy = *lines;
            if (rename(copy, stride))
                SetFieldLst(field, copy);
        }
    QStringList lines;
    for (int index = 0; index < FTBWorksheetCount(kDependantKind); ++index)
        for (auto [field, stride] : {std::pair{kCapitalisedMaintenance, 6}, std::pair{kMaintenance, 5},
                                     std::pair{kMaintenanceAction, 4}}) {
            GetWorksheetGrid(kDependantKind, index, field, lines);
            rename(lines, stride);
            SetWorksheetGrid(kDependantKind, index, field, lines);
        }
}

}  // namespace dulo::ftb
