#pragma once
// The boundary between the program and its network part (duloNetwork.so,
// beside the program), which the program loads on its first transfer so
// that Qt Network, TLS and the libraries they pull in cost nothing at
// start-up. The two sides share Qt Core only: this is plain C++ with Qt Core
// value types, handed out by the library's one export. The library holds
// the socket, TLS and proxy mechanics and nothing of the program: the
// trusted roots, the proxy and the host come from the program, and it
// reports raw outcomes (Qt's error numbers and texts) that the program turns
// into its own messages and checks.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace dulo::net {

// Bumped whenever anything below changes: the export hands out nothing to a
// program built against another version.
constexpr int kNetworkLinkVersion = 1;
// The library's export: INetworkLink *DuloNetworkLink(int version).
inline constexpr char kNetworkLinkExport[] = "DuloNetworkLink";

// A certificate problem of a handshake: a QSslError::SslError value and its
// text.
struct TTlsProblem {
    int error = 0;
    QString text;
};

// An HTTP proxy; an empty host means a direct connection.
struct TProxy {
    QString host;
    quint16 port = 0;
    QString user;
    QString password;
};

// What a connection tells its owner, from the event loop. None of these
// comes once the connection is being destroyed.
class IConnectionEvents {
public:
    virtual void Encrypted() = 0;               // the handshake passed; nothing is sent yet
    virtual void ReadyRead() = 0;
    virtual void EncryptedBytesWritten() = 0;
    virtual void Failed(int socketError) = 0;   // a QAbstractSocket::SocketError value
    virtual void Disconnected() = 0;

protected:
    ~IConnectionEvents() = default;
};

// One TLS connection, reached through the proxy it was made with and
// verified against the roots of its trust and the host name it was given.
class IConnection {
public:
    virtual ~IConnection() = default;
    virtual void ConnectEncrypted(const QString &host, quint16 port) = 0;
    virtual void Write(const QByteArray &bytes) = 0;
    virtual qint64 BytesAvailable() const = 0;
    virtual QByteArray Read(qint64 maxBytes) = 0;
    virtual bool IsEncrypted() const = 0;
    // Closes at once, dropping what is unsent.
    virtual void Abort() = 0;
    // The socket's description of its last failure.
    virtual QString ErrorString() const = 0;
    // The common name of the issuer of each certificate of the server's
    // chain, in the chain's order (empty for a certificate with none).
    virtual QStringList PeerIssuerCommonNames() const = 0;
    // The certificate problems the handshake reported, in their order.
    virtual QList<TTlsProblem> TlsProblems() const = 0;
};

// The roots one client trusts.
class ITrust {
public:
    virtual ~ITrust() = default;
    // The issuer name of each root in its one-line form ("/O=.../CN=...").
    virtual QStringList RootIssuerLines() const = 0;
};

class INetworkLink {
public:
    // The system's roots (read once per run) and the PEM certificates in
    // `extraPem`.
    virtual std::unique_ptr<ITrust> MakeTrust(const QByteArray &extraPem) = 0;
    // A connection that verifies the server against `trust` (made by this
    // link) and the name `peerVerifyName`. `trust` and `events` outlive it.
    virtual std::unique_ptr<IConnection> MakeConnection(const ITrust &trust, const TProxy &proxy,
                                                        const QString &peerVerifyName, IConnectionEvents &events) = 0;
    // The text of a QSslError::SslError value.
    virtual QString TlsErrorText(int sslError) const = 0;

protected:
    ~INetworkLink() = default;
};

using TNetworkLinkEntry = INetworkLink *(*)(int version);

}  // namespace dulo::net
