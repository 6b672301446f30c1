#include "online/DuloHTTP.h"

#include "framework/base/DuloRegistry.h"
#include "online/TransferWait.h"
#include "online/base/ServerReply.h"
#include "online/base/ServiceSettings.h"
#include "platform/BoundedFile.h"
#include "platform/Cp1252.h"
#include "store/ErrorCodes.h"

#include <QDir>
#include <QSslCertificate>

#include <cerrno>
#include <cstring>
#include <optional>

namespace dulo {

namespace {

bool IsHttps(const QUrl &url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

// The statuses whose Location is followed (for a GET).
bool IsRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The transfer error of a reply that is not the document asked for: the
// error statuses as the program has always reported them, and any other
// status but 200 (an interim or empty reply, a partial body, a redirect not
// followed) as a page the server could not deliver.
QNetworkReply::NetworkError ErrorOfStatus(int status)
{
    switch (status) {
    case 200: return QNetworkReply::NoError;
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
    default: return status > 500 ? QNetworkReply::UnknownServerError : QNetworkReply::UnknownContentError;
    }
}

// The issuer name in its one-line form ("/O=.../CN=...").
QString IssuerLine(const QSslCertificate &certificate)
{
    QString line;
    for (const QByteArray &attribute : certificate.issuerInfoAttributes())
        for (const QString &value : certificate.issuerInfo(attribute))
            line += QLatin1Char('/') + QString::fromLatin1(attribute) + QLatin1Char('=') + value;
    return line;
}

// The system's roots are read once per run.
const QList<QSslCertificate> &SystemRoots()
{
    static const QList<QSslCertificate> roots = QSslConfiguration::systemCaCertificates();
    return roots;
}

QString ExtraCAFileRefusal(const QString &path, const TBoundedRead &read)
{
    QString why;
    switch (read.refusal) {
    case TFileRefusal::None: return {};
    case TFileRefusal::Unreadable: why = QString::fromLocal8Bit(std::strerror(read.error ? read.error : EIO)); break;
    case TFileRefusal::NotRegular: why = QStringLiteral("it is a folder, a device or another special file"); break;
    case TFileRefusal::TooLarge: why = QStringLiteral("it is larger than %1 KB").arg(kExtraCAFileCap / 1024); break;
    }
    return QStringLiteral("The file of extra trusted certificates %1 (Network\\ExtraCAFile) cannot be read: %2")
        .arg(QDir::toNativeSeparators(path), why);
}

}  // namespace

struct TDuloHTTP::Trust {
    QSslConfiguration tls;
    QStringList rootIssuerLines;
};

// One request of a transfer: where it goes, and what came back.
struct TDuloHTTP::Hop {
    QUrl url;
    bool soap = false;
    qint64 cap = 0;
    int status = 0;
    QUrl location;  // a redirect's target, else empty
    QByteArray body;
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
        proxy_ = THttpsProxy{server, quint16(number), user, password};
    }
}

TDuloHTTP::~TDuloHTTP() = default;

const TDuloHTTP::Trust *TDuloHTTP::Trusted(QString &why) const
{
    why.clear();
    if (trust_)
        return trust_.get();
    QList<QSslCertificate> roots = SystemRoots();
    if (!extraCAFile_.isEmpty()) {
        // Read as every file named by a setting: a regular file only, never
        // waiting on a FIFO or reading a device without end.
        const TBoundedRead extra = ReadBoundedFile(extraCAFile_, kExtraCAFileCap);
        if (!extra.ok()) {
            why = ExtraCAFileRefusal(extraCAFile_, extra);
            return nullptr;
        }
        roots += QSslCertificate::fromData(extra.bytes, QSsl::Pem);
    }
    auto trust = std::make_unique<Trust>();
    for (const QSslCertificate &root : roots)
        trust->rootIssuerLines << IssuerLine(root);
    trust->tls = QSslConfiguration::defaultConfiguration();
    trust->tls.setCaCertificates(roots);
    trust->tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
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
        throw ETransportError(
            NetworkErrorMessage(QNetworkReply::ProtocolUnknownError, QStringLiteral("Only https addresses are used")));
    QString why;
    const Trust *trust = Trusted(why);
    if (!trust)
        throw ETransportError(TlsErrorMessage(QSslError::UnspecifiedError, why));

    const bool soap = method == QLatin1String("SOAP");
    const bool posting = soap || method == QLatin1String("POST");
    THttpsRequest request{posting ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET"), {}, {}};
    const auto header = [&request](const char *name, const QByteArray &value) {
        request.headers.append(qMakePair(QByteArray(name), value));
    };
    header("User-Agent", "KXsc10");
    if (soap) {
        request.body = envelope;
        header("Content-Type", "text/xml; charset=utf-8");
        header("SOAPAction", soapAction.toUtf8());
    } else if (posting) {
        request.body = FormBody(PostParams);
        header("Content-Type", "application/x-www-form-urlencoded");
    }
    if (posting)
        header("Content-Length", QByteArray::number(request.body.size()));

    // Redirects are followed here, one request of our own for each, so that
    // nothing is ever sent again behind our back: a POST follows none, a GET
    // at most kMaxRedirects, all https. Each request has a connection of its
    // own and goes out once: a connection that closes before the reply makes
    // the request fail, never go out again. A lodgment, and the token
    // request before it (a GET), reach the server once.
    Hop hop;
    hop.url = target;
    hop.soap = soap;
    hop.cap = soap ? kSoapReplyCap : ReplyCap;
    TTransferWait wait(WaitInputWidget, CancelRequested);
    const QDeadlineTimer deadline(WholeLimitMs > 0 ? WholeLimitMs : timeoutMs_);
    for (int redirects = 0;; ++redirects) {
        Exchange(*trust, request, hop, wait, deadline);
        if (hop.location.isEmpty())
            break;
        if (!IsHttps(hop.location))
            throw ETransportError(NetworkErrorMessage(QNetworkReply::InsecureRedirectError,
                                                      QStringLiteral("Redirect to a non-https address refused")),
                                  TTransferFailure::Redirect);
        // A request that sends data is never sent again elsewhere: the
        // service has moved, and the user hears so.
        if (posting)
            throw ETransportError(MovedAddressMessage(QStringLiteral("A request that sends data is not passed on")),
                                  TTransferFailure::Redirect);
        if (redirects >= kMaxRedirects)
            throw ETransportError(NetworkErrorMessage(QNetworkReply::TooManyRedirectsError,
                                                      QStringLiteral("More than %1 redirects").arg(kMaxRedirects)),
                                  TTransferFailure::Redirect);
        hop.url = hop.location;
    }
    // A SOAP reply with an HTTP error status may still carry a fault: the
    // caller reads it.
    if (status)
        *status = hop.status;
    return hop.body;
}

void TDuloHTTP::Exchange(const Trust &trust, const THttpsRequest &request, Hop &hop, TTransferWait &wait,
                         const QDeadlineTimer &deadline)
{
    hop.status = 0;
    hop.location.clear();
    hop.body.clear();
    THttpsExchange reply(trust.tls, proxy_, hop.url, request, timeoutMs_);
    std::optional<ETransportError> failure;
    const auto fail = [&](TTransferFailure kind, const QString &message) {
        if (!failure)
            failure.emplace(message, kind);
        reply.abort();
    };
    const auto tooLarge = [&] {
        fail(TTransferFailure::TooLarge,
             NetworkErrorMessage(QNetworkReply::ProtocolFailure,
                                 QStringLiteral("Reply larger than %1 bytes").arg(hop.cap)));
    };
    bool redirect = false;
    qint64 received = 0;

    reply.OnEncrypted = [&] {
        for (const QString &issuer : reply.PeerIssuerCommonNames())
            if (!VerifyPeer(issuer))
                return fail(TTransferFailure::Transport,
                            TlsErrorMessage(QSslError::CertificateRejected,
                                            QSslError(QSslError::CertificateRejected).errorString()));
    };
    reply.OnHead = [&] {
        const int status = reply.Status();
        redirect = IsRedirect(status) && !reply.Header("Location").isEmpty();
        // A redirect is its head alone: the exchange ends here, and its
        // body, however long, is never read (the connection is not kept).
        if (redirect)
            return reply.Stop();
        // Only a whole 200 reply is the document asked for; a SOAP fault
        // comes with an error status, and its caller reads it.
        if (!hop.soap && status != 200)
            return fail(
                TTransferFailure::Transport,
                NetworkErrorMessage(
                    ErrorOfStatus(status),
                    QStringLiteral("The server replied: %1 %2").arg(status).arg(QString::fromLatin1(reply.Reason()))));
        if (reply.ContentLength() > hop.cap)
            tooLarge();
    };
    reply.OnData = [&] {
        const QByteArray chunk = reply.TakeBody();
        if (failure || chunk.isEmpty())
            return;
        received += chunk.size();
        if (received > hop.cap)
            return tooLarge();
        if (!OnData)
            hop.body += chunk;
        else if (!OnData(chunk))
            return fail(
                TTransferFailure::Transport,
                NetworkErrorMessage(QNetworkReply::UnknownContentError, QStringLiteral("The reply could not be kept")));
        if (OnProgress)
            OnProgress(received, reply.ContentLength());
        wait.Progress(received, reply.ContentLength());
    };
    reply.OnFinished = [&wait] { wait.Done(); };
    reply.Start();

    switch (wait.Until([&] { return reply.isFinished(); }, deadline)) {
    case TTransferWait::TEnd::Done: break;
    case TTransferWait::TEnd::TimeLimit:
        fail(TTransferFailure::TimeLimit,
             NetworkErrorMessage(QNetworkReply::TimeoutError, QStringLiteral("The request passed its time limit")));
        break;
    case TTransferWait::TEnd::Cancelled:
        fail(TTransferFailure::Cancelled,
             NetworkErrorMessage(QNetworkReply::OperationCanceledError, QStringLiteral("Cancelled by the user")));
        break;
    }
    if (failure)
        throw *failure;
    // The transfer itself failed: no connection, a refused server or proxy,
    // a reply that is broken or cut short. Never a reply, not even an empty
    // one.
    if (reply.TransportError() != QNetworkReply::NoError) {
        if (const QList<QSslError> &problems = reply.TlsProblems(); !problems.isEmpty())
            throw ETransportError(TlsErrorMessage(problems.first().error(), problems.first().errorString()));
        throw ETransportError(NetworkErrorMessage(reply.TransportError(), reply.ErrorString()));
    }
    hop.status = reply.Status();
    if (redirect)
        hop.location = hop.url.resolved(QUrl::fromEncoded(reply.Header("Location")));
}

void TDuloHTTP::CheckReply()
{
    if (ReplyCheck)
        ReplyCheck(Reply);
}

void TDuloHTTP::ReplyField(const QString &name, QString &value) const { dulo::ReplyField(Reply, name, value); }

}  // namespace dulo
