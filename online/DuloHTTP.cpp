#include "online/DuloHTTP.h"

#include "framework/base/DuloRegistry.h"
#include "online/base/ServerReply.h"
#include "online/base/ServiceSettings.h"
#include "platform/Cp1252.h"
#include "store/ErrorCodes.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslError>

#include <optional>

namespace dulo {

namespace {

constexpr int kMaxRedirects = 15;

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

    QNetworkRequest request(target);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("KXsc10"));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(timeoutMs_);
    request.setSslConfiguration(trust_->configuration);

    QNetworkReply *reply = nullptr;
    if (method == QLatin1String("SOAP")) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/xml; charset=utf-8"));
        request.setRawHeader("SOAPAction", soapAction.toUtf8());
        reply = manager_->post(request, envelope);
    } else if (method == QLatin1String("POST")) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = manager_->post(request, FormBody(PostParams));
    } else {
        reply = manager_->get(request);
    }
    std::unique_ptr<QNetworkReply> owner(reply);

    std::optional<QString> failure;
    QList<QSslError> sslErrors;
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl &next) {
        if (!IsHttps(next)) {
            failure = NetworkErrorMessage(QNetworkReply::InsecureRedirectError,
                                          QStringLiteral("Redirect to a non-https address refused"));
            reply->abort();
            return;
        }
        emit reply->redirectAllowed();
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [&](const QList<QSslError> &errors) { sslErrors = errors; });
    QObject::connect(reply, &QNetworkReply::encrypted, reply, [&] {
        for (const QSslCertificate &c : reply->sslConfiguration().peerCertificateChain())
            if (!VerifyPeer(c)) {
                failure = TlsFailure(QSslError::CertificateRejected);
                reply->abort();
                return;
            }
    });

    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // The window keeps repainting; the user's input waits.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }

    if (failure)
        throw ETransportError(*failure);
    // A SOAP reply with an HTTP error status may still carry a fault: the
    // caller reads it.
    const QVariant httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status && httpStatus.isValid() && sslErrors.isEmpty()) {
        *status = httpStatus.toInt();
        return reply->readAll();
    }
    if (reply->error() != QNetworkReply::NoError) {
        if (!sslErrors.isEmpty())
            throw ETransportError(TlsErrorMessage(int(sslErrors.first().error()), sslErrors.first().errorString()));
        throw ETransportError(NetworkErrorMessage(reply->error(), reply->errorString()));
    }
    return reply->readAll();
}

void TDuloHTTP::CheckReply()
{
    if (ReplyCheck)
        ReplyCheck(Reply);
}

void TDuloHTTP::ReplyField(const QString &name, QString &value) const { dulo::ReplyField(Reply, name, value); }

}  // namespace dulo
