#pragma once
// Australian superannuation lump sums: the question, one worksheet per
// payment summary (pre-filled ones named after their payer) and the
// question whether there is another one.
#include "screens/income/SalaryAndWagesScreens.h"

class QAbstractButton;

namespace dulo {

class TTaxEdit;

// Page 2901.
class TQSuperLumpSum01 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQSuperLumpSum01(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// The boxes of a superannuation lump sum worksheet, each found by its name
// followed by "Edit".
enum class TSLSLabel {
    PayersName,
    PayersABN,
    DateOfPayment,
    TaxedElement,
    UntaxedElement,
    TaxFreeComponent,
    TotalTaxWithheld
};

// Page 2902.
class TQSuperLumpSum02 : public TCheckedNextScreen {
    Q_OBJECT
public:
    explicit TQSuperLumpSum02(QWidget *parent = nullptr);

    bool IsLabelDefined(TSLSLabel label) const;
    TTaxEdit *FindTaxEditControl(TSLSLabel label) const;
    static QString GenerateControlName(TSLSLabel label);
    // The box's amount in ten-thousandths; 0 when missing or entered as 0.
    long long LabelValue(TSLSLabel label) const;

protected:
    void FormShow() override;
    void LeaveCheck() override;
    void NextPassed() override;

private:
    void PayersNameEditExit();
    void CheckboxClick(QAbstractButton *box);
    void EnableDeathBenefitTypes();
};

// Page 2903.
class TQSuperLumpSum03 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQSuperLumpSum03(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
