#pragma once
// Last year's deductions, offered to the user for three deductions, and the
// study and training debts, shown and written when the user accepts them.
#include "prefill/base/PrefillSection.h"

namespace dulo {

class TDeductionsPrefill : public TPrefillSection, public IPrefillSection {
public:
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override;
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override;

    // Whether the response carries deduction `kind` (3 clothing and laundry,
    // 5 other work-related expenses, 8 gifts); false for other kinds.
    bool HasDeduction(int kind) const;
    // Appends the pre-filled row of the kind and sets its amount field.
    void ApplyDeduction(int kind);
};

class THELPSFSSPrefill : public TPrefillSection, public IPrefillSection {
public:
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override;
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override;

    // Writes the kept balances (field 2401) into the return's debts.
    void WriteDebtAmounts();
};

}  // namespace dulo
