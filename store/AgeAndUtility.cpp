/*
 * Small routines over the store: ages from the date of birth in field 27, removing a named entry
 * from list field 1563, residency from field 2, a scan for .tax files, clearing the interview
 * history and a Yes/No warning box.
 */
#include "store/AgeAndUtility.h"

#include "platform/MessageDialogs.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/ProgramState.h"

#include <QDir>

namespace dulo {

long double TaxpayerAgeAt(const QDate &x)
{
    // An empty or invalid birth date, or an invalid date x, gives age 0.
    if (GetFieldStr(27).isEmpty())
        return 0;
    const QDate birth = GetFieldDate(27, QDate());
    if (!birth.isValid() || !x.isValid())
        return 0;
    // Born 15/3/1980 at 10/3/2008: a = 0 + 11, years 27, giving 27 + 11/12; at 20/1/2008: a = -2 +
    // 12 = 10, giving 27 + 10/12.
    int a = x.month() - birth.month();
    int years = x.year() - birth.year();
    if (x.month() < birth.month()) {
        a += 12;
        years -= 1;
    } else if (x.month() == birth.month() && x.day() < birth.day()) {
        a += 11;
        years -= 1;
    }
    return years + static_cast<long double>(a) / 12;
}

void RemoveAdditionalInfoEntry(const QString &name)
{
    QStringList *list = GetFieldLst(1563);
    if (!list)
        return;
    // Entries are groups of four lines led by the name; only the first match is removed, and a
    // short last group is removed to the list's end.
    for (qsizetype i = 0; i < list->size(); i += 4) {
        if (list->at(i).compare(name, Qt::CaseInsensitive) == 0) {
            list->remove(i, std::min<qsizetype>(4, list->size() - i));
            return;
        }
    }
}

QString GetField274Text() { return GetFieldStr(274); }

bool IsResident() { return FieldChecked(2); }

int AgeAtEndOfIncomeYear()
{
    // A missing date of birth reads as day 0 of the calendar, 30/12/1899.
    const QDate birth = GetFieldDate(27, QDate(1899, 12, 30));
    // Born May 1970 gives 38, born September 1970 gives 37; the missing-date default gives 108.
    return birth.month() <= 6 ? 2008 - birth.year() : 2007 - birth.year();
}

bool NoTaxFilesFound()
{
    // Linux has no archive attribute and is case-sensitive: any file whose
    // name ends in .tax, in any case, counts.
    const QDir dir = QDir::current();
    for (const QString &name : dir.entryList(QDir::Files))
        if (name.endsWith(QLatin1String(".tax"), Qt::CaseInsensitive))
            return false;
    return true;
}

void ClearHistory() { InterviewHistory.clear(); }

bool ConfirmWarning(const QString &message, const QString &caption)
{
    MessageRequest r;
    r.text = message;
    r.caption = caption;
    r.style = BoxStyle::YesNo;
    r.icon = BoxIcon::Warning;
    r.defaultResult = mrNo;
    // Only a Yes result returns true; closing the box or any other result counts as No.
    return PresentMessage(r) == mrYes;
}

}  // namespace dulo
