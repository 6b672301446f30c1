#pragma once
// The non-assessable payments worksheet of a share (page 2015): how the
// capital payments received reduce the cost bases receipt by receipt, the
// cost bases left and the gains the payments gave, with the worksheet's
// rows in the worksheet view. The trust interests' twin (2028) differs only
// in its texts and in having no check of the worksheet's dates.
#include "modules/cgt/CGTCalc.h"
#include "modules/shell/ModuleScreen.h"

class QGroupBox;
class QLabel;

namespace dulo {
class TTaxEdit;
class TXGrid;
}

namespace dulo::cgt {

class TQCGT_59a : public shell::TModuleScreen {
    Q_OBJECT
public:
    explicit TQCGT_59a(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void RadioGroup3Click();
    void AnswerClick(QObject *sender);
    // Refuses a worksheet date before 20/09/1985.
    void CheckValid(QObject *sender, bool &canClose);

    QLabel *AssetNameLbl = nullptr;
    QGroupBox *RadioGroup3 = nullptr;
    QGroupBox *RadioGroup1 = nullptr;
    QGroupBox *RadioGroup2 = nullptr;
    QWidget *EventDataPanel = nullptr;
    QWidget *TaxpayerPanel = nullptr;
    QWidget *WorksheetPanel = nullptr;
    TTaxEdit *BaseDateEdit = nullptr;
    TXGrid *XGrid1 = nullptr;

protected:
    TQCGT_59a(QWidget *parent, int kind, const char *name);
    // The calculation and its display.
    void LoadAssetDetails();
    int kind_ = 0;
};

}  // namespace dulo::cgt
