#pragma once
// The pages that lead to a pre-fill download: the offer (310), the
// verification of the taxpayer (311) and its branches (lock-out 312, number
// not on the database 315, other options 316, number error 320, password
// error 321, changed number or date of birth 325), the password shown after
// a registration (317), a previous verification (318) and the password
// entry (319).
#include "framework/Child.h"

class QLineEdit;
class QPushButton;

namespace dulo {

// The shape these pages share: the frame's internet help hidden, the
// answer hook calling Answer with the button that sent it, and optionally
// left out of the Back history.
class TPrefillRoadPage : public TChildForm {
    Q_OBJECT
public:
    TPrefillRoadPage(QWidget *parent, const QString &name, const QString &caption, int helpContext, bool recorded);

protected:
    virtual void Answer(QObject *sender) = 0;
    virtual void FormShow() {}
    // The checks of leaving the screen (the validate callback); a refusal
    // sets LeaveAllowed to false.
    virtual void CheckLeave() {}
    void showEvent(QShowEvent *event) override;
    // Sets the next page; Yes, No and the screen's own buttons also ask the
    // frame to show it (after Next the frame shows it itself).
    static void MoveTo(int page, QObject *sender);
    // Keeps the screen as the user left it when Next was pressed.
    void StayOnNext();
    static bool IsNext(QObject *sender);
    static bool IsYes(QObject *sender);
    static bool IsNo(QObject *sender);
    QPushButton *AddButton(const QString &name, const QRect &bounds, const QString &caption,
                           std::function<void()> onClick);

private:
    bool recorded_;
    bool stay_ = false;
    bool shown_ = false;
};

class THICAutoScrA : public TPrefillRoadPage {
    Q_OBJECT
public:
    explicit THICAutoScrA(QWidget *parent = nullptr);
    void AnswerPrefill(QObject *sender);

protected:
    void Answer(QObject *sender) override { AnswerPrefill(sender); }
    void FormShow() override;

private:
    bool fromPrefillButton_ = false;
};

class THICAutoScrB : public TPrefillRoadPage {
    Q_OBJECT
public:
    explicit THICAutoScrB(QWidget *parent = nullptr);
    // True when a successful reply chose the next page.
    bool VerifyTFN();

protected:
    void Answer(QObject *sender) override;
    void FormShow() override;
};

class THICAutoScrC : public TPrefillRoadPage {
    Q_OBJECT
public:
    explicit THICAutoScrC(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
    void FormShow() override;
};

class THICLodgeScrF : public TPrefillRoadPage {
    Q_OBJECT
public:
    explicit THICLodgeScrF(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class THICAutoScrG : public TPrefillRoadPage {
    Q_OBJECT
public:
    explicit THICAutoScrG(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class THICLodgeScrH : public TPrefillRoadPage {
    Q_OBJECT
public:
    explicit THICLodgeScrH(QWidget *parent = nullptr);
    void btnPrintClick();

protected:
    void Answer(QObject *sender) override;
    void FormShow() override;
};

class THICAutoScrI : public TPrefillRoadPage {
    Q_OBJECT
public:
    explicit THICAutoScrI(QWidget *parent = nullptr);

protected:
    void Answer(QObject *) override {}
    void FormShow() override;
};

class THICAutoScrJ : public TPrefillRoadPage {
    Q_OBJECT
public:
    explicit THICAutoScrJ(QWidget *parent = nullptr);
    // True when the entry is refused (its message shown).
    bool PasswordInvalid();
    void NextClick(QObject *sender);

protected:
    void Answer(QObject *sender) override { NextClick(sender); }
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *edtPIC_ = nullptr;
};

class THICLodgeScrK : public TPrefillRoadPage {
    Q_OBJECT
public:
    explicit THICLodgeScrK(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class THICLodgeScrL : public TPrefillRoadPage {
    Q_OBJECT
public:
    explicit THICLodgeScrL(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class THICLodgeScrR : public TPrefillRoadPage {
    Q_OBJECT
public:
    explicit THICLodgeScrR(QWidget *parent = nullptr);
    // The validate callback: refuses an empty number or date of birth, then
    // asks about a change against downloaded data.
    void CheckEntries();

protected:
    void Answer(QObject *sender) override;
    void FormShow() override;
    void CheckLeave() override { CheckEntries(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool checking_ = false;
};

// Registers every page of the pre-fill road, the download page and its
// lock-out notice included.
void RegisterPrefillRoadScreens();

}  // namespace dulo
