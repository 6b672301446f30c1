// dulo-testpeer: an HTTPS server on 127.0.0.1 that speaks the servers'
// request protocols for the network tests (see README.md).
//
// Standard output: "LISTENING <port>" once, then one "LOG <json>" line per
// request that reached it and "OK" for each control line. Standard input:
// control lines of JSON, each answered by "OK":
//   {"cmd":"next", ...}   scripts the reply to the next request (queued):
//       "raw": text        the whole reply body instead of the elements
//       "httpStatus": n    the HTTP status (default 200)
//       "delayMs": n       waits before replying (read time-out tests)
//       "redirect": url    answers 302 with this Location ("SAME": the request's own);
//                          with "hostile" the 302 is sent the hostile way
//                          (e.g. "huge": a 302 whose body goes on and on)
//       "f01" .. "f20": t  element values to send instead of the defaults
//       "omit": [names]    elements left out
//       "session": true    the reply issues a session id (F20)
//       "hostile": kind    a hostile peer, for this request (also on the
//                          update site); every fault ends within 60 s:
//           "close"        closes the connection without a reply
//           "silent"       never answers
//           "drip"         sends the reply one byte every "dripMs" (200)
//           "huge"         a reply body of "hugeBytes" (256 MB) bytes,
//                          written as fast as the client reads; "noLength":
//                          true leaves out its Content-Length. When the
//                          connection ends: "STAT {"sent": body bytes}"
//           "chunked"      a chunked reply whose body is "chunks" as given
//                          (e.g. "ffffffffffffffff\r\nabc\r\n0\r\n\r\n"),
//                          then the connection closes
//           "status"       a whole reply of "httpStatus" whose body is
//                          "raw" (on every route, whatever the request);
//                          "noLength": true leaves out its Content-Length
//                          (the body runs to the end of the connection);
//                          "ending": "fin" ends the connection with a bare
//                          TCP close, "rst" with a reset, neither ending
//                          the TLS session (default: close_notify, then FIN)
//           "endlessHead"  a head that never ends, written as fast as the
//                          client reads: one endless header line, or with
//                          "lines": true endless short header lines. STAT
//                          as for "huge" (the bytes of the head)
//       "onFile": name     (update site) applies only to the request of
//                          that file; other requests leave it queued
//       (the pre-fill service's keys: see PrefillService.h; the alerts
//       service's: AlertsService.h)
//   {"cmd":"sync"}         only answers "OK" (all earlier LOG lines are out)
//   {"cmd":"site","dir":p} serves the update site from folder p (UpdateSite.h)
//   {"cmd":"proxy", ...}   how the proxy answers from now on (see below)
//
// The proxy: a plain HTTP proxy on 127.0.0.1 ("PROXY <port>", printed before
// "LISTENING") that tunnels CONNECT to the peer's own port only; every
// CONNECT prints "PROXYLOG <json>" (target, authorization). Its control line
// may set:
//       "user", "password" the credentials it asks for (Basic; none: none
//                          asked); wrong or missing ones answer 407
//       "endlessHead": true answers CONNECT with a head that never ends
//                          (endless short header lines) as fast as the
//                          client reads; STAT as for "huge"
#include "PeerCrypto.h"
#include "AlertsService.h"
#include "PrefillService.h"
#include "UpdateSite.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QSettings>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Values read once at start-up from the shared-values file and copied into each service's context.
// main exits unless signingKey is exactly 16 bytes.
struct Shared {
    QByteArray signingKey;
    // Salt and iteration count for the PBKDF2 step in Lodge, which turns the unwrapped session key
    // into the 16-byte package key.
    QByteArray keySalt;
    int keyIterations = 0;
    QString userName;
    QString password;
    QString namespaceHost;
    // Passed only to the alerts service.
    QString alertsNamespace;
};

// One queued {"cmd":"next"} control object, kept whole; each handler reads only the keys it
// understands.
struct Script {
    QJsonObject o;
};

// State kept between a GETTOKEN reply and the LODGEMENT that uses it: the key whose public part
// was sent, and the stamp sent with it, which the lodgement must echo in X10.
struct Token {
    std::shared_ptr<peer::RsaKey> key;
    QByteArray stamp;
};

// Flushes each line at once, so the test reading the pipe sees every LOG, STAT, PROXY or OK line
// as soon as it is written and not when a buffer fills.
void Out(const QByteArray &line)
{
    fwrite(line.constData(), 1, size_t(line.size()), stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

// The client's form values and deciphered texts are read as Windows-1252 bytes.
QString FromCp1252(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1252");
    return decoder(bytes);
}

// Strict form or query parsing: every part "name=value", no name twice, no
// raw "+", every "%" followed by two hex digits. Values are Windows-1252.
bool ParseParameters(const QByteArray &text, QJsonObject &params, QString &error)
{
    // An empty text still splits into one empty part, which fails the name check below, so a
    // request with no parameters at all is refused.
    for (const QByteArray &part : text.split('&')) {
        const qsizetype eq = part.indexOf('=');
        // eq == 0 means "=value" (no name) and eq < 0 means no '=' at all; both fail. Only the
        // first '=' splits, so "a=b=c" gives name "a" and raw value "b=c", whose second '=' passes
        // the byte check.
        if (eq <= 0) {
            error = QStringLiteral("parameter without name or '='");
            return false;
        }
        const QString name = QString::fromLatin1(part.left(eq));
        if (params.contains(name)) {
            error = QStringLiteral("duplicate parameter ") + name;
            return false;
        }
        const QByteArray raw = part.mid(eq + 1);
        QByteArray value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c == '+') {
                error = QStringLiteral("raw '+' in ") + name;
                return false;
            }
            if (c == '%') {
                QByteArray byte;
                // Two characters must follow the '%': raw "%4" (size 2, i 0) fails because 0 + 2
                // >= 2. FromHex must yield exactly one byte, and after a good escape i skips both
                // digits.
                if (i + 2 >= raw.size() || !peer::FromHex(raw.mid(i + 1, 2), byte) || byte.size() != 1) {
                    error = QStringLiteral("broken escape in ") + name;
                    return false;
                }
                value.append(byte);
                i += 2;
                continue;
            }
            // Any other byte must be printable ASCII; space, control bytes and bytes of 127 and
            // above have to arrive percent-encoded.
            if (static_cast<unsigned char>(c) < 33 || static_cast<unsigned char>(c) > 126) {
                error = QStringLiteral("raw byte outside 33-126 in ") + name;
                return false;
            }
            value.append(c);
        }
        // Decoding happens only after every escape is undone, so each escaped byte is read as
        // Windows-1252 together with the plain ones.
        params.insert(name, FromCp1252(value));
    }
    return true;
}

// The HTTPS server. Accept reads each connection's one request whole, and Handle routes it by path
// to the update site, a SOAP service or the form services, taking a queued script. Finish logs the
// request and replies, or hands the socket to Fault for a hostile kind. Tokens and session ids
// issued by one request stay here for later ones.
class Peer : public QObject {
public:
    Peer(const Shared &shared) : shared_(shared) {}

    // Loads the PEM certificate and RSA key, asks clients for no certificate and listens on a free
    // loopback port (port 0); Port() gives the port actually bound. Returns false if either file
    // cannot be opened or listening fails.
    bool Start(const QString &certFile, const QString &keyFile)
    {
        QFile cf(certFile), kf(keyFile);
        if (!cf.open(QIODevice::ReadOnly) || !kf.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(cf.readAll(), QSsl::Pem));
        config.setPrivateKey(QSslKey(kf.readAll(), QSsl::Rsa, QSsl::Pem));
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_.setSslConfiguration(config);
        // One signal may stand for several waiting connections, so the loop takes every one that
        // is queued.
        connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection())
                Accept(static_cast<QSslSocket *>(s));
        });
        return server_.listen(QHostAddress(QHostAddress::LocalHost), 0);
    }

    // Every control line is answered "OK", even one with an unknown cmd or unparsable JSON, which
    // then has no other effect here. Lines are handled in order on the same thread as requests, so
    // the OK for "sync" comes after all earlier LOG lines with no special handling.
    void Control(const QByteArray &line)
    {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        // Scripts queue first in, first out; requests take them from the front.
        if (o.value(QLatin1String("cmd")).toString() == QLatin1String("next"))
            scripts_.push_back(Script{o});
        if (o.value(QLatin1String("cmd")).toString() == QLatin1String("site"))
            siteFolder_ = o.value(QLatin1String("dir")).toString();
        Out("OK");
    }

private:
    // Per-connection read buffer, shared with the readyRead lambda until the whole request has
    // arrived.
    struct Conn {
        QByteArray buffer;
    };

    // Collects bytes until the head ends with a blank line and Content-Length more body bytes have
    // come. It then stops reading and handles the request once; bytes after the body are ignored.
    void Accept(QSslSocket *s)
    {
        auto conn = std::make_shared<Conn>();
        // The socket deletes itself once disconnected; later replies reach it only through
        // QPointer checks.
        connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QSslSocket::readyRead, this, [this, s, conn] {
            conn->buffer.append(s->readAll());
            const qsizetype end = conn->buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QByteArray head = conn->buffer.left(end);
            qsizetype length = 0;
            QHash<QByteArray, QByteArray> headers;
            const QList<QByteArray> lines = head.split('\n');
            for (int i = 1; i < lines.size(); ++i) {
                const QByteArray l = lines[i].trimmed();
                const qsizetype colon = l.indexOf(':');
                if (colon > 0)
                    headers.insert(l.left(colon).trimmed().toLower(), l.mid(colon + 1).trimmed());
            }
            // A missing or non-numeric Content-Length counts as 0. Example: a head ending at
            // offset 100 with Content-Length 20 needs 124 buffered bytes (100, plus 4 for the
            // blank line, plus 20).
            length = headers.value("content-length", "0").toLongLong();
            if (conn->buffer.size() < end + 4 + length)
                return;
            const QByteArray body = conn->buffer.mid(end + 4, length);
            // With readyRead disconnected, no later data on this connection is parsed, so Handle
            // runs only once for it.
            disconnect(s, &QSslSocket::readyRead, this, nullptr);
            Handle(s, lines.value(0).trimmed(), headers, body);
        });
    }

    // The Location of a scripted redirect; "SAME" sends the client back to
    // the very same address.
    static QByteArray RedirectTarget(const QJsonObject &o, const QHash<QByteArray, QByteArray> &headers,
                                     const QByteArray &target)
    {
        const QByteArray location = o.value(QLatin1String("redirect")).toString().toLatin1();
        return location == "SAME" ? "https://" + headers.value("host") + target : location;
    }

    // Writes a complete HTTP/1.1 reply with Content-Length and Connection: close, then closes
    // gracefully, which lets the written bytes go out first. The reason phrase is " OK" for 200, "
    // Found" for 302 and " Error" for any other status.
    void Reply(QSslSocket *s, int status, const QByteArray &body, const QByteArray &location = {})
    {
        QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + (status == 302 ? " Found" : status == 200 ? " OK" : " Error") +
                          "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\nConnection: close\r\n";
        if (!location.isEmpty())
            text += "Location: " + location + "\r\n";
        text += "\r\n" + body;
        s->write(text);
        s->disconnectFromHost();
    }

    void Handle(QSslSocket *socket, const QByteArray &requestLine, const QHash<QByteArray, QByteArray> &headers,
                const QByteArray &body)
    {
        // Every request logs its request-line parts and user agent before routing. The route
        // depends on the path alone, with the query split off at the first '?'.
        QJsonObject log;
        const QList<QByteArray> parts = requestLine.split(' ');
        const QByteArray method = parts.value(0);
        const QByteArray target = parts.value(1);
        log.insert(QLatin1String("method"), QString::fromLatin1(method));
        log.insert(QLatin1String("target"), QString::fromLatin1(target));
        log.insert(QLatin1String("protocol"), QString::fromLatin1(parts.value(2)));
        log.insert(QLatin1String("userAgent"), QString::fromLatin1(headers.value("user-agent")));
        const qsizetype q = target.indexOf('?');
        const QByteArray path = q < 0 ? target : target.left(q);
        const QByteArray query = q < 0 ? QByteArray() : target.mid(q + 1);
        log.insert(QLatin1String("path"), QString::fromLatin1(path));

        // The update site is checked first. It takes the front script only when that script is
        // hostile or a redirect and matches this file, so scripts meant for later requests stay
        // queued.
        if (path.startsWith(peer::UpdateSitePath)) {
            // Only a hostile script or a redirect is taken from the queue here.
            QJsonObject o;
            // With "onFile" a script matches only a path ending in "/" plus that name; onFile
            // "a.zip" matches ".../dulo2008/sub/a.zip". Without onFile, any update-site request
            // matches. A front script that does not match stays where it is.
            const auto forThisFile = [&](const QJsonObject &front) {
                const QString file = front.value(QLatin1String("onFile")).toString();
                return (front.contains(QLatin1String("hostile")) || front.contains(QLatin1String("redirect"))) &&
                       (file.isEmpty() || path.endsWith("/" + file.toLatin1()));
            };
            if (!scripts_.empty() && forThisFile(scripts_.front().o)) {
                o = scripts_.front().o;
                scripts_.pop_front();
            }
            // If the script is also hostile, Finish passes this 302 and its Location on to Fault.
            // That is how the "huge" kind sends a redirect with an endless body.
            if (o.contains(QLatin1String("redirect"))) {
                log.insert(QLatin1String("redirected"), true);
                Finish(socket, log, {}, o, 302, {}, RedirectTarget(o, headers, target));
                return;
            }
            QByteArray reply;
            // With no script taken, o is empty and Finish replies plainly. A hostile script
            // without a redirect shapes this answer instead.
            const int status = peer::HandleUpdateSite(siteFolder_, method, path, log, reply);
            Finish(socket, log, {}, o, status, reply);
            return;
        }

        // Every other route takes the front script whatever it was written for. An empty queue
        // gives an empty script and the default behaviour.
        Script script;
        if (!scripts_.empty()) {
            script = scripts_.front();
            scripts_.pop_front();
        }
        const QJsonObject &o = script.o;

        const bool soap =
            path == "/PrefillProxyOuter/PrefillProxyOuter.asmx" || path == "/AlertProxyOuter/AlertsProxyOuter.asmx";
        // A scripted redirect on a SOAP path answers before any SOAP checks, so none of the
        // envelope is logged.
        if (soap && o.contains(QLatin1String("redirect"))) {
            log.insert(QLatin1String("redirected"), true);
            Finish(socket, log, {}, o, 302, {}, RedirectTarget(o, headers, target));
            return;
        }

        if (path == "/PrefillProxyOuter/PrefillProxyOuter.asmx") {
            peer::PrefillShared prefill{shared_.userName, shared_.password, shared_.namespaceHost,
                                        [this](const QByteArray &text, QByteArray &plain) {
                                            return peer::OpenHexBase64(shared_.signingKey, text, plain);
                                        }};
            QByteArray reply;
            int status = 400;
            // A wrong method or user agent answers 400 with an empty body and an "error" log
            // entry, and the service is not called.
            if (method != "POST" || headers.value("user-agent") != "KXsc10")
                log.insert(QLatin1String("error"), QStringLiteral("not a SOAP POST"));
            else
                status = peer::HandlePrefill(prefill, sessions_, headers, body, o, log, reply);
            Finish(socket, log, {}, o, status, reply);
            return;
        }

        if (path == "/AlertProxyOuter/AlertsProxyOuter.asmx") {
            peer::AlertsShared alerts{shared_.userName, shared_.password, shared_.namespaceHost, shared_.alertsNamespace,
                                      [this](const QByteArray &text, QByteArray &plain) {
                                          return peer::OpenHexBase64(shared_.signingKey, text, plain);
                                      }};
            QByteArray reply;
            int status = 400;
            if (method != "POST" || headers.value("user-agent") != "KXsc10")
                log.insert(QLatin1String("error"), QStringLiteral("not a SOAP POST"));
            else
                status = peer::HandleAlerts(alerts, sessions_, subscription_, headers, body, o, log, reply);
            Finish(socket, log, {}, o, status, reply);
            return;
        }

        // The remaining routes are form services: parameters come from the body for POST and from
        // the query string otherwise. fail keeps only the first cause, so all checks still run and
        // the log still receives whatever parameters were parsed.
        QString error;
        QJsonObject params;
        auto fail = [&](const QString &why) {
            if (error.isEmpty())
                error = why;
        };
        if (headers.value("user-agent") != "KXsc10")
            fail(QStringLiteral("user agent"));
        const QByteArray paramText = method == "POST" ? body : query;
        if (method == "POST" && !headers.value("content-type").startsWith("application/x-www-form-urlencoded"))
            fail(QStringLiteral("content type"));
        QString parseError;
        if (!ParseParameters(paramText, params, parseError))
            fail(parseError);
        log.insert(QLatin1String("params"), params);
        // X1 names the request kind. It is empty when absent or when parsing stopped before
        // reaching it.
        const QString request = params.value(QLatin1String("X1")).toString();
        log.insert(QLatin1String("request"), request);

        // A scripted redirect is sent even when the checks above failed; the error is only logged
        // alongside it.
        if (o.contains(QLatin1String("redirect"))) {
            log.insert(QLatin1String("redirected"), true);
            Finish(socket, log, error, o, 302, {}, RedirectTarget(o, headers, target));
            return;
        }
        if (!error.isEmpty()) {
            Finish(socket, log, error, o, 400, "Bad Request");
            return;
        }

        // Signature over the exact URL as the client sent it.
        if (request == QLatin1String("TFNVALIDANDEXIST") || request == QLatin1String("REGISTRATION")) {
            const qsizetype at = target.indexOf("&X36=");
            if (path != "/x40403.asp")
                fail(QStringLiteral("wrong service"));
            else if (at < 0 || method != "GET")
                fail(QStringLiteral("unsigned"));
            else {
                const QByteArray signedText = "https://" + headers.value("host") + target.left(at);
                QByteArray digest;
                if (!peer::OpenHexBase64(shared_.signingKey, target.mid(at + 5), digest))
                    fail(QStringLiteral("signature unreadable"));
                else if (digest != peer::Md5HexLower(signedText))
                    fail(QStringLiteral("signature mismatch"));
                else
                    log.insert(QLatin1String("signatureOk"), true);
            }
        }
        // Runs only if nothing has failed yet. It adds either its own error or the deciphered
        // machine details to the log.
        CheckMachine(params, log, error);

        // QMap keeps elements sorted by name, so the reply lists F01, F03, F04 and so on in order
        // whatever order they were set in. F01 "0" is the default, and a scripted "f01" can
        // override it.
        QMap<QString, QString> elements;
        elements.insert(QStringLiteral("F01"), QStringLiteral("0"));
        // TFNVALIDANDEXIST and REGISTRATION had their path and method checked with the signature.
        // GETTOKEN and LODGEMENT are checked here, and a wrong method or path for them ends as
        // "unknown request".
        if (error.isEmpty()) {
            if (request == QLatin1String("TFNVALIDANDEXIST")) {
                elements.insert(QStringLiteral("F03"), QStringLiteral("False"));
                elements.insert(QStringLiteral("F04"), QStringLiteral("1"));
            } else if (request == QLatin1String("REGISTRATION")) {
                // F03 is 16 random upper-case hex digits (8 bytes) and F04 is 10 random decimal
                // digits.
                elements.insert(QStringLiteral("F03"), QString::fromLatin1(peer::ToHexUpper(peer::RandomBytes(8))));
                elements.insert(QStringLiteral("F04"), Digits(10));
            } else if (request == QLatin1String("GETTOKEN") && method == "GET" && path == "/x50503.asp") {
                Token t;
                // A new key per token. F04 carries its public DER as hex followed by one check
                // byte, the low 8 bits of the sum of all DER bytes. For DER bytes 30 81 FF the sum
                // is 432, 432 & 255 = 176 = B0, so "3081FFB0" is sent.
                t.key = std::make_shared<peer::RsaKey>(1024);
                // Local time to the second as 14 digits, which LODGEMENT must echo exactly in X10.
                t.stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
                const QByteArray token = peer::ToHexUpper(peer::RandomBytes(16));
                const QByteArray der = t.key->PublicDer();
                int sum = 0;
                for (char c : der)
                    sum += static_cast<unsigned char>(c);
                elements.insert(QStringLiteral("F03"), QString::fromLatin1(token));
                elements.insert(QStringLiteral("F04"), QString::fromLatin1(peer::ToHexUpper(der) +
                                                                          peer::ToHexUpper(QByteArray(1, char(sum & 255)))));
                elements.insert(QStringLiteral("F05"), QString::fromLatin1(t.stamp));
                // Stored under the hex text sent in F03, which LODGEMENT quotes in X8. The entry
                // is removed only by a successful lodgement.
                tokens_[token] = t;
            } else if (request == QLatin1String("LODGEMENT") && method == "POST" && path == "/x50503.asp") {
                // Lodge may set error; the F03 to F05 values built after it are then discarded by
                // the 400 below.
                Lodge(params, log, error);
                elements.insert(QStringLiteral("F03"), QStringLiteral("Q") + Digits(10));
                elements.insert(QStringLiteral("F04"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
                elements.insert(QStringLiteral("F05"), QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
            } else {
                fail(QStringLiteral("unknown request"));
            }
        }
        if (!error.isEmpty()) {
            Finish(socket, log, error, o, 400, "Bad Request");
            return;
        }
        // A scripted session issues a random 32-hex-digit id and adds it to sessions_, so later
        // requests can quote it in X32 instead of sending machine details.
        if (o.value(QLatin1String("session")).toBool()) {
            const QString id = QString::fromLatin1(peer::ToHexUpper(peer::RandomBytes(16)));
            sessions_.insert(id);
            elements.insert(QStringLiteral("F20"), id);
        }
        // Script keys of three characters starting with 'f', such as "f03", set element F03. They
        // are applied after the built elements, so they override them. "omit" is applied last and
        // removes even overridden elements.
        for (auto it = o.begin(); it != o.end(); ++it)
            if (it.key().size() == 3 && it.key().startsWith(QLatin1Char('f')))
                elements.insert(it.key().toUpper(), it.value().toString());
        for (const QJsonValue &name : o.value(QLatin1String("omit")).toArray())
            elements.remove(name.toString());
        // The body is a minimal HTML page of <Fnn>value</Fnn> elements. "raw" replaces the whole
        // body, but the elements are still built and any session id is still recorded.
        QByteArray reply = "<html><body>";
        for (auto it = elements.begin(); it != elements.end(); ++it)
            reply += "<" + it.key().toLatin1() + ">" + it.value().toUtf8() + "</" + it.key().toLatin1() + ">";
        reply += "</body></html>";
        if (o.contains(QLatin1String("raw")))
            reply = o.value(QLatin1String("raw")).toString().toUtf8();
        // httpStatus defaults to 200; a scripted status goes out with the normal body.
        Finish(socket, log, error, o, o.value(QLatin1String("httpStatus")).toInt(200), reply);
    }

    // Prints exactly one LOG line per handled request. log is taken by value, so the added error
    // stays local. Then a hostile script takes over the socket, or a normal reply is sent, after
    // delayMs when given. The QPointer and state check make a delayed reply do nothing if the
    // client has gone or the socket was deleted meanwhile.
    void Finish(QSslSocket *socket, QJsonObject log, const QString &error, const QJsonObject &o, int status,
                const QByteArray &body, const QByteArray &location = {})
    {
        if (!error.isEmpty())
            log.insert(QLatin1String("error"), error);
        Out("LOG " + QJsonDocument(log).toJson(QJsonDocument::Compact));
        if (o.contains(QLatin1String("hostile"))) {
            Fault(socket, o, status, body, location);
            return;
        }
        const int delay = o.value(QLatin1String("delayMs")).toInt(0);
        QPointer<QSslSocket> s(socket);
        auto send = [this, s, status, body, location] {
            if (s && s->state() == QAbstractSocket::ConnectedState)
                Reply(s, status, body, location);
        };
        if (delay > 0)
            QTimer::singleShot(delay, this, send);
        else
            send();
    }

    // Builds only the status line and headers, ending with the blank line. A negative length
    // leaves out Content-Length, so the body runs until the connection ends.
    static QByteArray Head(int status, qint64 length, const QByteArray &location)
    {
        QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + (status == 302 ? " Found" : status == 200 ? " OK" : " Error") +
                          "\r\nContent-Type: text/html\r\n";
        if (length >= 0)
            text += "Content-Length: " + QByteArray::number(length) + "\r\n";
        text += "Connection: close\r\n";
        if (!location.isEmpty())
            text += "Location: " + location + "\r\n";
        return text + "\r\n";
    }

    // The hostile peers. Each ends its connection within a minute.
    void Fault(QSslSocket *socket, const QJsonObject &o, int status, const QByteArray &body, const QByteArray &location)
    {
        // Each kind gets a 60-second abort timer with the socket as context, so the timer's
        // callback cannot outlive the socket.
        QPointer<QSslSocket> s(socket);
        const QString kind = o.value(QLatin1String("hostile")).toString();
        QTimer::singleShot(60000, socket, [s] {
            if (s)
                s->abort();
        });
        // "close" drops the connection at once with no reply. "silent" writes nothing and is ended
        // only by the 60-second timer.
        if (kind == QLatin1String("close")) {
            socket->abort();
            return;
        }
        if (kind == QLatin1String("silent"))
            return;
        // "drip" writes the normal reply one byte per tick, every dripMs (default 200). At 200 ms
        // a 500-byte reply would take 100 s, so the 60-second abort cuts it short. The text and
        // offset live in shared_ptrs so the timer lambda keeps them between ticks.
        if (kind == QLatin1String("drip")) {
            auto text = std::make_shared<QByteArray>(Head(status, body.size(), location) + body);
            auto at = std::make_shared<qsizetype>(0);
            auto *timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [s, text, at, timer] {
                if (!s || s->state() != QAbstractSocket::ConnectedState || *at >= text->size()) {
                    timer->stop();
                    if (s)
                        s->disconnectFromHost();
                    return;
                }
                // (*at)++ sends the byte at the current offset, then advances it for the next
                // tick.
                s->write(text->mid((*at)++, 1));
            });
            timer->start(o.value(QLatin1String("dripMs")).toInt(200));
            return;
        }
        // "status" ignores the route's own reply and sends httpStatus (default 200) with "raw" as
        // the body on every route.
        if (kind == QLatin1String("status")) {
            const QByteArray raw = o.value(QLatin1String("raw")).toString().toUtf8();
            const bool length = !o.value(QLatin1String("noLength")).toBool();
            socket->write(Head(o.value(QLatin1String("httpStatus")).toInt(200), length ? raw.size() : -1, {}) + raw);
            const QString ending = o.value(QLatin1String("ending")).toString();
            // "fin" and "rst" cut the TCP connection without a TLS close_notify once the data has
            // gone out; any other value closes normally.
            if (ending == QLatin1String("fin") || ending == QLatin1String("rst"))
                CutWhenWritten(socket, ending == QLatin1String("rst"));
            else
                socket->disconnectFromHost();
            return;
        }
        // The "chunks" text follows the head byte for byte, so the test sets the chunk sizes and
        // framing exactly.
        if (kind == QLatin1String("chunked")) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n"
                          "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
                          o.value(QLatin1String("chunks")).toString().toLatin1());
            socket->disconnectFromHost();
            return;
        }
        if (kind == QLatin1String("endlessHead")) {
            // Without lines, the head opens one header "X-Endless: " whose value is then 'A' after
            // 'A'. With lines, 64 KiB blocks of numbered header lines follow ("X-Line: 0\r\n",
            // then "X-Line: 11\r\n", since the number is the block's length so far). No blank line
            // ever ends the head.
            const bool lines = o.value(QLatin1String("lines")).toBool();
            socket->write(lines ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 200 OK\r\nX-Endless: ");
            QByteArray chunk;
            if (lines)
                while (chunk.size() < 64 * 1024)
                    chunk += "X-Line: " + QByteArray::number(chunk.size()) + "\r\n";
            else
                chunk = QByteArray(64 * 1024, 'A');
            Stream(socket, 512LL * 1024 * 1024, chunk);   // ends within a minute in any case
            return;
        }
        if (kind == QLatin1String("huge")) {
            // hugeBytes is read as a double, which keeps large counts from JSON; the default is
            // 256 MiB (268435456 bytes).
            const qint64 total = qint64(o.value(QLatin1String("hugeBytes")).toDouble(256.0 * 1024 * 1024));
            const bool length = !o.value(QLatin1String("noLength")).toBool();
            // A redirect's 302 keeps its Location; anything else is a 200.
            socket->write(Head(location.isEmpty() ? 200 : status, length ? total : -1, location));
            // The body is 'A' repeated. With noLength no Content-Length is sent, so the client
            // cannot know where the body ends.
            Stream(socket, total, QByteArray(64 * 1024, 'A'));
            return;
        }
        // An unrecognised hostile kind falls back to the normal reply; delayMs does not apply
        // here.
        Reply(socket, status, body, location);
    }

    // Once every byte written to `socket` has gone to the system, ends the
    // connection under the TLS session without closing it (no close_notify):
    // a bare FIN, or with `reset` an RST, as a cut on the path would.
    static void CutWhenWritten(QSslSocket *socket, bool reset)
    {
        QPointer<QSslSocket> s(socket);
        // cut acts on the first call that finds nothing left in either the plain or the encrypted
        // write buffer; until then each encryptedBytesWritten retries it.
        auto cut = [s, reset] {
            if (!s || s->state() != QAbstractSocket::ConnectedState || s->bytesToWrite() > 0 ||
                s->encryptedBytesToWrite() > 0)
                return;
            // SO_LINGER on with a zero timeout makes the close that abort performs send an RST
            // instead of a FIN.
            if (reset) {
                const linger now{1, 0};
                setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
            }
            s->abort();
        };
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, cut);
        // flush pushes out what it can now. The direct cut() call covers the case where everything
        // is already written and no further signal would come.
        socket->flush();
        cut();
    }

    // Writes `total` bytes to `socket` as fast as it takes them, `chunk`
    // after `chunk` (the last one cut), then closes; the bytes sent are
    // reported once, when done or when the client goes away first.
    void Stream(QSslSocket *socket, qint64 total, const QByteArray &chunk)
    {
        QPointer<QSslSocket> s(socket);
        // sent and reported are shared_ptrs because several signal lambdas use them after Stream
        // returns.
        auto sent = std::make_shared<qint64>(0);
        auto reported = std::make_shared<bool>(false);
        auto report = [sent, reported] {
            if (*reported)
                return;
            *reported = true;
            Out("STAT " + QJsonDocument(QJsonObject{{QStringLiteral("sent"), double(*sent)}}).toJson(QJsonDocument::Compact));
        };
        auto pump = [s, sent, total, chunk, report] {
            if (!s || s->state() != QAbstractSocket::ConnectedState)
                return;
            // Keeps at most about 512 KiB queued across the plain and encrypted buffers, so
            // writing follows the client's reading; each encryptedBytesWritten refills it.
            // Example: total 100000 with 64 KiB chunks writes 65536 bytes, then the cut last chunk
            // of 34464.
            while (*sent < total && s->bytesToWrite() + s->encryptedBytesToWrite() < 512 * 1024) {
                const qint64 n = std::min<qint64>(chunk.size(), total - *sent);
                s->write(chunk.constData(), n);
                *sent += n;
            }
            if (*sent >= total) {
                // report runs once whether the stream ends here, on disconnect or on destruction;
                // reported blocks every later call.
                report();
                s->disconnectFromHost();
            }
        };
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, pump);
        // These connections use this Peer as context, not the socket, so the report still comes
        // when the socket is destroyed.
        connect(socket, &QSslSocket::disconnected, this, report);
        connect(socket, &QObject::destroyed, this, report);
        pump();
    }

    // X33 and X35 deciphered, or a known session id with both empty.
    void CheckMachine(const QJsonObject &params, QJsonObject &log, QString &error)
    {
        // When an earlier check has failed, these checks are skipped, so the first error stays the
        // one reported.
        if (!error.isEmpty())
            return;
        const QString session = params.value(QLatin1String("X32")).toString();
        const QString details = params.value(QLatin1String("X33")).toString();
        const QString address = params.value(QLatin1String("X35")).toString();
        // With X32, the id must already be in sessions_ and both X33 and X35 must be empty;
        // nothing is deciphered.
        if (!session.isEmpty()) {
            if (!sessions_.contains(session))
                error = QStringLiteral("unknown session");
            else if (!details.isEmpty() || !address.isEmpty())
                error = QStringLiteral("machine details with a session");
            return;
        }
        QByteArray plain;
        // Without X32, X33 must decipher with the signing key into exactly 14 '|'-separated
        // values. Empty values count, so 13 bars always give 14.
        if (!peer::OpenHexBase64(shared_.signingKey, details.toLatin1(), plain)) {
            error = QStringLiteral("X33 unreadable");
            return;
        }
        const QStringList values = FromCp1252(plain).split(QLatin1Char('|'));
        if (values.size() != 14) {
            error = QStringLiteral("X33 holds %1 values").arg(values.size());
            return;
        }
        log.insert(QLatin1String("details"), QJsonArray::fromStringList(values));
        // X35 must decipher into non-empty text, which is logged as the address.
        if (!peer::OpenHexBase64(shared_.signingKey, address.toLatin1(), plain) || plain.isEmpty()) {
            error = QStringLiteral("X35 unreadable");
            return;
        }
        log.insert(QLatin1String("address"), FromCp1252(plain));
    }

    void Lodge(const QJsonObject &params, QJsonObject &log, QString &error)
    {
        // The checks run in order: token known, stamp echoed in X10, X7 equal to the number of
        // characters in X13, X14 unwrapping with the token's key, then X13 opening. For example,
        // an X13 of 96 hex characters needs X7 "96".
        const QByteArray token = params.value(QLatin1String("X8")).toString().toLatin1();
        const auto t = tokens_.find(token);
        if (t == tokens_.end()) {
            error = QStringLiteral("unknown token");
            return;
        }
        if (params.value(QLatin1String("X10")).toString().toLatin1() != t->second.stamp) {
            error = QStringLiteral("wrong stamp");
            return;
        }
        const QString package = params.value(QLatin1String("X13")).toString();
        if (params.value(QLatin1String("X7")).toString() != QString::number(package.size())) {
            error = QStringLiteral("X7 is not the package length");
            return;
        }
        QByteArray wrapped, keyText, cipher, plain;
        if (!peer::FromHex(params.value(QLatin1String("X14")).toString().toLatin1(), wrapped) ||
            !t->second.key->Decrypt(wrapped, keyText)) {
            error = QStringLiteral("X14 unreadable");
            return;
        }
        // The unwrapped key text is stretched with PBKDF2-SHA256, using the shared salt and
        // iteration count, into a 16-byte key that opens the hex-decoded X13 with Blowfish CBC.
        const QByteArray key = peer::Pbkdf2Sha256(keyText, shared_.keySalt, shared_.keyIterations, 16);
        if (!peer::FromHex(package.toLatin1(), cipher) || !peer::BlowfishCbcOpenPackage(key, cipher, plain)) {
            error = QStringLiteral("X13 unreadable");
            return;
        }
        // Only the session key's length and the package in Base64 are logged. The token is then
        // used up, so a second lodgement with it fails as "unknown token".
        log.insert(QLatin1String("sessionKeyLength"), int(keyText.size()));
        log.insert(QLatin1String("plainBase64"), QString::fromLatin1(plain.toBase64()));
        tokens_.erase(t);
    }

    // Returns n random decimal digits as text, leading zeros kept: n = 3 may give "042".
    static QString Digits(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + char16_t(QRandomGenerator::global()->bounded(10)));
        return s;
    }

public:
    // Zero until Start has listened.
    quint16 Port() const { return server_.serverPort(); }

private:
    Shared shared_;
    QSslServer server_;
    // The front entry is the script for the next request.
    std::deque<Script> scripts_;
    QString siteFolder_;
    // Passed to the alerts service on each call and kept between requests.
    peer::Subscription subscription_;
    // Keyed by the hex token text handed out in GETTOKEN's F03.
    std::map<QByteArray, Token> tokens_;
    // Session ids shared with both SOAP services and checked by CheckMachine.
    QSet<QString> sessions_;
};

// The proxy: CONNECT to the peer's own port, tunnelled byte for byte.
class Proxy : public QObject {
public:
    // Only the peer's own port can be reached through this proxy.
    explicit Proxy(quint16 peerPort) : peerPort_(peerPort) {}

    // Listens on a free loopback port and prints "PROXY <port>". main starts it after the Peer and
    // before printing LISTENING, so the test sees PROXY first.
    bool Start()
    {
        connect(&server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection())
                Accept(s);
        });
        if (!server_.listen(QHostAddress(QHostAddress::LocalHost), 0))
            return false;
        Out("PROXY " + QByteArray::number(server_.serverPort()));
        return true;
    }
    // Every proxy control line replaces all three settings, and a key left out resets to empty or
    // false. {"cmd":"proxy"} alone therefore turns off both authentication and endlessHead.
    void Control(const QJsonObject &o)
    {
        user_ = o.value(QLatin1String("user")).toString();
        password_ = o.value(QLatin1String("password")).toString();
        endlessHead_ = o.value(QLatin1String("endlessHead")).toBool();
    }

private:
    void Accept(QTcpSocket *client)
    {
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        // Each client connection is aborted after 60 seconds, whether it is tunnelled or not.
        QTimer::singleShot(60000, client, [client] { client->abort(); });
        auto head = std::make_shared<QByteArray>();
        connect(client, &QTcpSocket::readyRead, this, [this, client, head] {
            head->append(client->readAll());
            const qsizetype end = head->indexOf("\r\n\r\n");
            if (end < 0) {
                // A head that still lacks its blank line after 64 KiB is dropped.
                if (head->size() > 64 * 1024)
                    client->abort();
                return;
            }
            // Once the head is complete, this reader stops. Bytes already read past the head go on
            // to the tunnel as "early".
            disconnect(client, &QTcpSocket::readyRead, this, nullptr);
            const QList<QByteArray> lines = head->left(end).split('\n');
            const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
            QByteArray authorization;
            // The name match ignores case, and mid(20) skips the 20 characters of
            // "proxy-authorization:". trimmed() removes the '\r' left by splitting on '\n'. A
            // later header of this name wins.
            for (const QByteArray &line : lines.mid(1))
                if (line.toLower().startsWith("proxy-authorization:"))
                    authorization = line.mid(20).trimmed();
            const QByteArray target = request.value(1);
            // The PROXYLOG line is printed for every request, before the credentials or target are
            // checked.
            Out("PROXYLOG " +
                QJsonDocument(QJsonObject{{QStringLiteral("method"), QString::fromLatin1(request.value(0))},
                                          {QStringLiteral("target"), QString::fromLatin1(target)},
                                          {QStringLiteral("authorization"), QString::fromLatin1(authorization)}})
                    .toJson(QJsonDocument::Compact));
            Answer(client, request.value(0), target, authorization, head->mid(end + 4));
        });
    }

    void Answer(QTcpSocket *client, const QByteArray &method, const QByteArray &target, const QByteArray &authorization,
                const QByteArray &early)
    {
        // Example: user "u" and password "p" expect "Basic dTpw". With no user set, any
        // authorization passes.
        const QByteArray expected = "Basic " + (user_ + QLatin1Char(':') + password_).toUtf8().toBase64();
        if (!user_.isEmpty() && authorization != expected) {
            client->write("HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"peer\"\r\n"
                          "Content-Length: 0\r\n\r\n");
            client->disconnectFromHost();
            return;
        }
        const QByteArray port = ":" + QByteArray::number(peerPort_);
        if (method != "CONNECT" || (target != "localhost" + port && target != "127.0.0.1" + port)) {
            client->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
            client->disconnectFromHost();
            return;
        }
        // The 200 status line is followed by endless header lines and never a blank line, so the
        // tunnel is never established.
        if (endlessHead_) {
            client->write("HTTP/1.1 200 Connection established\r\n");
            QByteArray chunk;
            while (chunk.size() < 64 * 1024)
                chunk += "X-Line: " + QByteArray::number(chunk.size()) + "\r\n";
            StreamPlain(client, 512LL * 1024 * 1024, chunk);
            return;
        }
        // upstream is a child of the client, so it is deleted with it.
        auto *upstream = new QTcpSocket(client);
        // The client gets its 200 only once upstream connects. The early bytes, plus whatever the
        // client sent meanwhile, go first, which keeps the order. From then on each side's
        // readyRead copies bytes to the other.
        connect(upstream, &QTcpSocket::connected, client, [client, upstream, early] {
            client->write("HTTP/1.1 200 Connection established\r\n\r\n");
            upstream->write(early + client->readAll());
            connect(client, &QTcpSocket::readyRead, upstream,
                    [client, upstream] { upstream->write(client->readAll()); });
            connect(upstream, &QTcpSocket::readyRead, client,
                    [client, upstream] { client->write(upstream->readAll()); });
            // Upstream closing closes the client gracefully; an upstream error aborts it.
            connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
        });
        connect(upstream, &QTcpSocket::errorOccurred, client, [client] { client->abort(); });
        upstream->connectToHost(QHostAddress(QHostAddress::LocalHost), peerPort_);
    }

    // Writes `total` bytes as fast as the client takes them, then closes;
    // "STAT" tells how many went out.
    static void StreamPlain(QTcpSocket *socket, qint64 total, const QByteArray &chunk)
    {
        QPointer<QTcpSocket> s(socket);
        auto sent = std::make_shared<qint64>(0);
        auto reported = std::make_shared<bool>(false);
        auto report = [sent, reported] {
            if (*reported)
                return;
            *reported = true;
            Out("STAT " +
                QJsonDocument(QJsonObject{{QStringLiteral("sent"), double(*sent)}}).toJson(QJsonDocument::Compact));
        };
        auto pump = [s, sent, total, chunk, report] {
            if (!s || s->state() != QAbstractSocket::ConnectedState)
                return;
            // As in Stream, but only the plain write buffer counts, since there is no TLS layer
            // here.
            while (*sent < total && s->bytesToWrite() < 512 * 1024) {
                const qint64 n = std::min<qint64>(chunk.size(), total - *sent);
                s->write(chunk.constData(), n);
                *sent += n;
            }
            if (*sent >= total) {
                report();
                s->disconnectFromHost();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, report);
        QObject::connect(socket, &QObject::destroyed, qApp, report);
        pump();
    }

    quint16 peerPort_;
    QTcpServer server_;
    QString user_;
    QString password_;
    bool endlessHead_ = false;
};

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // DULO_TESTPEER_SHARED_VALUES is the default path of the shared-values file, and --shared
    // replaces it.
    QString cert, key, sharedFile = QStringLiteral(DULO_TESTPEER_SHARED_VALUES);
    // Arguments are read in pairs. An unknown option is skipped with its value, and a trailing
    // option without a value is ignored.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--cert"))
            cert = args[i + 1];
        else if (args[i] == QLatin1String("--key"))
            key = args[i + 1];
        else if (args[i] == QLatin1String("--shared"))
            sharedFile = args[i + 1];
    }
    if (cert.isEmpty() || key.isEmpty()) {
        fprintf(stderr, "usage: dulo-testpeer --cert server.pem --key server.key [--shared shared-values.conf]\n");
        return 2;
    }
    QSettings values(sharedFile, QSettings::IniFormat);
    Shared shared;
    // The signing key must be hex for exactly 16 bytes. The other values are not checked; missing
    // ones become empty or 0.
    if (!peer::FromHex(values.value(QStringLiteral("Shared/SigningKey")).toString().toLatin1(), shared.signingKey) ||
        shared.signingKey.size() != 16) {
        fprintf(stderr, "no signing key in %s\n", qPrintable(sharedFile));
        return 2;
    }
    shared.keySalt = values.value(QStringLiteral("Shared/KeySalt")).toString().toUtf8();
    shared.keyIterations = values.value(QStringLiteral("Shared/KeyIterations")).toInt();
    shared.userName = values.value(QStringLiteral("Shared/UserName")).toString();
    shared.password = values.value(QStringLiteral("Shared/Password")).toString();
    shared.namespaceHost = values.value(QStringLiteral("Shared/NamespaceHost")).toString();
    shared.alertsNamespace = values.value(QStringLiteral("Shared/AlertsServiceNamespace")).toString();

    Peer peerServer(shared);
    if (!peerServer.Start(cert, key)) {
        fprintf(stderr, "cannot listen with %s\n", qPrintable(cert));
        return 1;
    }
    // The proxy needs the peer's bound port, so it starts second.
    Proxy proxy(peerServer.Port());
    if (!proxy.Start()) {
        fprintf(stderr, "cannot listen as the proxy\n");
        return 1;
    }
    Out("LISTENING " + QByteArray::number(peerServer.Port()));
    // Control lines on standard input; its end ends the peer.
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&notifier, &QSocketNotifier::activated, &app, [&] {
        char chunk[4096];
        // read returns 0 at the end of input and -1 on error; either ends the event loop.
        const ssize_t n = read(STDIN_FILENO, chunk, sizeof chunk);
        if (n <= 0) {
            app.quit();
            return;
        }
        pending.append(chunk, n);
        qsizetype nl;
        // Input may arrive in any pieces. Only complete lines are handled, the rest waits in
        // pending, and blank lines get no OK.
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(nl).trimmed();
            pending.remove(0, nl + 1);
            if (line.isEmpty())
                continue;
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            // A proxy line goes to both objects: the Proxy applies it and the Peer answers its OK.
            if (o.value(QLatin1String("cmd")).toString() == QLatin1String("proxy"))
                proxy.Control(o);
            peerServer.Control(line);
        }
    });
    return app.exec();
}
