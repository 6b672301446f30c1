#pragma once
// Reads an HTTP/1.1 reply as its bytes arrive: the status line and headers
// (capped), then the body by its framing (Content-Length, chunked, or up to
// the end of the connection). Body bytes are handed out as they come; a
// reply that is malformed, whose head passes its cap, or that ends early
// fails, and a failure is never taken for the end of the reply. A body read
// to the end of the connection is whole only when the connection was closed
// in order: anyone on the path can cut a connection, but only the server
// can close its secure session.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace dulo {

// The head of a reply (status line and every header line, interim replies
// included) is at most this many bytes and this many header lines.
constexpr qint64 kReplyHeadCap = 64 * 1024;
constexpr int kReplyHeaderLinesCap = 100;

class THttpReplyReader {
public:
    enum class State { Head, Body, Done, Failed };
    enum class Fault { None, HeadTooLarge, Malformed, Truncated };
    // How the connection ended: closed in order by the server (a TLS
    // close_notify), or cut (a bare TCP close or reset, which anyone on the
    // path can forge).
    enum class Close { Orderly, Cut };

    // `noBody`: the reply to a HEAD request, which has none.
    explicit THttpReplyReader(bool noBody = false) : noBody_(noBody) {}

    // Reads the next bytes of the connection; the body's bytes among them
    // are appended to `body`. False once the reply has failed.
    bool Feed(const char *data, qsizetype size, QByteArray &body);
    bool Feed(const QByteArray &bytes, QByteArray &body) { return Feed(bytes.constData(), bytes.size(), body); }
    // The connection has ended: a reply read to its end is Done (a body
    // without a length or chunks ends here, but only on an orderly close),
    // anything else fails as Truncated.
    void End(Close close);

    State state() const { return state_; }
    Fault fault() const { return fault_; }
    QString FaultText() const { return faultText_; }
    // Once the head has been read (state Body or Done).
    bool HeadRead() const { return state_ == State::Body || state_ == State::Done; }
    int Status() const { return status_; }
    const QByteArray &Reason() const { return reason_; }
    // The first value of the header `name` (any case), empty when none.
    QByteArray Header(const QByteArray &name) const;
    // The announced body length, -1 when none (chunked or to the end).
    qint64 ContentLength() const { return framing_ == Framing::Length ? length_ : -1; }

private:
    enum class Framing { None, Length, Chunked, ToTheEnd };
    enum class ChunkPart { Size, Data, DataEnd, Trailer };

    bool Fail(Fault fault, const QString &text);
    bool HeadLine(QByteArray line);
    bool BeginBody();
    bool ChunkSizeLine(const QByteArray &line);

    bool noBody_ = false;
    State state_ = State::Head;
    Fault fault_ = Fault::None;
    QString faultText_;
    QByteArray pending_;        // bytes of a line not yet complete
    qint64 headBytes_ = 0;      // of every head and trailer line so far
    int headerLines_ = 0;
    bool statusRead_ = false;
    int status_ = 0;
    QByteArray reason_;
    QList<QPair<QByteArray, QByteArray>> headers_;
    Framing framing_ = Framing::None;
    qint64 length_ = 0;         // the Content-Length
    qint64 left_ = 0;           // of the body or of the current chunk
    ChunkPart chunkPart_ = ChunkPart::Size;
};

}  // namespace dulo
