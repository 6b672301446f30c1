/*
 * Builds the prior-year pre-fill sections for last year's deductions and for study and training
 * debts. Each section keeps the downloaded item in a field of its own (2403 or 2401), clears what
 * an earlier pre-fill wrote, then writes or offers the new values. IsNewer and Summary compare the
 * current response with the previous one and with the kept copy. Rows that pre-fill adds to a grid
 * are told apart from the user's rows by kPrefillSource in their third cell.
 */
#include "prefill/base/DeductionAndDebtSections.h"

#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "prefill/base/PrefillRows.h"
#include "store/DuloFields.h"
#include "store/ReturnQuestions.h"
#include "store/ReviewRegistrations.h"
#include "store/Rounding.h"

#include <memory>
#include <optional>

namespace dulo {

namespace {

// A kept copy that cannot be parsed reads as null, so callers treat a damaged copy as no copy.
std::shared_ptr<const TRemotable> Kept(int field)
{
    try {
        return LoadITRDataObjectFromField(field);
    } catch (const EPrefillXmlError &) {
        return nullptr;
    }
}

// ---- prior-year deductions ----

const QString kPriorYearMember = QStringLiteral("PriorYearData");
const QString kPriorYearDate = QStringLiteral("PriorYearDataLastUpdatedDate");
constexpr int kDeductionsField = 2403;
const QString kPrefilledAmount = QStringLiteral("Pre-filled amount");

// One deduction offered from last year: its prior-year member, its grid, its review screen, the
// field its amount is written to, and the field that holds last year's amount while the offer is
// open.
struct TDeductionKind {
    int kind;
    const char *member;
    int list;
    QString screen;
    int amountField;
    int holdingField;
};
const TDeductionKind kKinds[] = {
    {3, "WorkRelatedClothingCleaningExpenses", 450, QStringLiteral("TQ23_03"), 84, 2345},
    {5, "OtherWorkRelatedExpenses", 453, QStringLiteral("TQ25_04"), 591, 2346},
    {8, "GiftOrDonations", 459, QStringLiteral("TQ30_02"), 90, 2347},
};
const char *const kClothingCode = "WorkRelatedClothingCleaningExpenseActionCode";

const TDeductionKind *KindOf(int kind)
{
    for (const TDeductionKind &k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

const TRemotable *Deductions(const TRemotable *priorYear)
{
    return priorYear ? priorYear->Object(QStringLiteral("Deductions")) : nullptr;
}

const TRemotable *DownloadedDeductions(const TRemotable *response)
{
    const TRemotable *data = PrefillDownloadedData(response);
    return Deductions(data ? data->Object(kPriorYearMember) : nullptr);
}

// Spaces are stripped first, so a code made only of spaces counts as blank.
bool Blank(const TRemotable &d, const char *member)
{
    return PrefillText(d, QLatin1String(member)).remove(QLatin1Char(' ')).isEmpty();
}

bool Above(const TRemotable &d, const char *member, long double limit)
{
    return PrefillAmount(d, QLatin1String(member)).value_or(0) > limit;
}

bool AboveZero(const TRemotable &d, const char *member)
{
    return PrefillRawAmount(d, QLatin1String(member)).value_or(0) > 0;
}

// Any of these other deductions in last year's data stops Apply from offering the three kinds.
bool OtherDeductionsLastYear(const TRemotable &d)
{
    if (Above(d, "ProjectPoolDeduction", 0.0011L) || Above(d, "TaxAffairManagementCost", 0.0011L)
        || !Blank(d, "WorkRelatedCarExpenseActionCode") || !Blank(d, "WorkRelatedSelfEducationExpensesActionCode"))
        return true;
    for (const char *member :
         {"WorkRelatedCarExpenses", "WorkRelatedSelfEducationExpenses", "WorkRelatedTravelExpenses",
          "AustFilmIndustryIncentives", "AustPensionUPPDeductibleAmt", "ForeignPensionUPPDeductibleAmt",
          "InterestAndDividendDeduction", "LowValuePoolDeduction", "OtherDeductions", "OtherDeductionsElectionExpenses"})
        if (AboveZero(d, member))
            return true;
    return false;
}

// The amount as the kind writes it: the nearest whole number (halves to
// even) for clothing and gifts, cents for other work-related expenses.
long double WrittenAmount(int kind, long double amount)
{
    return kind == 5 ? amount : RoundEven(amount);
}
// For kinds 3 and 8 the text is the rounded whole number, so 12.5 becomes "12"; this is the text
// Summary compares the grid cell against.
QString WrittenText(int kind, long double amount)
{
    return kind == 5 ? AmountText(amount, 2) : QString::number(static_cast<long long>(RoundEven(amount)));
}

}  // namespace

bool TDeductionsPrefill::HasDeduction(int kind) const
{
    const TRemotable *d = DownloadedDeductions(Response);
    if (!d)
        return false;
    switch (kind) {
    // Clothing counts as present even with no amount when it carries an action code.
    case 3: return AboveZero(*d, "WorkRelatedClothingCleaningExpenses") || !Blank(*d, kClothingCode);
    case 5: return AboveZero(*d, "OtherWorkRelatedExpenses");
    case 8: return AboveZero(*d, "GiftOrDonations");
    default: return false;
    }
}

void TDeductionsPrefill::ApplyDeduction(int kind)
{
    const TRemotable *d = DownloadedDeductions(Response);
    const TDeductionKind *k = KindOf(kind);
    if (!d || !k)
        return;
    // The grid row is label, amount text, source; Summary and RemovePrevious find the row by its
    // source cell.
    if (const auto amount = PrefillAmount(*d, QLatin1String(k->member))) {
        TPrefillGrid grid(k->list, 3);
        grid.Append({kPrefilledAmount, WrittenText(kind, *amount), kPrefillSource});
        grid.Store();
        SetFieldVal(k->amountField, WrittenAmount(kind, *amount));
    }
    if (kind == 3 && d->Has(QLatin1String(kClothingCode)))
        SetFieldStr(85, PrefillText(*d, QLatin1String(kClothingCode)));
}

TPrefillApplyResult TDeductionsPrefill::Apply()
{
    // The download is kept before anything is written, so Summary and IsNewer can read field 2403
    // afterwards.
    StoreDownloadedItem(kPriorYearMember, kDeductionsField);
    RemovePrevious();
    SetFieldChecked(2344);
    for (int field : {2351, 2352, 2353})
        SetFieldUnchecked(field);
    const TRemotable *d = DownloadedDeductions(Response);
    // Nothing is offered when the user already has deduction data or last year had other
    // deductions; the kept item and the cleared fields stay as written above.
    if (!d || AnyDeductionHasData() || OtherDeductionsLastYear(*d))
        return {};
    bool any = false;
    for (const TDeductionKind &k : kKinds) {
        if (!HasDeduction(k.kind))
            continue;
        // The holding field takes the amount unrounded; it is rounded only by ApplyDeduction.
        if (const auto amount = PrefillAmount(*d, QLatin1String(k.member)))
            SetFieldVal(k.holdingField, *amount);
        if (k.kind == 3 && d->Has(QLatin1String(kClothingCode)))
            SetFieldStr(2454, PrefillText(*d, QLatin1String(kClothingCode)));
        MarkForReview(k.screen);
        any = true;
    }
    // The overall deductions screen is marked only if at least one kind was offered.
    if (any)
        MarkForReview(QStringLiteral("TQPreFillDeductionsScreen"));
    return {};
}

void TDeductionsPrefill::RemovePrevious()
{
    for (const TDeductionKind &k : kKinds) {
        if (!GetFieldLst(k.list))
            continue;
        TPrefillGrid grid(k.list, 3);
        const int before = grid.RowCount();
        // Only rows that pre-fill added are removed, and the user's own rows stay.
        grid.RemoveRows([](const QStringList &r) { return r.at(2) == kPrefillSource; });
        grid.Store();
        // The amount and the clothing code are cleared only when a pre-filled row was actually
        // removed, so an amount the user entered without pre-fill is kept.
        if (grid.RowCount() == before)
            continue;
        SetFieldVal(k.amountField, 0);
        if (k.list == 450)
            SetFieldStr(85, QString());
    }
}

unsigned char TDeductionsPrefill::IsNewer(const TRemotable *previous)
{
    const TRemotable *data = PrefillDownloadedData(Response);
    const TRemotable *d = DownloadedDeductions(Response);
    // d is reached through data, so data is set whenever d is.
    if (!d || !data->Has(kPriorYearDate))
        return 0;
    bool offered = d->Has(QLatin1String(kClothingCode));
    for (const TDeductionKind &k : kKinds)
        offered = offered || d->Has(QLatin1String(k.member));
    if (!offered)
        return 0;
    const TRemotable *before = PrefillDownloadedData(previous);
    if (!before || !before->Has(kPriorYearDate))
        return 1;
    const auto kept = Kept(kDeductionsField);
    if (!kept || !Deductions(kept->Object(kPriorYearMember)))
        return 1;
    // 0 means nothing to offer, 1 means new or no usable earlier copy, 2 means the same update
    // date as before, and 3 means a later download.
    return data->Wrapped(kPriorYearDate) != before->Wrapped(kPriorYearDate) ? 3 : 2;
}

QString TDeductionsPrefill::Summary()
{
    int unchanged = 0;
    int changed = 0;
    int added = 0;
    const auto kept = Kept(kDeductionsField);
    const TRemotable *d = kept ? Deductions(kept->Object(kPriorYearMember)) : nullptr;
    if (d) {
        for (const TDeductionKind &k : kKinds) {
            const auto amount = PrefillAmount(*d, QLatin1String(k.member));
            if (!amount)
                continue;
            const QStringList *entries = GetFieldLst(k.list);
            const TPrefillGrid grid(k.list, 3);
            // indexOf searches the flattened grid cells, so at points at the source cell of the
            // first pre-filled row, and at - 1 is that row's amount text.
            qsizetype at = -1;
            if (entries && grid.HasPrefilledRow(2))
                at = entries->indexOf(kPrefillSource);
            // -1 (no pre-filled row) counts as added; for example, cells "Pre-filled amount",
            // "120", source give at = 2, and the row is unchanged if WrittenText gives "120".
            if (at <= 0)
                ++added;
            else if (entries->at(at - 1).trimmed() == WrittenText(k.kind, *amount))
                ++unchanged;
            else
                ++changed;
        }
        if (d->Has(QLatin1String(kClothingCode))) {
            const QString code = GetFieldText(85);
            if (code.isEmpty())
                ++added;
            else if (code == PrefillText(*d, QLatin1String(kClothingCode)))
                ++unchanged;
            else
                ++changed;
        }
    }
    return FormatSectionSummary(*this, Response, ItemId, unchanged + changed + added, changed, added, 0, 0);
}

// ---- study and training debts ----

namespace {

const QString kHelpMember = QStringLiteral("HELP");
const QString kHelpDate = QStringLiteral("HELPLastUpdatedDate");
constexpr int kHelpField = 2401;
// Checked when the user has accepted the downloaded debt balances into 544 and 824.
constexpr int kAccepted = 2341;

}  // namespace

void THELPSFSSPrefill::WriteDebtAmounts()
{
    // The old balances are cleared first; accepted is checked again only when the kept item holds
    // a balance.
    RemovePrevious();
    const auto kept = Kept(kHelpField);
    const TRemotable *help = kept ? kept->Object(kHelpMember) : nullptr;
    if (!help)
        return;
    if (const auto balance = PrefillAmount(*help, QStringLiteral("HECSBalance"))) {
        SetFieldVal(544, *balance);
        SetFieldChecked(kAccepted);
    }
    if (const auto balance = PrefillAmount(*help, QStringLiteral("HESLBalance"))) {
        SetFieldVal(824, *balance);
        SetFieldChecked(kAccepted);
    }
}

TPrefillApplyResult THELPSFSSPrefill::Apply()
{
    StoreDownloadedItem(kHelpMember, kHelpField);
    // An earlier acceptance is carried over to the new download; otherwise the user is asked to
    // review it.
    if (FieldChecked(kAccepted))
        WriteDebtAmounts();
    else
        MarkForReview(QStringLiteral("TQDownloadedHELPSFSSData"));
    const TRemotable *data = PrefillDownloadedData(Response);
    const TRemotable *help = data ? data->Object(kHelpMember) : nullptr;
    // These are set after WriteDebtAmounts because its RemovePrevious zeroes 2339 and 2340.
    SetFieldVal(2339, help ? PrefillAmount(*help, QStringLiteral("HECSBalance")).value_or(0) : 0);
    SetFieldVal(2340, help ? PrefillAmount(*help, QStringLiteral("HESLBalance")).value_or(0) : 0);
    return {};
}

void THELPSFSSPrefill::RemovePrevious()
{
    SetFieldVal(2339, 0);
    SetFieldVal(2340, 0);
    // 544 and 824 are zeroed only if they came from an acceptance, so amounts the user typed stay.
    if (FieldChecked(kAccepted)) {
        SetFieldVal(544, 0);
        SetFieldVal(824, 0);
    }
    SetFieldUnchecked(kAccepted);
}

unsigned char THELPSFSSPrefill::IsNewer(const TRemotable *previous)
{
    const TRemotable *current = PrefillDownloadedData(Response);
    if (!current || !current->Has(kHelpMember) || !current->Has(kHelpDate))
        return 0;
    const TRemotable *before = PrefillDownloadedData(previous);
    if (!before || !before->Has(kHelpDate) || !before->Has(kHelpMember))
        return 1;
    const auto kept = Kept(kHelpField);
    if (!kept || !kept->Has(kHelpMember))
        return 1;
    // Same 0 to 3 scale as the deductions section.
    return current->Wrapped(kHelpDate) != before->Wrapped(kHelpDate) ? 3 : 2;
}

QString THELPSFSSPrefill::Summary()
{
    int total = 0;
    int added = 0;
    const auto kept = Kept(kHelpField);
    if (const TRemotable *help = kept ? kept->Object(kHelpMember) : nullptr) {
        // Two items are reported whenever a kept HELP item exists; added counts the balances still
        // waiting for acceptance.
        total = 2;
        if (!FieldChecked(kAccepted))
            added = (help->Has(QStringLiteral("HECSBalance")) ? 1 : 0) + (help->Has(QStringLiteral("HESLBalance")) ? 1 : 0);
    }
    return FormatSectionSummary(*this, Response, ItemId, total, 0, added, 0, 0);
}

}  // namespace dulo
