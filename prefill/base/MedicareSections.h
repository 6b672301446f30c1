#pragma once
// The Medicare items: private health insurance policies for the levy
// surcharge and the family's net medical expenses. Both keep the whole
// Medicare data; their RemovePrevious acts only inside their own Apply.
#include "prefill/base/PrefillSection.h"

namespace dulo {

class TMedicareLevySurchargePrefill : public TPrefillSection, public IPrefillSection {
public:
    // Fails, with the return as it was, when a policy lacks a member.
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override;
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override;
};

class TMedicarePrefill : public TPrefillSection, public IPrefillSection {
public:
    // Fails, with the return as it was, when an expense lacks its amount,
    // its service type or its member's given name.
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override;
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override;
};

}  // namespace dulo
