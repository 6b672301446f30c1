#pragma once
// Tax losses of earlier income years: the question, and the page that lists
// the losses brought forward and applies them against the kinds of foreign
// income and, by itself, against Australian income.
#include "screens/income/SalaryAndWagesScreens.h"

class QLabel;

namespace dulo {

class TXGrid;
class TXGridTotals;

class TQ26_01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ26_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

class TQL1_01 : public TCheckedNextScreen {
    Q_OBJECT
public:
    explicit TQL1_01(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;   // losses brought forward (field 516)
    TXGrid *XGrid2 = nullptr;   // the application table (field 1313)
    TXGridTotals *XGridTotals1 = nullptr;
    QLabel *lblVIWarn = nullptr;

protected:
    void FormShow() override;
    void LeaveCheck() override;
    void NextPassed() override;

private:
    void ChildFormShowLabels();
    void XGrid1SetEditText(TXGrid *grid, int col, int row);
    void XGrid1ClickNetExemptChange();
    void XGrid2Click();
    void XGrid2KeyUp(int &key, Qt::KeyboardModifiers shift);
    void Available();
    void Applied();
    // The row checks of an application-table row; false after their box.
    bool MaximumCheck(int row);
    bool CarriedForwardCheck(int col, int row);

    long double Cell(int col, int row) const;
    void Put(int col, int row, long double value);

    long double ppAvailable_ = 0;
    long double nppAvailable_ = 0;
    bool editing_ = false;
};

}  // namespace dulo
