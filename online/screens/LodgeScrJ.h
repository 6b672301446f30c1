#pragma once
// The sending screen of an online lodgment (page 8213) and the details it
// sends with the return: system information, the pre-fill summary and
// flags, the changed downloaded payment summaries and the refund or amount
// payable.
#include "online/DuloLodgement.h"

namespace dulo {

class TLodgeScrJ {
public:
    // X15: "SI|", "Vision|" in vision-impaired mode, the primary screen's
    // size, depth and logical dots per inch, the title-bar height, the
    // system version and the memory in kB, each ended by "|".
    static QString SystemInfo();
    // X16: the summary records of the pre-fill items with data; `changed`
    // is set when any section reports a change.
    static QString PrefillSummary(bool &changed);
    // X31: five "1|" or "0|" flags.
    static QString PrefillFlags(bool summaryChanged);
    // X30: the downloaded payment summaries whose entered row differs.
    static QString PaymentSummaryRecords();
    // X34: the estimated refund or amount payable (field 675), "#,##0.00".
    static QString RefundOrPayable();
    // Every LODGEMENT parameter, from the return and the token request.
    static TLodgementInput BuildLodgementInput(const TDuloLodgement &request);
};

}  // namespace dulo
