#pragma once
// Employment termination payments: the question, one worksheet per payment
// summary (pre-filled ones named after their payer) and the question
// whether there is another one.
#include "screens/income/SalaryAndWagesScreens.h"

class QAbstractButton;

namespace dulo {

class TTaxEdit;

// Page 701.
class TQ03_08 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ03_08(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// The boxes of a termination payment worksheet, each found by its name
// followed by "Edit".
enum class TETPLabel { PayersName, PayersABN, DateOfPayment, TaxableComponent, TaxFreeComponent, TotalTaxWithheld };

// Page 702.
class TQ03_08a : public TCheckedNextScreen {
    Q_OBJECT
public:
    explicit TQ03_08a(QWidget *parent = nullptr);

    bool IsLabelDefined(TETPLabel label) const;
    TTaxEdit *FindTaxEditControl(TETPLabel label) const;
    static QString GenerateControlName(TETPLabel label);
    // The box's amount in ten-thousandths; 0 when missing or entered as 0.
    long long LabelValue(TETPLabel label) const;

protected:
    void FormShow() override;
    void LeaveCheck() override;
    void NextPassed() override;

private:
    void PayersNameEditExit();
    void DeathBenefitCheckboxClick(QAbstractButton *box);
};

// Page 703.
class TQ03_09 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ03_09(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
