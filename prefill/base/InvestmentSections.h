#pragma once
// The investment items: share dividends (rows of the dividends grid),
// managed fund distributions (kept, then written as worksheets when the
// managed funds screen asks) and the two capital gains advisories, which are
// only kept for the capital gains screens.
#include "prefill/base/PrefillSection.h"

namespace dulo {

class TSDPrefill : public TPrefillSection, public IPrefillSection {
public:
    // Fails, with the return as it was, when a dividend lacks its name.
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override;
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override;
};

class TManagedFundsPrefill : public TPrefillSection, public IPrefillSection {
public:
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override;
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override;
    // Writes the kept distributions (field 2400) as worksheets; nothing when
    // none are kept. A distribution that cannot be written is skipped.
    void LoadManagedFunds();
};

// An advisory that is only kept: Apply stores it and marks the capital gains
// question for review when the download holds it.
class TCGTAdvisoryPrefill : public TPrefillSection, public IPrefillSection {
public:
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override {}
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override { return {}; }

protected:
    TCGTAdvisoryPrefill(const char *member, const char *dateMember, int field)
        : member_(QLatin1String(member)), dateMember_(QLatin1String(dateMember)), field_(field)
    {
    }

private:
    QString member_;
    QString dateMember_;
    int field_;
};

class TRentalCGTAdvisoriesPrefill : public TCGTAdvisoryPrefill {
public:
    TRentalCGTAdvisoriesPrefill() : TCGTAdvisoryPrefill("CGTRentalSales", "CGTRentalSalesLastUpdatedDate", 2396) {}
};

class TDividendsCGTAdvisoriesPrefill : public TCGTAdvisoryPrefill {
public:
    TDividendsCGTAdvisoriesPrefill() : TCGTAdvisoryPrefill("CGTShares", "CGTSharesLastUpdatedDate", 2402) {}
};

}  // namespace dulo
