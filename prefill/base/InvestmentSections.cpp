/*
 * Brings share dividends, managed fund distributions and capital gains advisories from the prefill
 * response into the return. Dividends become rows of grid 508, with column 5 marking a downloaded
 * row and column 11 its source. Each managed fund distribution gets a worksheet of kind 799,
 * identified by an id in field 725 counted on from the offset in field 2156. Apply for managed
 * funds only saves the item and clears the earlier worksheets; LoadManagedFunds writes the new
 * ones from the saved item. Summary compares the saved item against the grid or the worksheets.
 */
#include "prefill/base/InvestmentSections.h"

#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"
#include "prefill/base/PrefillRows.h"
#include "store/DuloFields.h"
#include "store/FieldArrayHelpers.h"
#include "store/FieldRoutines.h"
#include "store/IncomeItems.h"
#include "store/ReviewManager.h"
#include "store/ReviewRegistrations.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>

namespace dulo {

namespace {

std::shared_ptr<const TRemotable> Kept(int field)
{
    try {
        return LoadITRDataObjectFromField(field);
    } catch (const EPrefillXmlError &) {
        return nullptr;
    }
}

QString Name(const TRemotable &e) { return PrefillText(e, QStringLiteral("FinancialInstitutionName")); }
bool HasName(const TRemotable &e) { return e.Has(QStringLiteral("FinancialInstitutionName")); }

// The account number when the element has a bank detail with one.
std::optional<QString> AccountNumber(const TRemotable &e)
{
    const TRemotable *bank = e.Object(QStringLiteral("BankDetail"));
    // None when there is no bank detail or it holds no account number.
    return bank ? bank->Wrapped(QStringLiteral("AccountNumber")) : std::nullopt;
}

std::optional<uint> Holders(const TRemotable &e)
{
    const auto value = e.Wrapped(QStringLiteral("NumberOfInvestors"));
    bool ok = false;
    const uint holders = value ? value->trimmed().toUInt(&ok) : 0;
    return ok ? std::optional<uint>(holders) : std::nullopt;
}

QString Cents(const TRemotable &e, const char *member) { return PrefillAmountText(e, QLatin1String(member), 2); }

}  // namespace

// ---- share dividends ------------------------------------------------------------

namespace {

const QString kDividendMember = QStringLiteral("ShareDividend");
constexpr int kDividendField = 2397;
constexpr int kDividendGrid = 508;
constexpr int kDividendColumns = 12;

}  // namespace

TPrefillApplyResult TSDPrefill::Apply()
{
    const auto &dividends = PrefillElements(Response, kDividendMember);
    // Checked before anything changes, so a failed item leaves the return
    // as it was.
    for (const auto &e : dividends)
        if (!HasName(*e))
            return TPrefillApplyResult::Failed(QStringLiteral("Mandatory data not supplied"));

    StoreDownloadedItem(kDividendMember, kDividendField);
    RemovePrevious();
    TPrefillGrid grid(kDividendGrid, kDividendColumns);
    int joint = 0;
    int single = 0;
    for (const auto &e : dividends) {
        // A missing or unreadable number of holders counts as one, so the row is single.
        const uint holders = Holders(*e).value_or(1);
        (holders >= 2 ? joint : single)++;
        const auto account = AccountNumber(*e);
        // The description is the name followed by a space and the account number when there is
        // one.
        grid.Append({account ? Name(*e) + QLatin1Char(' ') + *account : Name(*e), Cents(*e, "ApportUnfrankedDividend"),
                     Cents(*e, "ApportFrankedDividend"), Cents(*e, "ApportFranking"),
                     Cents(*e, "ApportionedTFNWithheldCreditAmt"), kDownloaded, QString::number(holders),
                     Cents(*e, "UnfrankedDividend"), Cents(*e, "FrankedDividend"), Cents(*e, "TotalFranking"),
                     Cents(*e, "TFNWithheldCreditAmt"), kPrefillSource});
    }
    grid.Store();
    SetFieldInt(2288, joint);
    SetFieldInt(2289, single);
    // The count of all dividends, joint and single together.
    SetFieldInt(2290, static_cast<int>(dividends.size()));
    MarkForReview(QStringLiteral("TQ17_02"));
    DividendsGridTotals();
    return {};
}

void TSDPrefill::RemovePrevious()
{
    TPrefillGrid grid(kDividendGrid, kDividendColumns);
    // Every downloaded row goes, whatever its source; rows the user entered stay.
    grid.RemoveRows([](const QStringList &r) { return r.at(5) == kDownloaded; });
    grid.Store();
}

unsigned char TSDPrefill::IsNewer(const TRemotable *previous)
{
    return StandardIsNewer(Response, previous, kDividendMember, QStringLiteral("ShareDividendLastUpdatedDate"),
                           kDividendField);
}

QString TSDPrefill::Summary()
{
    int total = 0;
    int changed = 0;
    int added = 0;
    int single = 0;
    int joint = 0;
    if (const auto kept = Kept(kDividendField)) {
        const auto &dividends = kept->Items(kDividendMember);
        const TPrefillGrid grid(kDividendGrid, kDividendColumns);
        total = static_cast<int>(dividends.size());
        // With no prefilled row, each dividend that names its institution counts as added, and the
        // single and joint counts stay zero.
        if (!grid.HasPrefilledRow(11)) {
            for (const auto &e : dividends)
                if (HasName(*e))
                    ++added;
        } else {
            for (const auto &e : dividends) {
                if (const auto holders = Holders(*e))
                    (*holders < 2 ? single : joint)++;
                // The key puts a space after the name even when there is no account number, and it
                // must equal a row's description.
                const QString key = Name(*e) + QLatin1Char(' ') + AccountNumber(*e).value_or(QString());
                int found = -1;
                for (int row = 0; row < grid.RowCount() && found < 0; ++row)
                    if (grid.Cell(row, 11) == kPrefillSource && grid.Cell(row, 0) == key)
                        found = row;
                if (found < 0)
                    ++added;
                else if (grid.Cell(found, 2) != Cents(*e, "ApportFrankedDividend")
                         || grid.Cell(found, 1) != Cents(*e, "ApportUnfrankedDividend")
                         || grid.Cell(found, 9) != Cents(*e, "TotalFranking")
                         || grid.Cell(found, 10) != Cents(*e, "TFNWithheldCreditAmt"))
                    ++changed;
            }
        }
    }
    return FormatSectionSummary(*this, Response, ItemId, total, changed, added, single, joint);
}

// ---- managed fund distributions ----------------------------------------------------

namespace {

const QString kFundMember = QStringLiteral("ManagedFundDistribution");
constexpr int kFundField = 2400;
constexpr int kFundKind = 799;
constexpr int kFundIdField = 725;
constexpr int kFundOffsetField = 2156;
const QString kFundScreen = QStringLiteral("TQManagedFunds02");

// The amounts of fields 711..722 and 726..737: member, whole units.
struct TFundAmount {
    int field;
    const char *member;
    bool whole;
};
// The first twelve entries are the apportioned amounts (711..722) and the next twelve the full
// amounts (726..737).
const TFundAmount kFundAmounts[] = {
    {711, "ApportionedNonPrimaryProductionIncomeAmt", true},
    {712, "ApportionedOtherDeductionsAmt", true},
    {713, "ApportionedFrankingCreditsAmt", false},
    {714, "ApportionedTFNWithheldCreditAmt", false},
    {715, "ApportionedCreditTaxPaidByTrusteeAmt", false},
    {716, "ApportionedCreditForeignResidentWithholdingAmt", false},
    {717, "ApportionedNetCapitalGainsAmt", true},
    {718, "ApportionedTotalCurrentYearCGAmt", true},
    {719, "ApportionedAssessableForeignIncomeAmt", true},
    {720, "ApportionedOtherForeignIncomeAmt", true},
    {721, "ApportionedForeignTaxCreditAmt", false},
    {722, "ApportionedNZFrankingCreditsAmt", true},
    {726, "NonPrimaryProductionIncomeAmt", true},
    {727, "OtherDeductionsAmt", true},
    {728, "FrankingCreditsAmt", false},
    {729, "TFNWithheldCreditAmt", false},
    {730, "CreditTaxPaidByTrusteeAmt", false},
    {731, "CreditForeignResidentWithholdingAmt", false},
    {732, "NetCapitalGainsAmt", true},
    {733, "TotalCurrentYearCGAmt", true},
    {734, "AssessableForeignIncomeAmt", true},
    {735, "OtherForeignIncomeAmt", true},
    {736, "ForeignTaxCreditAmt", false},
    {737, "NZFrankingCreditsAmt", true},
};

// The amount as written: whole units rounded down or to the cent; a zero
// is the entered-zero marker. None when absent or unreadable.
std::optional<long double> FundAmount(const TRemotable &e, const TFundAmount &amount)
{
    const auto value = e.Wrapped(QLatin1String(amount.member));
    if (!value)
        return std::nullopt;
    try {
        long double number = DecimalToAmount(*value, amount.whole);
        if (!amount.whole && number != 0.0011L) {
            // Cent amounts are rounded to two places: 12.345 gives 12.35, and 0.004 rounds to 0,
            // which becomes the marker so the field still shows an entered zero.
            number = std::round(number * 100) / 100;
            if (number == 0)
                number = 0.0011L;
        }
        return number;
    } catch (const std::invalid_argument &) {
        return std::nullopt;
    }
}

QString FundName(const TRemotable &e)
{
    const auto account = AccountNumber(e);
    return account ? Name(e).trimmed() + QLatin1Char(' ') + *account : Name(e).trimmed();
}

}  // namespace

TPrefillApplyResult TManagedFundsPrefill::Apply()
{
    StoreDownloadedItem(kFundMember, kFundField);
    RemovePrevious();
    MarkForReview(kFundScreen);
    // These checkbox fields are set after RemovePrevious, which set 2363 checked and 2362
    // unchecked.
    SetFieldUnchecked(2407);
    SetFieldChecked(2360);
    SetFieldUnchecked(2363);
    return {};
}

void TManagedFundsPrefill::RemovePrevious()
{
    {
        const TWorksheetWalk walk(kFundKind);
        // Counting down means each number still to visit is below every number already deleted.
        for (int number = HighestWorksheetNumber(kFundKind); number >= 1; --number) {
            LoadWorksheet(kFundKind, number);
            // A worksheet is prefilled when its id field is set; it is saved before deletion so
            // the walk leaves it as it was loaded.
            const bool prefilled = !FieldIsEmpty(kFundIdField);
            SaveWorksheet(kFundKind, number);
            if (prefilled)
                DeleteWorksheet(kFundKind, number);
        }
    }
    ClearField(2152);
    // The id offset goes back to 0, so the next LoadManagedFunds numbers its ids from 1.
    SetFieldInt(kFundOffsetField, 0);
    ClearReviewMark(kFundScreen);
    SetFieldChecked(2363);
    SetFieldUnchecked(2362);
}

void TManagedFundsPrefill::LoadManagedFunds()
{
    const auto kept = Kept(kFundField);
    if (!kept)
        return;
    const auto &distributions = kept->Items(kFundMember);
    const int highest = HighestWorksheetNumber(kFundKind);
    const int offset = GetFieldInt(kFundOffsetField);
    int written = 0;
    int joint = 0;
    int single = 0;
    for (size_t i = 0; i < distributions.size(); ++i) {
        const TRemotable &e = *distributions[i];
        // New worksheets follow the highest existing one. A skipped distribution frees its number
        // for the next one: with 3 sheets, A valid, B without holders and C valid give A sheet 4
        // id 1, while B's sheet 5 is deleted and C takes sheet 5 with id 2.
        const int number = highest + written + 1;
        LoadWorksheet(kFundKind, number);
        const auto holders = Holders(e);
        if (!holders || !HasName(e)) {
            SaveWorksheet(kFundKind, number);
            DeleteWorksheet(kFundKind, number);
            // The review mark is cleared only when the last distribution is skipped and none was
            // written.
            if (i + 1 == distributions.size() && written == 0)
                ClearReviewMark(kFundScreen);
            continue;
        }
        const int id = offset + written + 1;
        SetFieldStr(710, QStringLiteral("(PRE-FILL) ") + FundName(e));
        for (const TFundAmount &amount : kFundAmounts)
            if (const auto value = FundAmount(e, amount))
                SetFieldVal(amount.field, *value);
        SetFieldStr(723, Name(e).trimmed());
        if (const auto account = AccountNumber(e))
            SetFieldStr(724, account->trimmed());
        SetFieldVal(kFundIdField, id);
        // The holder count is written as text exactly as received, untrimmed.
        SetFieldStr(738, e.Wrapped(QStringLiteral("NumberOfInvestors")).value_or(QString()));
        const auto account = AccountNumber(e);
        SetFieldStr(739, account ? Name(e) + QLatin1Char(' ') + *account : Name(e));
        SetFieldStr(740, QStringLiteral("PRE-FILL"));
        const QString lookup = kFundScreen + QLatin1Char('|') + QString::number(id);
        // The review lookup ties this worksheet's id on the managed funds screen to its first
        // screen, so a review leads back to this worksheet.
        TReviewManager::RegisterLookup(lookup, QStringLiteral("TQManagedFunds01|") + QString::number(id));
        MarkLookupRequiresSave(lookup);
        SaveWorksheet(kFundKind, number);
        (*holders >= 2 ? joint : single)++;
        ++written;
    }
    // Only the written distributions are counted.
    SetFieldInt(2285, joint);
    SetFieldInt(2286, single);
}

unsigned char TManagedFundsPrefill::IsNewer(const TRemotable *previous)
{
    return StandardIsNewer(Response, previous, kFundMember, QStringLiteral("ManagedFundDistributionLastUpdatedDate"),
                           kFundField);
}

QString TManagedFundsPrefill::Summary()
{
    int total = 0;
    int changed = 0;
    int added = 0;
    int single = 0;
    int joint = 0;
    if (const auto kept = Kept(kFundField)) {
        const auto &distributions = kept->Items(kFundMember);
        total = static_cast<int>(distributions.size());
        const int offset = GetFieldInt(kFundOffsetField);
        const TWorksheetWalk walk(kFundKind);
        const int count = HighestWorksheetNumber(kFundKind);
        int position = 0;
        for (const auto &e : distributions) {
            ++position;
            // A missing number of holders counts as single.
            const uint holders = Holders(*e).value_or(1);
            (holders < 2 ? single : joint)++;
            QString key = QStringLiteral("(PRE-FILL) ");
            if (HasName(*e))
                key += Name(*e).trimmed() + QLatin1Char(' ');
            key += AccountNumber(*e).value_or(QString());
            // The key takes the apportioned amounts 711..721 only, each written to the cent, in
            // the same order the worksheet check below reads them.
            for (const TFundAmount &amount : kFundAmounts)
                if (amount.field <= 721)
                    if (const auto value = FundAmount(*e, amount))
                        key += AmountText(*value, 2);
            bool found = false;
            bool same = false;
            for (int number = 1; number <= count && !found; ++number) {
                LoadWorksheet(kFundKind, number);
                // The worksheet is found by the id offset + position, with position counting every
                // distribution in the saved item.
                if (static_cast<int>(GetFieldVal(kFundIdField, false)) == offset + position) {
                    found = true;
                    QString sheet = FieldIsEmpty(710) ? QString() : GetFieldText(710);
                    for (int field = 711; field <= 721; ++field) {
                        if (FieldIsEmpty(field))
                            continue;
                        // These are the same fields the table marks as whole units; their values
                        // are floored before comparing, as FundAmount wrote them.
                        const bool whole = field == 711 || field == 712 || (field >= 717 && field <= 720);
                        const long double value = GetFieldVal(field, false);
                        sheet += AmountText(whole ? std::floor(value) : value, 2);
                    }
                    same = sheet == key;
                }
                // Each worksheet searched is saved back, whether it matched or not.
                SaveWorksheet(kFundKind, number);
            }
            if (!found)
                ++added;
            else if (!same)
                ++changed;
        }
    }
    return FormatSectionSummary(*this, Response, ItemId, total, changed, added, single, joint);
}

// ---- capital gains advisories ------------------------------------------------------

TPrefillApplyResult TCGTAdvisoryPrefill::Apply()
{
    StoreDownloadedItem(member_, field_);
    const TRemotable *data = PrefillDownloadedData(Response);
    // The review mark is set only when the response holds this advisory's member; the item is
    // stored either way.
    if (data && data->Has(member_))
        MarkForReview(QStringLiteral("TQCGT_01"));
    return {};
}

unsigned char TCGTAdvisoryPrefill::IsNewer(const TRemotable *previous)
{
    return StandardIsNewer(Response, previous, member_, dateMember_, field_);
}

}  // namespace dulo
