/*
 * Builds the payment summary pre-fill items. Government payments (TCLPrefill) go to lists 401, 402
 * and 847 by their return label; individual non-business summaries (TDINBPrefill) go to five
 * lists, sharing list 401 with TCLPrefill; attributed personal services summaries (TDAIPPrefill)
 * go to grid 102. Each Apply stores the download in its field, removes earlier rows tagged with
 * kPrefillSource and appends new tagged rows. TCLPrefill and TDINBPrefill save their IsNewer
 * result in lastIsNewer_, which their RemovePrevious reads to decide whether the user's reason
 * rows stay. The Status methods read kept items to decide whether a related item has anything to
 * show, and each Summary matches a kept item against the tagged rows to count entries for
 * FormatSectionSummary.
 */
#include "prefill/base/PaymentSummarySections.h"

#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "prefill/base/PrefillRows.h"
#include "prefill/base/TaxWithheldShare.h"
#include "store/DuloFields.h"
#include "store/IdentifierChecks.h"
#include "store/IncomeItems.h"
#include "store/Recalc.h"
#include "store/ReviewRegistrations.h"

#include <QHash>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>
#include <stdexcept>

namespace dulo {

namespace {

// The elements of `member` kept in `field`; none when the field holds no
// item or its text cannot be read (then there is nothing to show).
std::shared_ptr<const TRemotable> KeptItem(int field)
{
    // A read failure gives null, so the Status methods return 0 and the Summary methods report
    // zero counts.
    try {
        return LoadITRDataObjectFromField(field);
    } catch (const EPrefillXmlError &) {
        return nullptr;
    }
}

// The amount read as pre-fill amounts are (a zero reads as 0.0011); an
// absent or unreadable amount as none.
long double Amount(const TRemotable &element, const char *member)
{
    // An absent or unreadable amount gives 0, which stays below kZeroMarker, so the `>
    // kZeroMarker` tests treat it like a downloaded zero.
    const auto value = element.Wrapped(QLatin1String(member));
    if (!value)
        return 0;
    try {
        return DecimalToAmount(*value, false);
    } catch (const std::invalid_argument &) {
        return 0;
    }
}

// Compared with `>` so that a downloaded zero, which reads as this value, counts as no amount.
constexpr long double kZeroMarker = 0.0011L;

}  // namespace

// Only stores the download in its field; nothing is written to any grid.
TPrefillApplyResult TKeptOnlyPrefill::Apply()
{
    StoreDownloadedItem(member_, field_);
    return {};
}

unsigned char TKeptOnlyPrefill::IsNewer(const TRemotable *previous)
{
    return StandardIsNewer(Response, previous, member_, dateMember_, field_);
}

// These statuses are simply those of the matching pre-fill classes.
unsigned char TDBUSPaymentSummaries::Status() { return PrefillItemStatusOfClass(QStringLiteral("TDBUSPrefill")); }

unsigned char TDLHOPaymentSummaries::Status() { return PrefillItemStatusOfClass(QStringLiteral("TDLHOPrefill")); }

}  // namespace dulo

namespace dulo {

// Takes TCLPrefill's status as soon as one kept summary has a remote area allowance or exempt
// amount, or has no return label and a taxable or withheld amount; otherwise 0. A summary labelled
// "5" with only a taxable amount matches nothing here.
unsigned char TWelfarePayments::Status()
{
    const auto kept = KeptItem(2405);
    if (!kept)
        return 0;
    for (const auto &e : kept->Items(QStringLiteral("GovtPaymentSummary"))) {
        const bool noLabel = e->Wrapped(QStringLiteral("TaxReturnLabel")).value_or(QString()).isEmpty();
        if (Amount(*e, "RemoteAreaAllowanceAmt") > kZeroMarker || Amount(*e, "TaxExemptAmt") > kZeroMarker
            || (noLabel && (Amount(*e, "TaxableIncomeAmt") > kZeroMarker || Amount(*e, "TaxWithheldAmt") > kZeroMarker)))
            return PrefillItemStatusOfClass(QStringLiteral("TCLPrefill"));
    }
    return 0;
}

unsigned char TDINBPaymentSummaries::Status()
{
    const auto kept = KeptItem(2406);
    if (!kept)
        return 0;
    for (const auto &e : kept->Items(QStringLiteral("IndividualNonBusinessPaymentSummary"))) {
        // A downloaded zero is no other income.
        const auto other = e->Wrapped(QStringLiteral("OtherIncome"));
        // Qualifies only a salary summary ("S") whose other income is present, above zero and not
        // the zero marker.
        if (e->Wrapped(QStringLiteral("IncomeType")) == QStringLiteral("S") && other
            && Amount(*e, "OtherIncome") > 0 && Amount(*e, "OtherIncome") != kZeroMarker)
            return PrefillItemStatusOfClass(QStringLiteral("TDINBPrefill"));
    }
    return 0;
}

unsigned char TDAIPPaymentSummaries::Status() { return PrefillItemStatusOfClass(QStringLiteral("TDAIPPrefill")); }

}  // namespace dulo

// Government payments.
namespace dulo {

namespace {

const QString kMandatoryMissing = QStringLiteral("Mandatory data not supplied");
const QString kGovtMember = QStringLiteral("GovtPaymentSummary");
const QString kGovtDate = QStringLiteral("GovtPaymentSummaryLastUpdatedDate");
constexpr int kGovtField = 2405;
const QString kPayg = QStringLiteral("PAYG");

// Stops at the first missing member; an empty list passes.
bool HasAll(const TRemotable &element, std::initializer_list<const char *> members)
{
    for (const char *m : members)
        if (!element.Has(QLatin1String(m)))
            return false;
    return true;
}

bool GovtComplete(const TRemotable &e)
{
    return HasAll(e, {"BenefitTypeCode", "BenefitTypeDescription", "GroupTypeCode", "PaymentPeriodStartDate",
                      "PaymentPeriodEndDate"});
}

// The amount test of the item 5 and 6 rows: either amount above zero.
bool GovtHasAmount(const TRemotable &e)
{
    // An absent amount counts as 0, so at least one of the two amounts must be strictly positive.
    return PrefillRawAmount(e, QStringLiteral("TaxableIncomeAmt")).value_or(0) > 0
        || PrefillRawAmount(e, QStringLiteral("TaxWithheldAmt")).value_or(0) > 0;
}

// Highest id in `column`; -1 when no row has one.
long long HighestId(const TPrefillGrid &grid, int column)
{
    // Cells that do not parse as whole numbers are skipped; ids "3", "" and "7" give 7, so the
    // next id is 8.
    long long highest = -1;
    for (int row = 0; row < grid.RowCount(); ++row) {
        bool ok = false;
        const long long id = grid.Cell(row, column).trimmed().toLongLong(&ok);
        if (ok && id > highest)
            highest = id;
    }
    return highest;
}

// Deletes from a reason list (six cells a row) the rows whose index starts
// with `prefix`.
void RemoveReasonRows(int field, const QString &prefix)
{
    TPrefillGrid reasons(field, 6);
    // Rows are matched on column 5 without regard to case, so the prefix "CL" also removes rows
    // starting with "cl".
    reasons.RemoveRows([&](const QStringList &row) { return row.at(5).startsWith(prefix, Qt::CaseInsensitive); });
    // The list is stored back only when GetFieldLst returns one for this field.
    if (GetFieldLst(field))
        reasons.Store();
}

// One summary comparison: the counts of FormatSectionSummary.
struct TSummaryCounts {
    int total = 0;
    int changed = 0;
    int added = 0;

    // Each call adds one to total; a missing row adds to added, a found row that differs adds to
    // changed, and a found row that is the same adds to neither.
    void Count(bool found, bool same)
    {
        ++total;
        if (!found)
            ++added;
        else if (!same)
            ++changed;
    }
};

}  // namespace

// The same text is the column 0 key that Summary matches, so Apply and Summary must build it
// identically.
QString TCLPrefill::PaymentDescription(const TRemotable &summary)
{
    return PrefillText(summary, QStringLiteral("BenefitTypeDescription")) + QStringLiteral(" from ")
        + PrefillDateText(summary, QStringLiteral("PaymentPeriodStartDate")) + QStringLiteral(" to ")
        + PrefillDateText(summary, QStringLiteral("PaymentPeriodEndDate"));
}

QString TCLPrefill::TaxableAmountText(const TRemotable &summary)
{
    return PrefillAmountText(summary, QStringLiteral("TaxableIncomeAmt"), 0);
}

QString TCLPrefill::TaxWithheldText(const TRemotable &summary)
{
    return PrefillAmountText(summary, QStringLiteral("TaxWithheldAmt"), 0);
}

// After storing and clearing, runs one pass per list over all summaries; each pass writes only
// summaries whose return label matches that list's label.
TPrefillApplyResult TCLPrefill::Apply()
{
    StoreDownloadedItem(kGovtMember, kGovtField);
    RemovePrevious();
    const auto &summaries = PrefillElements(Response, kGovtMember);
    bool incomplete = false;

    struct ListRule {
        int field;
        int columns;
        QString label;
    };
    for (const ListRule &list : {ListRule{401, 8, QStringLiteral("5")}, ListRule{402, 6, QStringLiteral("6")},
                                 ListRule{847, 5, QStringLiteral("24")}}) {
        // Numbering restarts for every list, so CL numbers run 1, 2, … within lists 401 and 402;
        // reason rows are removed by the "CL" prefix.
        item5Number_ = 1;
        item6Number_ = 1;
        TPrefillGrid grid(list.field, list.columns);
        // New ids continue after the highest id already in column 7, so rows the user kept keep
        // their own ids; only list 401 rows receive an id.
        long long nextId = HighestId(grid, 7) + 1;
        for (const auto &e : summaries) {
            // An incomplete summary is skipped in every pass but does not stop the others from
            // being written.
            if (!GovtComplete(*e)) {
                incomplete = true;
                continue;
            }
            if (PrefillText(*e, QStringLiteral("TaxReturnLabel")) != list.label)
                continue;
            const QString description = PaymentDescription(*e);
            // Label 5 and 6 rows need a positive amount, while label 24 rows are written whatever
            // their amounts; a label "6" summary whose two amounts are both 0 gets no row.
            if (list.field == 401 && GovtHasAmount(*e)) {
                grid.Append({description, TaxableAmountText(*e), TaxWithheldText(*e), kDownloaded, kPrefillSource,
                             QStringLiteral("N"), QStringLiteral("CL") + QString::number(item5Number_++),
                             QString::number(nextId++)});
                MarkForReview(QStringLiteral("TQ01_03"));
            } else if (list.field == 402 && GovtHasAmount(*e)) {
                grid.Append({description, TaxableAmountText(*e), TaxWithheldText(*e), kDownloaded, kPrefillSource,
                             QStringLiteral("CL") + QString::number(item6Number_++)});
                MarkForReview(QStringLiteral("TQ02_02"));
            } else if (list.field == 847) {
                grid.Append({description, QStringLiteral("O"), TaxableAmountText(*e), kDownloaded, kPrefillSource});
                SetFieldChecked(2447);
                MarkForReview(QStringLiteral("TQ19_02"));
                MarkForReview(QStringLiteral("TQ19_10"));
            }
        }
        grid.Store();
    }
    // Totals run only after all three lists are stored.
    GovernmentPaymentsTotals();
    // The complete summaries stay written; the download records the item as
    // failed.
    return incomplete ? TPrefillApplyResult::Failed(kMandatoryMissing) : TPrefillApplyResult{};
}

void TCLPrefill::RemovePrevious()
{
    TPrefillGrid allowances(401, 8);
    // List 401 also holds TDINBPrefill's rows, which carry "PAYG" in column 5, so only this item's
    // rows are removed.
    allowances.RemoveRows([](const QStringList &r) { return r.at(4) == kPrefillSource && r.at(5) != kPayg; });
    allowances.Store();
    TPrefillGrid pensions(402, 6);
    pensions.RemoveRows([](const QStringList &r) { return r.at(4) == kPrefillSource; });
    pensions.Store();
    TPrefillGrid other(847, 5);
    other.RemoveRows([](const QStringList &r) { return r.at(4) == kPrefillSource; });
    other.Store();
    // An unchanged download keeps the reasons the user gave for changed rows.
    if (lastIsNewer_ != 2) {
        RemoveReasonRows(2367, QStringLiteral("CL"));
        if (QStringList *reasons = GetFieldLst(2368))
            reasons->clear();
    }
}

// The saved value is what the next RemovePrevious uses to decide whether reason rows stay.
unsigned char TCLPrefill::IsNewer(const TRemotable *previous)
{
    lastIsNewer_ = StandardIsNewer(Response, previous, kGovtMember, kGovtDate, kGovtField);
    return lastIsNewer_;
}

// Each kept summary labelled 5, 6 or 24 is matched by its description in column 0 among tagged
// rows; summaries with other labels are not counted. For list 847 only the taxable amount in
// column 2 is compared, for the others the amounts in columns 1 and 2.
QString TCLPrefill::Summary()
{
    TSummaryCounts counts;
    const std::shared_ptr<const TRemotable> kept = KeptItem(kGovtField);
    if (kept) {
        const TPrefillGrid allowances(401, 8);
        const TPrefillGrid pensions(402, 6);
        const TPrefillGrid other(847, 5);
        for (const auto &e : kept->Items(kGovtMember)) {
            const QString label = PrefillText(*e, QStringLiteral("TaxReturnLabel"));
            const TPrefillGrid *grid = label == QLatin1String("5") ? &allowances
                : label == QLatin1String("6")                       ? &pensions
                : label == QLatin1String("24")                      ? &other
                                                                     : nullptr;
            if (!grid)
                continue;
            const QString description = PaymentDescription(*e);
            int found = -1;
            for (int row = 0; row < grid->RowCount() && found < 0; ++row)
                if (grid->Cell(row, 4) == kPrefillSource && grid->Cell(row, 0) == description)
                    found = row;
            bool same = false;
            if (found >= 0) {
                if (grid == &other)
                    same = grid->Cell(found, 2).trimmed() == TaxableAmountText(*e);
                else
                    same = grid->Cell(found, 1).trimmed() == TaxableAmountText(*e)
                        && grid->Cell(found, 2).trimmed() == TaxWithheldText(*e);
            }
            counts.Count(found >= 0, same);
        }
    }
    return FormatSectionSummary(*this, Response, ItemId, counts.total, counts.changed, counts.added, 0, 0);
}

}  // namespace dulo

// Individual non-business payment summaries.
namespace dulo {

namespace {

const QString kDinbMember = QStringLiteral("IndividualNonBusinessPaymentSummary");
const QString kDinbDate = QStringLiteral("IndividualNonBusinessLastUpdatedDate");
constexpr int kDinbField = 2406;

bool DinbComplete(const TRemotable &e)
{
    return HasAll(e, {"PaymentSummaryType", "PayerABN", "PayerName", "TotalAmtTaxPaid", "IncomeType"});
}

// Present: the member is there and reads above the zero marker.
bool Present(const TRemotable &e, const char *member)
{
    // An absent member reads as 0 and a downloaded zero as the marker, so neither counts as
    // present.
    return PrefillAmount(e, QLatin1String(member)).value_or(0) > kZeroMarker;
}

QString AmountCell(const TRemotable &e, const char *member) { return PrefillAmountText(e, QLatin1String(member), 0); }

QString ShareText(const TRemotable &e, unsigned char kind)
{
    // The share is divided by 10000 before formatting, so a share of 1234500 is written as the
    // amount 123.45.
    return AmountText(static_cast<long double>(TDINBPrefill::TaxWithheldShare(e, kind)) / 10000, 0);
}

QString NameAndABN(const TRemotable &e)
{
    return PrefillText(e, QStringLiteral("PayerName")) + QLatin1Char(' ') + PrefillText(e, QStringLiteral("PayerABN"));
}

QString WithoutBlanks(QString text) { return text.remove(QLatin1Char(' ')); }

// One target list: its field, its column count, the column holding the source marker that
// RemovePrevious tests, and the screens marked when rows are written or cleared when none are.
struct TDinbList {
    int field;
    int columns;
    int sourceColumn;
    QStringList screens;
};

const TDinbList kDinbLists[] = {
    {404, 11, 9, {QStringLiteral("TQ03_07")}},
    {405, 6, 4, {QStringLiteral("TQ03_11")}},
    {401, 8, 4, {QStringLiteral("TQ01_03")}},
    {403, 5, 3, {QStringLiteral("TQ08_02")}},
    {447, 6, 4, {QStringLiteral("TQ19_02"), QStringLiteral("TQ19_04")}},
};

}  // namespace

QString TDINBPrefill::CDEPDescription(const TRemotable &summary)
{
    return QStringLiteral("CDEP from ") + NameAndABN(summary);
}

QString TDINBPrefill::CDEPAmountText(const TRemotable &summary) { return AmountCell(summary, "CDEPPaymentAmt"); }

QString TDINBPrefill::CDEPTaxWithheldText(const TRemotable &summary) { return ShareText(summary, 2); }

bool TDINBPrefill::HasCDEPAmount(const TRemotable &summary) { return Present(summary, "CDEPPaymentAmt"); }

long long TDINBPrefill::TaxWithheldShare(const TRemotable &summary, unsigned char kind)
{
    return dulo::TaxWithheldShare(summary, kind);
}

// Every pass writes only complete summaries whose income type is "S"; each list case writes a row
// only when its own amounts are present.
TPrefillApplyResult TDINBPrefill::Apply()
{
    StoreDownloadedItem(kDinbMember, kDinbField);
    RemovePrevious();
    RecalculateReturn();
    const auto &summaries = PrefillElements(Response, kDinbMember);
    for (const TDinbList &list : kDinbLists) {
        // Restarts for every list but is used only by list 401, whose rows are numbered "PAYG1",
        // "PAYG2", …, which is the prefix used to remove reason rows.
        cdepNumber_ = 1;
        int written = 0;
        TPrefillGrid grid(list.field, list.columns);
        for (const auto &e : summaries) {
            if (!DinbComplete(*e) || PrefillText(*e, QStringLiteral("IncomeType")) != QLatin1String("S"))
                continue;
            QStringList row;
            switch (list.field) {
            case 404:
                if (Present(*e, "GrossPaymentAmt") || Present(*e, "LumpSumA") || Present(*e, "LumpSumB"))
                    row = {PrefillText(*e, QStringLiteral("PayerABN")), QString(), AmountCell(*e, "GrossPaymentAmt"),
                           AmountCell(*e, "LumpSumA"), QString(), AmountCell(*e, "LumpSumB"), ShareText(*e, 0),
                           QString(), kDownloaded, kPrefillSource};
                break;
            case 405:
                if (Present(*e, "TotalAllowancesAmt"))
                    row = {NameAndABN(*e), AmountCell(*e, "TotalAllowancesAmt"), ShareText(*e, 1), kDownloaded,
                           kPrefillSource};
                break;
            case 401:
                if (HasCDEPAmount(*e))
                    row = {CDEPDescription(*e), CDEPAmountText(*e), CDEPTaxWithheldText(*e), kDownloaded,
                           kPrefillSource, kPayg, kPayg + QString::number(cdepNumber_++)};
                break;
            case 403:
                if (Present(*e, "ReportedFringeBenefits"))
                    row = {NameAndABN(*e), AmountCell(*e, "ReportedFringeBenefits"), kDownloaded, kPrefillSource};
                break;
            case 447:
                if (Present(*e, "LumpSumE")) {
                    // The payer name is cut to 36 characters, and Summary cuts its key the same
                    // way so they still match.
                    row = {PrefillText(*e, QStringLiteral("PayerName")).left(36), AmountCell(*e, "LumpSumE"),
                           ShareText(*e, 4), kDownloaded, kPrefillSource};
                    SetFieldChecked(2446);
                }
                break;
            }
            if (row.isEmpty())
                continue;
            // A running number is appended as the last cell, giving 10 + 1 = 11 cells for list
            // 404; Summary uses this number as the row id.
            row.append(QString::number(++written));
            grid.Append(row);
        }
        grid.Store();
        // Screens are marked when this list received at least one row and cleared otherwise.
        for (const QString &screen : list.screens) {
            if (written > 0)
                MarkForReview(screen);
            else
                ClearReviewMark(screen);
        }
    }
    return {};
}

void TDINBPrefill::RemovePrevious()
{
    for (const TDinbList &list : kDinbLists) {
        TPrefillGrid grid(list.field, list.columns);
        const int source = list.sourceColumn;
        const bool cdep = list.field == 401;
        // In list 401 only rows with "PAYG" in column 5 are removed, so TCLPrefill's rows stay.
        grid.RemoveRows([&](const QStringList &r) { return r.at(source) == kPrefillSource && (!cdep || r.at(5) == kPayg); });
        grid.Store();
    }
    if (lastIsNewer_ != 2)
        RemoveReasonRows(2367, kPayg);
}

// Returns 0 when the data, member or date is missing. One incomplete summary stores the download
// and returns 5 at once, without updating lastIsNewer_. With no salary summaries the result is 2
// when there is a previous response and 0 otherwise; else the standard comparison applies.
unsigned char TDINBPrefill::IsNewer(const TRemotable *previous)
{
    const TRemotable *data = PrefillDownloadedData(Response);
    if (!data || !data->Has(kDinbMember) || !data->Has(kDinbDate))
        return 0;
    const auto &summaries = data->Items(kDinbMember);
    bool salary = false;
    for (const auto &e : summaries) {
        if (!DinbComplete(*e)) {
            StoreDownloadedItem(kDinbMember, kDinbField);
            return 5;
        }
        salary = salary || PrefillText(*e, QStringLiteral("IncomeType")) == QLatin1String("S");
    }
    if (!salary)
        lastIsNewer_ = previous ? 2 : 0;
    else
        lastIsNewer_ = StandardIsNewer(Response, previous, kDinbMember, kDinbDate, kDinbField);
    return lastIsNewer_;
}

// First indexes, for each list, the first tagged row of every (id, first column) pair; then, for
// each kept summary and each list, numbers the summary within that list and looks up the key Apply
// would have written there.
QString TDINBPrefill::Summary()
{
    TSummaryCounts counts;
    const std::shared_ptr<const TRemotable> kept = KeptItem(kDinbField);
    if (kept) {
        struct Comparison {
            int field;
            int columns;
            std::vector<const char *> qualifiers;
            std::vector<std::pair<int, const char *>> amounts;   // column, member
            int sourceColumn;
            int idColumn;
            int number = 0;
            // The first pre-filled row of each (id, first column) pair.
            QHash<std::pair<QString, QString>, int> rows;
        };
        std::vector<Comparison> comparisons = {
            {404, 11, {"GrossPaymentAmt", "LumpSumA", "LumpSumB"},
             {{2, "GrossPaymentAmt"}, {3, "LumpSumA"}, {5, "LumpSumB"}}, 9, 10},
            {405, 6, {"TotalAllowancesAmt"}, {{1, "TotalAllowancesAmt"}}, 4, 5},
            {401, 8, {"CDEPPaymentAmt"}, {{1, "CDEPPaymentAmt"}}, 4, 7},
            {403, 5, {"ReportedFringeBenefits"}, {{1, "ReportedFringeBenefits"}}, 3, 4},
            {447, 6, {"LumpSumE"}, {{1, "LumpSumE"}}, 4, 5},
        };
        std::vector<TPrefillGrid> grids;
        grids.reserve(comparisons.size());
        for (Comparison &c : comparisons) {
            const TPrefillGrid &grid = grids.emplace_back(c.field, c.columns);
            for (int row = 0; row < grid.RowCount(); ++row) {
                if (grid.Cell(row, c.sourceColumn) != kPrefillSource)
                    continue;
                // Blanks are removed from list 404's first column, the ABN, so a stored ABN that
                // contains spaces can still match.
                const QString column0 = c.field == 404 ? WithoutBlanks(grid.Cell(row, 0)) : grid.Cell(row, 0);
                const std::pair<QString, QString> pair{grid.Cell(row, c.idColumn).trimmed(), column0};
                if (!c.rows.contains(pair))
                    c.rows.insert(pair, row);
            }
        }
        for (const auto &e : kept->Items(kDinbMember)) {
            const bool named = e->Has(QStringLiteral("PayerName"));
            const bool numbered = e->Has(QStringLiteral("PayerABN"));
            for (size_t index = 0; index < comparisons.size(); ++index) {
                Comparison &c = comparisons[index];
                const TPrefillGrid &grid = grids[index];
                bool qualifies = false;
                for (const char *member : c.qualifiers)
                    qualifies = qualifies || PrefillRawAmount(*e, QLatin1String(member)).value_or(-1) >= 0;
                if (!qualifies)
                    continue;
                ++c.number;
                QString key;
                switch (c.field) {
                case 404: key = PrefillText(*e, QStringLiteral("PayerABN")); break;
                case 405:
                    // The key is empty when the name or ABN is missing, so such a summary counts
                    // as added unless a row has an empty first column.
                    key = named && numbered ? PrefillText(*e, QStringLiteral("PayerName")) + QLatin1Char(' ')
                            + WithoutBlanks(PrefillText(*e, QStringLiteral("PayerABN")))
                                            : QString();
                    break;
                case 401: key = named && numbered ? CDEPDescription(*e) : QString(); break;
                case 403: key = named && numbered ? NameAndABN(*e) : QString(); break;
                case 447: key = named ? PrefillText(*e, QStringLiteral("PayerName")).left(36) : QString(); break;
                }
                const int found = c.rows.value({QString::number(c.number), key}, -1);
                bool same = found >= 0;
                // When no row is found `same` starts false and the && stops Cell from being read
                // at row -1.
                for (const auto &[column, member] : c.amounts)
                    same = same && grid.Cell(found, column).trimmed() == AmountCell(*e, member);
                counts.Count(found >= 0, same);
            }
        }
    }
    return FormatSectionSummary(*this, Response, ItemId, counts.total, counts.changed, counts.added, 0, 0);
}

}  // namespace dulo

// Attributed personal services payment summaries.
namespace dulo {

namespace {

const QString kDaipMember = QStringLiteral("PersonalServicesPaymentSummary");
const QString kDaipDate = QStringLiteral("PersonalServicesLastUpdatedDate");
constexpr int kDaipField = 2404;
// Holds the running row number for grid 102; RemovePrevious resets it to 0 and Apply continues
// counting from it.
constexpr int kDaipCountField = 2453;

bool DaipComplete(const TRemotable &e) { return HasAll(e, {"PayerABN", "PayerName", "TotalAmtTaxPaid"}); }

}  // namespace

// Checked before anything changes, so one incomplete summary leaves the return and grid 102
// untouched.
TPrefillApplyResult TDAIPPrefill::Apply()
{
    const auto &summaries = PrefillElements(Response, kDaipMember);
    // Checked before anything changes, so a failed item leaves the return
    // exactly as it was.
    for (const auto &e : summaries)
        if (!DaipComplete(*e))
            return TPrefillApplyResult::Failed(kMandatoryMissing);

    StoreDownloadedItem(kDaipMember, kDaipField);
    RemovePrevious();
    // Read after RemovePrevious has reset the field, so rows are numbered from 1; three summaries
    // get 1, 2 and 3, and 2453 ends at 3.
    int count = GetFieldInt(kDaipCountField);
    TPrefillGrid grid(102, 7);
    for (const auto &e : summaries)
        grid.Append({PrefillText(*e, QStringLiteral("PayerABN")), PrefillText(*e, QStringLiteral("PayerName")),
                     AmountCell(*e, "GrossPaymentAmt"), AmountCell(*e, "TotalAmtTaxPaid"), kDownloaded,
                     kPrefillSource, QString::number(++count)});
    SetFieldInt(kDaipCountField, count);
    grid.Store();
    AttributedPSIGridTotals();
    MarkForReview(QStringLiteral("TQ08_12"));
    return {};
}

void TDAIPPrefill::RemovePrevious()
{
    TPrefillGrid grid(102, 7);
    grid.RemoveRows([](const QStringList &r) { return r.at(5) == kPrefillSource; });
    grid.Store();
    SetFieldInt(kDaipCountField, 0);
}

unsigned char TDAIPPrefill::IsNewer(const TRemotable *previous)
{
    return StandardIsNewer(Response, previous, kDaipMember, kDaipDate, kDaipField);
}

QString TDAIPPrefill::Summary()
{
    TSummaryCounts counts;
    const std::shared_ptr<const TRemotable> kept = KeptItem(kDaipField);
    if (kept) {
        const TPrefillGrid grid(102, 7);
        const auto &summaries = kept->Items(kDaipMember);
        // With no tagged row in column 5, every kept summary counts toward total and the complete
        // ones count as added.
        if (!grid.HasPrefilledRow(5)) {
            for (const auto &e : summaries) {
                ++counts.total;
                if (DaipComplete(*e))
                    ++counts.added;
            }
        } else {
            // Otherwise each summary is matched by formatted ABN and by the number in column 6
            // equal to its position n, then compared on name and both amounts.
            int n = 0;
            for (const auto &e : summaries) {
                ++n;
                const QString abn = FormatABN(PrefillText(*e, QStringLiteral("PayerABN")));
                int found = -1;
                for (int row = 0; row < grid.RowCount() && found < 0; ++row)
                    if (grid.Cell(row, 5) == kPrefillSource && FormatABN(grid.Cell(row, 0)) == abn
                        && grid.Cell(row, 6).trimmed().toInt() == n)
                        found = row;
                const bool same = found >= 0 && grid.Cell(found, 1) == PrefillText(*e, QStringLiteral("PayerName"))
                    && grid.Cell(found, 2) == AmountCell(*e, "GrossPaymentAmt")
                    && grid.Cell(found, 3) == AmountCell(*e, "TotalAmtTaxPaid");
                counts.Count(found >= 0, same);
            }
        }
    }
    return FormatSectionSummary(*this, Response, ItemId, counts.total, counts.changed, counts.added, 0, 0);
}

}  // namespace dulo
