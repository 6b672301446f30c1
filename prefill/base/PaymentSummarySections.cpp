#include "prefill/base/PaymentSummarySections.h"

#include "prefill/base/PrefillFramework.h"

namespace dulo {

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
