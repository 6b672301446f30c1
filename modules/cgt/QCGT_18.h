#pragma once
// The non-assessable payments received for shares (event G1) or a trust
// interest (event E4): a table of the payments, which reduce the cost base of
// the asset or give a capital gain. The trust interest table works out each
// payment's event date and which amounts its date allows.
#include "modules/cgt/CGTAssetScreen.h"

class QComboBox;
class QLineEdit;

namespace dulo {
class TXGrid;
class TXGridTotals;
class TTextLbl;
}

namespace dulo::cgt {

class TQCGT_18 : public TCGTAssetScreen {
    Q_OBJECT
public:
    explicit TQCGT_18(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void CheckValid(QObject *sender, bool &canClose);
    void NextClick(QObject *sender);
    void XGrid1Click();

    TXGrid *XGrid1 = nullptr;
    QComboBox *TypeTextComboBox = nullptr;
    QLineEdit *EventEdit = nullptr;
    QLineEdit *VIAssetTypeEdit = nullptr;
    TTextLbl *YBLbl = nullptr;
};

class TQCGT_18b : public TCGTAssetScreen {
    Q_OBJECT
public:
    explicit TQCGT_18b(QWidget *parent = nullptr);

    void ChildFormShow(QObject *sender) override;
    void CheckValid(QObject *sender, bool &canClose);
    void NextClick(QObject *sender);
    void XGrid1Click();

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
    QLineEdit *EventEdit = nullptr;
    TTextLbl *YBLbl = nullptr;
};

// The date of the CGT event of a trust's non-assessable payment: the payment
// date up to 30 June 1998, later the end of the income year of the payment.
QDate TrustPaymentEventDate(const QDate &paid);

}  // namespace dulo::cgt
