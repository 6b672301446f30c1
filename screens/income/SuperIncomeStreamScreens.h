#pragma once
// Australian annuities and superannuation income streams: the questions, one
// worksheet per income stream payment summary, one per annuity, and a
// read-only summary of both.
#include "screens/income/SalaryAndWagesScreens.h"

namespace dulo {

class TTaxEdit;
class TTextLbl;

// A yes/no question page of the item. (The frame itself disables the main
// window's file buttons on the section's later pages.)
class TSuperStreamQuestion : public TShownScreen {
    Q_OBJECT
public:
    TSuperStreamQuestion(QWidget *parent, const char *name, int helpContext, bool withPrev, const QString &lines);

protected:
    void FormShow() override;
    virtual void UserYesNo(bool yes) = 0;
};

// Page 1001.
class TQ06_01 : public TSuperStreamQuestion {
    Q_OBJECT
public:
    explicit TQ06_01(QWidget *parent = nullptr);

protected:
    void UserYesNo(bool yes) override;
};

// Page 1002.
class TQ06_02 : public TSuperStreamQuestion {
    Q_OBJECT
public:
    explicit TQ06_02(QWidget *parent = nullptr);

protected:
    void UserYesNo(bool yes) override;
};

// The boxes of an income stream worksheet, each found by its name followed
// by "Edit".
enum class TSuperLabel {
    PayersName,
    AustralianBusinessNumber,
    TotalTaxWithheld,
    TaxableTaxedElement,
    TaxableUntaxedElement,
    TaxFreeComponent,
    TaxOffsetAmount,
    LumpSumTaxedElement,
    LumpSumUntaxedElement,
    LumpSumInArrearsTaxFreeComponent
};

// Page 1003.
class TQ06_03 : public TCheckedNextScreen {
    Q_OBJECT
public:
    explicit TQ06_03(QWidget *parent = nullptr);

    TTaxEdit *FindTaxEditControl(TSuperLabel label) const;
    static QString GenerateControlName(TSuperLabel label);
    // The box's amount in ten-thousandths; 0 when missing or entered as 0.
    long long LabelValue(TSuperLabel label) const;
    void RemoveReviewLabel();

protected:
    void FormShow() override;
    void LeaveCheck() override;
    void NextPassed() override;

private:
    void PayersNameEditExit();

    bool ageNoticeGiven_ = false;
};

// Page 1004.
class TQ06_04 : public TSuperStreamQuestion {
    Q_OBJECT
public:
    explicit TQ06_04(QWidget *parent = nullptr);

protected:
    void UserYesNo(bool yes) override;
};

// Page 1005.
class TQ06_05 : public TSuperStreamQuestion {
    Q_OBJECT
public:
    explicit TQ06_05(QWidget *parent = nullptr);

protected:
    void UserYesNo(bool yes) override;
};

// The boxes of an annuity worksheet, each found by its name followed by
// "Edit".
enum class TAnnuityLable {
    PayersName,
    PayersAustralianBusinessNumber,
    GrossAmountOfAnnuity,
    DeductibleAmountOfUPP,
    TotalTaxWithheld
};

// Page 1006.
class TQ06_06 : public TCheckedNextScreen {
    Q_OBJECT
public:
    explicit TQ06_06(QWidget *parent = nullptr);

    TTaxEdit *FindTaxEditControl(TAnnuityLable label) const;
    static QString GenerateControlName(TAnnuityLable label);
    long long LabelValue(TAnnuityLable label) const;

protected:
    void FormShow() override;
    void LeaveCheck() override;

private:
    void edtGrossChange();
};

// Page 1007.
class TQ06_07 : public TSuperStreamQuestion {
    Q_OBJECT
public:
    explicit TQ06_07(QWidget *parent = nullptr);

protected:
    void UserYesNo(bool yes) override;
};

// Page 1008.
class TQ06_08 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQ06_08(QWidget *parent = nullptr);

    TXGrid *XGrid1 = nullptr;
    TXGridTotals *XGridTotals1 = nullptr;
    TTextLbl *AttentionLbl = nullptr;

protected:
    void FormShow() override;
};

}  // namespace dulo
