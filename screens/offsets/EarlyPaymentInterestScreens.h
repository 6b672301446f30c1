#pragma once
// C1: the credit for interest on payments made to the agency more than 14
// days before they were due. The first screen asks whether the item applies,
// the second collects the payments in a grid and works out the credit.
#include "screens/offsets/OffsetScreens.h"

#include <QList>

namespace dulo {

class TXGrid;

void RegisterEarlyPaymentInterestScreens();

// One grid row as typed: date paid (or assessment issued), due date, amount.
struct TEarlyPayment {
    QString paid;
    QString due;
    QString amount;
};

// The interest one payment earns (unrounded): nothing when it was due after
// 30/09/2008, paid on or after 01/07/2008 or before 01/07/2007, or not paid
// more than 14 days early; otherwise the days from payment to due date (both
// counted) at each quarter's rate over a 366-day year. Texts that do not
// convert count as 0.
long double EarlyPaymentRowInterest(const TEarlyPayment &payment);
// The credit of all rows with a payment date: the total in cents, 0 when
// below 0.50.
long double EarlyPaymentInterest(const QList<TEarlyPayment> &payments);

class TQ45_01 : public TQuestionScreen {  // 6901: did any payment go in early?
    Q_OBJECT
public:
    explicit TQ45_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQ45_02 : public TQuestionScreen {  // 6902: the early payments
    Q_OBJECT
public:
    explicit TQ45_02(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;
    TTextLbl *TextLbl2 = nullptr;
    TTextLbl *TextLbl3 = nullptr;

    // Works the credit out from the grid into field 226.
    void CalcEarlyPaymentInterest();

protected:
    void FormShow() override;

private:
    void ExitCell(int col, int row, bool &enter);
    void LeaveCheck();
};

}  // namespace dulo
