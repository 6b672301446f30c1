#pragma once
// The date of the CGT event and the termination value of a depreciating
// asset (page 2046): its cost, termination value and event date, whether it
// is in a low-value pool, and either its taxable use percentage or its sum
// of reductions and total decline.
#include "modules/shell/ModuleScreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace dulo {
class TTaxEdit;
class TTextLbl;
}

namespace dulo::cgt {

class TQCGT_19a : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT_19a(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void rbLVPYesClick();
    void CheckValid(QObject *sender, bool &canClose);
    void NextClick(QObject *sender);

    TTaxEdit *AssetCost = nullptr;
    TTaxEdit *CapitalProceedsEdit = nullptr;
    TTaxEdit *DateofCGTEventEdit = nullptr;
    TTaxEdit *LVPFractionEdt = nullptr;
    TTaxEdit *SumofRednEdt = nullptr;
    TTaxEdit *TotDeclEdt = nullptr;
    QComboBox *TypeTextComboBox = nullptr;
    QRadioButton *rbLVPYes = nullptr;
    QRadioButton *rbLVPNo = nullptr;
    QLineEdit *VIAssetTypeEdit = nullptr;
    TTextLbl *TaxableUseLbl = nullptr;

private:
    bool Refuse(const QString &text, QWidget *focus);
};

}  // namespace dulo::cgt
