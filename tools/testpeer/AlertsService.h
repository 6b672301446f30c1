#pragma once
// The peer's alerts web service: reads a DoAlertAction envelope with XML
// code of its own, checks it, keeps one subscription and builds the reply.
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <functional>

namespace peer {

struct AlertsShared {
    QString userName;
    QString password;
    QString namespaceHost;
    QString serviceNamespace;
    std::function<bool(const QByteArray &, QByteArray &)> open;
};

// The subscription the service holds between requests.
struct Subscription {
    QString deliveryType;   // empty: not subscribed
    QString deliveryValue;
    quint32 updateCount = 0;
};

// Handles one POST. Without a script: Retrieve answers "APS004" (subscribed)
// or "APS005" (not) with the UpdateCount and delivery; Add "APS001", Update
// "APS002" when the UpdateCount sent is the current one (else "APE020"),
// Delete "APS003"; every change counts up UpdateCount. `script` may hold:
//   "errorCode": n, "ErrorMessage", "InformationContinue": text
//   "messageCode", "description": the first process message instead
//   "noData": true         leaves out the action's response data
//   "undeliverable": true  IsUndeliverable true in a retrieve
//   "session": true        the reply carries a new ESID
//   "fault": text          answers a SOAP fault with this text
// Every element of `req` is logged under "alerts" by its path, the action
// under "action"; problems under "error".
int HandleAlerts(const AlertsShared &shared, QSet<QString> &sessions, Subscription &subscription,
                 const QHash<QByteArray, QByteArray> &headers, const QByteArray &body, const QJsonObject &script,
                 QJsonObject &log, QByteArray &reply);

}  // namespace peer
