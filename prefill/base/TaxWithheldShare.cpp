#include "prefill/base/TaxWithheldShare.h"

#include "prefill/base/PrefillMessages.h"
#include "prefill/base/PrefillRows.h"
#include "store/Rounding.h"

namespace dulo {

namespace {

constexpr long double kMarker = 0.0011L;   // how an absent or zero amount reads

long long TenThousandths(long double amount) { return ToTenThousandths(amount); }

}  // namespace

long long TaxWithheldShare(const TRemotable &summary, unsigned char kind)
{
    auto amount = [&](const char *member) { return PrefillAmountOrMarker(summary, QLatin1String(member)); };
    long long remaining = TenThousandths(amount("TotalAmtTaxPaid"));
    const long double gross = amount("GrossPaymentAmt");
    const long double lumpSumA = amount("LumpSumA");
    const long double lumpSumB = amount("LumpSumB");

    if (gross > kMarker || lumpSumA > kMarker || lumpSumB > kMarker)
        return kind == 0 ? remaining : 0;
    if (gross != kMarker || lumpSumA != kMarker || lumpSumB != kMarker)
        return 0;   // a negative salary amount: nothing is attributed

    long long shares[5] = {0, 0, 0, 0, 0};
    auto take = [&](int to, long long wanted) {
        if (wanted >= remaining) {
            shares[to] = remaining;
            remaining = 0;
        } else {
            shares[to] = wanted;
            remaining -= wanted;
        }
    };
    const long double allowances = amount("TotalAllowancesAmt");
    const long double cdep = amount("CDEPPaymentAmt");
    const long double lumpSumE = amount("LumpSumE");
    // The allowances and CDEP shares are taken one unit short of their
    // amounts; once the allowances or CDEP amount has used up all but the
    // marker of the tax, the steps after it are skipped.
    if (allowances > kMarker)
        take(1, TenThousandths(allowances - 1));
    if (!(allowances != kMarker && remaining <= 11) && cdep > kMarker)
        take(2, TenThousandths(cdep - 1));
    if (!(cdep != kMarker && remaining <= 11) && lumpSumE > kMarker)
        take(4, TenThousandths(lumpSumE));
    return kind < 5 && kind != 3 ? shares[kind] : 0;
}

}  // namespace dulo
