#pragma once
// The payment summary items. Voluntary agreement and labour hire payment
// summaries are only kept in their fields, for the information-only screen
// and the printed return; their partners report the item's status.
#include "prefill/base/PrefillSection.h"

namespace dulo {

// An item whose download is only kept: Apply stores the item's member in
// the item's field, nothing else of the return changes.
class TKeptOnlyPrefill : public TPrefillSection, public IPrefillSection {
public:
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override {}
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override { return {}; }

protected:
    TKeptOnlyPrefill(const char *member, const char *dateMember, int field)
        : member_(QLatin1String(member)), dateMember_(QLatin1String(dateMember)), field_(field)
    {
    }

private:
    QString member_;
    QString dateMember_;
    int field_;
};

class TDBUSPrefill : public TKeptOnlyPrefill {
public:
    TDBUSPrefill() : TKeptOnlyPrefill("VoluntaryPaymentSummary", "VoluntaryLastUpdatedDate", 2439) {}
};

class TDLHOPrefill : public TKeptOnlyPrefill {
public:
    TDLHOPrefill() : TKeptOnlyPrefill("LabourHirePaymentSummary", "LabourHireLastUpdatedDate", 2440) {}
};

// The status of the partner's item, whatever the kept data holds.
class TDBUSPaymentSummaries : public TPrefillSection, public IPrefillInfoSection {
public:
    unsigned char Status() override;
};

class TDLHOPaymentSummaries : public TPrefillSection, public IPrefillInfoSection {
public:
    unsigned char Status() override;
};

// Government payments shown for information only: amounts that reach no
// grid (remote area allowance, exempt amounts, payments without a label).
class TWelfarePayments : public TPrefillSection, public IPrefillInfoSection {
public:
    unsigned char Status() override;
};

// Other income on an individual non-business payment summary.
class TDINBPaymentSummaries : public TPrefillSection, public IPrefillInfoSection {
public:
    unsigned char Status() override;
};

// Not listed among the information-only items, so the download never asks.
class TDAIPPaymentSummaries : public TPrefillSection, public IPrefillInfoSection {
public:
    unsigned char Status() override;
};

}  // namespace dulo
