#pragma once
// The peer's pre-fill web service: reads a GetITRData envelope with XML code
// of its own, checks it and builds the reply.
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <functional>

namespace peer {

struct PrefillShared {
    QString userName;
    QString password;
    QString namespaceHost;
    // Deciphers an enciphered machine-details text; false when unreadable.
    std::function<bool(const QByteArray &, QByteArray &)> open;
};

// Handles one POST to the service. `script` may hold:
//   "tfn", "pic"       the scenario's taxpayer (checked when given)
//   "fixture": path    file with the members of GetITRDataResult (the
//                      ErrorCode, messages, download ids, items...)
//   "errorCode": n     ErrorCode when no fixture is given (default 0)
//   "ErrorMessage", "InformationContinue": text
//                      those members when no fixture is given
//   "session": true    the reply carries a new ESID
//   "fault": text      answer a SOAP fault with this text
// Every element of `req` is logged under "prefill" by its path; problems
// under "error". Returns the HTTP status and sets `reply`.
int HandlePrefill(const PrefillShared &shared, QSet<QString> &sessions, const QHash<QByteArray, QByteArray> &headers,
                  const QByteArray &body, const QJsonObject &script, QJsonObject &log, QByteArray &reply);

}  // namespace peer
