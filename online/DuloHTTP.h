#pragma once
// The one HTTP client of the program's own server requests: one request at a
// time over HTTPS (never plain http, also not after a redirect), the server
// verified against the system's roots and `Network\ExtraCAFile`, plus the
// issuer-name check below. The reply text is kept and passed to the reply
// check that the request layer installs. Each request goes over a
// connection of its own (online/HttpsExchange.h); redirects, caps and limits
// are kept here, and the wait is online/TransferWait.h.
#include "online/HttpsExchange.h"
#include "online/base/RequestEncoding.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>

namespace dulo {

class TTransferWait;

// Why a transfer failed, where the caller acts on it.
enum class TTransferFailure {
    Transport,   // the connection, the TLS check, an HTTP error status
    TooLarge,    // the reply passed its cap; reading stopped there
    TimeLimit,   // the whole request took longer than its limit
    Cancelled,   // the user cancelled the wait
    Redirect,    // a redirect refused (not https, after a POST, too many)
};

// A failed transfer. The message is built by the error-code builders, so
// the request layer can find its code.
class ETransportError : public std::runtime_error {
public:
    explicit ETransportError(const QString &message, TTransferFailure kind = TTransferFailure::Transport)
        : std::runtime_error(message.toStdString()), message_(message), kind_(kind)
    {
    }
    const QString &message() const { return message_; }
    TTransferFailure kind() const { return kind_; }

private:
    QString message_;
    TTransferFailure kind_;
};

// The largest reply each kind of request reads; reading stops at the cap
// and the request fails. The largest real replies are far below: a few
// hundred bytes for the verification and lodgment requests, some hundred
// kilobytes for a pre-fill reply, a few kilobytes for the update control
// file.
constexpr qint64 kServerReplyCap = 64 * 1024;            // TFNVALIDANDEXIST, REGISTRATION, GETTOKEN, LODGEMENT
constexpr qint64 kSoapReplyCap = 32 * 1024 * 1024;       // pre-fill and alerts replies (the reader's own limit)
constexpr qint64 kUpdateControlCap = 256 * 1024;         // the update control file
constexpr qint64 kUpdateFileCap = 256 * 1024 * 1024;     // one update file (its listed size caps it further)

// The largest `Network\ExtraCAFile` read; a file of PEM certificates is a
// few kilobytes each.
constexpr qint64 kExtraCAFileCap = 1024 * 1024;
// At most this many https redirects are followed for a GET; a POST follows none.
constexpr int kMaxRedirects = 5;

class TDuloHTTP {
public:
    // Reads the proxy, the extra roots' file name and the read time-out. A
    // proxy port that is not a number raises. The roots are read on the
    // first transfer.
    TDuloHTTP();
    ~TDuloHTTP();
    TDuloHTTP(const TDuloHTTP &) = delete;
    TDuloHTTP &operator=(const TDuloHTTP &) = delete;

    // GET `url` (its query already encoded), or POST the form body of
    // PostParams to it when `method` is "POST". The reply body becomes Reply
    // and goes through ReplyCheck. Raises ETransportError for every failure
    // of the transfer (any status but 200 included); what ReplyCheck raises
    // passes through unchanged.
    void Send(const QString &url, const QString &method);

    // POSTs a SOAP envelope ("text/xml; charset=utf-8", the given action)
    // and returns the reply body with its HTTP status, also for an error
    // status (a SOAP fault comes with one). Raises ETransportError when no
    // HTTP answer came.
    QByteArray PostSoap(const QString &url, const QByteArray &envelope, const QString &soapAction, int &status);

    // GETs `url` and returns the body as it came; raises ETransportError for
    // every failure: only a whole reply with status 200 is the document.
    QByteArray Get(const QString &url);

    // The element `name` of Reply (see ReplyField in online/base/ServerReply.h).
    void ReplyField(const QString &name, QString &value) const;

    // The issuer-name check of a certificate of the server's chain, given the
    // common name of its issuer: the name has at least 4 characters and
    // appears in the issuer name of one of the trusted roots. False when the
    // roots cannot be had (`Network\ExtraCAFile` cannot be read).
    bool VerifyPeer(const QString &issuerCommonName) const;

    TFormParams PostParams;
    QString Reply;
    std::function<void(const QString &)> ReplyCheck;

    // The cap of the next reply's body (kServerReplyCap unless set).
    qint64 ReplyCap = kServerReplyCap;
    // The limit of the whole request, from sending to the reply's last byte
    // (`Network\ReadTimeoutMs` unless set). The same setting bounds the
    // silence between two reads.
    int WholeLimitMs = 0;
    // Called with the bytes received so far and the size announced (-1 when
    // none) as the reply comes in.
    std::function<void(qint64 received, qint64 total)> OnProgress;
    // When set, the body goes here as it comes instead of being kept; false
    // stops the transfer (it fails). Get then returns an empty array.
    std::function<bool(const QByteArray &chunk)> OnData;
    // When set, the wait shows no window of its own: user input reaches only
    // this widget (and its children), and the transfer ends as cancelled
    // once CancelRequested answers true (asked a few times a second).
    QPointer<QWidget> WaitInputWidget;
    std::function<bool()> CancelRequested;

private:
    struct Trust;
    struct Hop;
    void CheckReply();
    QByteArray Transfer(const QString &url, const QString &method, const QByteArray &envelope,
                        const QString &soapAction, int *status);
    // One request of a transfer on its own connection; raises for a failure.
    void Exchange(const Trust &trust, const THttpsRequest &request, Hop &hop, TTransferWait &wait,
                  const QDeadlineTimer &deadline);

    // The roots, read on the first transfer; null (with `why`) when the
    // extra roots' file cannot be read.
    const Trust *Trusted(QString &why) const;
    mutable std::unique_ptr<Trust> trust_;
    QString extraCAFile_;
    THttpsProxy proxy_;  // no host: a direct connection
    int timeoutMs_ = 0;
};

}  // namespace dulo
