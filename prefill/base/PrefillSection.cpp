#include "prefill/base/PrefillSection.h"

#include "platform/DateFormats.h"
#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "prefill/base/PrefillRows.h"
#include "store/DuloFields.h"
#include "store/FieldRoutines.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"
#include "store/Worksheets.h"

#include <cmath>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>
#include <optional>

namespace dulo {

namespace {

constexpr int kBabyBonusItemField = 2393;
constexpr int kBabyBonusWorksheetType = 18;
constexpr int kClaimRoleField = 1494;
constexpr int kDataFitsRoleField = 2279;

void StoreText(const TRemotable *parent, const char *member, int field)
{
    if (const auto value = parent ? parent->Wrapped(QLatin1String(member)) : std::nullopt)
        SetFieldStr(field, *value);
}

// A downloaded date-time ("2008-03-05" or "2008-03-05T00:00:00...").
void StoreDate(const TRemotable *parent, const char *member, int field)
{
    const QString text = parent ? PrefillDateText(*parent, QLatin1String(member)) : QString();
    if (!text.isEmpty())
        SetFieldStr(field, text);
}

// Whole units, rounded down; a zero is kept as the entered-zero marker.
void StoreWholeAmount(const TRemotable *parent, const char *member, int field)
{
    const auto value = parent ? parent->Wrapped(QLatin1String(member)) : std::nullopt;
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
    std::shared_ptr<const TRemotable> item;
    try {
        item = LoadITRDataObjectFromField(kBabyBonusItemField);
    } catch (const EPrefillXmlError &) {
        // Unreadable kept text counts as nothing kept.
    }
    const TRemotable *bonus = item ? item->Object(QStringLiteral("BabyBonus")) : nullptr;
    const TRemotable *child = bonus ? bonus->Object(QStringLiteral("ChildDetail")) : nullptr;
    const TRemotable *spouse = bonus ? bonus->Object(QStringLiteral("SpouseDetail")) : nullptr;

    if (bonus) {
        LoadWorksheet(kBabyBonusWorksheetType, 1);
        StoreText(child, "FamilyName", 710);
        StoreText(child, "GivenName", 712);
        StoreText(child, "MiddleName", 713);
        StoreDate(child, "DateOfBirth", 714);
        StoreDate(bonus, "ChildEventDate", 715);
        if (const auto year = bonus->Wrapped(QStringLiteral("BaseYear"))) {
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
    const bool childNamed = child && !child->Wrapped(QStringLiteral("FamilyName")).value_or(QString()).trimmed().isEmpty();
    const bool spouseBorn = spouse && spouse->Has(QStringLiteral("DateOfBirth"));
    const bool fits = childNamed && ((role == QLatin1String("Claimant") && !spouseBorn)
                                     || (role == QLatin1String("Transfer") && spouseBorn));
    if (fits)
        SetFieldChecked(kDataFitsRoleField);
    else
        SetFieldUnchecked(kDataFitsRoleField);
}

namespace {

const QString kBabyBonusMember = QStringLiteral("BabyBonus");

std::shared_ptr<const TRemotable> KeptBabyBonus()
{
    try {
        return LoadITRDataObjectFromField(kBabyBonusItemField);
    } catch (const EPrefillXmlError &) {
        return nullptr;
    }
}

}  // namespace

TPrefillApplyResult TBabyBonusPrefill::Apply()
{
    if (GetFieldText(kClaimRoleField) == QLatin1String("Transfer")) {
        LoadWorksheet(kBabyBonusWorksheetType, 1);
        SaveWorksheet(kBabyBonusWorksheetType, 1);
    }
    const TRemotable *data = PrefillDownloadedData(Response);
    const TRemotable *bonus = data ? data->Object(kBabyBonusMember) : nullptr;
    if (!bonus)
        return {};
    StoreDownloadedItem(kBabyBonusMember, kBabyBonusItemField);
    if (const auto claim = bonus->Wrapped(QStringLiteral("ClaimType")))
        SetFieldStr(2227, *claim);
    for (const char *screen : {"TQBB_01", "TQBB_08", "TQBB_03", "TQBB_18"})
        MarkForReview(QLatin1String(screen));
    return {};
}

unsigned char TBabyBonusPrefill::IsNewer(const TRemotable *previous)
{
    const TRemotable *data = PrefillDownloadedData(Response);
    if (!data || !data->Has(kBabyBonusMember))
        return 0;
    if (!previous)
        return 1;
    const auto kept = KeptBabyBonus();
    return kept && kept->Has(kBabyBonusMember) ? 2 : 1;
}

QString TBabyBonusPrefill::Summary()
{
    int total = 0;
    int changed = 0;
    int added = 0;
    const auto kept = KeptBabyBonus();
    const TRemotable *bonus = kept ? kept->Object(kBabyBonusMember) : nullptr;
    if (bonus && WorksheetListEmpty(kBabyBonusWorksheetType)) {
        total = added = 1;
    } else if (bonus) {
        total = 1;
        LoadWorksheet(kBabyBonusWorksheetType, 1);
        bool empty = true;
        for (int field : {712, 713, 710, 726, 737, 725, 714, 715, 727, 719, 721, 722})
            empty = empty && FieldIsEmpty(field);
        if (empty)
            added = 1;
        bool differs = false;
        // Names and date of birth in this order, up to the first absent one.
        const auto person = [&](const char *member, std::initializer_list<std::pair<const char *, int>> fields) {
            const TRemotable *detail = bonus->Object(QLatin1String(member));
            if (empty || !detail)
                return;
            for (const auto &[name, field] : fields) {
                if (!detail->Has(QLatin1String(name)))
                    return;
                const QString value = QLatin1String(name) == QLatin1String("DateOfBirth")
                    ? PrefillDateText(*detail, QLatin1String(name))
                    : PrefillText(*detail, QLatin1String(name));
                differs = differs || GetFieldText(field) != value;
            }
        };
        person("ChildDetail", {{"GivenName", 712}, {"MiddleName", 713}, {"FamilyName", 710}, {"DateOfBirth", 714}});
        person("SpouseDetail", {{"GivenName", 726}, {"MiddleName", 737}, {"FamilyName", 725}, {"DateOfBirth", 727}});
        if (bonus->Has(QStringLiteral("ChildEventDate")))
            differs = differs || GetFieldText(715) != PrefillDateText(*bonus, QStringLiteral("ChildEventDate"));
        if (const auto year = bonus->Wrapped(QStringLiteral("BaseYear")))
            differs = differs || GetFieldText(719) != year->trimmed();
        // The amounts as the worksheet holds them: whole units rounded down.
        for (const auto &[member, field] : {std::pair{"BaseYearTaxableIncome", 721}, std::pair{"BaseYearGrossTax", 722}}) {
            const auto value = bonus->Wrapped(QLatin1String(member));
            if (!value)
                continue;
            try {
                differs = differs || GetFieldVal(field, false) != DecimalToAmount(*value, true);
            } catch (const std::invalid_argument &) {
                differs = true;
            }
        }
        changed = differs ? 1 : 0;
        SaveWorksheet(kBabyBonusWorksheetType, 1);
    }
    return FormatSectionSummary(*this, Response, ItemId, total, changed, added, 0, 0);
}

}  // namespace dulo
