#pragma once
// The attribution of the tax withheld on one individual non-business
// payment summary to the rows its amounts fill: salary and lump sums A and B
// (kind 0), allowances (1), the CDEP payment (2) and lump sum E (4). The
// pre-fill of those rows and the government payments screen, which compares
// a CDEP row with what the download wrote, both use it.
#include <optional>

namespace dulo {

// The summary's amounts as the download reads them (a downloaded zero is the
// entered-zero marker 0.0011); none when the member is absent.
struct TPaymentSummaryAmounts {
    std::optional<long double> TotalAmtTaxPaid;
    std::optional<long double> GrossPaymentAmt;
    std::optional<long double> LumpSumA;
    std::optional<long double> LumpSumB;
    std::optional<long double> TotalAllowancesAmt;
    std::optional<long double> CDEPPaymentAmt;
    std::optional<long double> LumpSumE;
};

enum TTaxShareKind : unsigned char {
    tskSalary = 0,
    tskAllowances = 1,
    tskCDEP = 2,
    tskLumpSumE = 4,
};

// The part of the summary's tax withheld attributed to `kind`, in whole
// ten-thousandths; 0 for any other kind.
long long TaxWithheldShare(const TPaymentSummaryAmounts &amounts, unsigned char kind);

}  // namespace dulo
