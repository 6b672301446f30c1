#pragma once
// Who the taxpayer is: name, title, sex, date of birth, tax file number and
// residency, a change of family name, the postal and home addresses, the
// spouse, and the consent to repay a spouse's Family Assistance Office debt.
#include "screens/income/ScreenEvents.h"

class QCheckBox;
class QComboBox;

namespace dulo {

class TTaxEdit;
class TTextLbl;

// The title of field 6 as the personal details screen last accepted it;
// the identity check compares the title shown with it.
extern int StoredTitleIndex;

// Page 201.
class TWelcome06a : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome06a(QWidget *parent = nullptr);

    QComboBox *TitleComboBox1 = nullptr;
    TTaxEdit *TaxEdit1 = nullptr;
    TTaxEdit *TaxEdit2 = nullptr;
    TTaxEdit *TaxEdit5 = nullptr;
    TTaxEdit *tedDOB = nullptr;
    TTaxEdit *TaxEdit4 = nullptr;
    QComboBox *cmbSex = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QCheckBox *chbResidentYes = nullptr;
    QCheckBox *chbResidentNo = nullptr;

protected:
    void FormShow() override;

private:
    bool IdentityCheck();
    void IdentityExit();
    void tedDOBExit();
    void LeaveCheck();

    QString titleSearch_;
    // Set by a refusal in an exit handler until the events of the moment
    // are handled: the press that moved the focus out must not leave.
    bool identityRefused_ = false;
};

// Page 202.
class TWelcome06c : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome06c(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 203.
class TWelcome06d : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome06d(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void LeaveCheck();
    void BtnVerificationClick();
};

// Whether an e-mail address has the name-at-domain form the return takes.
bool ValidEmailAddress(const QString &address);

// Page 204.
class TWelcome06f : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome06f(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void CurrentPostalClick();
};

// Page 230.
class TWelcome06i : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome06i(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 225.
class TWelcome06g : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome06g(QWidget *parent = nullptr);

    QCheckBox *chkMale = nullptr;
    QCheckBox *chkFemale = nullptr;
    QCheckBox *spouseFullYearCheckBox = nullptr;
    TTaxEdit *tedDOB = nullptr;
    TTaxEdit *tedFrom = nullptr;
    TTaxEdit *tedTo = nullptr;

protected:
    void FormShow() override;

private:
    void spouseFullYearCheckBoxClick();
    bool SameSex() const;
    void ClearSpouse();
    void LeaveCheck();
};

// Page 228.
class TWelcome07 : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome07(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

// Page 229.
class TWelcome08 : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome08(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void LeaveCheck();
};

// Page 231.
class TWelcome07_NOSPOUSE : public TShownScreen {
    Q_OBJECT
public:
    explicit TWelcome07_NOSPOUSE(QWidget *parent = nullptr);

protected:
    void FormShow() override;
};

}  // namespace dulo
