#pragma once
// When the CGT event of an asset happened and what was received for it, and
// for a depreciating asset its cost, termination value and taxable use.
#include "modules/cgt/CGTAssetScreen.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace dulo {
class TTaxEdit;
class TTextLbl;
}

namespace dulo::cgt {

// Whether the event date falls before the date incurred of a stored cost
// element (rows without an element, or without a date, are passed over).
bool EventBeforeACostElement(const QDate &event);

class TQCGT_19 : public TCGTAssetScreen {
    Q_OBJECT
public:
    explicit TQCGT_19(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void CheckValid(QObject *sender, bool &canClose);

    TTaxEdit *DateofCGTEventEdit = nullptr;
    TTaxEdit *CapitalProceedsEdit = nullptr;
    QComboBox *TypeTextComboBox = nullptr;
    QComboBox *CGTEventTextComboBox = nullptr;
    QCheckBox *PreLegalYesCheckBox = nullptr;
    QCheckBox *PreLegalNoCheckBox = nullptr;
    TTaxEdit *PercDisposedEdit = nullptr;
    QLineEdit *VIAssetTypeEdit = nullptr;
    TTextLbl *BodyLbl = nullptr;
};

class TQCGT_19a : public TCGTAssetScreen {
    Q_OBJECT
public:
    explicit TQCGT_19a(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void CheckValid(QObject *sender, bool &canClose);
    void rbLVPYesClick();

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
};

}  // namespace dulo::cgt
