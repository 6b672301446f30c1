#pragma once
// The worked-out worksheet of a share, trust interest, real estate,
// personal use asset, collectable or other asset (pages 2016, 2029, 2040,
// 2060, 2070): its taxpayer view shows the indexed, discount and other gains
// and the loss, the part kept after a partial disposal and, for shares and
// trust interests, the gains the non-assessable payments gave.
#include "modules/cgt/CGTWorksheetScreen.h"

namespace dulo::cgt {

class TQCGT_58 : public TCGTWorksheetScreen {
    Q_OBJECT
public:
    explicit TQCGT_58(QWidget *parent = nullptr);
    ~TQCGT_58() override;

    QWidget *PartialDisposalPanel = nullptr;
    QWidget *NonAssGainsPanel = nullptr;

protected:
    void BuildTaxpayerView() override;
    void Calculate() override;
    QList<int> ResultBoxes() const override;
    void ShowTaxpayerExtras() override;
    bool &ShownFlag() override;
    int &SavedView() override;
};

}  // namespace dulo::cgt
