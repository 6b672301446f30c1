#pragma once
// The worked-out worksheet of a depreciating asset (page 2050): its gains
// come from its cost and termination value, scaled by the use it was not
// put to taxably, with the indexation component taken off the indexed gain.
#include "modules/cgt/CGTWorksheetScreen.h"

namespace dulo::cgt {

class TQCGT_58A : public TCGTWorksheetScreen {
    Q_OBJECT
public:
    explicit TQCGT_58A(QWidget *parent = nullptr);
    ~TQCGT_58A() override;

protected:
    void BuildTaxpayerView() override;
    void Calculate() override;
    QList<int> ResultBoxes() const override;
    bool &ShownFlag() override;
    int &SavedView() override;
};

}  // namespace dulo::cgt
