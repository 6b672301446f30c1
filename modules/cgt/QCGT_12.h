#pragma once
// The cost elements of an asset: a table of the costs that make up its cost
// base (purchase price, incidentals, costs of ownership, capital expenditure,
// adjustments), each with the date it was incurred. Next sorts the table by
// date and element.
#include "modules/cgt/CGTAssetScreen.h"

namespace dulo {
class TXGrid;
class TTextLbl;
}

namespace dulo::cgt {

class TQCGT_12 : public TCGTAssetScreen {
    Q_OBJECT
public:
    explicit TQCGT_12(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void CheckValid(QObject *sender, bool &canClose);
    void NextClick(QObject *sender);
    void XGrid1Click();
    void XGrid1KeyDown(int &key, Qt::KeyboardModifiers shift);
    void XGrid1PicklistDropdown(int col, int row, QStringList &picklist);

    // The help topic F1 last opened from the table.
    int GridHelpContext() const { return gridHelpContext_; }

    TXGrid *XGrid1 = nullptr;
    TTextLbl *YBLbl = nullptr;

private:
    int gridHelpContext_ = 20;
};

}  // namespace dulo::cgt
