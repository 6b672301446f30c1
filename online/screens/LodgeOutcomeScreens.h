#pragma once
// The pages a LODGEMENT reply leads to: tax file number error (8214, also
// 7961), password error (8215, also 7962), previous lodgment recorded
// (8216), lodgment error (8217), contact the help desk (8218), the receipt
// (8219) and thank you (8220).
#include "online/screens/VerificationScreens.h"

namespace dulo {

// The feedback page: Text\FeedbackURL, or Text\FeedbackURLVision in
// vision-impaired mode.
QString FeedbackPageAddress();
// Opens the feedback page in the browser; only an http or https address is
// ever opened. False when nothing was opened.
bool OpenFeedbackPage();

class TLodgeScrK : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrK(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class TLodgeScrL : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrL(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class TLodgeScrM : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrM(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class TLodgeScrN : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrN(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class TLodgeScrO : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrO(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class TLodgeScrP : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrP(QWidget *parent = nullptr);
    void btnPrintClick();

protected:
    void Answer(QObject *sender) override;
};

class TLodgeScrQ : public TVerificationPage {
    Q_OBJECT
public:
    explicit TLodgeScrQ(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

void RegisterLodgeOutcomeScreens();

}  // namespace dulo
