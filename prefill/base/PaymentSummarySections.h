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

// Government payments: rows of items 5 and 6 and of other income. The row
// texts are public for the screens and the lodgment, which call them on a
// bare instance.
class TCLPrefill : public TPrefillSection, public IPrefillSection {
public:
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override;
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override;

    // "description from dd/mm/yyyy to dd/mm/yyyy".
    static QString PaymentDescription(const TRemotable &summary);
    static QString TaxableAmountText(const TRemotable &summary);
    static QString TaxWithheldText(const TRemotable &summary);

private:
    int item5Number_ = 1;
    int item6Number_ = 1;
    unsigned char lastIsNewer_ = 0;
};

// Individual non-business payment summaries: salary, allowances, CDEP,
// fringe benefit and lump sum E rows.
class TDINBPrefill : public TPrefillSection, public IPrefillSection {
public:
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override;
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override;

    // "CDEP from " name, a blank, ABN.
    static QString CDEPDescription(const TRemotable &summary);
    static QString CDEPAmountText(const TRemotable &summary);
    static QString CDEPTaxWithheldText(const TRemotable &summary);
    static bool HasCDEPAmount(const TRemotable &summary);
    // See TaxWithheldShare.h.
    static long long TaxWithheldShare(const TRemotable &summary, unsigned char kind);

private:
    int cdepNumber_ = 1;
    unsigned char lastIsNewer_ = 0;
};

// Attributed personal services payment summaries: rows of list 102.
class TDAIPPrefill : public TPrefillSection, public IPrefillSection {
public:
    // Fails, with the return as it was, when a summary lacks its payer's
    // ABN or name or the tax paid.
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override;
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override;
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
