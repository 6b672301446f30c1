#pragma once
// The items written as worksheets, one worksheet per payment summary:
// employment termination payments, superannuation lump sums and
// superannuation income streams. A pre-filled worksheet is told by
// "(PRE-FILL) " at the start of its name.
#include "prefill/base/PrefillSection.h"

#include <QStringList>

namespace dulo {

// What the three items differ in.
struct TWorksheetItem {
    QString member;
    QString dateMember;
    int field;             // raw store
    int kind;              // worksheet type
    int countField;        // offset of the ids
    int idField;           // worksheet field of the id
    QStringList screens;   // review screens; the first governs "prefilled before"
    QString lookupScreen;
    QString lookupValueScreen;   // the screen the worksheet lookups point to
};

class TWorksheetPrefill : public TPrefillSection, public IPrefillSection {
public:
    TPrefillApplyResult Apply() override;
    void RemovePrevious() override;
    unsigned char IsNewer(const TRemotable *previous) override;
    QString Summary() override;

protected:
    explicit TWorksheetPrefill(const TWorksheetItem &item) : item_(item) {}
    // Writes the element into the current worksheet; false when a member it
    // needs is missing.
    virtual bool WriteElement(const TRemotable &element, int id) = 0;
    // The comparison keys of an element and of the current worksheet.
    virtual QString ElementKey(const TRemotable &element) = 0;
    virtual QString WorksheetKey() = 0;

private:
    const TWorksheetItem &item_;
};

class TEmpTerminationPaymentPrefill : public TWorksheetPrefill {
public:
    TEmpTerminationPaymentPrefill();

protected:
    bool WriteElement(const TRemotable &element, int id) override;
    QString ElementKey(const TRemotable &element) override;
    QString WorksheetKey() override;
};

class TNonGovtSuperLumpSumPrefill : public TWorksheetPrefill {
public:
    TNonGovtSuperLumpSumPrefill();

protected:
    bool WriteElement(const TRemotable &element, int id) override;
    QString ElementKey(const TRemotable &element) override;
    QString WorksheetKey() override;
};

class TNonGovtSuperPrefill : public TWorksheetPrefill {
public:
    TNonGovtSuperPrefill();

protected:
    bool WriteElement(const TRemotable &element, int id) override;
    QString ElementKey(const TRemotable &element) override;
    QString WorksheetKey() override;
};

}  // namespace dulo
