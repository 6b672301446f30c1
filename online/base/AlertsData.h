#pragma once
// What the alerts pages carry from one page to the next: the last retrieve
// response and the outcome of the last change; and the requests they send.
#include "online/base/AlertsMessages.h"

#include <optional>

namespace dulo {

class TAlertsData {
public:
    // The one holder of the run, made on first use.
    static TAlertsData &Instance();

    // Keeps the response of the last retrieve; the one it replaces is
    // released.
    void SetResponse(alerts::AlertResponse response) { response_ = std::move(response); }
    const alerts::AlertResponse *Response() const { return response_ ? &*response_ : nullptr; }
    void ClearResponse() { response_.reset(); }
    // A response is kept and its retrieve data has a DeliveryType.
    bool IsSubscribed() const;
    // The kept DeliveryValue (empty when none).
    QString KeptDeliveryValue() const;
    // The kept delivery is by e-mail.
    bool KeptDeliveryIsEmail() const;

    void SetSubscribed(bool subscribed) { subscribed_ = subscribed; }
    bool Subscribed() const { return subscribed_; }
    // With `email` set: e-mail chosen and its address kept; else SMS chosen
    // and the number kept. The other text keeps its old value.
    void SetDelivery(bool email, const QString &emailAddress, const QString &phoneNumber);
    bool EmailChosen() const { return emailChosen_; }
    const QString &EmailAddress() const { return emailAddress_; }
    const QString &PhoneNumber() const { return phoneNumber_; }

private:
    std::optional<alerts::AlertResponse> response_;
    bool subscribed_ = false;
    bool emailChosen_ = false;
    QString emailAddress_;
    QString phoneNumber_;
};

// The members every alerts request carries: the tax file number (field 1
// without blanks), `pic`, the program file's version and MD5, the service
// credentials (`Services\UserName`, `Services\Password`), the kept session
// id, and the machine details only while no session id is kept (empty
// elements otherwise).
alerts::AlertRequest BuildCommonAlertRequest(alerts::Action action, const QString &pic, const QString &programFile);
// A `Retrieve` of the pre-fill subscription.
alerts::AlertRequest BuildRetrieveRequest(const QString &pic, const QString &programFile);
// `Add`, `Update` (echoing the kept UpdateCount) or `Delete`; the holder
// records the delivery and whether the user is now subscribed.
alerts::AlertRequest BuildAlertRequest(alerts::Action action, bool email, const QString &deliveryValue,
                                       const QString &pic, const QString &programFile);

}  // namespace dulo
