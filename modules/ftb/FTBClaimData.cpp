#include "modules/ftb/FTBClaimData.h"

#include "calc/FTBHelpers.h"
#include "modules/ftb/FTBModuleDateConstants.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldRoutines.h"

#include <QDate>

namespace dulo::ftb {

int CurrentReturnToWorkPeriod = -1;

namespace {

std::vector<int> g_maintenanceDependants;

int FindByName(int kind, const QString &name)
{
    const int count = FTBWorksheetCount(kind);
    for (int index = 0; index < count; ++index)
        if (FTBWorksheetHasValue(kind, index, 710) && FTBWorksheetText(kind, index, 710) == name)
            return index;
    return -1;
}

int FieldInteger(int field)
{
    const QString text = GetFieldText(field).trimmed();
    if (text.isEmpty())
        return -1;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

void SetFieldInteger(int field, int value) { SetFieldStr(field, QString::number(value)); }

bool PayersListed()
{
    const QStringList *payers = GetFieldLst(1264);
    if (!payers)
        return false;
    for (const QString &line : *payers)
        if (!line.trimmed().isEmpty())
            return true;
    return false;
}

}  // namespace

int SpouseCount() { return HighestWorksheetNumber(kSpouseKind); }

QStringList WorksheetColumnList(int kind, int field)
{
    QStringList lines;
    const int count = FTBWorksheetCount(kind);
    for (int index = 0; index < count; ++index)
        if (FTBWorksheetHasValue(kind, index, field))
            lines << FTBWorksheetText(kind, index, field);
    return lines;
}

int FindDependantByName(const QString &name) { return FindByName(kDependantKind, name); }
int FindSpouseByName(const QString &name) { return FindByName(kSpouseKind, name); }

const std::vector<int> &MaintenanceDependants() { return g_maintenanceDependants; }

void CollectMaintenanceDependants()
{
    g_maintenanceDependants.clear();
    const int count = FTBWorksheetCount(kDependantKind);
    for (int index = 0; index < count; ++index) {
        const QDate born =
            QDate::fromString(FTBWorksheetText(kDependantKind, index, 713).trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (born.isValid() && YearsBetween(born, IncomeYearStart()) < 16)
            g_maintenanceDependants.push_back(index);
    }
}

void ReleaseMaintenanceDependants() { g_maintenanceDependants.clear(); }

void ListMaintenanceDependants(QStringList &list)
{
    CollectMaintenanceDependants();
    list.clear();
    for (int index : g_maintenanceDependants)
        list << QString::number(index) + QLatin1Char('=') + FTBWorksheetText(kDependantKind, index, 710);
}

void ListSpouses(QStringList &list)
{
    list.clear();
    const int count = FTBWorksheetCount(kSpouseKind);
    for (int index = 0; index < count; ++index)
        list << QString::number(index) + QLatin1Char('=') + FTBWorksheetText(kSpouseKind, index, 710);
}

bool FirstIncompletePerson(int kind, int &index, bool checkPayers)
{
    index = -1;
    if (kind == kDependantKind) {
        for (int dependant : g_maintenanceDependants)
            if (!FTBWorksheetHasValue(kDependantKind, dependant, 1106)) {
                index = dependant;
                return false;
            }
        return true;
    }
    if (checkPayers && !PayersListed())
        return true;
    if (GetFieldText(1257) != QLatin1String("1"))
        return false;
    const int count = FTBWorksheetCount(kSpouseKind);
    for (int spouse = 0; spouse < count; ++spouse)
        if (!FTBWorksheetHasValue(kSpouseKind, spouse, 1106)) {
            index = spouse;
            return false;
        }
    return true;
}

int CurrentSpouse() { return FieldInteger(1279); }
void SetCurrentSpouse(int index) { SetFieldInteger(1279, index); }
int CurrentDependant() { return FieldInteger(1280); }
void SetCurrentDependant(int index) { SetFieldInteger(1280, index); }
int PrevBlockedScreen() { return FieldInteger(1281); }
void SetPrevBlockedScreen(int screen) { SetFieldInteger(1281, screen); }
int IneligibleReason() { return FieldInteger(1292); }
void SetIneligibleReason(int reason) { SetFieldInteger(1292, reason); }
void SetNavigatorJumpFlag(bool on)
{
    if (on)
        SetFieldChecked(1277);
    else
        SetFieldUnchecked(1277);
}
void SetSpouseMaintenanceDone(int value) { SetFieldInteger(1282, value); }

}  // namespace dulo::ftb
