#pragma once
// Work-related self-education expenses: the question, the choice of the
// expense categories, one table per chosen category and the description of
// the course that sets the claim code.
#include "screens/deductions/DeductionTables.h"
#include "screens/deductions/WorkExpensesScreens.h"

class QCheckBox;
class QRadioButton;

namespace dulo {

// Page 3901.
class TQ24_01 : public TOccupationQuestion {
    Q_OBJECT
public:
    explicit TQ24_01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 3902.
class TQ24_04 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ24_04(QWidget *parent = nullptr);
    QCheckBox *CheckBox[4] = {};   // categories A and E, B, C, D

protected:
    void FormShow() override;

private:
    void CheckBoxesClick(QCheckBox *box);
    void NextPassed();
    bool nextPressed_ = false;
};

// One category's table (pages 3903 to 3907).
class TSelfEducationTable : public TDeductionTableScreen {
    Q_OBJECT
protected:
    TSelfEducationTable(QWidget *parent, const char *name, int category, const QString &amountTitle,
                        const QString &notes);
    void FormShow() override;
    void NextPassed() override;

private:
    int category_;
};

class TQ24_05 : public TSelfEducationTable {
    Q_OBJECT
public:
    explicit TQ24_05(QWidget *parent = nullptr);
};
class TQ24_06 : public TSelfEducationTable {
    Q_OBJECT
public:
    explicit TQ24_06(QWidget *parent = nullptr);
};
class TQ24_07 : public TSelfEducationTable {
    Q_OBJECT
public:
    explicit TQ24_07(QWidget *parent = nullptr);
};
class TQ24_08 : public TSelfEducationTable {
    Q_OBJECT
public:
    explicit TQ24_08(QWidget *parent = nullptr);

private:
    int descriptionSection_ = 1;
};
class TQ24_09 : public TSelfEducationTable {
    Q_OBJECT
public:
    explicit TQ24_09(QWidget *parent = nullptr);
};

// Page 3908.
class TQ24_03 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ24_03(QWidget *parent = nullptr);
    QRadioButton *Radio[3] = {};   // codes K, I, O

protected:
    void FormShow() override;
};

}  // namespace dulo
