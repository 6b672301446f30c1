#pragma once
// T5: the private health insurance rebate, one table row per policy or
// period of cover, and the names of other insurers.
#include "screens/offsets/OffsetScreens.h"

namespace dulo {

class TTextLbl;
class TXGrid;

void RegisterHealthInsuranceRebateScreens();

// The rebate of one row of the policies table: written into its rebate
// cell (and a capped incentive scheme amount into its cell); ticks field 962
// for an OTH insurer. Returns the rebate.
long double WorkOutRebateRow(TXGrid *grid, int row);
// Every row worked out and the rounded total into field 106.
void WorkOutRebates(TXGrid *grid);

// Page 5801.
class TQR6_10 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQR6_10(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5802.
class TQR6_11 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQR6_11(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 5803: the policies table.
class TQr6_13 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQr6_13(QWidget *parent = nullptr);

    TXGrid *XGrid1 = nullptr;
    TTextLbl *TextLbl3 = nullptr;
    TTextLbl *TextLblYBox = nullptr;

protected:
    void FormShow() override;

private:
    void TableCheck();
    void ExitCell(int col, int row, int &aCol, int &aRow, bool &enter);
};

// Page 5804: other insurer details.
class TQR6_15 : public TQuestionScreen {
    Q_OBJECT
public:
    explicit TQR6_15(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;

protected:
    void FormShow() override;
};

}  // namespace dulo
