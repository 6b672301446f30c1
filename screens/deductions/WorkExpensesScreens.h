#pragma once
// Work-related travel and clothing expenses: each item's question and its
// table, whose column total becomes the item's amount.
#include "screens/deductions/DeductionTables.h"
#include "screens/income/SalaryAndWagesScreens.h"

class QRadioButton;

namespace dulo {

class TTextLbl;
class TXGrid;

// An item's question with the occupation notice: Yes goes to the item's
// first page; No empties the item when the user agrees and moves on.
class TOccupationQuestion : public TShownScreen {
    Q_OBJECT
public:
    TOccupationQuestion(QWidget *parent, const char *name, const QString &caption, int helpContext,
                        const QString &question, int yesPage, int noPage, QList<int> fields);
    TTextLbl *OccupationLbl = nullptr;

protected:
    void FormShow() override;

private:
    int yesPage_;
    int noPage_;
    QList<int> fields_;
};

// A description and amount table whose rounded total is the item's amount.
class TExpenseTableScreen : public TDeductionTableScreen {
    Q_OBJECT
protected:
    TExpenseTableScreen(QWidget *parent, const char *name, const QString &caption, int helpContext,
                        int listField, int totalField, bool sourceColumn, const QString &notes, int top);
};

class TQ22_01 : public TOccupationQuestion {
    Q_OBJECT
public:
    explicit TQ22_01(QWidget *parent = nullptr);
};

class TQ22_03 : public TExpenseTableScreen {
    Q_OBJECT
public:
    explicit TQ22_03(QWidget *parent = nullptr);
};

class TQ23_01 : public TOccupationQuestion {
    Q_OBJECT
public:
    explicit TQ23_01(QWidget *parent = nullptr);
};

class TQ23_02a : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ23_02a(QWidget *parent = nullptr);
};

class TQ23_03 : public TExpenseTableScreen {
    Q_OBJECT
public:
    explicit TQ23_03(QWidget *parent = nullptr);
    QRadioButton *Radio[4] = {};   // occupation-specific, protective, compulsory, non-compulsory

protected:
    void FormShow() override;
    void LeaveCheck() override;
    void NextPassed() override;
};

}  // namespace dulo
