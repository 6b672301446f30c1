#pragma once
// The verification forms and the pages around them: the first-time lodger
// form (8207, also 7954 and the pre-fill road's 313), the prior lodger form
// (8208, also 7955 and 314), the password page (8211, also 7958) and the
// change of tax file number or date of birth (8221, also 7966).
#include "online/DuloVerify.h"
#include "online/screens/VerificationScreens.h"

#include <QDate>

class QComboBox;
class QLineEdit;
class QWidget;

namespace dulo {

class TTaxEdit;

// What the two forms share: the contact checks, the Change and postal
// address buttons, and the registration that runs as the leave check of a
// forward move by Next.
class TLodgerForm : public TVerificationPage {
    Q_OBJECT
public:
    TLodgerForm(QWidget *parent, const QString &name, const QString &caption);

    // The checks in order; the first failure is shown, its box focused.
    virtual bool CheckForm() = 0;
    // The REGISTRATION request; true when it succeeded or led to the update
    // page (the position is then set).
    bool RegisterRequest();

protected:
    void Answer(QObject *sender) override;
    void showEvent(QShowEvent *event) override;
    virtual void StoreEntries() = 0;
    virtual void FillRegistration(TRegistrationInput &input) const = 0;
    virtual bool PriorLodger() const = 0;
    // The screen reached on success, counted from the shown one.
    virtual int SuccessStep() const = 0;
    // Area code, phone and e-mail rules.
    bool CheckContact();
    // Both buttons and the contact boxes, placed at `top`.
    void DeclareContact(int top, int emailLength);
    bool Fail(const QString &message, QWidget *focus);

    TTaxEdit *edAreaCode = nullptr;
    TTaxEdit *edPhone = nullptr;
    TTaxEdit *edEmail = nullptr;

private:
    void ChangeClick();
    void PostalClick();
    bool byNext_ = false;
};

// A non-empty address passes when it has an "@" after its first character
// and no second one, the part after it neither starts with "." nor holds
// "..", holds a "." after its first character, and the address does not end
// with ".".
bool LodgerEmailValid(const QString &address);

class TLodgeScrD : public TLodgerForm {
    Q_OBJECT
public:
    explicit TLodgeScrD(QWidget *parent = nullptr);
    bool CheckForm() override;

    QComboBox *cmbTitle = nullptr;
    TTaxEdit *edFamilyName = nullptr;
    TTaxEdit *edGivenName = nullptr;
    TTaxEdit *edOtherNames = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void StoreEntries() override;
    void FillRegistration(TRegistrationInput &input) const override;
    bool PriorLodger() const override { return false; }
    int SuccessStep() const override { return 4; }
};

class TLodgeScrE : public TLodgerForm {
    Q_OBJECT
public:
    explicit TLodgeScrE(QWidget *parent = nullptr);
    bool CheckForm() override;
    // The confirmed first name appears in the name on the notice as a word.
    static bool NameMatches(const QString &noticeName, const QString &firstName);
    // Read-only boxes, field 2445 and the panel shown, from the date chosen.
    void UpdateNumberPanels();

    TTaxEdit *edNoticeName = nullptr;
    TTaxEdit *edFirstName = nullptr;
    QComboBox *cmbDay = nullptr;
    QComboBox *cmbMonth = nullptr;
    QComboBox *cmbYear = nullptr;
    QWidget *pnlSequence = nullptr;
    QWidget *pnlReference = nullptr;
    TTaxEdit *edJob = nullptr;
    TTaxEdit *edSequence = nullptr;
    TTaxEdit *edRef[4] = {};

protected:
    void showEvent(QShowEvent *event) override;
    void StoreEntries() override;
    void FillRegistration(TRegistrationInput &input) const override;
    bool PriorLodger() const override { return true; }
    int SuccessStep() const override { return 3; }

private:
    bool DateComplete() const;
    QDate IssueDate() const;
    // "dd/mm/yyyy" of the three boxes, valid or not.
    QString DateText() const;
};

class TLodgeScrH : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrH(QWidget *parent = nullptr);
    // The name as registered: given, other and family names for a
    // first-time lodger, else the name on the notice.
    static QString RegisteredName();
    void btnPrintClick();

protected:
    void Answer(QObject *sender) override;
    void showEvent(QShowEvent *event) override;
};

class TLodgeScrR : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrR(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
    void showEvent(QShowEvent *event) override;

private:
    void CheckEntries(bool &allowed);
};

void RegisterLodgeScreens();

}  // namespace dulo
