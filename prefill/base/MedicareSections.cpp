/*
 * Builds the two Medicare pre-fill items from the same downloaded Medicare element: private health
 * insurance policies go into grid 972 and medical expenses into grid 500, each item keeping its
 * own copy of the element (fields 2399 and 2398). Each Apply checks every entry first, stores the
 * download, clears its earlier pre-filled rows through RemovePrevious and appends one row per
 * entry tagged with kPrefillSource. IsNewer compares the download against the item's own kept copy
 * rather than the previous response it is given. Summary reloads that kept copy and matches it
 * against the tagged grid rows to count total, changed and added entries.
 */
#include "prefill/base/MedicareSections.h"

#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "prefill/base/PrefillRows.h"
#include "store/DeductionItems.h"
#include "store/DuloFields.h"
#include "store/OffsetItems.h"
#include "store/ReviewRegistrations.h"

#include <memory>

namespace dulo {

namespace {

// Both items read this element, both from the download and from their own kept copies.
const QString kMedicareMember = QStringLiteral("MedicareData");
const QString kMandatoryMissing = QStringLiteral("Mandatory data not supplied");

// Removal is allowed only between an Apply and its own RemovePrevious, so
// the download's own call for an item without data changes nothing.
bool surchargeRemovalAllowed = false;
// Each flag is set by its Apply just before it calls RemovePrevious, and that RemovePrevious
// clears it again, so any later call returns at once until the next Apply.
bool expensesRemovalAllowed = false;

// Null when the response holds no downloaded data or the data lacks the Medicare element; the
// ForEach helpers below then visit nothing.
const TRemotable *Medicare(const TRemotable *response)
{
    const TRemotable *data = PrefillDownloadedData(response);
    return data ? data->Object(kMedicareMember) : nullptr;
}

// A kept copy that cannot be read counts as nothing kept, so IsNewer reports first data and
// Summary reports zero counts.
std::shared_ptr<const TRemotable> Kept(int field)
{
    try {
        return LoadITRDataObjectFromField(field);
    } catch (const EPrefillXmlError &) {
        return nullptr;
    }
}

// The caller keeps `kept` alive while it uses the returned pointer, since the pointer refers into
// that object.
const TRemotable *KeptMedicare(const std::shared_ptr<const TRemotable> &kept)
{
    return kept ? kept->Object(kMedicareMember) : nullptr;
}

void MarkAll(std::initializer_list<const char *> screens)
{
    for (const char *screen : screens)
        MarkForReview(QLatin1String(screen));
}

// ---- private health insurance ----

constexpr int kPolicyGrid = 972;
constexpr int kPolicyField = 2399;

// All five members are required, so a single missing member makes Apply fail the whole item.
bool PolicyComplete(const TRemotable &fund)
{
    for (const char *member :
         {"CoverPeriodStartDate", "CoverPeriodEndDate", "PolicyCoverType", "PolicyIdentityCode", "PolicyNumber"})
        if (!fund.Has(QLatin1String(member)))
            return false;
    return true;
}

// Visits every fund of every PHIDetails entry in document order; with no data nothing is visited,
// so an empty download passes Apply's completeness check.
template <typename F>
void ForEachFund(const TRemotable *medicare, F f)
{
    if (!medicare)
        return;
    for (const auto &detail : medicare->Items(QStringLiteral("PHIDetails")))
        for (const auto &fund : detail->Items(QStringLiteral("PHIFunds")))
            f(*fund);
}

// ---- medical expenses ----

constexpr int kExpenseGrid = 500;
constexpr int kExpenseField = 2398;

// The callback also receives the member because the row description takes the given name from the
// member, not from the expense.
template <typename F>
void ForEachExpense(const TRemotable *medicare, F f)
{
    if (!medicare)
        return;
    for (const auto &member : medicare->Items(QStringLiteral("MemberDetails")))
        for (const auto &expense : member->Items(QStringLiteral("MedicalExpenses")))
            f(*member, *expense);
}

// Apply writes amounts with this call and Summary compares against it, so both produce the same
// text for the same amount.
QString Whole(const TRemotable &e, const char *member) { return PrefillAmountText(e, QLatin1String(member), 0); }

}  // namespace

TPrefillApplyResult TMedicareLevySurchargePrefill::Apply()
{
    const TRemotable *medicare = Medicare(Response);
    bool complete = true;
    ForEachFund(medicare, [&](const TRemotable &fund) { complete = complete && PolicyComplete(fund); });
    // Checked before anything changes, so a failed item leaves the return
    // as it was.
    if (!complete)
        return TPrefillApplyResult::Failed(kMandatoryMissing);

    // The download is stored before the rows are rebuilt, and old pre-filled rows are removed
    // before new ones are appended, so applying twice replaces rows instead of duplicating them.
    StoreDownloadedItem(kMedicareMember, kPolicyField);
    surchargeRemovalAllowed = true;
    RemovePrevious();
    TPrefillGrid grid(kPolicyGrid, 8);
    ForEachFund(medicare, [&](const TRemotable &fund) {
        QString cover = PrefillText(fund, QStringLiteral("PolicyCoverType"));
        // A "B" cover is written to the grid as "C"; IsNewer still counts "B" as hospital cover.
        if (cover == QLatin1String("B"))
            cover = QStringLiteral("C");
        // Eight cells: start date, end date, cover, identity code, policy number, an empty cell,
        // the downloaded marker and, in column 7, the source marker that RemovePrevious and
        // Summary test.
        grid.Append({PrefillDateText(fund, QStringLiteral("CoverPeriodStartDate")),
                     PrefillDateText(fund, QStringLiteral("CoverPeriodEndDate")), cover,
                     PrefillText(fund, QStringLiteral("PolicyIdentityCode")),
                     PrefillText(fund, QStringLiteral("PolicyNumber")), QString(), kDownloaded, kPrefillSource});
    });
    grid.Store();
    MarkAll({"TQM2_02", "TQM2_11", "TQM2_13"});
    // Totals are recalculated only after the grid is stored, so they include the new rows.
    PrivateHealthInsuranceTotals();
    return {};
}

void TMedicareLevySurchargePrefill::RemovePrevious()
{
    if (!surchargeRemovalAllowed)
        return;
    TPrefillGrid grid(kPolicyGrid, 8);
    grid.RemoveRows([](const QStringList &r) { return r.at(7) == kPrefillSource; });
    grid.Store();
    surchargeRemovalAllowed = false;
}

// Returns 0 unless the download has PHIDetails with at least one fund whose cover is "H" or "B";
// then 3 when the kept copy already has PHIDetails, else 1. A download whose only fund has cover
// "E" gives 0.
unsigned char TMedicareLevySurchargePrefill::IsNewer(const TRemotable *)
{
    const TRemotable *medicare = Medicare(Response);
    if (!medicare || !medicare->Has(QStringLiteral("PHIDetails")))
        return 0;
    bool hospital = false;
    ForEachFund(medicare, [&](const TRemotable &fund) {
        const QString cover = PrefillText(fund, QStringLiteral("PolicyCoverType"));
        hospital = hospital || cover == QLatin1String("H") || cover == QLatin1String("B");
    });
    if (!hospital)
        return 0;
    const auto kept = Kept(kPolicyField);
    const TRemotable *before = KeptMedicare(kept);
    return before && before->Has(QStringLiteral("PHIDetails")) ? 3 : 1;
}

QString TMedicareLevySurchargePrefill::Summary()
{
    int total = 0;
    int changed = 0;
    int added = 0;
    const auto kept = Kept(kPolicyField);
    const TRemotable *medicare = KeptMedicare(kept);
    const TPrefillGrid grid(kPolicyGrid, 8);
    // Counts stay zero unless the kept copy has PHIDetails and column 7 holds a pre-filled row.
    // Each kept fund is looked up by policy number in column 4 among tagged rows; no match adds to
    // added, a match whose dates, cover or code differ adds to changed.
    if (medicare && medicare->Has(QStringLiteral("PHIDetails")) && grid.HasPrefilledRow(7)) {
        ForEachFund(medicare, [&](const TRemotable &fund) {
            ++total;
            int found = -1;
            for (int row = 0; row < grid.RowCount() && found < 0; ++row)
                if (grid.Cell(row, 7) == kPrefillSource
                    && grid.Cell(row, 4).trimmed() == PrefillText(fund, QStringLiteral("PolicyNumber")))
                    found = row;
            if (found < 0)
                ++added;
            else if (grid.Cell(found, 0).trimmed() != PrefillDateText(fund, QStringLiteral("CoverPeriodStartDate"))
                     || grid.Cell(found, 1).trimmed() != PrefillDateText(fund, QStringLiteral("CoverPeriodEndDate"))
                     || grid.Cell(found, 2).trimmed() != PrefillText(fund, QStringLiteral("PolicyCoverType"))
                     || grid.Cell(found, 3).trimmed() != PrefillText(fund, QStringLiteral("PolicyIdentityCode")))
                ++changed;
        });
    }
    return FormatSectionSummary(*this, Response, ItemId, total, changed, added, 0, 0);
}

TPrefillApplyResult TMedicarePrefill::Apply()
{
    const TRemotable *medicare = Medicare(Response);
    bool complete = true;
    ForEachExpense(medicare, [&](const TRemotable &member, const TRemotable &expense) {
        complete = complete && expense.Has(QStringLiteral("ChargeAmt")) && expense.Has(QStringLiteral("ServiceType"))
            && member.Has(QStringLiteral("GivenName"));
    });
    if (!complete)
        return TPrefillApplyResult::Failed(kMandatoryMissing);

    StoreDownloadedItem(kMedicareMember, kExpenseField);
    expensesRemovalAllowed = true;
    RemovePrevious();
    // Field 2455 is checked here and unchecked by RemovePrevious, so it follows whether pre-filled
    // expense rows exist.
    SetFieldChecked(2455);
    TPrefillGrid grid(kExpenseGrid, 6);
    // Numbers expenses from 1 across all members, so the third expense's description reads "3 -
    // Medicare - " plus the given name, " - " and the service type; Summary rebuilds this text to
    // find the row.
    int n = 0;
    ForEachExpense(medicare, [&](const TRemotable &member, const TRemotable &expense) {
        grid.Append({QString::number(++n) + QStringLiteral(" - Medicare - ")
                         + PrefillText(member, QStringLiteral("GivenName")) + QStringLiteral(" - ")
                         + PrefillText(expense, QStringLiteral("ServiceType")),
                     Whole(expense, "ChargeAmt"), Whole(expense, "TotalBenefitsPaid"),
                     Whole(expense, "TotalReceiptsPresented"), kDownloaded, kPrefillSource});
    });
    grid.Store();
    MarkAll({"TQT8_01", "TQ40_01"});
    MedicalExpensesTotal();
    return {};
}

void TMedicarePrefill::RemovePrevious()
{
    if (!expensesRemovalAllowed)
        return;
    TPrefillGrid grid(kExpenseGrid, 6);
    grid.RemoveRows([](const QStringList &r) { return r.at(5) == kPrefillSource; });
    grid.Store();
    expensesRemovalAllowed = false;
    SetFieldUnchecked(2455);
}

// Returns 0 when the download lacks MemberDetails, 3 when the kept copy already has them and 1
// otherwise.
unsigned char TMedicarePrefill::IsNewer(const TRemotable *)
{
    const TRemotable *medicare = Medicare(Response);
    if (!medicare || !medicare->Has(QStringLiteral("MemberDetails")))
        return 0;
    const auto kept = Kept(kExpenseField);
    const TRemotable *before = KeptMedicare(kept);
    return before && before->Has(QStringLiteral("MemberDetails")) ? 3 : 1;
}

QString TMedicarePrefill::Summary()
{
    int total = 0;
    int changed = 0;
    int added = 0;
    const auto kept = Kept(kExpenseField);
    const TPrefillGrid grid(kExpenseGrid, 6);
    // Counts stay zero unless a kept copy exists and column 5 holds a pre-filled row.
    if (kept && grid.HasPrefilledRow(5)) {
        int n = 0;
        ForEachExpense(KeptMedicare(kept), [&](const TRemotable &member, const TRemotable &expense) {
            ++total;
            ++n;
            const bool named = member.Has(QStringLiteral("GivenName")) && expense.Has(QStringLiteral("ServiceType"));
            // When the name or service type is missing the key keeps only the number and
            // separators, which matches a row only if Apply wrote one with those parts empty.
            const QString key = named ? QString::number(n) + QStringLiteral(" - Medicare - ")
                    + PrefillText(member, QStringLiteral("GivenName")) + QStringLiteral(" - ")
                    + PrefillText(expense, QStringLiteral("ServiceType"))
                                      : QString::number(n) + QStringLiteral(" - Medicare -  - ");
            int found = -1;
            for (int row = 0; row < grid.RowCount() && found < 0; ++row)
                if (grid.Cell(row, 5) == kPrefillSource && grid.Cell(row, 0).trimmed() == key)
                    found = row;
            // Only the charge and benefits columns are compared; a change in receipts alone does
            // not count as changed.
            if (found < 0)
                ++added;
            else if (grid.Cell(found, 1) != Whole(expense, "ChargeAmt")
                     || grid.Cell(found, 2) != Whole(expense, "TotalBenefitsPaid"))
                ++changed;
        });
    }
    return FormatSectionSummary(*this, Response, ItemId, total, changed, added, 0, 0);
}

}  // namespace dulo
