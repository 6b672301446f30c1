#pragma once
// Other work-related expenses: the question, the expenses table with the
// decline in value of work assets (typed, or worked out by the decline-in-
// value worksheets), and the total claimed.
#include "screens/deductions/DeductionTables.h"
#include "screens/deductions/WorkExpensesScreens.h"

class QPushButton;

namespace dulo {

class TTaxEdit;

// Page 4001.
class TQ25_03 : public TOccupationQuestion {
    Q_OBJECT
public:
    explicit TQ25_03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 4002.
class TQ25_04 : public TDeductionTableScreen {
    Q_OBJECT
public:
    explicit TQ25_04(QWidget *parent = nullptr);
    TTaxEdit *edDepreciation = nullptr;
    QPushButton *DepnButton = nullptr;
    TTextLbl *TextLbl5 = nullptr;

    // The total shown: the table and the decline in value, any cent above a
    // whole dollar going to the next dollar.
    long double ShownTotal() const;

protected:
    void FormShow() override;
    void NextPassed() override;

private:
    void ShowTotal();
    void DepnButtonClick();
    bool loading_ = true;
    long double total_ = 0;
};

// Page 4006.
class TQ25_05 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ25_05(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
