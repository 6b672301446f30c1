// The network part: TLS connections on Qt Network behind the plain
// interface of NetworkLink.h, handed out by the one export.
#include "online/network/NetworkLink.h"

#include <QNetworkProxy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>

namespace dulo::net {

namespace {

// The issuer name in its one-line form ("/O=.../CN=...").
QString IssuerLine(const QSslCertificate &certificate)
{
    // Walks the issuer's attributes in the order the certificate gives them and appends
    // "/attribute=value" for each value, so an attribute with two values gives two segments. For
    // example O "Acme" and CN "Root" give "/O=Acme/CN=Root". A certificate with no issuer
    // attributes gives an empty line.
    QString line;
    for (const QByteArray &attribute : certificate.issuerInfoAttributes())
        for (const QString &value : certificate.issuerInfo(attribute))
            line += QLatin1Char('/') + QString::fromLatin1(attribute) + QLatin1Char('=') + value;
    return line;
}

// The system's roots are read once per run.
const QList<QSslCertificate> &SystemRoots()
{
    // A function-local static is set up on the first call only, and later calls return the same
    // list. Changes to the system store during a run are therefore not seen.
    static const QList<QSslCertificate> roots = QSslConfiguration::systemCaCertificates();
    return roots;
}

// Holds the TLS configuration that every connection made with this trust copies. The issuer lines
// are built from the same list that is set as the CA certificates, so RootIssuerLines matches the
// roots actually used.
class TTrust final : public ITrust {
public:
    explicit TTrust(const QByteArray &extraPem)
    {
        QList<QSslCertificate> roots = SystemRoots();
        // The extra certificates go after the system roots. An empty `extraPem` skips parsing,
        // leaving only the system roots.
        if (!extraPem.isEmpty())
            roots += QSslCertificate::fromData(extraPem, QSsl::Pem);
        for (const QSslCertificate &root : roots)
            lines_ << IssuerLine(root);
        // Starting from the default configuration keeps its other settings. Only the CA list and
        // the verify mode are replaced, and VerifyPeer makes the handshake fail when the chain
        // does not lead to one of these roots.
        configuration_ = QSslConfiguration::defaultConfiguration();
        configuration_.setCaCertificates(roots);
        configuration_.setPeerVerifyMode(QSslSocket::VerifyPeer);
    }
    QStringList RootIssuerLines() const override { return lines_; }
    const QSslConfiguration &Configuration() const { return configuration_; }

private:
    QSslConfiguration configuration_;
    QStringList lines_;
};

class TConnection final : public IConnection {
public:
    // Each signal is connected with `socket_` as its context, so the connections go away with the
    // socket. `events` is captured by reference and must outlive this object. An empty proxy host
    // sets NoProxy explicitly rather than leaving the socket's default proxy in place.
    TConnection(const TTrust &trust, const TProxy &proxy, const QString &peerVerifyName, IConnectionEvents &events)
    {
        socket_.setSslConfiguration(trust.Configuration());
        socket_.setProxy(proxy.host.isEmpty()
                             ? QNetworkProxy(QNetworkProxy::NoProxy)
                             : QNetworkProxy(QNetworkProxy::HttpProxy, proxy.host, proxy.port, proxy.user, proxy.password));
        socket_.setPeerVerifyName(peerVerifyName);
        QObject::connect(&socket_, &QSslSocket::encrypted, &socket_, [&events] { events.Encrypted(); });
        // Each sslErrors emission replaces the list rather than adding to it. TlsProblems
        // therefore reports only the latest batch, in the order Qt gave it.
        QObject::connect(&socket_, &QSslSocket::sslErrors, &socket_, [this](const QList<QSslError> &errors) {
            problems_.clear();
            for (const QSslError &error : errors)
                problems_.append(TTlsProblem{int(error.error()), error.errorString()});
        });
        QObject::connect(&socket_, &QSslSocket::encryptedBytesWritten, &socket_,
                         [&events] { events.EncryptedBytesWritten(); });
        QObject::connect(&socket_, &QSslSocket::readyRead, &socket_, [&events] { events.ReadyRead(); });
        QObject::connect(&socket_, &QSslSocket::errorOccurred, &socket_,
                         [&events](QAbstractSocket::SocketError error) { events.Failed(int(error)); });
        QObject::connect(&socket_, &QSslSocket::disconnected, &socket_, [&events] { events.Disconnected(); });
    }
    // Disconnecting before abort() matters: aborting can emit disconnected or errorOccurred, and
    // those would otherwise reach `events` while this object is being destroyed.
    ~TConnection() override
    {
        QObject::disconnect(&socket_, nullptr, nullptr, nullptr);
        socket_.abort();
    }

    void ConnectEncrypted(const QString &host, quint16 port) override { socket_.connectToHostEncrypted(host, port); }
    void Write(const QByteArray &bytes) override { socket_.write(bytes); }
    qint64 BytesAvailable() const override { return socket_.bytesAvailable(); }
    QByteArray Read(qint64 maxBytes) override { return socket_.read(maxBytes); }
    bool IsEncrypted() const override { return socket_.isEncrypted(); }
    void Abort() override { socket_.abort(); }
    QString ErrorString() const override { return socket_.errorString(); }
    // value(0) yields an empty string for a certificate without an issuer CN. This keeps exactly
    // one entry per certificate, so the list lines up with the chain.
    QStringList PeerIssuerCommonNames() const override
    {
        QStringList names;
        for (const QSslCertificate &certificate : socket_.peerCertificateChain())
            names << certificate.issuerInfo(QSslCertificate::CommonName).value(0);
        return names;
    }
    QList<TTlsProblem> TlsProblems() const override { return problems_; }

private:
    QSslSocket socket_;
    QList<TTlsProblem> problems_;
};

class TNetworkLink final : public INetworkLink {
public:
    std::unique_ptr<ITrust> MakeTrust(const QByteArray &extraPem) override { return std::make_unique<TTrust>(extraPem); }
    std::unique_ptr<IConnection> MakeConnection(const ITrust &trust, const TProxy &proxy, const QString &peerVerifyName,
                                                IConnectionEvents &events) override
    {
        // Every trust this side sees was made by MakeTrust above.
        return std::make_unique<TConnection>(static_cast<const TTrust &>(trust), proxy, peerVerifyName, events);
    }
    // Builds a QSslError from the code alone, only to read its text.
    QString TlsErrorText(int sslError) const override
    {
        return QSslError(static_cast<QSslError::SslError>(sslError)).errorString();
    }
};

}  // namespace

}  // namespace dulo::net

// extern "C" keeps the name unmangled so it matches kNetworkLinkExport, and default visibility
// exports it. The link is one static object that lives for the whole run. Any version other than
// kNetworkLinkVersion gets nullptr.
extern "C" __attribute__((visibility("default"))) dulo::net::INetworkLink *DuloNetworkLink(int version)
{
    static dulo::net::TNetworkLink link;
    return version == dulo::net::kNetworkLinkVersion ? &link : nullptr;
}
