#include "AlertsService.h"
#include "SoapRequest.h"

#include <QMap>
#include <QRandomGenerator>
#include <QStringList>
#include <QXmlStreamReader>

namespace peer {

namespace {

// Every element under `req` by path ("req/RetrieveRequestData/Identifier/Value").
bool ReadRequest(const QByteArray &body, QMap<QString, Node> &nodes, QString &error)
{
    QXmlStreamReader r(body);
    QStringList path;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::DTD) {
            error = QStringLiteral("DTD in request");
            return false;
        }
        if (t == QXmlStreamReader::StartElement) {
            const QString name = r.name().toString();
            if (path.isEmpty() && name != QLatin1String("req"))
                continue;
            if (!path.isEmpty())
                nodes[path.join(QLatin1Char('/'))].leaf = false;
            path << name;
            const QString key = path.join(QLatin1Char('/'));
            if (nodes.contains(key)) {
                error = QStringLiteral("element twice: ") + key;
                return false;
            }
            nodes.insert(key, Node{r.namespaceUri().toString(), {}, true});
        } else if (t == QXmlStreamReader::Characters && !path.isEmpty()) {
            nodes[path.join(QLatin1Char('/'))].text += r.text();
        } else if (t == QXmlStreamReader::EndElement && !path.isEmpty()) {
            path.removeLast();
        }
    }
    if (r.hasError()) {
        error = QStringLiteral("request not well-formed: ") + r.errorString();
        return false;
    }
    if (nodes.isEmpty()) {
        error = QStringLiteral("no req element");
        return false;
    }
    return true;
}

QByteArray Wrapped(const char *name, const QString &value)
{
    return QByteArray("<d:") + name + "><d:Value>" + value.toHtmlEscaped().toUtf8() + "</d:Value></d:" + name + ">";
}

QByteArray Messages(const QString &code, const QString &description)
{
    return "<d:ProcessMessages><d:ProcessMessage><d:SeverityCode>Informational</d:SeverityCode><d:Description>" +
           description.toHtmlEscaped().toUtf8() + "</d:Description><d:MessageCode>" + code.toUtf8() +
           "</d:MessageCode></d:ProcessMessage></d:ProcessMessages>";
}

}  // namespace

int HandleAlerts(const AlertsShared &shared, QSet<QString> &sessions, Subscription &subscription,
                 const QHash<QByteArray, QByteArray> &headers, const QByteArray &body, const QJsonObject &script,
                 QJsonObject &log, QByteArray &reply)
{
    const QString service = shared.serviceNamespace;
    const QString data =
        QStringLiteral("https://") + shared.namespaceHost + QStringLiteral("/WebServices/AlertsService/2008/04/09");
    QString error;
    auto fail = [&](const QString &why) {
        if (error.isEmpty())
            error = why;
    };
    QMap<QString, Node> nodes;
    QJsonObject elements;
    fail(CheckSoapRequest(headers, body, service, data, QStringLiteral("DoAlertAction"), ReadRequest, nodes, elements));
    log.insert(QLatin1String("alerts"), elements);
    auto value = [&](const QString &p) { return nodes.value(QStringLiteral("req/") + p).text; };
    auto has = [&](const QString &p) { return nodes.contains(QStringLiteral("req/") + p); };
    const QString action = value(QStringLiteral("ActionToPerform"));
    log.insert(QLatin1String("action"), action);

    if (error.isEmpty() && (value(QStringLiteral("userName")) != shared.userName ||
                            value(QStringLiteral("password")) != shared.password)) {
        log.insert(QLatin1String("error"), QStringLiteral("credentials"));
        reply = Fault(QStringLiteral("Server was unable to process request. Access denied."));
        return 500;
    }
    if (value(QStringLiteral("CallingApplication")) != QLatin1String("dulo"))
        fail(QStringLiteral("CallingApplication"));
    if (!has(QStringLiteral("ComputerInfo")) || !has(QStringLiteral("MacAddress")) || !has(QStringLiteral("ESID")))
        fail(QStringLiteral("ESID, ComputerInfo and MacAddress are always sent"));
    const QString esid = value(QStringLiteral("ESID"));
    if (!esid.isEmpty()) {
        if (!sessions.contains(esid))
            fail(QStringLiteral("unknown session"));
        else if (!value(QStringLiteral("ComputerInfo")).isEmpty() || !value(QStringLiteral("MacAddress")).isEmpty())
            fail(QStringLiteral("machine details with a session"));
    } else {
        QByteArray plain;
        if (!shared.open(value(QStringLiteral("ComputerInfo")).toLatin1(), plain) || plain.split('|').size() != 14)
            fail(QStringLiteral("ComputerInfo unreadable"));
        if (!shared.open(value(QStringLiteral("MacAddress")).toLatin1(), plain) || plain.isEmpty())
            fail(QStringLiteral("MacAddress unreadable"));
    }
    const QString dataMember = action == QLatin1String("Delete") ? QStringLiteral("DeleteRequestData")
                               : action == QLatin1String("Add")  ? QStringLiteral("AddRequestData")
                               : action == QLatin1String("Update") ? QStringLiteral("UpdateRequestData")
                               : action == QLatin1String("Retrieve") ? QStringLiteral("RetrieveRequestData")
                                                                     : QString();
    if (dataMember.isEmpty())
        fail(QStringLiteral("ActionToPerform"));
    for (const char *m : {"RetrieveRequestData", "AddRequestData", "DeleteRequestData", "UpdateRequestData"})
        if (has(QLatin1String(m)) != (dataMember == QLatin1String(m)))
            fail(QStringLiteral("action data ") + QLatin1String(m));
    auto d = [&](const char *m) { return value(dataMember + QLatin1Char('/') + QLatin1String(m) + QStringLiteral("/Value")); };
    if (d("Identifier") != value(QStringLiteral("TFN")) || d("IdentifierType") != QLatin1String("TFN") ||
        d("SubscriptionType") != QLatin1String("PREFILL"))
        fail(QStringLiteral("identifier"));
    if (!error.isEmpty()) {
        log.insert(QLatin1String("error"), error);
        reply = Fault(error);
        return 500;
    }
    if (script.contains(QLatin1String("fault"))) {
        reply = Fault(script.value(QLatin1String("fault")).toString());
        return 500;
    }

    // The outcome and the change of the subscription.
    QString code;
    QByteArray actionData;
    if (action == QLatin1String("Retrieve")) {
        code = subscription.deliveryType.isEmpty() ? QStringLiteral("APS005") : QStringLiteral("APS004");
    } else if (action == QLatin1String("Add")) {
        code = QStringLiteral("APS001");
    } else if (action == QLatin1String("Update")) {
        const bool current = d("UpdateCount") == QString::number(subscription.updateCount);
        code = current ? QStringLiteral("APS002") : QStringLiteral("APE020");
    } else {
        code = QStringLiteral("APS003");
    }
    const int errorCode = script.value(QLatin1String("errorCode")).toInt(0);
    code = script.value(QLatin1String("messageCode")).toString(code);
    const QString description = script.value(QLatin1String("description")).toString(QStringLiteral("Outcome ") + code);
    if (errorCode == 0 && code.startsWith(QLatin1String("APS")) && action != QLatin1String("Retrieve")) {
        if (action == QLatin1String("Delete")) {
            subscription.deliveryType.clear();
            subscription.deliveryValue.clear();
        } else {
            subscription.deliveryType = d("DeliveryType");
            subscription.deliveryValue = d("DeliveryValue");
        }
        ++subscription.updateCount;
    }
    const QByteArray messages = Messages(code, description);
    if (action == QLatin1String("Retrieve")) {
        actionData = "<RetrieveResponseData xmlns:d=\"" + data.toUtf8() + "\">" +
                     Wrapped("UpdateCount", QString::number(subscription.updateCount)) + messages;
        if (script.value(QLatin1String("undeliverable")).toBool())
            actionData += Wrapped("IsUndeliverable", QStringLiteral("true"));
        if (!subscription.deliveryType.isEmpty())
            actionData += Wrapped("DeliveryType", subscription.deliveryType) +
                          Wrapped("DeliveryValue", subscription.deliveryValue);
        actionData += "</RetrieveResponseData>";
    } else if (action == QLatin1String("Update")) {
        actionData = "<UpdateResponseData xmlns:d=\"" + data.toUtf8() + "\">" +
                     Wrapped("UpdateCount", QString::number(subscription.updateCount)) + messages +
                     "</UpdateResponseData>";
    } else {
        actionData = "<AddDeleteResponseData xmlns:d=\"" + data.toUtf8() + "\">" + messages + "</AddDeleteResponseData>";
    }
    if (script.value(QLatin1String("noData")).toBool())
        actionData.clear();

    QByteArray members;
    if (!script.value(QLatin1String("omitErrorCode")).toBool())
        members += "<ErrorCode>" + QByteArray::number(errorCode) + "</ErrorCode>";
    for (const char *member : {"ErrorMessage", "InformationContinue"}) {
        const QString text = script.value(QLatin1String(member)).toString();
        if (!text.isEmpty())
            members += QByteArray("<") + member + ">" + text.toHtmlEscaped().toUtf8() + "</" + member + ">";
    }
    if (script.value(QLatin1String("session")).toBool()) {
        QString id;
        for (int i = 0; i < 32; ++i)
            id += QLatin1Char("0123456789ABCDEF"[QRandomGenerator::global()->bounded(16)]);
        sessions.insert(id);
        members += "<ESID>" + id.toLatin1() + "</ESID>";
        log.insert(QLatin1String("issuedSession"), id);
    }
    if (errorCode == 0)
        members += actionData;
    reply = Envelope("<DoAlertActionResponse xmlns=\"" + service.toUtf8() + "\"><DoAlertActionResult>" + members +
                     "</DoAlertActionResult><errorMessage/></DoAlertActionResponse>");
    return 200;
}

}  // namespace peer
