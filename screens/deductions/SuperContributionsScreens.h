#pragma once
// Personal superannuation contributions: three questions on whether a
// deduction may be claimed, the table of contributions with its date limits
// and row checks, and the page for a taxpayer who may not claim.
#include "screens/income/SalaryAndWagesScreens.h"

#include <QDate>

class QLabel;

namespace dulo {

class TTextLbl;
class TXGrid;

// The last day on which a contribution is deductible: the 28th day of the
// month after the 75th birthday (a 29 February birthday falls on 28
// February). Invalid without a valid date of birth.
QDate ContributionLimitDate(const QDate &birth);

// A question whose No empties the item when the user agrees.
class TSuperQuestion : public TShownScreen {
    Q_OBJECT
public:
    // With `staysWhenKept` No stays on the page when the user keeps the data.
    TSuperQuestion(QWidget *parent, const char *name, int helpContext, const QString &text, int yesPage,
                   int noPage, bool staysWhenKept);

protected:
    void FormShow() override;

private:
    int yesPage_;
    int noPage_;
    bool staysWhenKept_;
};

class TQ28_01 : public TSuperQuestion {
    Q_OBJECT
public:
    explicit TQ28_01(QWidget *parent = nullptr);
};

class TQ28_04 : public TSuperQuestion {
    Q_OBJECT
public:
    explicit TQ28_04(QWidget *parent = nullptr);
};

class TQ28_02 : public TSuperQuestion {
    Q_OBJECT
public:
    explicit TQ28_02(QWidget *parent = nullptr);
};

class TQ28_05 : public TCheckedNextScreen {
    Q_OBJECT
public:
    explicit TQ28_05(QWidget *parent = nullptr);
    TXGrid *XGrid1 = nullptr;
    TTextLbl *TextLbl2 = nullptr;
    QLabel *lblAllowableDeductionDateMessage = nullptr;

protected:
    void FormShow() override;
    void LeaveCheck() override;
    void NextPassed() override;

private:
    void Recalculate();
    // False after its message when the row's date is refused.
    bool RowCheck(int row);
    void XGrid1Click();
    void XGrid1SetEditText(int col, int row);
    void XGrid1ExitCell(int col, int row, bool &enter);
    void XGrid1KeyDown(int &key, Qt::KeyboardModifiers shift);

    QDate limit_;
    bool checking_ = false;
    bool exitCellOff_ = false;
};

class TQ28_06 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ28_06(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
