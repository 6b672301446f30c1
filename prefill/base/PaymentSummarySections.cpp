#include "prefill/base/PaymentSummarySections.h"

#include "prefill/base/PrefillFramework.h"
#include "prefill/base/PrefillMessages.h"

#include <memory>
#include <stdexcept>

namespace dulo {

namespace {

// The elements of `member` kept in `field`; none when the field holds no
// item or its text cannot be read (then there is nothing to show).
std::unique_ptr<TRemotable> KeptItem(int field)
{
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
    const auto value = element.Wrapped(QLatin1String(member));
    if (!value)
        return 0;
    try {
        return DecimalToAmount(*value, false);
    } catch (const std::invalid_argument &) {
        return 0;
    }
}

constexpr long double kZeroMarker = 0.0011L;

}  // namespace

TPrefillApplyResult TKeptOnlyPrefill::Apply()
{
    StoreDownloadedItem(member_, field_);
    return {};
}

unsigned char TKeptOnlyPrefill::IsNewer(const TRemotable *previous)
{
    return StandardIsNewer(Response, previous, member_, dateMember_, field_);
}

unsigned char TDBUSPaymentSummaries::Status() { return PrefillItemStatusOfClass(QStringLiteral("TDBUSPrefill")); }

unsigned char TDLHOPaymentSummaries::Status() { return PrefillItemStatusOfClass(QStringLiteral("TDLHOPrefill")); }

}  // namespace dulo

namespace dulo {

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
        if (e->Wrapped(QStringLiteral("IncomeType")) == QStringLiteral("S") && other
            && Amount(*e, "OtherIncome") > 0 && Amount(*e, "OtherIncome") != kZeroMarker)
            return PrefillItemStatusOfClass(QStringLiteral("TDINBPrefill"));
    }
    return 0;
}

unsigned char TDAIPPaymentSummaries::Status() { return PrefillItemStatusOfClass(QStringLiteral("TDAIPPrefill")); }

}  // namespace dulo
