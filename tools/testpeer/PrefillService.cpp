#include "PrefillService.h"
#include "SoapRequest.h"

#include <QFile>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QStringList>
#include <QXmlStreamReader>

namespace peer {

namespace {

const QString kSoap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// Walks `req` and records every element by path ("req/ITRRequest/..."), array
// items numbered ("StringItemType[0]").
bool ReadRequest(const QByteArray &body, QMap<QString, Node> &nodes, QString &error)
{
    QXmlStreamReader r(body);
    QStringList path;
    QList<QHash<QString, int>> seen;
    bool inReq = false;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::DTD) {
            error = QStringLiteral("DTD in request");
            return false;
        }
        if (t == QXmlStreamReader::StartElement) {
            const QString name = r.name().toString();
            if (!inReq) {
                if (name == QLatin1String("req")) {
                    inReq = true;
                    path = {QStringLiteral("req")};
                    seen = {{}};
                    nodes.insert(QStringLiteral("req"), Node{r.namespaceUri().toString(), {}, false});
                }
                continue;
            }
            int &n = seen.last()[name];
            QString step = name;
            if (n > 0 || name.endsWith(QLatin1String("Type")) || name == QLatin1String("ProcessMessage"))
                step += QStringLiteral("[%1]").arg(n);
            ++n;
            if (!nodes.isEmpty())
                nodes[path.join(QLatin1Char('/'))].leaf = false;
            path << step;
            seen << QHash<QString, int>();
            nodes.insert(path.join(QLatin1Char('/')), Node{r.namespaceUri().toString(), {}, true});
        } else if (t == QXmlStreamReader::Characters && inReq && !r.isWhitespace()) {
            nodes[path.join(QLatin1Char('/'))].text += r.text();
        } else if (t == QXmlStreamReader::EndElement && inReq) {
            path.removeLast();
            seen.removeLast();
            if (path.isEmpty())
                inReq = false;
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

QString HexId()
{
    QString s;
    for (int i = 0; i < 32; ++i)
        s += QLatin1Char("0123456789ABCDEF"[QRandomGenerator::global()->bounded(16)]);
    return s;
}

}  // namespace

int HandlePrefill(const PrefillShared &shared, QSet<QString> &sessions, const QHash<QByteArray, QByteArray> &headers,
                  const QByteArray &body, const QJsonObject &script, QJsonObject &log, QByteArray &reply)
{
    const QString service = QStringLiteral("https://") + shared.namespaceHost + QStringLiteral("/dulo/");
    const QString data = QStringLiteral("https://") + shared.namespaceHost + QStringLiteral("/WebServices/ITRWebServices/2008/3/5");
    QString error;
    auto fail = [&](const QString &why) {
        if (error.isEmpty())
            error = why;
    };
    QMap<QString, Node> nodes;
    QJsonObject elements;
    fail(CheckSoapRequest(headers, body, service, data, QStringLiteral("GetITRData"), ReadRequest, nodes, elements));
    log.insert(QLatin1String("prefill"), elements);
    auto value = [&](const char *p) { return nodes.value(QLatin1String(p)).text; };
    auto has = [&](const char *p) { return nodes.contains(QLatin1String(p)); };

    if (!error.isEmpty()) {
        log.insert(QLatin1String("error"), error);
        reply = Fault(error);
        return 500;
    }
    if (value("req/userName") != shared.userName || value("req/password") != shared.password) {
        log.insert(QLatin1String("error"), QStringLiteral("credentials"));
        reply = Fault(QStringLiteral("Server was unable to process request. Access denied."));
        return 500;
    }
    if (script.contains(QLatin1String("fault"))) {
        reply = Fault(script.value(QLatin1String("fault")).toString());
        return 500;
    }

    // The checks of the scenario: taxpayer, machine details, search criteria.
    if (value("req/CallingApplication") != QLatin1String("dulo"))
        fail(QStringLiteral("CallingApplication"));
    if (script.contains(QLatin1String("tfn")) && value("req/TFN") != script.value(QLatin1String("tfn")).toString())
        fail(QStringLiteral("TFN"));
    if (script.contains(QLatin1String("pic")) && value("req/PIC") != script.value(QLatin1String("pic")).toString())
        fail(QStringLiteral("PIC"));
    if (!has("req/ComputerInfo") || !has("req/MacAddress") || !has("req/ESID"))
        fail(QStringLiteral("ESID, ComputerInfo and MacAddress are always sent"));
    const QString esid = value("req/ESID");
    if (!esid.isEmpty()) {
        if (!sessions.contains(esid))
            fail(QStringLiteral("unknown session"));
        else if (!value("req/ComputerInfo").isEmpty() || !value("req/MacAddress").isEmpty())
            fail(QStringLiteral("machine details with a session"));
    } else {
        QByteArray plain;
        if (!shared.open(value("req/ComputerInfo").toLatin1(), plain) || plain.split('|').size() != 14)
            fail(QStringLiteral("ComputerInfo unreadable"));
        if (!shared.open(value("req/MacAddress").toLatin1(), plain) || plain.isEmpty())
            fail(QStringLiteral("MacAddress unreadable"));
    }
    const QString criteria = QStringLiteral("req/ITRRequest/GetPreFillSearchCriteria/");
    auto c = [&](const char *m) { return nodes.value(criteria + QLatin1String(m)); };
    auto hasC = [&](const char *m) { return nodes.contains(criteria + QLatin1String(m)); };
    if (c("TFN/Value").text != value("req/TFN"))
        fail(QStringLiteral("search TFN"));
    if (c("Year/Value").text != QLatin1String("2008"))
        fail(QStringLiteral("search Year"));
    if (!hasC("TAN") || hasC("TAN/Value"))
        fail(QStringLiteral("search TAN"));
    const int medicare = int(hasC("MedicareNo")) + int(hasC("MedicareIRN")) + int(hasC("MedicareAdditionalIRNs"));
    if (medicare != 0 && medicare != 3)
        fail(QStringLiteral("Medicare members incomplete"));
    if (medicare == 3) {
        const QString irn = c("MedicareIRN/Value").text;
        if (irn.size() != 1 || irn < QLatin1String("1") || irn > QLatin1String("9"))
            fail(QStringLiteral("MedicareIRN"));
        QString last;
        for (auto it = nodes.begin(); it != nodes.end(); ++it)
            if (it.key().startsWith(criteria + QStringLiteral("MedicareAdditionalIRNs/")) && it.key().endsWith(QLatin1String("/Value"))) {
                if (it.value().text.size() != 1 || it.value().text <= last)
                    fail(QStringLiteral("MedicareAdditionalIRNs"));
                last = it.value().text;
            }
    }
    if (!error.isEmpty()) {
        log.insert(QLatin1String("error"), error);
        reply = Fault(error);
        return 500;
    }

    QByteArray members;
    const QString fixture = script.value(QLatin1String("fixture")).toString();
    if (!fixture.isEmpty()) {
        QFile f(fixture);
        if (!f.open(QIODevice::ReadOnly)) {
            reply = Fault(QStringLiteral("fixture missing"));
            return 500;
        }
        members = f.readAll();
    } else {
        members = "<ErrorCode>" + QByteArray::number(script.value(QLatin1String("errorCode")).toInt(0)) + "</ErrorCode>";
        for (const char *member : {"ErrorMessage", "InformationContinue"}) {
            const QString text = script.value(QLatin1String(member)).toString();
            if (!text.isEmpty())
                members += QByteArray("<") + member + ">" + text.toHtmlEscaped().toUtf8() + "</" + member + ">";
        }
    }
    if (script.value(QLatin1String("session")).toBool()) {
        const QString id = HexId();
        sessions.insert(id);
        members += "<ESID>" + id.toLatin1() + "</ESID>";
        log.insert(QLatin1String("issuedSession"), id);
    }
    // The fixture's members are in the service namespace; the inner
    // response declares the data namespace itself.
    reply = Envelope("<GetITRDataResponse xmlns=\"" + service.toUtf8() + "\"><GetITRDataResult>" + members +
                     "</GetITRDataResult></GetITRDataResponse>");
    return 200;
}

}  // namespace peer
