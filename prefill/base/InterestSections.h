#pragma once
// The items that fill the gross interest grid (list 409): bank interest and
// the interest paid on early payments and overpayments; and the
// information-only report of the interest charges the return does not take.
#include "prefill/base/PrefillSection.h"

namespace dulo {

class TBankInterestPrefill : public TPrefillSection, public IPrefillSection {
public:
    // Fails, with the return as it was, when an account lacks its number of
    // holders or its institution's name.
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override;
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override;
};

class TQLVImposedPrefill : public TPrefillSection, public IPrefillSection {
public:
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override;
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override;
};

class TQLVImposedInfo : public TPrefillSection, public IPrefillInfoSection {
public:
    unsigned char Status() override;
};

}  // namespace dulo
