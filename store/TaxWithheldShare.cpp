/*
 * Splits one payment summary's tax withheld among row kinds in ten-thousandths, so the
 * entered-zero marker 0.0011 becomes 11. Any gross or lump sum A or B amount gives salary the
 * whole tax. When all three are the marker, allowances, CDEP and lump sum E are served in that
 * order through Take. Each takes what it asks for until the tax runs out.
 */
#include "store/TaxWithheldShare.h"

#include "store/Rounding.h"

namespace dulo {

namespace {

constexpr long double kZeroMarker = 0.0011L;

// Taking a share of `want` from what is left of the tax withheld.
long long Take(long long &left, long long want)
{
    // A row asking for at least what is left takes all of it and leaves 0: with 500 left, a want
    // of 800 gives 500.
    if (want >= left) {
        const long long share = left;
        left = 0;
        return share;
    }
    left -= want;
    return want;
}

long long TenThousandths(long double x) { return ClampedInteger<long long>(RoundEven(x * 10000)); }

}  // namespace

long long TaxWithheldShare(const TPaymentSummaryAmounts &a, unsigned char kind)
{
    const auto amount = [](const std::optional<long double> &v) { return v.value_or(kZeroMarker); };
    // Without a tax amount the start is the marker's 11 ten-thousandths.
    long long left = a.TotalAmtTaxPaid ? TenThousandths(*a.TotalAmtTaxPaid) : 11;
    const long double gross = amount(a.GrossPaymentAmt), lumpA = amount(a.LumpSumA), lumpB = amount(a.LumpSumB);
    long long shares[5] = {};
    if (gross > kZeroMarker || lumpA > kZeroMarker || lumpB > kZeroMarker) {
        shares[tskSalary] = left;
    } else if (gross == kZeroMarker && lumpA == kZeroMarker && lumpB == kZeroMarker) {
        const long double allowances = amount(a.TotalAllowancesAmt), cdep = amount(a.CDEPPaymentAmt),
                          lumpE = amount(a.LumpSumE);
        if (allowances > kZeroMarker)
            shares[tskAllowances] = Take(left, TenThousandths(allowances - 1));
        // Once a row has taken all but the marker's worth, the rows after it
        // get nothing.
        if (!(allowances != kZeroMarker && left <= 11)) {
            if (cdep > kZeroMarker)
                shares[tskCDEP] = Take(left, TenThousandths(cdep - 1));
            if (!(cdep != kZeroMarker && left <= 11) && lumpE > kZeroMarker)
                shares[tskLumpSumE] = Take(left, TenThousandths(lumpE));
        }
    }
    switch (kind) {
    case tskSalary: case tskAllowances: case tskCDEP: case tskLumpSumE: return shares[kind];
    default: return 0;
    }
}

}  // namespace dulo
