#pragma once
// Items that set single answers: the spouse details of the prior-year data,
// the compliance reminders (of which the carried-forward capital losses
// reminder is used) and the family tax benefit claim indicator.
#include "prefill/base/PrefillSection.h"

namespace dulo {

class TPersonalDetailsPrefill : public TPrefillSection, public IPrefillSection {
public:
    // Fails, changing nothing, when the spouse's family or given name is
    // missing.
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override {}
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override { return {}; }
};

class TComplianceProfilingPrefill : public TPrefillSection, public IPrefillSection {
public:
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override;
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override { return {}; }
};

// The carried-forward capital losses reminder: 1 newly downloaded, 2
// downloaded again unchanged, else 0.
class TCarryForwardCapitalLosses : public TPrefillSection, public IPrefillInfoSection {
public:
    unsigned char Status() override;
};

class TFTBPrefill : public TPrefillSection, public IPrefillSection {
public:
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override {}
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override { return {}; }
};

}  // namespace dulo
