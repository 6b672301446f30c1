#pragma once
// The attribution of one individual non-business payment summary's tax
// withheld to the rows that the summary fills: salary (kind 0), allowances
// (kind 1), CDEP payments (kind 2) and lump sum E (kind 4). Used by the
// pre-fill section of those summaries and by the screens that compare their
// rows with what the download would write.

namespace dulo {

class TRemotable;

// The part of `summary`'s `TotalAmtTaxPaid` attributed to `kind`, as a whole
// number of ten-thousandths; 0 for any other kind.
long long TaxWithheldShare(const TRemotable &summary, unsigned char kind);

}  // namespace dulo
