/*
 * Turns downloaded payment summaries into worksheets, one per summary, for employment termination
 * payments, superannuation lump sums and superannuation income streams. TWorksheetPrefill holds
 * the shared steps and reads what differs from a TWorksheetItem. Each subclass writes one element
 * into worksheet fields and builds two comparison keys: one from a downloaded element and one from
 * the loaded worksheet. Apply stores the raw download, calls RemovePrevious to delete the
 * worksheets an earlier pre-fill made, then appends new worksheets after the highest remaining
 * number. Summary reloads the stored download and compares keys to count changed and added
 * summaries. Each LoadWorksheet here is followed by a SaveWorksheet of the same number.
 */
#include "prefill/base/WorksheetSections.h"

#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "prefill/base/PrefillRows.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/IdentifierChecks.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace dulo {

namespace {

// Marks a worksheet name as pre-filled. RemovePrevious matches the trimmed name against this text
// without its trailing space, so any worksheet whose name begins that way counts as pre-filled.
const QString kPrefix = QStringLiteral("(PRE-FILL) ");
// Payer names are cut to this many characters before they go into the worksheet name fields, while
// the keys use the whole trimmed name.
constexpr int kNameLength = 76;

// In order: the download member and its date member, the raw-store field, the worksheet kind, the
// field that offsets the ids, the worksheet field holding the id, the review screens, the screen
// the lookups are registered under, and the screen they point to.
const TWorksheetItem kTermination{QStringLiteral("EmployerTerminationPaymentSummary"),
                                  QStringLiteral("EmployerTerminationLastUpdatedDate"),
                                  2437,
                                  1684,
                                  2452,
                                  726,
                                  {QStringLiteral("TQ03_08"), QStringLiteral("TQ03_08a")},
                                  QStringLiteral("TQ03_08a"),
                                  QStringLiteral("TQ03_08a")};
const TWorksheetItem kLumpSum{QStringLiteral("NonGovtSuperLumpSumPaymentSummary"),
                              QStringLiteral("NonGovtSuperLumpSumLastUpdatedDate"),
                              2438,
                              1682,
                              2451,
                              726,
                              {QStringLiteral("TQSuperLumpSum01"), QStringLiteral("TQSuperLumpSum02")},
                              QStringLiteral("TQSuperLumpSum02"),
                              QStringLiteral("TQSuperLumpSum02")};
// Unlike the other two items, income-stream lookups are registered under the third screen but
// point to the first.
const TWorksheetItem kIncomeStream{QStringLiteral("NonGovtSuperPensionPaymentSummary"),
                                   QStringLiteral("NonGovtSuperPensionLastUpdatedDate"),
                                   2434,
                                   1675,
                                   2450,
                                   725,
                                   {QStringLiteral("TQ06_01"), QStringLiteral("TQ06_02"), QStringLiteral("TQ06_03")},
                                   QStringLiteral("TQ06_03"),
                                   QStringLiteral("TQ06_01")};

// Lookup keys join the screen and a suffix with '|'. With the lump-sum item, for example, the
// summary with id 3 gets "TQSuperLumpSum02|3".
QString PrefilledBefore(const TWorksheetItem &item) { return item.lookupScreen + QStringLiteral("|prefilled before"); }
QString LookupOf(const TWorksheetItem &item, int id) { return item.lookupScreen + QLatin1Char('|') + QString::number(id); }

QString Text(const TRemotable &e, const char *member) { return PrefillText(e, QLatin1String(member)); }
bool Has(const TRemotable &e, const char *member) { return e.Has(QLatin1String(member)); }
bool Is(const TRemotable &e, const char *member, const char *value) { return Text(e, member) == QLatin1String(value); }

// Cut to kNameLength characters without trimming, so this is the name exactly as it is written
// into the name fields.
QString Name(const TRemotable &e) { return Text(e, "PayerName").left(kNameLength); }

// Whole units rounded down (a zero is the entered-zero marker); none when
// absent or unreadable.
std::optional<long double> WholeUnits(const TRemotable &e, const char *member)
{
    // Wrapped gives no value when the member is absent. An amount that DecimalToAmount rejects
    // with invalid_argument is treated the same way, so callers cannot tell absent text from
    // unreadable text.
    const auto value = e.Wrapped(QLatin1String(member));
    if (!value)
        return std::nullopt;
    try {
        return DecimalToAmount(*value, true);
    } catch (const std::invalid_argument &) {
        return std::nullopt;
    }
}

// An amount written only when present.
void StoreOptional(const TRemotable &e, const char *member, int field)
{
    // Writes nothing when the member is absent or unreadable, so the field keeps whatever the
    // worksheet already held.
    if (const auto amount = WholeUnits(e, member))
        SetFieldVal(field, *amount);
}

void Tick(int field, bool ticked)
{
    // This only ever ticks a box; false leaves it as it was. That is why callers tick each
    // opposite box through its own call.
    if (ticked)
        SetFieldChecked(field);
}

// The key texts: whole units in "0.00" format, truth values as "1"/"0".
QString WholeText(long double value) { return AmountText(std::floor(value), 2); }
// An absent or unreadable amount counts as 0, so it keys the same as an explicit zero. Both key
// sides floor the value, so 1234.9 and 1234 give the same text.
QString ElementAmount(const TRemotable &e, const char *member) { return WholeText(WholeUnits(e, member).value_or(0)); }
QString FieldAmount(int field) { return WholeText(GetFieldVal(field, false)); }
QString Truth(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }
QString Box(int field) { return Truth(FieldChecked(field)); }

QString TrimmedName(const TRemotable &e) { return Text(e, "PayerName").trimmed(); }
// Without a payer name, the key starts with the bare prefix, trailing space included.
QString KeyStart(const TRemotable &e)
{
    return Has(e, "PayerName") ? kPrefix + TrimmedName(e) : kPrefix;
}
// A present ABN is trimmed and formatted the same way WorksheetKey formats the stored ABN; an
// absent one adds nothing.
QString KeyABN(const TRemotable &e) { return Has(e, "PayerABN") ? FormatABN(Text(e, "PayerABN").trimmed()) : QString(); }
QString KeyDate(const TRemotable &e, const char *member) { return PrefillDateText(e, QLatin1String(member)); }
QString KeyTax(const TRemotable &e) { return Has(e, "TotalAmtTaxPaid") ? ElementAmount(e, "TotalAmtTaxPaid") : QString(); }

}  // namespace

TPrefillApplyResult TWorksheetPrefill::Apply()
{
    // The raw download is stored first, so Summary can later reload it from this field.
    StoreDownloadedItem(item_.member, item_.field);
    // RemovePrevious runs first, so highest counts only the worksheets left. It also resets the id
    // offset to 0, so the ids written below run 1, 2, 3 and so on.
    RemovePrevious();
    const int highest = HighestWorksheetNumber(item_.kind);
    // RemovePrevious may just have marked this lookup for saving; here the mark is cleared again.
    if (LookupRequiresSave(PrefilledBefore(item_)))
        ClearLookupRequiresSave(PrefilledBefore(item_));
    const TRemotable *data = PrefillDownloadedData(Response);
    // With no download, or none of this item's summaries, the old pre-filled worksheets stay
    // deleted and an empty result is returned.
    if (!data || !data->Has(item_.member))
        return {};
    const auto &elements = data->Items(item_.member);
    const int offset = GetFieldInt(item_.countField);
    // For example, with two worksheets left and three summaries, the summaries go to worksheets 3,
    // 4 and 5 with ids 1, 2 and 3.
    for (size_t i = 0; i < elements.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        const int number = highest + position;
        const int id = offset + position;
        LoadWorksheet(item_.kind, number);
        // A summary that lacks a required member is not kept: its half-written worksheet is saved
        // and deleted, the loop stops, and later summaries are never written.
        if (!WriteElement(*elements[i], id)) {
            // The worksheets of the earlier summaries stay.
            SaveWorksheet(item_.kind, number);
            DeleteWorksheet(item_.kind, number);
            // Screens are flagged for review only when at least one worksheet was written before
            // the failure.
            if (position > 1)
                for (const QString &screen : item_.screens)
                    MarkForReview(screen);
            return TPrefillApplyResult::Failed(QStringLiteral("Mandatory data not supplied"));
        }
        // Each written worksheet gets a lookup keyed by its id, pointing at the value screen with
        // the same id, and the lookup is marked to be saved.
        const QString lookup = LookupOf(item_, id);
        TReviewManager::RegisterLookup(lookup, item_.lookupValueScreen + QLatin1Char('|') + QString::number(id));
        MarkLookupRequiresSave(lookup);
        SaveWorksheet(item_.kind, number);
    }
    for (const QString &screen : item_.screens)
        MarkForReview(screen);
    return {};
}

void TWorksheetPrefill::RemovePrevious()
{
    // While the first review screen is still unreviewed, a "prefilled before" lookup is registered
    // pointing at itself and marked for saving.
    if (NeedsReview(item_.screens.front())) {
        TReviewManager::RegisterLookup(PrefilledBefore(item_), PrefilledBefore(item_));
        MarkLookupRequiresSave(PrefilledBefore(item_));
    }
    {
        const TWorksheetWalk walk(item_.kind);
        // Walks from the highest number down, so every number still to visit lies below any
        // worksheet already deleted.
        for (int number = HighestWorksheetNumber(item_.kind); number >= 1; --number) {
            LoadWorksheet(item_.kind, number);
            // Pre-filled worksheets are told apart from hand-made ones only by how the name field
            // starts.
            const bool prefilled = GetFieldText(710).trimmed().startsWith(QLatin1String("(PRE-FILL)"));
            if (prefilled) {
                // The id field leads back to the lookup Apply made, and that lookup's pending save
                // is dropped before the worksheet goes.
                const QString lookup = LookupOf(item_, static_cast<int>(GetFieldVal(item_.idField, false)));
                if (LookupRequiresSave(lookup))
                    ClearLookupRequiresSave(lookup);
            }
            // The worksheet is saved before it is deleted, keeping each load paired with a save.
            SaveWorksheet(item_.kind, number);
            if (prefilled)
                DeleteWorksheet(item_.kind, number);
        }
    }
    // Resets the id offset, so the next Apply numbers its ids from 1.
    SetFieldInt(item_.countField, 0);
}

unsigned char TWorksheetPrefill::IsNewer(const TRemotable *previous)
{
    // Whether the download is newer is decided by the shared rule, using this item's member, date
    // member and raw-store field.
    return StandardIsNewer(Response, previous, item_.member, item_.dateMember, item_.field);
}

QString TWorksheetPrefill::Summary()
{
    int total = 0;
    int changed = 0;
    int added = 0;
    std::shared_ptr<const TRemotable> kept;
    // A stored download that fails to parse is ignored, and the summary then counts no summaries
    // at all.
    try {
        kept = LoadITRDataObjectFromField(item_.field);
    } catch (const EPrefillXmlError &) {
    }
    if (kept) {
        const auto &elements = kept->Items(item_.member);
        total = static_cast<int>(elements.size());
        const int offset = GetFieldInt(item_.countField);
        const TWorksheetWalk walk(item_.kind);
        const int count = HighestWorksheetNumber(item_.kind);
        int position = 0;
        for (const auto &e : elements) {
            ++position;
            bool found = false;
            bool same = false;
            // Worksheets are matched by id, not by number: the element at position p belongs to
            // the worksheet whose id equals offset + p. For example, with three summaries where id
            // 2 has a different key and no worksheet has id 3, total is 3, changed is 1 and added
            // is 1.
            for (int number = 1; number <= count && !found; ++number) {
                LoadWorksheet(item_.kind, number);
                if (static_cast<int>(GetFieldVal(item_.idField, false)) == offset + position) {
                    found = true;
                    same = WorksheetKey() == ElementKey(*e);
                }
                SaveWorksheet(item_.kind, number);
            }
            if (!found)
                ++added;
            else if (!same)
                ++changed;
        }
    }
    return FormatSectionSummary(*this, Response, ItemId, total, changed, added, 0, 0);
}

// ---- employment termination payments -------------------------------------------

namespace {

// A death benefit counts only when both members are present and DeathBenefit is "Y"; a type on its
// own is not enough.
bool TerminationDeathBenefit(const TRemotable &e)
{
    return Has(e, "DeathBenefit") && Has(e, "DeathBenefitType") && Is(e, "DeathBenefit", "Y");
}

}  // namespace

TEmpTerminationPaymentPrefill::TEmpTerminationPaymentPrefill() : TWorksheetPrefill(kTermination) {}

bool TEmpTerminationPaymentPrefill::WriteElement(const TRemotable &e, int id)
{
    // Payer name, ABN, payment date and a readable tax amount are required. If one is missing,
    // Apply drops the worksheet and fails.
    const auto tax = WholeUnits(e, "TotalAmtTaxPaid");
    if (!Has(e, "PayerName") || !Has(e, "PayerABN") || !Has(e, "PaymentDate") || !tax)
        return false;
    const bool death = TerminationDeathBenefit(e);
    SetFieldStr(710, kPrefix + Name(e));
    SetFieldVal(711, *tax);
    StoreOptional(e, "TaxableComponent", 712);
    // Each coded answer fills a pair of boxes (713/718, 722/719 and 714/723). One box is ticked
    // when the code is "Y" and the other when it is not, which includes an absent member.
    Tick(713, Is(e, "TransitionalTermPaymentCode", "Y"));
    Tick(714, death);
    // The type boxes are ticked only for a death benefit: 715 for type D and 716 for type N.
    Tick(715, death && Is(e, "DeathBenefitType", "D"));
    Tick(716, death && Is(e, "DeathBenefitType", "N"));
    SetFieldStr(717, PrefillDateText(e, QStringLiteral("PaymentDate")));
    Tick(718, !Is(e, "TransitionalTermPaymentCode", "Y"));
    Tick(719, !Is(e, "RelatedToTermPayment", "Y"));
    SetFieldStr(720, Text(e, "PayerABN").trimmed());
    StoreOptional(e, "TaxFreeComponent", 721);
    Tick(722, Is(e, "RelatedToTermPayment", "Y"));
    Tick(723, !death);
    SetFieldStr(725, Name(e));
    // The id ties this worksheet to its lookup and lets Summary and RemovePrevious find it again.
    SetFieldVal(726, id);
    return true;
}

QString TEmpTerminationPaymentPrefill::ElementKey(const TRemotable &e)
{
    // An absent code leaves all of its boxes false.
    const bool transitional = Has(e, "TransitionalTermPaymentCode");
    // The truths are appended in the order in which WorksheetKey reads boxes 713, 718, 722, 719,
    // 714, 716, 715 and 723. The two keys compare equal only while both keep this order and these
    // texts.
    const bool related = Has(e, "RelatedToTermPayment");
    const bool deathCoded = Has(e, "DeathBenefit");
    const bool typed = Has(e, "DeathBenefitType");
    const bool death = TerminationDeathBenefit(e);
    return KeyStart(e) + KeyABN(e) + KeyDate(e, "PaymentDate") + KeyTax(e) + ElementAmount(e, "TaxableComponent")
        + ElementAmount(e, "TaxFreeComponent") + TrimmedName(e)
        + Truth(transitional && Is(e, "TransitionalTermPaymentCode", "Y"))
        + Truth(transitional && !Is(e, "TransitionalTermPaymentCode", "Y"))
        + Truth(related && Is(e, "RelatedToTermPayment", "Y")) + Truth(related && !Is(e, "RelatedToTermPayment", "Y"))
        + Truth(deathCoded && death) + Truth(typed && death && Is(e, "DeathBenefitType", "N"))
        + Truth(typed && death && Is(e, "DeathBenefitType", "D")) + Truth(deathCoded && !death);
}

QString TEmpTerminationPaymentPrefill::WorksheetKey()
{
    // The stored ABN is trimmed text, so it is formatted here the same way KeyABN formats the
    // downloaded one.
    return GetFieldText(710) + FormatABN(GetFieldText(720)) + GetFieldText(717) + FieldAmount(711) + FieldAmount(712)
        + FieldAmount(721) + GetFieldText(725) + Box(713) + Box(718) + Box(722) + Box(719) + Box(714) + Box(716)
        + Box(715) + Box(723);
}

// ---- superannuation lump sums -----------------------------------------------------

TNonGovtSuperLumpSumPrefill::TNonGovtSuperLumpSumPrefill() : TWorksheetPrefill(kLumpSum) {}

bool TNonGovtSuperLumpSumPrefill::WriteElement(const TRemotable &e, int id)
{
    const auto tax = WholeUnits(e, "TotalAmtTaxPaid");
    if (!Has(e, "PayerName") || !Has(e, "PayerABN") || !Has(e, "PaymentDate") || !tax)
        return false;
    // Unlike the termination item, DeathBenefitType does not have to be present; DeathBenefit "Y"
    // alone decides.
    const bool death = Is(e, "DeathBenefit", "Y");
    SetFieldStr(710, kPrefix + Name(e));
    SetFieldVal(711, *tax);
    StoreOptional(e, "TaxableComponent", 712);
    StoreOptional(e, "TaxableComponentUntaxed", 713);
    Tick(714, death);
    SetFieldStr(715, Text(e, "PayerABN").trimmed());
    SetFieldStr(716, PrefillDateText(e, QStringLiteral("PaymentDate")));
    StoreOptional(e, "TaxFreeComponent", 717);
    // Boxes 714 and 718 are the yes and no of DeathBenefit, 719 marks a type N death benefit, and
    // no box records type D.
    Tick(718, !death);
    Tick(719, death && Is(e, "DeathBenefitType", "N"));
    SetFieldStr(721, Name(e));
    SetFieldVal(726, id);
    return true;
}

QString TNonGovtSuperLumpSumPrefill::ElementKey(const TRemotable &e)
{
    const bool death = Is(e, "DeathBenefit", "Y");
    // The key order follows WorksheetKey: name, ABN and date, then fields 711, 712, 713 and 717,
    // the name again, and boxes 714, 719 and 718.
    return KeyStart(e) + KeyABN(e) + KeyDate(e, "PaymentDate") + KeyTax(e) + ElementAmount(e, "TaxableComponent")
        + ElementAmount(e, "TaxableComponentUntaxed") + ElementAmount(e, "TaxFreeComponent") + TrimmedName(e)
        + Truth(death) + Truth(death && Is(e, "DeathBenefitType", "N")) + Truth(!death);
}

QString TNonGovtSuperLumpSumPrefill::WorksheetKey()
{
    return GetFieldText(710) + FormatABN(GetFieldText(715)) + GetFieldText(716) + FieldAmount(711) + FieldAmount(712)
        + FieldAmount(713) + FieldAmount(717) + GetFieldText(721) + Box(714) + Box(719) + Box(718);
}

// ---- superannuation income streams -------------------------------------------------

namespace {

// The order here is the order of worksheet fields 713 to 719. WriteElement and both keys depend on
// it.
const char *const kStreamAmounts[] = {"TaxableComponent",  "TaxableComponentUntaxed", "TaxFreeComponent",
                                      "TaxableOffsetAmt",  "LumpSumArrearsTaxed",     "LumpSumArrearsUntaxed",
                                      "LumpSumArrearsTaxFree"};

}  // namespace

TNonGovtSuperPrefill::TNonGovtSuperPrefill() : TWorksheetPrefill(kIncomeStream) {}

bool TNonGovtSuperPrefill::WriteElement(const TRemotable &e, int id)
{
    const auto tax = WholeUnits(e, "TotalAmtTaxPaid");
    // Income streams need no payment date, only a payer name, an ABN and a readable tax amount.
    if (!Has(e, "PayerName") || !Has(e, "PayerABN") || !tax)
        return false;
    SetFieldStr(710, kPrefix + Name(e));
    SetFieldStr(711, Text(e, "PayerABN").trimmed());
    SetFieldVal(712, *tax);
    int field = 713;
    // field advances for every member, present or not, so each amount keeps its own field.
    for (const char *member : kStreamAmounts)
        StoreOptional(e, member, field++);
    SetFieldStr(720, Name(e));
    // Here the id sits in field 725, not 726.
    SetFieldVal(725, id);
    return true;
}

QString TNonGovtSuperPrefill::ElementKey(const TRemotable &e)
{
    // Without a name, the key starts with the prefix minus its trailing space, unlike KeyStart.
    // ABN and date are not part of this key.
    QString key = Has(e, "PayerName") ? kPrefix + TrimmedName(e) : QStringLiteral("(PRE-FILL)");
    key += KeyTax(e);
    for (const char *member : kStreamAmounts)
        key += ElementAmount(e, member);
    return key + TrimmedName(e);
}

QString TNonGovtSuperPrefill::WorksheetKey()
{
    // Reads the tax from 712 and the seven amounts from 713 to 719 in kStreamAmounts order, as
    // ElementKey builds them.
    QString key = GetFieldText(710) + FieldAmount(712);
    for (int field = 713; field <= 719; ++field)
        key += FieldAmount(field);
    return key + GetFieldText(720);
}

}  // namespace dulo
