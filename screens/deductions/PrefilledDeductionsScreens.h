#pragma once
// Last year's deductions brought by the pre-fill download: the page on which
// the user copies them into this year's return after a declaration, and the
// page that previews or prints them.
#include "screens/income/SalaryAndWagesScreens.h"

#include <memory>

class QCheckBox;
class QRadioButton;

namespace dulo {

class TPrintedFormsData;

// Page 3510: one panel per downloaded deduction (D3, D5, D8).
class TQPreFillDeductionsScreen : public TCheckedNextScreen {
    Q_OBJECT
public:
    explicit TQPreFillDeductionsScreen(QWidget *parent = nullptr);
    QWidget *Panel[3] = {};
    QRadioButton *DoNotPrefill[3] = {};
    QRadioButton *Prefill[3] = {};
    QCheckBox *chkDeclaration = nullptr;

protected:
    void FormShow() override;
    void LeaveCheck() override;
    void NextPassed() override;

private:
    void RadioClick();
};

// Page 3511.
class TQPriorDeductionsInfo : public TShownScreen {
    Q_OBJECT
public:
    explicit TQPriorDeductionsInfo(QWidget *parent = nullptr);
    ~TQPriorDeductionsInfo() override;

protected:
    void FormShow() override;

private:
    void btnPreviewClick();
    void btnPrintSetupClick();
    void DuloRvSystemPrint();
    void ShowPrinter(const QString &name);

    std::unique_ptr<TPrintedFormsData> data_;
};

}  // namespace dulo
