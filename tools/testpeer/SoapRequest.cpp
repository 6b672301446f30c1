/*
 * Runs the checks common to the peer's SOAP services and builds their reply envelopes.
 * CheckSoapRequest tests two headers, hands the body to the caller's reader, copies leaf texts to
 * the log and checks each node's namespace by its depth. Envelope and Fault wrap an inner body as
 * a SOAP 1.1 reply.
 */
#include "SoapRequest.h"

namespace peer {

QString CheckSoapRequest(const QHash<QByteArray, QByteArray> &headers, const QByteArray &body,
                         const QString &service, const QString &data, const QString &action,
                         const RequestReader &read, SoapNodes &nodes, QJsonObject &elements)
{
    QString error;
    auto fail = [&](const QString &why) {
        if (error.isEmpty())
            error = why;
    };
    if (headers.value("content-type") != "text/xml; charset=utf-8")
        fail(QStringLiteral("content type"));
    if (QString::fromUtf8(headers.value("soapaction")) != QLatin1Char('"') + service + action + QLatin1Char('"'))
        fail(QStringLiteral("SOAP action"));
    QString parseError;
    if (!read(body, nodes, parseError))
        fail(parseError);
    for (auto it = nodes.begin(); it != nodes.end(); ++it) {
        if (it.value().leaf)
            elements.insert(it.key(), it.value().text);
        // A key with at most one '/' (say "a/b") counts as the request's own member and needs the
        // service namespace; a key with two or more ("a/b/c") needs the data namespace.
        const bool outer = it.key().count(QLatin1Char('/')) <= 1;
        if (it.value().ns != (outer ? service : data))
            fail(QStringLiteral("namespace of ") + it.key());
    }
    return error;
}

QByteArray Envelope(const QByteArray &inner)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>" +
           inner + "</soap:Body></soap:Envelope>";
}

QByteArray Fault(const QString &text)
{
    return Envelope("<soap:Fault><faultcode>soap:Client</faultcode><faultstring>" + text.toHtmlEscaped().toUtf8() +
                    "</faultstring></soap:Fault>");
}

}  // namespace peer
