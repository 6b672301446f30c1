#pragma once
// The alerts service pages: may the user use it (390), what it is (391), the
// pre-fill password and the retrieve (392), the subscription and its change
// (393), the outcome (394) and a change refused (395).
#include "framework/Child.h"

class QRadioButton;

namespace dulo {

class TTaxEdit;

// The e-mail check of page 393 (one "@" not first, a "." in the part after
// it but not at its start, only letters, digits, "-" and "." after it, no
// "..", no "." first, last or before the "@").
bool AlertsEmailValid(const QString &address);
// The phone check of page 393: "000" and "112" are refused.
bool AlertsPhoneValid(const QString &number);

class TAlertsPage : public TChildForm {
    Q_OBJECT
public:
    TAlertsPage(QWidget *parent, const QString &name);

protected:
    virtual void Answer(QObject *sender) = 0;
    void showEvent(QShowEvent *event) override;
    static void ShowPage(int page);
    // Back from pages 390 and 391: through the history when entered by an
    // "Alerts service" button, else to the information-only page or the
    // summary.
    static void ReturnFromAlerts();
    bool IsNext(QObject *sender) const;
};

class TQCantUseAlerts : public TAlertsPage {
    Q_OBJECT
public:
    explicit TQCantUseAlerts(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class TQDescribeAlerts : public TAlertsPage {
    Q_OBJECT
public:
    explicit TQDescribeAlerts(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

class TQAlertsVerify : public TAlertsPage {
    Q_OBJECT
public:
    explicit TQAlertsVerify(QWidget *parent = nullptr);
    bool CheckPassword();
    void RetrieveAlerts();

protected:
    void Answer(QObject *) override {}
    void showEvent(QShowEvent *event) override;

private:
    TTaxEdit *edtPIC_ = nullptr;
};

class TQAlertsView : public TAlertsPage {
    Q_OBJECT
public:
    explicit TQAlertsView(QWidget *parent = nullptr);
    bool CheckEntries();
    void SendAlertRequest();

protected:
    void Answer(QObject *sender) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RadioClick();
    QRadioButton *noChange_, *email_, *sms_, *unsubscribe_;
    TTaxEdit *emailEdit_, *smsEdit_, *status_;
};

class TQAlertsUpdated : public TAlertsPage {
    Q_OBJECT
public:
    explicit TQAlertsUpdated(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
    void showEvent(QShowEvent *event) override;
};

class TQAlertsFailure : public TAlertsPage {
    Q_OBJECT
public:
    explicit TQAlertsFailure(QWidget *parent = nullptr);

protected:
    void Answer(QObject *sender) override;
};

void RegisterAlertsScreens();

}  // namespace dulo
