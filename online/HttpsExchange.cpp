/*
 * Carries one HTTPS request over its own QSslSocket, optionally through an HTTP proxy tunnel. The
 * constructor composes the full request bytes and wires the socket signals. Start connects to the
 * server or to the proxy; through a proxy, Connected sends CONNECT and ReadTunnelReply reads the
 * answer before starting TLS. Encrypted sends the request, and Read feeds reply bytes to reader_
 * and raises OnHead and OnData. Every ending goes through Finish, which keeps only the first
 * cause. The idle_ timer restarts on each read and write and ends the exchange after idleMs of
 * silence.
 */
#include "online/HttpsExchange.h"

#include <QNetworkProxy>
#include <QSslCertificate>

#include <algorithm>

namespace dulo {

namespace {

// All three TLS socket errors collapse into SslHandshakeFailedError; unlisted errors become
// UnknownNetworkError.
QNetworkReply::NetworkError ErrorOfSocket(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError: return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError: return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError: return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError: return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::TemporaryError: return QNetworkReply::TemporaryNetworkFailureError;
    default: return QNetworkReply::UnknownNetworkError;
    }
}

// The same failures while the proxy is reached: they are the proxy's.
QNetworkReply::NetworkError ErrorOfProxySocket(QAbstractSocket::SocketError error)
{
    // Only these four connection-level failures get proxy-specific codes; the rest map as for a
    // direct connection.
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return QNetworkReply::ProxyConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError: return QNetworkReply::ProxyConnectionClosedError;
    case QAbstractSocket::HostNotFoundError: return QNetworkReply::ProxyNotFoundError;
    case QAbstractSocket::SocketTimeoutError: return QNetworkReply::ProxyTimeoutError;
    default: return ErrorOfSocket(error);
    }
}

// "host[:port]" as the Host header and the CONNECT target write it.
QByteArray Authority(const QUrl &url, bool alwaysPort)
{
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 literal contains ':' and must be bracketed, so "::1" becomes "[::1]".
    if (host.contains(':'))
        host = '[' + host + ']';
    if (alwaysPort || url.port(443) != 443)
        host += ':' + QByteArray::number(url.port(443));
    return host;
}

}  // namespace

THttpsExchange::THttpsExchange(const QSslConfiguration &tls, const THttpsProxy &proxy, const QUrl &url,
                               const THttpsRequest &request, int idleMs)
    : url_(url), proxy_(proxy)
{
    // Only path and query stay as the request target; an empty one is sent as "/".
    const QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
    request_ = request.method + ' ' + (target.isEmpty() ? QByteArray("/") : target) +
        " HTTP/1.1\r\nHost: " + Authority(url, false) + "\r\n";
    for (const auto &header : request.headers)
        request_ += header.first + ": " + header.second + "\r\n";
    // No Content-Length is added here; any header the body needs must come in request.headers.
    request_ += "Connection: close\r\n\r\n" + request.body;

    // The proxy, when there is one, is spoken to here; Qt's own proxy
    // handling would read its answer without a cap.
    socket_.setProxy(QNetworkProxy::NoProxy);
    socket_.setSslConfiguration(tls);
    // The name checked is the server's host even when the TCP connection goes to the proxy.
    socket_.setPeerVerifyName(url.host());
    QObject::connect(&socket_, &QSslSocket::connected, &socket_, [this] { Connected(); });
    QObject::connect(&socket_, &QSslSocket::encrypted, &socket_, [this] { Encrypted(); });
    // The errors are only recorded for TlsProblems(); this handler does not ignore them.
    QObject::connect(&socket_, &QSslSocket::sslErrors, &socket_,
                     [this](const QList<QSslError> &errors) { tlsProblems_ = errors; });
    // A bare TCP close looks the same as the server's own close to the
    // socket; only the close_notify alert, which is authenticated, tells the
    // server's close from a cut.
    QObject::connect(&socket_, &QSslSocket::alertReceived, &socket_,
                     [this](QSsl::AlertLevel, QSsl::AlertType type, const QString &) {
                         if (type == QSsl::AlertType::CloseNotify)
                             closeNotified_ = true;
                     });
    // Writes restart the idle timer too, so a slow upload of the request is not taken for silence.
    QObject::connect(&socket_, &QSslSocket::encryptedBytesWritten, &socket_, [this] {
        if (!finished_)
            idle_.start();
    });
    // One readyRead signal drives both phases, chosen by tunnelling_.
    QObject::connect(&socket_, &QSslSocket::readyRead, &socket_, [this] { tunnelling_ ? ReadTunnelReply() : Read(); });
    QObject::connect(&socket_, &QSslSocket::errorOccurred, &socket_,
                     [this](QAbstractSocket::SocketError error) { Failed(error); });
    QObject::connect(&socket_, &QSslSocket::disconnected, &socket_, [this] { Disconnected(); });

    idle_.setSingleShot(true);
    // Clamped to at least 1 ms, so an idleMs of 0 or less still gives a working timer.
    idle_.setInterval(std::max(1, idleMs));
    QObject::connect(&idle_, &QTimer::timeout, &idle_, [this] {
        Finish(QNetworkReply::TimeoutError, QStringLiteral("The server sent nothing for %1 ms").arg(idle_.interval()));
    });
}

THttpsExchange::~THttpsExchange()
{
    // finished_ is set first so that nothing triggered by the disconnect or abort reaches Finish
    // or OnFinished.
    finished_ = true;
    QObject::disconnect(&socket_, nullptr, nullptr, nullptr);
    socket_.abort();
}

void THttpsExchange::Start()
{
    // Started before connecting, so a connect that never answers also times out.
    idle_.start();
    if (proxy_.host.isEmpty()) {
        socket_.connectToHostEncrypted(url_.host(), quint16(url_.port(443)));
        return;
    }
    // tunnelling_ must be set before the connect so that Connected sends CONNECT; on a direct
    // connection Connected does nothing.
    tunnelling_ = true;
    socket_.connectToHost(proxy_.host, proxy_.port);
}

void THttpsExchange::abort() { Finish(QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled")); }

void THttpsExchange::Stop() { Finish(QNetworkReply::NoError, QString()); }

QStringList THttpsExchange::PeerIssuerCommonNames() const
{
    QStringList names;
    for (const QSslCertificate &certificate : socket_.peerCertificateChain())
        names << certificate.issuerInfo(QSslCertificate::CommonName).value(0);
    return names;
}

// The plain connection to the proxy stands: ask it for the tunnel.
void THttpsExchange::Connected()
{
    if (finished_ || !tunnelling_)
        return;
    const QByteArray authority = Authority(url_, true);
    QByteArray connect = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
    // The credentials go as Basic: "user:password" in UTF-8, base64-encoded.
    if (!proxy_.user.isEmpty())
        connect += "Proxy-Authorization: Basic " +
            (proxy_.user + QLatin1Char(':') + proxy_.password).toUtf8().toBase64() + "\r\n";
    socket_.write(connect + "\r\n");
    idle_.start();
}

// The proxy's answer is read a line at a time, so that nothing behind its
// head (the server's first TLS bytes) is taken from the socket.
void THttpsExchange::ReadTunnelReply()
{
    while (!finished_ && tunnelling_ && socket_.bytesAvailable() > 0) {
        idle_.start();
        // A line longer than 4096 bytes arrives in pieces, and the reader sees each piece
        // separately.
        const QByteArray line = socket_.readLine(4096);
        QByteArray none;
        // Any body bytes the tunnel reader hands back are discarded in `none`.
        if (!tunnelReader_.Feed(line, none))
            return ReaderFailed(tunnelReader_, true);
        if (tunnelReader_.state() != THttpReplyReader::State::Done)
            continue;
        const int status = tunnelReader_.Status();
        const QString answer = QStringLiteral("The proxy server replied: %1 %2")
                                   .arg(status)
                                   .arg(QString::fromLatin1(tunnelReader_.Reason()));
        if (status == 407)
            return Finish(QNetworkReply::ProxyAuthenticationRequiredError, answer);
        // Any status outside 2xx, other than 407, counts as a refusal.
        if (status < 200 || status > 299)
            return Finish(QNetworkReply::ProxyConnectionRefusedError, answer);
        // The server speaks first only after our handshake begins.
        if (socket_.bytesAvailable() > 0)
            return Finish(QNetworkReply::UnknownProxyError,
                          QStringLiteral("The proxy server sent more than its answer"));
        // Cleared before the handshake so that later readyRead signals go to Read; it also ends
        // this loop.
        tunnelling_ = false;
        socket_.startClientEncryption();
    }
}

void THttpsExchange::Encrypted()
{
    // OnEncrypted runs before the request is written and may end the exchange, hence the check.
    if (OnEncrypted)
        OnEncrypted();
    if (finished_)
        return;
    idle_.start();
    socket_.write(request_);
}

void THttpsExchange::Read()
{
    while (!finished_ && socket_.bytesAvailable() > 0) {
        idle_.start();
        // Chunks of at most 64 KiB; each one restarts the idle timer.
        const QByteArray bytes = socket_.read(64 * 1024);
        // OnHead fires once, on the chunk that completes the head.
        const bool headBefore = reader_.HeadRead();
        QByteArray body;
        if (!reader_.Feed(bytes, body))
            return ReaderFailed(reader_, false);
        if (!headBefore && reader_.HeadRead() && OnHead) {
            OnHead();
            if (finished_)
                return;
        }
        if (!body.isEmpty()) {
            body_ += body;
            if (OnData)
                OnData();
            if (finished_)
                return;
        }
        // A complete reply ends the exchange at once, and later bytes are not read.
        if (reader_.state() == THttpReplyReader::State::Done)
            return Finish(QNetworkReply::NoError, QString());
    }
}

void THttpsExchange::Failed(QAbstractSocket::SocketError error)
{
    if (finished_)
        return;
    // The end of a connection that carried the reply: whether the reply is
    // whole is for its framing, and for how the connection ended, to tell.
    if (error == QAbstractSocket::RemoteHostClosedError && socket_.isEncrypted())
        return Disconnected();
    Finish(tunnelling_ ? ErrorOfProxySocket(error) : ErrorOfSocket(error), socket_.errorString());
}

void THttpsExchange::Disconnected()
{
    if (finished_)
        return;
    if (tunnelling_) {
        ReadTunnelReply();
        if (!finished_)
            Finish(QNetworkReply::ProxyConnectionClosedError,
                   QStringLiteral("The proxy server closed the connection before its answer"));
        return;
    }
    // Bytes still buffered are read before the end of the connection is judged.
    Read();
    if (finished_)
        return;
    // With close_notify the reader may accept a close-delimited body; a bare close counts as a
    // cut.
    reader_.End(closeNotified_ ? THttpReplyReader::Close::Orderly : THttpReplyReader::Close::Cut);
    if (reader_.state() == THttpReplyReader::State::Done)
        Finish(QNetworkReply::NoError, QString());
    else
        ReaderFailed(reader_, false);
}

void THttpsExchange::ReaderFailed(const THttpReplyReader &reader, bool tunnel)
{
    // A truncated reply maps to a connection-closed code and any other fault to a protocol error,
    // with proxy variants for the tunnel.
    const bool cut = reader.fault() == THttpReplyReader::Fault::Truncated;
    if (tunnel)
        return Finish(cut ? QNetworkReply::ProxyConnectionClosedError : QNetworkReply::UnknownProxyError,
                      reader.FaultText());
    Finish(cut ? QNetworkReply::RemoteHostClosedError : QNetworkReply::ProtocolFailure, reader.FaultText());
}

void THttpsExchange::Finish(QNetworkReply::NetworkError error, const QString &text)
{
    // The first ending wins, so error_ keeps the first cause and OnFinished runs once.
    if (finished_)
        return;
    finished_ = true;
    error_ = error;
    errorString_ = text;
    idle_.stop();
    // The socket is aborted before OnFinished, so the callback sees the connection already closed.
    socket_.abort();
    if (OnFinished)
        OnFinished();
}

}  // namespace dulo
