/*
 * Fills the gross interest grid from the prefill response and reports on it. Each Apply saves the
 * downloaded item, removes the grid rows of its own kind, appends one row per element, stores the
 * grid and recalculates the interest totals. Bank interest and imposed-interest rows share the
 * grid and are told apart by the kind column. Summary reloads the saved item and matches its
 * elements against the prefilled rows to count totals, changes and additions. TQLVImposedInfo
 * reports only on amounts the grid never takes.
 */
#include "prefill/base/InterestSections.h"

#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "prefill/base/PrefillRows.h"
#include "store/DuloFields.h"
#include "store/IncomeItems.h"
#include "store/ReturnQuestions.h"
#include "store/ReviewRegistrations.h"

#include <memory>
#include <stdexcept>

namespace dulo {

namespace {

// The columns of the gross interest grid.
constexpr int kInterestGrid = 409;
constexpr int kColumns = 10;
constexpr int kDescription = 0;
constexpr int kShareOfInterest = 1;
constexpr int kShareOfTFNWithheld = 2;
constexpr int kDownloadedColumn = 3;
constexpr int kHolders = 4;
constexpr int kTotalInterest = 5;
constexpr int kTotalTFNWithheld = 6;
constexpr int kSource = 7;
constexpr int kKind = 8;
constexpr int kId = 9;

const QString kInterestScreen = QStringLiteral("TQ09_02");
const QString kBankMember = QStringLiteral("BankInterest");
const QString kBankDate = QStringLiteral("BankInterestLastUpdatedDate");
constexpr int kBankField = 2394;
const QString kBankKind = QStringLiteral("BI");

const QString kImposedMember = QStringLiteral("QLVImposed");
const QString kImposedDate = QStringLiteral("QLVImposedLastUpdatedDate");
constexpr int kImposedField = 2392;
const QString kImposedKind = QStringLiteral("QLVImposed");
const QString kEarlyPayment = QStringLiteral("Interest on early payment \u2013 Quarbel");
const QString kOverpayment = QStringLiteral("Interest on overpayment \u2013 Quarbel");
const QString kZero = QStringLiteral("0.00");

// The item saved in a field, or null when it cannot be read as XML; each Summary then reports zero
// counts.
std::shared_ptr<const TRemotable> Kept(int field)
{
    try {
        return LoadITRDataObjectFromField(field);
    } catch (const EPrefillXmlError &) {
        return nullptr;
    }
}

QString Cents(const TRemotable &e, const char *member) { return PrefillAmountText(e, QLatin1String(member), 2); }

// The number of account holders; none when absent or not a number.
std::optional<uint> Holders(const TRemotable &e)
{
    // Surrounding spaces are trimmed, so " 2" gives 2, while "two" or a missing element gives
    // none.
    const auto value = e.Wrapped(QStringLiteral("NumberOfInvestors"));
    bool ok = false;
    const uint holders = value ? value->trimmed().toUInt(&ok) : 0;
    return ok ? std::optional<uint>(holders) : std::nullopt;
}

QString AccountNumber(const TRemotable &e)
{
    const TRemotable *bank = e.Object(QStringLiteral("BankDetail"));
    return bank ? bank->Wrapped(QStringLiteral("AccountNumber")).value_or(QString()) : QString();
}

bool HasAccountNumber(const TRemotable &e)
{
    const TRemotable *bank = e.Object(QStringLiteral("BankDetail"));
    return bank && bank->Has(QStringLiteral("AccountNumber"));
}

QString AccountDescription(const TRemotable &e)
{
    // The institution's name, followed by a space and the account number when the bank detail
    // holds one: "Bank" and "123" give "Bank 123".
    QString text = PrefillText(e, QStringLiteral("FinancialInstitutionName"));
    if (HasAccountNumber(e))
        text += QLatin1Char(' ') + AccountNumber(e);
    return text;
}

bool AccountComplete(const TRemotable &e)
{
    return e.Has(QStringLiteral("FinancialInstitutionName")) && Holders(e).has_value();
}

void RemoveRowsOfKind(const QString &kind)
{
    TPrefillGrid grid(kInterestGrid, kColumns);
    grid.RemoveRows([&](const QStringList &r) {
        // Only downloaded rows of the given kind go, with the kind compared without regard to
        // case; rows the user entered and rows of the other kind stay.
        return r.at(kDownloadedColumn) == kDownloaded && r.at(kKind).compare(kind, Qt::CaseInsensitive) == 0;
    });
    grid.Store();
}

}  // namespace

TPrefillApplyResult TBankInterestPrefill::Apply()
{
    // Every account must have an institution name and a number of holders, otherwise nothing is
    // written.
    const auto &accounts = PrefillElements(Response, kBankMember);
    // Checked before anything changes, so a failed item leaves the rows,
    // counts, totals and review marks as they were.
    for (const auto &e : accounts)
        if (!AccountComplete(*e))
            return TPrefillApplyResult::Failed(QStringLiteral("Mandatory data not supplied"));

    StoreDownloadedItem(kBankMember, kBankField);
    RemovePrevious();
    TPrefillGrid grid(kInterestGrid, kColumns);
    int joint = 0;
    int single = 0;
    int position = 0;
    for (const auto &e : accounts) {
        // Holders cannot be empty here, because the check above returned before anything changed.
        const uint holders = *Holders(*e);
        (holders >= 2 ? joint : single)++;
        // The position, counted from 1, is stored in the id column; Summary matches rows by it
        // together with the description.
        grid.Append({AccountDescription(*e), Cents(*e, "ApportionedInterestAmt"),
                     Cents(*e, "ApportionedTFNWithheldCreditAmt"), kDownloaded, QString::number(holders),
                     Cents(*e, "GrossInterestAmt"), Cents(*e, "TFNWithheldCreditAmt"), kPrefillSource, kBankKind,
                     QString::number(++position)});
    }
    grid.Store();
    SetFieldInt(2282, joint);
    SetFieldInt(2283, single);
    // The count of all accounts, joint and single together.
    SetFieldInt(2284, position);
    MarkForReview(kInterestScreen);
    InterestGridTotals();
    return {};
}

void TBankInterestPrefill::RemovePrevious() { RemoveRowsOfKind(kBankKind); }

unsigned char TBankInterestPrefill::IsNewer(const TRemotable *previous)
{
    return StandardIsNewer(Response, previous, kBankMember, kBankDate, kBankField);
}

QString TBankInterestPrefill::Summary()
{
    int total = 0;
    int changed = 0;
    int added = 0;
    int single = 0;
    int joint = 0;
    if (const auto kept = Kept(kBankField)) {
        const TPrefillGrid grid(kInterestGrid, kColumns);
        const auto &accounts = kept->Items(kBankMember);
        total = static_cast<int>(accounts.size());
        // With no prefilled row in the grid, each complete account counts as added, and the single
        // and joint counts stay zero.
        if (!grid.HasPrefilledRow(kSource)) {
            for (const auto &e : accounts)
                if (AccountComplete(*e))
                    ++added;
        } else {
            int position = 0;
            for (const auto &e : accounts) {
                ++position;
                if (const auto holders = Holders(*e))
                    (*holders < 2 ? single : joint)++;
                // The key is the description only when both the name and the account number are
                // present; otherwise it is empty.
                const QString key = e->Has(QStringLiteral("FinancialInstitutionName")) && HasAccountNumber(*e)
                    ? AccountDescription(*e)
                    : QString();
                int found = -1;
                for (int row = 0; row < grid.RowCount() && found < 0; ++row)
                    if (grid.Cell(row, kSource) == kPrefillSource
                        && grid.Cell(row, kId) == QString::number(position) && grid.Cell(row, kDescription) == key)
                        found = row;
                if (found < 0)
                    ++added;
                else if (grid.Cell(found, kShareOfInterest) != Cents(*e, "ApportionedInterestAmt")
                         || grid.Cell(found, kShareOfTFNWithheld) != Cents(*e, "ApportionedTFNWithheldCreditAmt"))
                    ++changed;
            }
        }
    }
    return FormatSectionSummary(*this, Response, ItemId, total, changed, added, single, joint);
}

TPrefillApplyResult TQLVImposedPrefill::Apply()
{
    // Read before anything changes, so the review mark can be cleared below only when it was
    // already set before this Apply.
    const bool markedBefore = NeedsReview(kInterestScreen);
    StoreDownloadedItem(kImposedMember, kImposedField);
    RemovePrevious();
    const TRemotable *data = PrefillDownloadedData(Response);
    const TRemotable *imposed = data ? data->Object(kImposedMember) : nullptr;
    TPrefillGrid grid(kInterestGrid, kColumns);
    bool appended = false;
    if (imposed) {
        for (const auto &[member, description] : {std::pair{"IEPAmount", kEarlyPayment}, std::pair{"IOPAmount", kOverpayment}}) {
            const long double amount = PrefillAmountOrMarker(*imposed, QLatin1String(member));
            // An amount equal to the marker value adds no row.
            if (amount == 0.0011L)
                continue;
            const QString text = AmountText(amount, 2);
            // The amount goes into both the share and the total columns, with zero TFN withheld,
            // one holder and id "0".
            grid.Append({description, text, kZero, kDownloaded, QStringLiteral("1"), text, kZero, kPrefillSource,
                         kImposedKind, QStringLiteral("0")});
            appended = true;
        }
    }
    // With no rows appended the grid is not stored again, because RemovePrevious already stored
    // it; the totals are still recalculated.
    if (appended) {
        grid.Store();
        MarkForReview(kInterestScreen);
        InterestGridTotals();
    } else {
        InterestGridTotals();
        // The mark is cleared only when the interest question holds no data of any other kind.
        if (markedBefore && !TaxQuestionHasData(TTaxQuestion::interest))
            ClearReviewMark(kInterestScreen);
    }
    return {};
}

void TQLVImposedPrefill::RemovePrevious() { RemoveRowsOfKind(kImposedKind); }

unsigned char TQLVImposedPrefill::IsNewer(const TRemotable *previous)
{
    const TRemotable *current = PrefillDownloadedData(Response);
    // 0 when the response lacks the member or its date; 1 when the previous data lacks the date or
    // the saved item lacks the member; otherwise 3 when the dates differ and 2 when they match.
    if (!current || !current->Has(kImposedMember) || !current->Has(kImposedDate))
        return 0;
    const TRemotable *before = PrefillDownloadedData(previous);
    if (!before || !before->Has(kImposedDate))
        return 1;
    const auto kept = Kept(kImposedField);
    if (!kept || !kept->Has(kImposedMember))
        return 1;
    return current->Wrapped(kImposedDate) != before->Wrapped(kImposedDate) ? 3 : 2;
}

QString TQLVImposedPrefill::Summary()
{
    int total = 0;
    int changed = 0;
    int added = 0;
    if (const auto kept = Kept(kImposedField)) {
        const TPrefillGrid grid(kInterestGrid, kColumns);
        if (!grid.HasPrefilledRow(kSource)) {
            // With no prefilled rows both amounts count as added, whether or not the saved item
            // holds them.
            total = added = 2;
        } else if (const TRemotable *imposed = kept->Object(kImposedMember)) {
            for (const auto &[member, description] :
                 {std::pair{"IEPAmount", kEarlyPayment}, std::pair{"IOPAmount", kOverpayment}}) {
                if (!imposed->Has(QLatin1String(member)))
                    continue;
                ++total;
                int found = -1;
                for (int row = 0; row < grid.RowCount() && found < 0; ++row)
                    if (grid.Cell(row, kSource) == kPrefillSource && grid.Cell(row, kKind) == kImposedKind
                        && grid.Cell(row, kDescription) == description)
                        found = row;
                if (found < 0)
                    ++added;
                else if (grid.Cell(found, kShareOfInterest) != Cents(*imposed, member))
                    ++changed;
            }
        }
    }
    return FormatSectionSummary(*this, Response, ItemId, total, changed, added, 0, 0);
}

unsigned char TQLVImposedInfo::Status()
{
    // Any status other than 1 or 3 passes straight through.
    const unsigned char status = PrefillItemStatusOfClass(QStringLiteral("TQLVImposedPrefill"));
    if (status != 1 && status != 3)
        return status;
    const TRemotable *data = PrefillDownloadedData(Response);
    const TRemotable *imposed = data ? data->Object(kImposedMember) : nullptr;
    if (imposed)
        for (const char *member : {"GICCreditAmount", "GICDebitAmount", "SICCreditAmount", "SICDebitAmount"})
            if (PrefillRawAmount(*imposed, QLatin1String(member)).value_or(0) != 0)
                return status;
    return 0;
}

}  // namespace dulo
