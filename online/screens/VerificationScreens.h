#pragma once
// The verification page (8205) and the simple pages of the verification
// road: the security lock-out (8206),
// the tax file number not on the database (8209, also 7956), the
// alternative lodgment options (8210) and the previous verification (8212).
#include "framework/Child.h"

namespace dulo {

// The shape these pages share: frame buttons enabled, internet help hidden,
// the answer hook calling Answer with the button that sent it.
class TVerificationPage : public TChildForm {
    Q_OBJECT
public:
    TVerificationPage(QWidget *parent, const QString &name, const QString &caption);

protected:
    virtual void Answer(QObject *sender) = 0;
    void showEvent(QShowEvent *event) override;
    // Moves to a screen of the section shown and shows it.
    static void MoveToScreen(int section, int screen);
    static int ShownSection();
};

// The verification page (8205): the tax file number check decides between
// the lock-out, the two verification forms and the number-not-found page.
class TLodgeScrB : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrB(QWidget *parent = nullptr);
    // True when the check ran to a decision and the page moved on.
    bool CheckTFNRequest();

protected:
    void Answer(QObject *sender) override;
};

class TLodgeScrC : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrC(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class TLodgeScrF : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrF(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class TLodgeScrG : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrG(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class TLodgeScrI : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrI(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

void RegisterVerificationScreens();

}  // namespace dulo
