#include "modules/ftb/FTBScreenChecks.h"

#include "calc/FTBHelpers.h"
#include "modules/ftb/FTBClaimData.h"
#include "modules/ftb/FTBModuleDateConstants.h"
#include "store/FieldRoutines.h"

#include <QDate>

namespace dulo::ftb {

namespace {

QDate DateOfBirth(int index)
{
    return QDate::fromString(FTBWorksheetText(kDependantKind, index, 713).trimmed(), QStringLiteral("dd/MM/yyyy"));
}

bool StudiesDuringTheYear(int index)
{
    if (FTBWorksheetChecked(kDependantKind, index, 734))
        return true;
    if (const TFieldCell *start = FTBWorksheetCell(kDependantKind, index, 728);
        start && FTBCellHasValue(start) && FTBCellNumber(start) == 2)
        return true;
    QStringList rows;
    GetWorksheetListRows(kDependantKind, index, 732, rows);
    for (int i = 1; i < rows.size(); i += 3)
        if (rows[i] == QLatin1String("Ceased full time education") ||
            rows[i] == QLatin1String("Commenced or resumed full-time education"))
            return true;
    return false;
}

}  // namespace

std::vector<TReturnToWorkChild> ReturnToWorkYoungChildren()
{
    std::vector<TReturnToWorkChild> children;
    const int count = FTBWorksheetCount(kDependantKind);
    for (int index = 0; index < count; ++index) {
        const QDate born = DateOfBirth(index);
        if (born.isValid() && YearsBetween(born, IncomeYearStart()) < 16)
            children.emplace_back(FTBWorksheetText(kDependantKind, index, 710), index + 1);
    }
    return children;
}

std::vector<TReturnToWorkChild> ReturnToWorkStudents()
{
    std::vector<TReturnToWorkChild> children;
    const int count = FTBWorksheetCount(kDependantKind);
    for (int index = 0; index < count; ++index) {
        const QDate born = DateOfBirth(index);
        if (!born.isValid() || YearsBetween(born, ConstDate20071231()) > 18)
            continue;
        if (StudiesDuringTheYear(index))
            children.emplace_back(FTBWorksheetText(kDependantKind, index, 710), index + 1);
    }
    return children;
}

bool NobodyReturnsToWork()
{
    return SpouseCount() == 0 || (ReturnToWorkYoungChildren().empty() && ReturnToWorkStudents().empty());
}

}  // namespace dulo::ftb
