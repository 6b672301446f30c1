#pragma once
// The receipts entered directly as capital proceeds and incidental costs:
// one receipt for CGT event H2 (money or property received for an asset the
// taxpayer keeps) or one right created in another entity per worksheet, and
// the another-receipt question of event H2.
#include "modules/shell/ModuleScreen.h"

class QCheckBox;
class QComboBox;

namespace dulo {
class TTaxEdit;
}

namespace dulo::cgt {

class TReceiptScreen : public shell::TModuleScreen {
    Q_OBJECT
public:
    TReceiptScreen(QWidget *parent, const char *name, bool rights);

    void ChildFormShow(QObject *sender) override;
    void CheckValid(QObject *sender, bool &canClose);
    void NextClick(QObject *sender);
    void ProceedsEditChange();

    TTaxEdit *DescEdit = nullptr;
    TTaxEdit *ProceedsEdit = nullptr;
    TTaxEdit *CostsEdit = nullptr;
    TTaxEdit *GainEdit = nullptr;
    TTaxEdit *LossEdit = nullptr;
    TTaxEdit *DateofCGTEventEdit = nullptr;

protected:
    void Refuse(const QString &text, QWidget *focus);
    // The created right's own checks; none for event H2.
    virtual bool RightChecks() { return true; }
    bool rights_;
};

class TQCGT_36 : public TReceiptScreen {
    Q_OBJECT
public:
    explicit TQCGT_36(QWidget *parent = nullptr) : TReceiptScreen(parent, "TQCGT_36", false) {}
};

class TQCGT_36a : public TReceiptScreen {
    Q_OBJECT
public:
    explicit TQCGT_36a(QWidget *parent = nullptr);

    void DescEditExit();
    void Q2YesCheckBoxClick();
    void Q2NoCheckBoxClick();

    QComboBox *TypeTextComboBox = nullptr;
    QCheckBox *Q2YesCheckBox = nullptr;
    QCheckBox *Q2NoCheckBox = nullptr;
    QCheckBox *Q3YesCheckBox = nullptr;
    QCheckBox *Q3NoCheckBox = nullptr;

protected:
    bool RightChecks() override;
};

class TQCGT_37 : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT_37(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void AnswerClick(QObject *sender);
};

}  // namespace dulo::cgt
