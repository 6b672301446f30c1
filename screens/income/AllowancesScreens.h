#pragma once
// Allowances, earnings, tips, director's fees and other income from working:
// the question and the payment table, whose pre-filled rows are kept apart
// from typed ones as in the salary table.
#include "screens/income/SalaryAndWagesScreens.h"

namespace dulo {

// Page 601.
class TQ03_10 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ03_10(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 602.
class TQ03_11 : public TCheckedNextScreen {
    Q_OBJECT
public:
    explicit TQ03_11(QWidget *parent = nullptr);
    ~TQ03_11() override;

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;

    void BeforeSave() override;

protected:
    void FormShow() override;
    void LeaveCheck() override;
    void NextPassed() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RowDefaults(int row);

    bool cellRules_ = false;
    bool cellEntered_ = false;
    bool contextMenu_ = false;
};

}  // namespace dulo
