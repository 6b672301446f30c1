#pragma once
// Whether the taxpayer has to lodge a return at all (a chain of Yes/No
// questions that ends at page 218 or at the non-lodgment advice), and
// whether and where the refund is paid by electronic funds transfer.
#include "screens/income/ScreenEvents.h"

#include <memory>

class QPushButton;

namespace dulo {

class TPrintedFormsData;
class TTaxEdit;
class TTextLbl;

// A question of the chain: Yes and No lead to fixed pages.
class TLodgeQuestion : public TShownScreen {
    Q_OBJECT
public:
    TLodgeQuestion(QWidget *parent, int helpContext, const QString &text, int yesPage, int noPage);

protected:
    void FormShow() override;
    // Runs before the move for the answer (Yes true).
    virtual void Answered(bool yes) {}

private:
    int yesPage_;
    int noPage_;
};

// Pages 205, 206, 208, 209, 211, 212, 213 and 214.
class TLodge02 : public TLodgeQuestion {
    Q_OBJECT
public:
    explicit TLodge02(QWidget *parent = nullptr);
};

class TLodge05 : public TLodgeQuestion {
    Q_OBJECT
public:
    explicit TLodge05(QWidget *parent = nullptr);
};

class TLodge12 : public TLodgeQuestion {
    Q_OBJECT
public:
    explicit TLodge12(QWidget *parent = nullptr);
};

class TLodge03 : public TLodgeQuestion {
    Q_OBJECT
public:
    explicit TLodge03(QWidget *parent = nullptr);
};

class TLodge04 : public TLodgeQuestion {
    Q_OBJECT
public:
    explicit TLodge04(QWidget *parent = nullptr);
};

class TLodge06 : public TLodgeQuestion {
    Q_OBJECT
public:
    explicit TLodge06(QWidget *parent = nullptr);
};

class TLodge07 : public TLodgeQuestion {
    Q_OBJECT
public:
    explicit TLodge07(QWidget *parent = nullptr);
};

class TLodge14 : public TLodgeQuestion {
    Q_OBJECT
public:
    explicit TLodge14(QWidget *parent = nullptr);
};

// Page 207: the senior Australians tax offset, with its age check.
class TLodge11 : public TLodgeQuestion {
    Q_OBJECT
public:
    explicit TLodge11(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void Answered(bool yes) override;
};

// Page 210: pensions, allowances and payments with other income.
class TLodge15 : public TLodgeQuestion {
    Q_OBJECT
public:
    explicit TLodge15(QWidget *parent = nullptr);
};

// Page 218: lodging in future years.
class TWelcome06K : public TLodgeQuestion {
    Q_OBJECT
public:
    explicit TWelcome06K(QWidget *parent = nullptr);

protected:
    void Answered(bool yes) override;
};

// Page 216: the reasons why no return will be needed in future.
class TLodge10 : public TShownScreen {
    Q_OBJECT
public:
    explicit TLodge10(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void TaxEdit2Change();
    void LeaveCheck();
    TTaxEdit *line(int n) const;
};

// Page 217: the non-lodgment advice and its printing.
class TLodge13 : public TShownScreen {
    Q_OBJECT
public:
    explicit TLodge13(QWidget *parent = nullptr);
    ~TLodge13() override;

    QPushButton *Button1 = nullptr;
    // The printed-forms data module, made on the first print.
    TPrintedFormsData *PrintedFormsData() const { return data_.get(); }

private:
    void Button1Click();
    void DuloRvSystemPrint();

    std::unique_ptr<TPrintedFormsData> data_;
};

// Page 226: refund by electronic funds transfer?
class TQEFT_00 : public TShownScreen {
    Q_OBJECT
public:
    explicit TQEFT_00(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 227: the bank account.
class TWelcome06l : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome06l(QWidget *parent = nullptr);

    TTaxEdit *TaxEdit1 = nullptr;
    TTaxEdit *TaxEdit2 = nullptr;
    TTaxEdit *TaxEdit3 = nullptr;
    TTextLbl *TextLbl1 = nullptr;
    TTextLbl *TextLbl2 = nullptr;

protected:
    void FormShow() override;

private:
    void TaxEditEnter(QWidget *box);
    void TaxEdit1Exit();
    void TaxEdit2Exit();
    void LeaveCheck();
};

// The account number check of page 227: begins with "-", holds "--" or is
// zeros only.
bool InvalidAccountNumber(const QString &number);

}  // namespace dulo
