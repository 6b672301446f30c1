#pragma once
// Maintenance for each dependant under 16: received or due, the maintenance
// action test, capitalised and periodic maintenance.
#include "modules/ftb/FTBClaimScreen.h"

class QPushButton;

namespace dulo::ftb {

// Screen 51: maintenance for any of the dependants?
class TQFTB_45 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_45(QWidget *parent);
    void ChildFormShow(QObject *sender) override;

protected:
    bool Answer(bool yes) override;
};

// Screen 52: maintenance for one dependant?
class TQFTB_46 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_46(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void Pick(const QString &text);

protected:
    bool Answer(bool yes) override;

private:
    void SetUpDependant();
    void SelectCurrent();
};

// Screen 53: the maintenance action test (field 745).
class TQFTB_19 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_19(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    void CloseCheck();
    TXGrid *XGrid1 = nullptr;
    TTextLbl *AttentionLbl = nullptr;
};

// Screen 54: capitalised maintenance for the dependant?
class TQFTB_31 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_31(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

// Screens 55 and 56: the dependant's maintenance tables (743, 744).
class TQFTB_18 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_18(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    TXGrid *XGrid1 = nullptr;
    QPushButton *btnAddPayer = nullptr;
};

class TQFTB_17 : public TFTBScreen {
    Q_OBJECT
public:
    explicit TQFTB_17(QWidget *parent);
    void ChildFormShow(QObject *sender) override;
    TXGrid *XGrid1 = nullptr;
    QPushButton *btnAddPayer = nullptr;
};

// Screen 57: all dependant maintenance collected.
class TQFTB_56 : public TFTBQuestion {
    Q_OBJECT
public:
    explicit TQFTB_56(QWidget *parent);

protected:
    bool Answer(bool yes) override;
};

void RegisterDependantMaintenanceScreens();

}  // namespace dulo::ftb
