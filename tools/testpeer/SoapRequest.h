#pragma once
// What the peer's SOAP services share: the request read into elements by
// path, the envelope checks every service makes, and the reply envelopes.
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <functional>

namespace peer {

// One element of the request: its namespace, its text, whether it has none
// of its own elements.
struct Node {
    QString ns;
    QString text;
    bool leaf = true;
};

using SoapNodes = QMap<QString, Node>;
// Reads the `req` element of a request body into `nodes` by path; false with
// `error` when the body is not a readable request.
using RequestReader = std::function<bool(const QByteArray &body, SoapNodes &nodes, QString &error)>;

// The checks every SOAP request must pass: content type, the action header
// `"<service><action>"`, a readable body, the request's own members in the
// service namespace and everything deeper in the data namespace. Returns the
// first failure (empty when none); the leaf elements go to `elements` for
// the log.
QString CheckSoapRequest(const QHash<QByteArray, QByteArray> &headers, const QByteArray &body,
                         const QString &service, const QString &data, const QString &action,
                         const RequestReader &read, SoapNodes &nodes, QJsonObject &elements);

QByteArray Envelope(const QByteArray &inner);
QByteArray Fault(const QString &text);

}  // namespace peer
