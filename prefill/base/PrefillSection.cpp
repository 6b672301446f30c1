#include "prefill/base/PrefillSection.h"

#include "platform/DateFormats.h"
#include "prefill/base/PrefillResponse.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/Recalc.h"
#include "store/Worksheets.h"

#include <cmath>
#include <optional>

namespace dulo {

namespace {

constexpr int kBabyBonusItemField = 2393;
constexpr int kBabyBonusWorksheetType = 18;
constexpr int kClaimRoleField = 1494;
constexpr int kDataFitsRoleField = 2279;

void StoreText(const QDomElement &parent, const char *member, int field)
{
    if (const auto value = PrefillWrappedValue(parent, QLatin1String(member)))
        SetFieldStr(field, *value);
}

// A downloaded date-time ("2008-03-05" or "2008-03-05T00:00:00...").
std::optional<QDate> ReadDate(const QDomElement &parent, const char *member)
{
    const auto value = PrefillWrappedValue(parent, QLatin1String(member));
    if (!value)
        return std::nullopt;
    const QDate date = QDate::fromString(value->trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

void StoreDate(const QDomElement &parent, const char *member, int field)
{
    if (const auto date = ReadDate(parent, member))
        SetFieldStr(field, FormatShortDate(*date));
}

// Whole units, rounded down; a zero is kept as the entered-zero marker.
void StoreWholeAmount(const QDomElement &parent, const char *member, int field)
{
    const auto value = PrefillWrappedValue(parent, QLatin1String(member));
    long double amount = 0;
    if (!value || !TryStrToFloat(*value, amount))
        return;
    amount = floorl(amount);
    SetFieldVal(field, amount == 0.0L ? kNoValueMarker : amount);
}

}  // namespace

void TPrefillSection::SetResponse(const TRemotable *response)
{
    Response = response;
    Changed = false;
}

void TBabyBonusPrefill::LoadBabyBonusWorksheet()
{
    RemovePrevious();
    const auto item = LoadITRDataFromField(kBabyBonusItemField);
    const QDomElement bonus = item ? PrefillChild(item->Object(), QStringLiteral("BabyBonus")) : QDomElement();
    const QDomElement child = PrefillChild(bonus, QStringLiteral("ChildDetail"));
    const QDomElement spouse = PrefillChild(bonus, QStringLiteral("SpouseDetail"));

    if (!bonus.isNull()) {
        LoadWorksheet(kBabyBonusWorksheetType, 1);
        StoreText(child, "FamilyName", 710);
        StoreText(child, "GivenName", 712);
        StoreText(child, "MiddleName", 713);
        StoreDate(child, "DateOfBirth", 714);
        StoreDate(bonus, "ChildEventDate", 715);
        if (const auto year = PrefillWrappedValue(bonus, QStringLiteral("BaseYear"))) {
            bool ok = false;
            const uint value = year->trimmed().toUInt(&ok);
            if (ok)
                SetFieldVal(719, static_cast<long double>(value));
        }
        StoreWholeAmount(bonus, "BaseYearTaxableIncome", 721);
        StoreWholeAmount(bonus, "BaseYearGrossTax", 722);
        StoreText(spouse, "FamilyName", 725);
        StoreText(spouse, "GivenName", 726);
        StoreDate(spouse, "DateOfBirth", 727);
        StoreText(spouse, "MiddleName", 737);
        SaveWorksheet(kBabyBonusWorksheetType, 1);
    }

    const QString role = GetFieldText(kClaimRoleField);
    const bool childNamed = !PrefillWrappedValue(child, QStringLiteral("FamilyName")).value_or(QString()).trimmed().isEmpty();
    const bool spouseBorn = !PrefillChild(spouse, QStringLiteral("DateOfBirth")).isNull();
    const bool fits = childNamed && ((role == QLatin1String("Claimant") && !spouseBorn)
                                     || (role == QLatin1String("Transfer") && spouseBorn));
    if (fits)
        SetFieldChecked(kDataFitsRoleField);
    else
        SetFieldUnchecked(kDataFitsRoleField);
}

}  // namespace dulo
