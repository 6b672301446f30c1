#pragma once
// The one HTTP client of the program's own server requests: one request at a
// time over HTTPS (never plain http, also not after a redirect), the server
// verified against the system's roots and `Network\ExtraCAFile`, plus the
// issuer-name check below. The reply text is kept and passed to the reply
// check that the request layer installs.
#include "online/base/RequestEncoding.h"

#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class QNetworkAccessManager;
class QSslCertificate;

namespace dulo {

// A failed transfer. The message is built by the error-code builders, so
// the request layer can find its code.
class ETransportError : public std::runtime_error {
public:
    explicit ETransportError(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

class TDuloHTTP {
public:
    // Reads the proxy, the trusted roots and the read time-out. A proxy port
    // that is not a number raises.
    TDuloHTTP();
    ~TDuloHTTP();
    TDuloHTTP(const TDuloHTTP &) = delete;
    TDuloHTTP &operator=(const TDuloHTTP &) = delete;

    // GET `url` (its query already encoded), or POST the form body of
    // PostParams to it when `method` is "POST". The reply body becomes Reply
    // and goes through ReplyCheck. Raises ETransportError for every failure
    // of the transfer; what ReplyCheck raises passes through unchanged.
    void Send(const QString &url, const QString &method);

    // POSTs a SOAP envelope ("text/xml; charset=utf-8", the given action)
    // and returns the reply body with its HTTP status, also for an error
    // status (a SOAP fault comes with one). Raises ETransportError when no
    // HTTP answer came.
    QByteArray PostSoap(const QString &url, const QByteArray &envelope, const QString &soapAction, int &status);

    // GETs `url` and returns the body as it came; raises ETransportError for
    // every failure, an HTTP error status included.
    QByteArray Get(const QString &url);

    // The element `name` of Reply (see ReplyField in online/base/ServerReply.h).
    void ReplyField(const QString &name, QString &value) const;

    // The issuer-name check of a certificate of the server's chain: the CN of
    // its issuer has at least 4 characters and appears in the issuer name of
    // one of the trusted roots.
    bool VerifyPeer(const QSslCertificate &certificate) const;

    TFormParams PostParams;
    QString Reply;
    std::function<void(const QString &)> ReplyCheck;

private:
    void CheckReply();
    QByteArray Transfer(const QString &url, const QString &method, const QByteArray &envelope,
                        const QString &soapAction, int *status);

    std::unique_ptr<QNetworkAccessManager> manager_;
    struct Trust;
    std::unique_ptr<Trust> trust_;
    int timeoutMs_ = 0;
};

}  // namespace dulo
