#pragma once
// The first screens of the claim: whether the claimant may claim through
// the return at all, the residency periods and the periods the FAO already
// paid for.
#include "modules/ftb/FTBClaimScreen.h"

namespace dulo::ftb {

// Screen 3: the steps of the claim (Next only).
class TQFTB_51 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_51(QWidget *parent);
};

// Screens 5, 6, 7, 67 and 8: one eligibility question each.
class TQFTB_02 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_02(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

class TQFTB_01 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_01(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

class TQFTB_03 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_03(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

class TChildSupportQn : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TChildSupportQn(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

class TQFTB_27 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_27(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

// Screen 9: resident for the whole year.
class TQFTB_36 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_36(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

// Screen 10: the residency table (field 1266).
class TQFTB_37 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_37(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void ChildFormYesNoClick(QObject *sender);

    TXGrid *XGrid1 = nullptr;
    TTextLbl *AttentionLbl = nullptr;

private:
    // After the claim data is gone the grid's rows are not written back.
    void LeaveAfterDeletion();
};

// Screen 11: the periods paid by the FAO (field 1252).
class TQFTB_21 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_21(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void CheckValid();

    TXGrid *XGrid1 = nullptr;
    TTextLbl *AttentionLbl = nullptr;
};

void RegisterEligibilityScreens();

}  // namespace dulo::ftb
