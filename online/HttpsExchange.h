#pragma once
// One HTTP request and its reply on a TLS connection of its own, closed
// after it. The request goes out once, never again behind the caller's
// back; the reply is read by THttpReplyReader (capped head, strict framing),
// so a broken reply is an error and never an empty success.
//
// Through an HTTP proxy the tunnel is asked for here (CONNECT), and the
// proxy's answer is read by the same capped reader before the TLS handshake
// with the server starts: a proxy cannot make the program read an endless
// head.
#include "online/base/HttpReplyReader.h"

#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace dulo {

// An HTTP proxy; an empty host means a direct connection.
struct THttpsProxy {
    QString host;
    quint16 port = 0;
    QString user;
    QString password;
};

struct THttpsRequest {
    QByteArray method;  // "GET" or "POST"
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

class THttpsExchange {
public:
    std::function<void()> OnEncrypted;  // the handshake passed; nothing is sent yet
    std::function<void()> OnHead;       // the status and headers are read
    std::function<void()> OnData;       // body bytes wait in TakeBody()
    std::function<void()> OnFinished;

    // `tls` holds the trusted roots; the server's name is checked against
    // the host of `url`. `idleMs` bounds the silence between two reads.
    THttpsExchange(const QSslConfiguration &tls, const THttpsProxy &proxy, const QUrl &url,
                   const THttpsRequest &request, int idleMs);
    ~THttpsExchange();
    THttpsExchange(const THttpsExchange &) = delete;
    THttpsExchange &operator=(const THttpsExchange &) = delete;

    void Start();
    bool isFinished() const { return finished_; }
    // Ends the exchange at once, as cancelled.
    void abort();
    // Ends the exchange at once without an error: the caller has what it
    // needs (a redirect's head), and the rest of the reply is never read.
    void Stop();

    // The transfer's own failure (proxy, connection, TLS, a broken or cut
    // reply); NoError when the whole reply came.
    QNetworkReply::NetworkError TransportError() const { return error_; }
    QString ErrorString() const { return errorString_; }
    // The certificate problems the handshake reported, in their order.
    const QList<QSslError> &TlsProblems() const { return tlsProblems_; }
    // The reply's status, 0 when none was read.
    int Status() const { return reader_.HeadRead() ? reader_.Status() : 0; }
    const QByteArray &Reason() const { return reader_.Reason(); }
    QByteArray Header(const QByteArray &name) const { return reader_.Header(name); }
    qint64 ContentLength() const { return reader_.ContentLength(); }
    QByteArray TakeBody() { return std::exchange(body_, QByteArray()); }
    // The common name of the issuer of each certificate of the server's
    // chain, in the chain's order (empty for a certificate with none).
    QStringList PeerIssuerCommonNames() const;

private:
    void Connected();
    void Encrypted();
    void ReadTunnelReply();
    void Read();
    void Failed(QAbstractSocket::SocketError error);
    void Disconnected();
    void ReaderFailed(const THttpReplyReader &reader, bool tunnel);
    void Finish(QNetworkReply::NetworkError error, const QString &text);

    QUrl url_;
    THttpsProxy proxy_;
    QByteArray request_;
    QTimer idle_;
    bool tunnelling_ = false;  // the proxy's answer to CONNECT is awaited
    THttpReplyReader tunnelReader_{true};
    THttpReplyReader reader_;
    QByteArray body_;
    QList<QSslError> tlsProblems_;
    // The server closed its TLS session (close_notify): only then may a
    // body without a length end with the connection.
    bool closeNotified_ = false;
    bool finished_ = false;
    QNetworkReply::NetworkError error_ = QNetworkReply::NoError;
    QString errorString_;
    // Last, so that it goes first: no signal of it reaches a half-destroyed
    // exchange.
    QSslSocket socket_;
};

}  // namespace dulo
