#include "online/DuloHTTP.h"

#include "framework/base/DuloRegistry.h"
#include "online/base/ServerReply.h"
#include "online/base/ServiceSettings.h"
#include "platform/Cp1252.h"
#include "store/ErrorCodes.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QProgressDialog>
#include <QSslConfiguration>
#include <QSslError>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <optional>

namespace dulo {

namespace {

// The body of a request as a device that cannot be rewound (see Transfer).
class TOneShotBody : public QIODevice {
public:
    explicit TOneShotBody(QByteArray bytes) : bytes_(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return bytes_.size() - position_ + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return position_ >= bytes_.size() && QIODevice::bytesAvailable() == 0; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        const qint64 n = std::min<qint64>(max, bytes_.size() - position_);
        if (n <= 0)
            return position_ >= bytes_.size() ? -1 : 0;
        std::memcpy(data, bytes_.constData() + position_, size_t(n));
        position_ += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 position_ = 0;
};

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

// The system's roots are read once per run.
const QList<QSslCertificate> &SystemRoots()
{
    static const QList<QSslCertificate> roots = QSslConfiguration::systemCaCertificates();
    return roots;
}

bool IsHttps(const QUrl &url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

// The issuer name in its one-line form ("/O=.../CN=...").
QString IssuerLine(const QSslCertificate &certificate)
{
    QString line;
    for (const QByteArray &attribute : certificate.issuerInfoAttributes())
        for (const QString &value : certificate.issuerInfo(attribute))
            line += QLatin1Char('/') + QString::fromLatin1(attribute) + QLatin1Char('=') + value;
    return line;
}

QString TlsFailure(QSslError::SslError error)
{
    return TlsErrorMessage(int(error), QSslError(error).errorString());
}

}  // namespace

struct TDuloHTTP::Trust {
    QList<QSslCertificate> roots;
    QSslConfiguration configuration;
};

TDuloHTTP::TDuloHTTP() : manager_(std::make_unique<QNetworkAccessManager>()), trust_(std::make_unique<Trust>())
{
    timeoutMs_ = ReadTimeoutMs();

    trust_->roots = SystemRoots();
    if (const QString extra = ExtraCAFile(); !extra.isEmpty()) {
        QFile f(extra);
        if (f.open(QIODevice::ReadOnly))
            trust_->roots += QSslCertificate::fromData(f.readAll(), QSsl::Pem);
    }
    trust_->configuration = QSslConfiguration::defaultConfiguration();
    trust_->configuration.setCaCertificates(trust_->roots);
    trust_->configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);

    QString server, port, user, password;
    if (TDuloRegistry::GetProxySettings(server, port, user, password)) {
        bool ok = false;
        const int number = port.trimmed().toInt(&ok);
        if (!ok)
            throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(port).toStdString());
        manager_->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, server, quint16(number), user, password));
    } else {
        manager_->setProxy(QNetworkProxy::NoProxy);
    }
}

TDuloHTTP::~TDuloHTTP() = default;

bool TDuloHTTP::VerifyPeer(const QSslCertificate &certificate) const
{
    const QString cn = certificate.issuerInfo(QSslCertificate::CommonName).value(0);
    if (cn.size() < 4)
        return false;
    for (const QSslCertificate &root : trust_->roots)
        if (IssuerLine(root).contains(cn))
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
    QList<QSslError> sslErrors;
    QPointer<QProgressDialog> waitDialog;
    QNetworkReply *reply = nullptr;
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
    auto isRedirect = [&] {
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return code >= 300 && code < 400;
    };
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
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        const qint64 total = length.isValid() ? length.toLongLong() : -1;
        if (OnProgress)
            OnProgress(received, total);
        if (waitDialog && total > 0) {
            waitDialog->setRange(0, 100);
            waitDialog->setValue(int(std::min<qint64>(100, received * 100 / total)));
        }
    };

    // Redirects are followed here, one request of our own for each, so that
    // nothing is ever sent again behind our back: a POST follows none, a GET
    // at most kMaxRedirects, all https.
    QUrl current = target;
    std::unique_ptr<QNetworkReply> owner;
    std::unique_ptr<TOneShotBody> upload;
    for (int hop = 0;; ++hop) {
        QNetworkRequest request(current);
        request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("KXsc10"));
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(timeoutMs_);
        request.setSslConfiguration(trust_->configuration);
        if (soap) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
            request.setRawHeader("SOAPAction", soapAction.toUtf8());
        } else if (posting) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        }
        // The body (empty for a GET) streams from a device that cannot be
        // rewound: a connection that closes before any reply makes the
        // request fail, never go out again on its own. A lodgment, and the
        // token request before it (a GET), reach the server once.
        owner.reset();
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        request.setHeader(QNetworkRequest::ContentLengthHeader, bodyBytes.size());
        upload = std::make_unique<TOneShotBody>(bodyBytes);
        owner.reset(manager_->sendCustomRequest(request, posting ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET"),
                                                upload.get()));
        reply = owner.get();
        body.clear();
        received = 0;
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (!isRedirect() && length.isValid() && length.toLongLong() > cap)
                tooLarge();
        });
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] { take(reply->readAll()); });
        QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                         [&](const QList<QSslError> &errors) { sslErrors = errors; });
        QObject::connect(reply, &QNetworkReply::encrypted, reply, [&] {
            for (const QSslCertificate &c : reply->sslConfiguration().peerCertificateChain())
                if (!VerifyPeer(c)) {
                    fail(TTransferFailure::Transport, TlsFailure(QSslError::CertificateRejected));
                    return;
                }
        });

        if (!reply->isFinished() && !deadline.hasExpired()) {
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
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
                if (!waitDialog)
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
        } else if (!reply->isFinished()) {
            fail(TTransferFailure::TimeLimit,
                 NetworkErrorMessage(QNetworkReply::TimeoutError, QStringLiteral("The request passed its time limit")));
        }
        if (!failure)
            take(reply->readAll());
        if (failure || !isRedirect())
            break;
        const QUrl next = current.resolved(reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl());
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
    if (reply->error() == QNetworkReply::ContentReSendError)
        throw ETransportError(NetworkErrorMessage(QNetworkReply::RemoteHostClosedError,
                                                  QStringLiteral("The connection closed before the reply; the request "
                                                                 "was not sent again")));
    // A SOAP reply with an HTTP error status may still carry a fault: the
    // caller reads it.
    const QVariant httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status && httpStatus.isValid() && sslErrors.isEmpty()) {
        *status = httpStatus.toInt();
        return body;
    }
    if (reply->error() != QNetworkReply::NoError) {
        if (!sslErrors.isEmpty())
            throw ETransportError(TlsErrorMessage(int(sslErrors.first().error()), sslErrors.first().errorString()));
        throw ETransportError(NetworkErrorMessage(reply->error(), reply->errorString()));
    }
    return body;
}

void TDuloHTTP::CheckReply()
{
    if (ReplyCheck)
        ReplyCheck(Reply);
}

void TDuloHTTP::ReplyField(const QString &name, QString &value) const { dulo::ReplyField(Reply, name, value); }

}  // namespace dulo
