#include "online/DuloHTTP.h"

#include "framework/base/DuloRegistry.h"
#include "online/NetworkPart.h"
#include "online/base/HttpReplyReader.h"
#include "online/base/ServerReply.h"
#include "online/base/ServiceSettings.h"
#include "platform/Cp1252.h"
#include "store/ErrorCodes.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QUrl>
#include <QWindow>
// Qt Network's headers for their error numbers only: the program links none
// of it (the network part does).
#include <QAbstractSocket>
#include <QNetworkReply>
#include <QSslError>

#include <algorithm>
#include <cstring>
#include <optional>

namespace dulo {

namespace {

// While installed on the application, user input reaches only `allowed`
// and its children; closing any window waits too.
class TInputOnlyTo : public QObject {
public:
    explicit TInputOnlyTo(QWidget *allowed) : allowed_(allowed) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            break;
        case QEvent::Close:
            return watched->isWidgetType() || watched->isWindowType();
        default:
            return false;
        }
        if (!allowed_)
            return true;
        if (auto *widget = qobject_cast<QWidget *>(watched))
            return !(widget == allowed_ || allowed_->isAncestorOf(widget));
        // The window event comes first and is passed on to its widgets.
        if (auto *window = qobject_cast<QWindow *>(watched))
            return window != allowed_->window()->windowHandle();
        return false;
    }

private:
    QPointer<QWidget> allowed_;
};

bool IsHttps(const QUrl &url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

// The transfer error of an HTTP error status, as the program has always
// reported them.
QNetworkReply::NetworkError ErrorOfStatus(int status)
{
    switch (status) {
    case 400: return QNetworkReply::ProtocolInvalidOperationError;
    case 401: return QNetworkReply::AuthenticationRequiredError;
    case 403: return QNetworkReply::ContentAccessDenied;
    case 404: return QNetworkReply::ContentNotFoundError;
    case 405: return QNetworkReply::ContentOperationNotPermittedError;
    case 407: return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409: return QNetworkReply::ContentConflictError;
    case 410: return QNetworkReply::ContentGoneError;
    case 418: return QNetworkReply::ProtocolInvalidOperationError;
    case 500: return QNetworkReply::InternalServerError;
    case 501: return QNetworkReply::OperationNotImplementedError;
    case 503: return QNetworkReply::ServiceUnavailableError;
    default:
        if (status > 500)
            return QNetworkReply::UnknownServerError;
        if (status > 400)
            return QNetworkReply::UnknownContentError;
        return QNetworkReply::NoError;
    }
}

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
    case QAbstractSocket::ProxyAuthenticationRequiredError: return QNetworkReply::ProxyAuthenticationRequiredError;
    case QAbstractSocket::ProxyConnectionRefusedError: return QNetworkReply::ProxyConnectionRefusedError;
    case QAbstractSocket::ProxyConnectionClosedError: return QNetworkReply::ProxyConnectionClosedError;
    case QAbstractSocket::ProxyConnectionTimeoutError: return QNetworkReply::ProxyTimeoutError;
    case QAbstractSocket::ProxyNotFoundError: return QNetworkReply::ProxyNotFoundError;
    case QAbstractSocket::ProxyProtocolError: return QNetworkReply::UnknownProxyError;
    case QAbstractSocket::TemporaryError: return QNetworkReply::TemporaryNetworkFailureError;
    default: return QNetworkReply::UnknownNetworkError;
    }
}

// One request and its reply on a TLS connection of its own (from the
// network part), closed after it: the request goes out once, never again
// behind the caller's back, and the reply is read by THttpReplyReader
// (capped head, strict framing), so a broken reply is an error and never an
// empty success.
class THttpsExchange final : public net::IConnectionEvents {
public:
    std::function<void()> OnEncrypted;   // before the request is written
    std::function<void()> OnHead;        // the status and headers are read
    std::function<void()> OnData;        // body bytes wait in TakeBody()
    std::function<void()> OnFinished;

    THttpsExchange(net::INetworkLink &link, const net::ITrust &trust, const net::TProxy &proxy, const QUrl &url,
                   const QByteArray &method, const QList<QPair<QByteArray, QByteArray>> &headers,
                   const QByteArray &body, int idleMs)
        : url_(url)
    {
        const QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment);
        QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
        if (host.contains(':'))
            host = '[' + host + ']';
        if (url.port(443) != 443)
            host += ':' + QByteArray::number(url.port());
        request_ = method + ' ' + (target.isEmpty() ? QByteArray("/") : target) + " HTTP/1.1\r\nHost: " + host + "\r\n";
        for (const auto &header : headers)
            request_ += header.first + ": " + header.second + "\r\n";
        request_ += "Connection: close\r\n\r\n" + body;

        connection_ = link.MakeConnection(trust, proxy, url.host(), *this);
        idle_.setSingleShot(true);
        idle_.setInterval(std::max(1, idleMs));
        QObject::connect(&idle_, &QTimer::timeout, &idle_, [this] {
            Finish(QNetworkReply::TimeoutError, QStringLiteral("The server sent nothing for %1 ms").arg(idle_.interval()));
        });
    }
    ~THttpsExchange()
    {
        finished_ = true;
        connection_.reset();
    }
    THttpsExchange(const THttpsExchange &) = delete;
    THttpsExchange &operator=(const THttpsExchange &) = delete;

    void Start()
    {
        idle_.start();
        connection_->ConnectEncrypted(url_.host(), quint16(url_.port(443)));
    }
    bool isFinished() const { return finished_; }
    void abort() { Finish(QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled")); }

    // The transfer's own failure (connection, TLS, a broken or cut reply),
    // NoError when the whole reply came.
    QNetworkReply::NetworkError TransportError() const { return error_; }
    QString ErrorString() const { return errorString_; }
    // The reply's status, 0 when none was read.
    int Status() const { return reader_.HeadRead() ? reader_.Status() : 0; }
    bool IsRedirect() const { return Status() >= 300 && Status() < 400; }
    const QByteArray &Reason() const { return reader_.Reason(); }
    QUrl Location() const { return QUrl::fromEncoded(reader_.Header("Location")); }
    qint64 ContentLength() const { return reader_.ContentLength(); }
    QByteArray TakeBody() { return std::exchange(body_, QByteArray()); }
    QStringList PeerIssuerCommonNames() const { return connection_->PeerIssuerCommonNames(); }
    QList<net::TTlsProblem> TlsProblems() const { return connection_->TlsProblems(); }

private:
    // The connection's events.
    void Encrypted() override
    {
        if (OnEncrypted)
            OnEncrypted();
        if (finished_)
            return;
        idle_.start();
        connection_->Write(request_);
    }
    void EncryptedBytesWritten() override
    {
        if (!finished_)
            idle_.start();
    }
    void ReadyRead() override { Read(); }
    void Failed(int socketError) override
    {
        if (finished_)
            return;
        if (socketError == QAbstractSocket::RemoteHostClosedError && connection_->IsEncrypted())
            return Disconnected();
        Finish(ErrorOfSocket(static_cast<QAbstractSocket::SocketError>(socketError)), connection_->ErrorString());
    }
    void Disconnected() override
    {
        if (finished_)
            return;
        Read();
        if (finished_)
            return;
        reader_.End();
        if (reader_.state() == THttpReplyReader::State::Done)
            Finish(QNetworkReply::NoError, QString());
        else
            ReaderFailed();
    }

    void Read()
    {
        while (!finished_ && connection_->BytesAvailable() > 0) {
            idle_.start();
            const QByteArray bytes = connection_->Read(64 * 1024);
            const bool headBefore = reader_.HeadRead();
            QByteArray body;
            if (!reader_.Feed(bytes, body))
                return ReaderFailed();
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
            if (reader_.state() == THttpReplyReader::State::Done)
                return Finish(QNetworkReply::NoError, QString());
        }
    }
    void ReaderFailed()
    {
        Finish(reader_.fault() == THttpReplyReader::Fault::Truncated ? QNetworkReply::RemoteHostClosedError
                                                                      : QNetworkReply::ProtocolFailure,
               reader_.FaultText());
    }
    void Finish(QNetworkReply::NetworkError error, const QString &text)
    {
        if (finished_)
            return;
        finished_ = true;
        error_ = error;
        errorString_ = text;
        idle_.stop();
        connection_->Abort();
        if (OnFinished)
            OnFinished();
    }

    QUrl url_;
    QByteArray request_;
    QTimer idle_;
    THttpReplyReader reader_;
    QByteArray body_;
    bool finished_ = false;
    QNetworkReply::NetworkError error_ = QNetworkReply::NoError;
    QString errorString_;
    // Last, so that it goes first: no event of it reaches a half-destroyed
    // exchange.
    std::unique_ptr<net::IConnection> connection_;
};

}  // namespace

struct TDuloHTTP::Trust {
    net::INetworkLink *link = nullptr;
    std::unique_ptr<net::ITrust> roots;
    QStringList rootIssuerLines;
};

TDuloHTTP::TDuloHTTP()
{
    timeoutMs_ = ReadTimeoutMs();
    extraCAFile_ = ExtraCAFile();

    QString server, port, user, password;
    if (TDuloRegistry::GetProxySettings(server, port, user, password)) {
        bool ok = false;
        const int number = port.trimmed().toInt(&ok);
        if (!ok || number < 1 || number > 65535)
            throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(port).toStdString());
        proxy_ = net::TProxy{server, quint16(number), user, password};
    }
}

TDuloHTTP::~TDuloHTTP() = default;

TDuloHTTP::Trust *TDuloHTTP::Trusted(QString &why) const
{
    why.clear();
    if (trust_)
        return trust_.get();
    net::INetworkLink *link = NetworkPart(why);
    if (!link)
        return nullptr;
    auto trust = std::make_unique<Trust>();
    trust->link = link;
    QByteArray extra;
    if (!extraCAFile_.isEmpty()) {
        QFile f(extraCAFile_);
        if (f.open(QIODevice::ReadOnly))
            extra = f.readAll();
    }
    trust->roots = link->MakeTrust(extra);
    trust->rootIssuerLines = trust->roots->RootIssuerLines();
    trust_ = std::move(trust);
    return trust_.get();
}

bool TDuloHTTP::VerifyPeer(const QString &issuerCommonName) const
{
    if (issuerCommonName.size() < 4)
        return false;
    QString why;
    const Trust *trust = Trusted(why);
    if (!trust)
        return false;
    for (const QString &line : trust->rootIssuerLines)
        if (line.contains(issuerCommonName))
            return true;
    return false;
}

void TDuloHTTP::Send(const QString &url, const QString &method)
{
    Reply.clear();
    const QByteArray body = Transfer(url, method, {}, {}, nullptr);
    Reply = FromCp1252(body);
    CheckReply();
}

QByteArray TDuloHTTP::Get(const QString &url) { return Transfer(url, QStringLiteral("GET"), {}, {}, nullptr); }

QByteArray TDuloHTTP::PostSoap(const QString &url, const QByteArray &envelope, const QString &soapAction, int &status)
{
    return Transfer(url, QStringLiteral("SOAP"), envelope, soapAction, &status);
}

QByteArray TDuloHTTP::Transfer(const QString &url, const QString &method, const QByteArray &envelope,
                               const QString &soapAction, int *status)
{
    // The target is sent exactly as given (and as signed): an address that
    // needs any change to be sent, or that is not https, is refused before
    // a byte leaves the machine.
    const QUrl target = QUrl::fromEncoded(url.toLatin1(), QUrl::StrictMode);
    if (!target.isValid() || !IsHttps(target) || target.host().isEmpty() || url.toLatin1() != target.toEncoded())
        throw ETransportError(NetworkErrorMessage(QNetworkReply::ProtocolUnknownError,
                                                  QStringLiteral("Only https addresses are used")));
    // The network part is loaded on the first transfer; one that cannot be
    // is a failed transfer like a missing TLS library.
    QString why;
    Trust *trust = Trusted(why);
    if (!trust)
        throw ETransportError(TlsErrorMessage(
            QSslError::NoSslSupport,
            QStringLiteral("The network part of the program cannot be loaded. %1").arg(why)));

    const bool soap = method == QLatin1String("SOAP");
    const bool posting = soap || method == QLatin1String("POST");
    const qint64 cap = soap ? kSoapReplyCap : ReplyCap;
    QByteArray bodyBytes;
    if (soap)
        bodyBytes = envelope;
    else if (posting)
        bodyBytes = FormBody(PostParams);

    // The state the replies' handlers fill; it outlives every reply.
    QByteArray body;
    qint64 received = 0;
    std::optional<QString> failure;
    TTransferFailure failureKind = TTransferFailure::Transport;
    QPointer<QProgressDialog> waitDialog;
    THttpsExchange *reply = nullptr;
    const bool widgets = qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
    QElapsedTimer started;
    started.start();
    const QDeadlineTimer deadline(WholeLimitMs > 0 ? WholeLimitMs : timeoutMs_);

    auto fail = [&](TTransferFailure kind, const QString &message) {
        if (!failure) {
            failure = message;
            failureKind = kind;
        }
        if (reply && !reply->isFinished())
            reply->abort();
    };
    const auto tooLarge = [&] {
        fail(TTransferFailure::TooLarge,
             NetworkErrorMessage(QNetworkReply::ProtocolFailure, QStringLiteral("Reply larger than %1 bytes").arg(cap)));
    };
    const auto cancelled = [&] {
        fail(TTransferFailure::Cancelled,
             NetworkErrorMessage(QNetworkReply::OperationCanceledError, QStringLiteral("Cancelled by the user")));
    };
    auto isRedirect = [&] { return reply->IsRedirect(); };
    auto take = [&](const QByteArray &chunk) {
        if (failure || chunk.isEmpty() || isRedirect())
            return;
        received += chunk.size();
        if (received > cap)
            return tooLarge();
        if (OnData) {
            if (!OnData(chunk))
                return fail(TTransferFailure::Transport, NetworkErrorMessage(QNetworkReply::UnknownContentError,
                                                                            QStringLiteral("The reply could not be kept")));
        } else {
            body += chunk;
        }
        const qint64 total = reply->ContentLength();
        if (OnProgress)
            OnProgress(received, total);
        if (waitDialog && total > 0) {
            waitDialog->setRange(0, 100);
            waitDialog->setValue(int(std::min<qint64>(100, received * 100 / total)));
        }
    };

    QList<QPair<QByteArray, QByteArray>> headers{{"User-Agent", "KXsc10"}};
    if (soap) {
        headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
        headers.append(qMakePair(QByteArray("SOAPAction"), soapAction.toUtf8()));
    } else if (posting) {
        headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
    }
    if (posting)
        headers.append(qMakePair(QByteArray("Content-Length"), QByteArray::number(bodyBytes.size())));

    // Redirects are followed here, one request of our own for each, so that
    // nothing is ever sent again behind our back: a POST follows none, a GET
    // at most kMaxRedirects, all https. Each request has a connection of its
    // own and goes out once: a connection that closes before the reply makes
    // the request fail, never go out again. A lodgment, and the token
    // request before it (a GET), reach the server once.
    QUrl current = target;
    std::unique_ptr<THttpsExchange> owner;
    for (int hop = 0;; ++hop) {
        owner.reset();
        owner = std::make_unique<THttpsExchange>(*trust->link, *trust->roots, proxy_, current,
                                                 posting ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET"),
                                                 headers, bodyBytes, timeoutMs_);
        reply = owner.get();
        body.clear();
        received = 0;
        reply->OnHead = [&] {
            const qint64 length = reply->ContentLength();
            if (!isRedirect() && length > cap)
                tooLarge();
        };
        reply->OnData = [&] { take(reply->TakeBody()); };
        reply->OnEncrypted = [&] {
            for (const QString &issuer : reply->PeerIssuerCommonNames())
                if (!VerifyPeer(issuer)) {
                    fail(TTransferFailure::Transport,
                         TlsErrorMessage(QSslError::CertificateRejected,
                                         trust->link->TlsErrorText(QSslError::CertificateRejected)));
                    return;
                }
        };
        reply->Start();

        if (!reply->isFinished() && !deadline.hasExpired()) {
            QEventLoop loop;
            reply->OnFinished = [&loop] { loop.quit(); };
            // The whole request, however slowly its reply drips in.
            QTimer limit;
            limit.setSingleShot(true);
            QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
                fail(TTransferFailure::TimeLimit, NetworkErrorMessage(QNetworkReply::TimeoutError,
                                                                      QStringLiteral("The request passed its time limit")));
            });
            limit.start(int(std::max<qint64>(1, deadline.remainingTime())));
            QTimer poll;
            poll.setInterval(100);
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (CancelRequested && CancelRequested())
                    cancelled();
            });
            if (CancelRequested)
                poll.start();

            if (WaitInputWidget && widgets) {
                // The owner shows the progress and its own Cancel: input
                // reaches that control alone while the transfer runs.
                TInputOnlyTo filter(WaitInputWidget);
                qApp->installEventFilter(&filter);
                if (!reply->isFinished())
                    loop.exec();
                qApp->removeEventFilter(&filter);
            } else {
                // The window keeps repainting; the user's input waits. A
                // wait longer than a moment shows a modal progress window
                // with Cancel.
                bool indicate = false;
                QTimer indication;
                indication.setSingleShot(true);
                QObject::connect(&indication, &QTimer::timeout, &loop, [&] {
                    indicate = true;
                    loop.quit();
                });
                if (widgets && !waitDialog)
                    indication.start(int(std::max<qint64>(0, kWaitIndicationMs - started.elapsed())));
                if (!waitDialog && !reply->isFinished())
                    loop.exec(QEventLoop::ExcludeUserInputEvents);
                if ((indicate || waitDialog) && !reply->isFinished()) {
                    if (!waitDialog) {
                        auto *dialog = new QProgressDialog(QApplication::activeWindow());
                        dialog->setObjectName(QStringLiteral("RequestWaitDialog"));
                        dialog->setWindowTitle(QStringLiteral("Dulo 2008"));
                        dialog->setLabelText(QStringLiteral("Waiting for the server's reply..."));
                        dialog->setCancelButtonText(QStringLiteral("Cancel"));
                        dialog->setWindowModality(Qt::ApplicationModal);
                        dialog->setAutoClose(false);
                        dialog->setAutoReset(false);
                        dialog->setMinimumDuration(0);
                        dialog->setRange(0, 0);
                        waitDialog = dialog;
                        dialog->show();
                    }
                    QObject::connect(waitDialog.data(), &QProgressDialog::canceled, &loop, cancelled);
                    if (!reply->isFinished())
                        loop.exec();
                    QObject::disconnect(waitDialog.data(), &QProgressDialog::canceled, &loop, nullptr);
                }
            }
            reply->OnFinished = nullptr;
        } else if (!reply->isFinished()) {
            fail(TTransferFailure::TimeLimit,
                 NetworkErrorMessage(QNetworkReply::TimeoutError, QStringLiteral("The request passed its time limit")));
        }
        if (!failure)
            take(reply->TakeBody());
        if (failure || reply->TransportError() != QNetworkReply::NoError || !isRedirect())
            break;
        const QUrl next = current.resolved(reply->Location());
        if (!IsHttps(next)) {
            fail(TTransferFailure::Redirect, NetworkErrorMessage(QNetworkReply::InsecureRedirectError,
                                                                 QStringLiteral("Redirect to a non-https address refused")));
            break;
        }
        if (posting || hop >= kMaxRedirects) {
            fail(TTransferFailure::Redirect,
                 NetworkErrorMessage(QNetworkReply::TooManyRedirectsError,
                                     posting ? QStringLiteral("A request that sends data is not passed on")
                                             : QStringLiteral("More than %1 redirects").arg(kMaxRedirects)));
            break;
        }
        current = next;
    }
    delete waitDialog.data();

    if (failure)
        throw ETransportError(*failure, failureKind);
    // The transfer itself failed: no connection, a refused server, a reply
    // that is broken or cut short. Never a reply, not even an empty one.
    if (reply->TransportError() != QNetworkReply::NoError) {
        if (const QList<net::TTlsProblem> problems = reply->TlsProblems(); !problems.isEmpty())
            throw ETransportError(TlsErrorMessage(problems.first().error, problems.first().text));
        throw ETransportError(NetworkErrorMessage(reply->TransportError(), reply->ErrorString()));
    }
    // A SOAP reply with an HTTP error status may still carry a fault: the
    // caller reads it.
    if (status) {
        *status = reply->Status();
        return body;
    }
    if (const QNetworkReply::NetworkError error = ErrorOfStatus(reply->Status()); error != QNetworkReply::NoError)
        throw ETransportError(NetworkErrorMessage(
            error, QStringLiteral("The server replied: %1 %2").arg(reply->Status()).arg(QString::fromLatin1(reply->Reason()))));
    return body;
}

void TDuloHTTP::CheckReply()
{
    if (ReplyCheck)
        ReplyCheck(Reply);
}

void TDuloHTTP::ReplyField(const QString &name, QString &value) const { dulo::ReplyField(Reply, name, value); }

}  // namespace dulo
