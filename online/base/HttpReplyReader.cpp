/*
 * Parses an HTTP/1.x reply incrementally. The caller hands bytes to Feed as they arrive, receives
 * body bytes appended to its own buffer, and calls End when the connection closes. A state machine
 * runs from the head, where the status line and headers are read line by line with partial lines
 * kept in pending_, to the body. BeginBody picks the body's framing from the headers: none, fixed
 * length, chunked, or until close. The machine ends in Done or Failed. Caps on head bytes, header
 * line count and chunk-size line length bound memory, and the first failure recorded is the one
 * that sticks.
 */
#include "online/base/HttpReplyReader.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace dulo {

namespace {

// A chunk-size line, or a line of the body otherwise read by lines, is
// short; a longer one is no reply of HTTP.
constexpr qsizetype kChunkLineCap = 1024;

bool IsTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    static const char others[] = "!#$%&'*+-.^_`|~";
    // The end iterator is moved back one so the array's terminating null is never accepted as a
    // token character.
    return std::find(std::begin(others), std::end(others) - 1, c) != std::end(others) - 1;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Non-hex characters give -1, which ChunkSizeLine treats as a malformed size.
    return -1;
}

}  // namespace

bool THttpReplyReader::Fail(Fault fault, const QString &text)
{
    // Only the first fault and its text are kept; later calls just clear the partial line.
    if (state_ != State::Failed) {
        state_ = State::Failed;
        fault_ = fault;
        faultText_ = text;
    }
    pending_.clear();
    // Always returns false, so callers can return Fail(...) directly.
    return false;
}

QByteArray THttpReplyReader::Header(const QByteArray &name) const
{
    // Names compare case-insensitively and the first matching header wins. An absent header gives
    // an empty array.
    for (const auto &header : headers_)
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    return {};
}

bool THttpReplyReader::Feed(const char *data, qsizetype size, QByteArray &body)
{
    qsizetype at = 0;
    while (at < size) {
        // Bytes that follow the reply's end, or a failure, are left unread.
        if (state_ == State::Failed || state_ == State::Done)
            break;
        // Head lines and every chunk-framing line other than chunk data are read by lines;
        // everything else is raw body.
        const bool byLines = state_ == State::Head || (framing_ == Framing::Chunked && chunkPart_ != ChunkPart::Data);
        if (!byLines) {
            // Body bytes: as many as the framing still takes.
            qsizetype n = size - at;
            if (framing_ != Framing::ToTheEnd)
                n = qsizetype(std::min<qint64>(n, left_));
            body.append(data + at, n);
            at += n;
            if (framing_ == Framing::ToTheEnd)
                continue;
            left_ -= n;
            // A finished chunk still needs its line end, which is read as the DataEnd line.
            if (left_ == 0) {
                if (framing_ == Framing::Length)
                    state_ = State::Done;
                else
                    chunkPart_ = ChunkPart::DataEnd;
            }
            continue;
        }
        // A line: head lines count against the head's cap as they come, so
        // one endless line fails as soon as it passes it.
        const char *end = static_cast<const char *>(memchr(data + at, '\n', size_t(size - at)));
        // Without a newline, the rest of the buffer is a partial line. It is kept in pending_
        // until a later Feed completes it.
        const qsizetype take = end ? qsizetype(end - (data + at)) + 1 : size - at;
        const bool headLine = state_ == State::Head || chunkPart_ == ChunkPart::Trailer;
        if (headLine) {
            headBytes_ += take;
            if (headBytes_ > kReplyHeadCap)
                return Fail(Fault::HeadTooLarge, QStringLiteral("Reply headers larger than %1 bytes").arg(kReplyHeadCap));
        } else if (pending_.size() + take > kChunkLineCap) {
            return Fail(Fault::Malformed, QStringLiteral("A chunk-size line longer than %1 bytes").arg(kChunkLineCap));
        }
        pending_.append(data + at, take);
        at += take;
        if (!end)
            break;
        QByteArray line = pending_;
        pending_.clear();
        // Drops the newline and an optional carriage return, so bare LF line ends are accepted.
        line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (state_ == State::Head) {
            if (!HeadLine(line))
                return false;
        } else if (chunkPart_ == ChunkPart::Size) {
            if (!ChunkSizeLine(line))
                return false;
        } else if (chunkPart_ == ChunkPart::DataEnd) {
            // Anything other than an empty line after chunk data means the chunk ran past its
            // declared size.
            if (!line.isEmpty())
                return Fail(Fault::Malformed, QStringLiteral("A chunk longer than its size"));
            chunkPart_ = ChunkPart::Size;
        } else {   // a trailer line; the empty one ends the reply
            if (line.isEmpty())
                state_ = State::Done;
            else if (++headerLines_ > kReplyHeaderLinesCap)
                return Fail(Fault::HeadTooLarge, QStringLiteral("More than %1 header lines").arg(kReplyHeaderLinesCap));
        }
    }
    return state_ != State::Failed;
}

bool THttpReplyReader::HeadLine(QByteArray line)
{
    if (!statusRead_) {
        // HTTP/1.x SP 3DIGIT [SP reason]
        if (line.size() < 12 || !line.startsWith("HTTP/1.") || line[7] < '0' || line[7] > '9' || line[8] != ' ')
            return Fail(Fault::Malformed, QStringLiteral("No HTTP status line"));
        int status = 0;
        for (int i = 9; i < 12; ++i) {
            if (line[i] < '0' || line[i] > '9')
                return Fail(Fault::Malformed, QStringLiteral("No HTTP status line"));
            status = status * 10 + (line[i] - '0');
        }
        // Fails on a status below 100, or when a fourth character follows the three digits without
        // a space.
        if (status < 100 || (line.size() > 12 && line[12] != ' '))
            return Fail(Fault::Malformed, QStringLiteral("No HTTP status line"));
        status_ = status;
        // When the line is exactly 12 characters, mid past its end gives an empty reason.
        reason_ = line.mid(13);
        statusRead_ = true;
        return true;
    }
    if (line.isEmpty()) {
        // An interim reply (100 Continue...) is followed by the real one.
        if (status_ < 200 && status_ != 101) {
            statusRead_ = false;
            headers_.clear();
            return true;
        }
        return BeginBody();
    }
    if (++headerLines_ > kReplyHeaderLinesCap)
        return Fail(Fault::HeadTooLarge, QStringLiteral("More than %1 header lines").arg(kReplyHeaderLinesCap));
    if (line[0] == ' ' || line[0] == '\t') {
        // An old folded line continues the header before it.
        if (headers_.isEmpty())
            return Fail(Fault::Malformed, QStringLiteral("A malformed header line"));
        // The folded text is joined to the previous header's value with one space.
        headers_.last().second += ' ' + line.trimmed();
        return true;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return Fail(Fault::Malformed, QStringLiteral("A malformed header line"));
    for (qsizetype i = 0; i < colon; ++i)
        if (!IsTokenChar(line[i]))
            return Fail(Fault::Malformed, QStringLiteral("A malformed header line"));
    // The name is kept as sent; the value is trimmed of surrounding whitespace.
    headers_.append({line.left(colon), line.mid(colon + 1).trimmed()});
    return true;
}

bool THttpReplyReader::BeginBody()
{
    state_ = State::Body;
    // With noBody_ set, or for 204, 304 or a 1xx reaching here (only 101 can), the reply ends
    // without reading any body.
    if (noBody_ || status_ < 200 || status_ == 204 || status_ == 304) {
        framing_ = Framing::None;
        state_ = State::Done;
        return true;
    }
    QByteArray coding;
    QList<QByteArray> lengths;
    for (const auto &header : headers_) {
        if (header.first.compare("Transfer-Encoding", Qt::CaseInsensitive) == 0)
            coding += (coding.isEmpty() ? "" : ",") + header.second;
        else if (header.first.compare("Content-Length", Qt::CaseInsensitive) == 0)
            lengths << header.second;
    }
    if (!coding.isEmpty()) {
        // The last coding decides: chunked, or the body runs to the end.
        framing_ = coding.split(',').last().trimmed().compare("chunked", Qt::CaseInsensitive) == 0 ? Framing::Chunked
                                                                                                  : Framing::ToTheEnd;
        chunkPart_ = ChunkPart::Size;
        return true;
    }
    if (lengths.isEmpty()) {
        framing_ = Framing::ToTheEnd;
        return true;
    }
    // Digits only, one value however often it is sent, and never past what
    // a 64-bit count holds.
    const QByteArray text = lengths.first();
    // Repeated Content-Length headers must match byte for byte, so "10" and "010" conflict.
    for (const QByteArray &other : lengths)
        if (other != text)
            return Fail(Fault::Malformed, QStringLiteral("Conflicting Content-Length headers"));
    // At most 18 digits keeps the value below 10^18, so the loop below cannot overflow a qint64.
    if (text.isEmpty() || text.size() > 18)
        return Fail(Fault::Malformed, QStringLiteral("A malformed Content-Length"));
    qint64 length = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return Fail(Fault::Malformed, QStringLiteral("A malformed Content-Length"));
        length = length * 10 + (c - '0');
    }
    framing_ = Framing::Length;
    length_ = left_ = length;
    // A zero length finishes the reply at once.
    if (length == 0)
        state_ = State::Done;
    return true;
}

bool THttpReplyReader::ChunkSizeLine(const QByteArray &line)
{
    // 1*HEXDIG [; extensions]: a size that is not hex, is negative, or does
    // not fit a signed 64-bit count fails the reply (it is never the last
    // chunk).
    const qsizetype semicolon = line.indexOf(';');
    const QByteArray digits = (semicolon < 0 ? line : line.left(semicolon)).trimmed();
    if (digits.isEmpty())
        return Fail(Fault::Malformed, QStringLiteral("A malformed chunk size"));
    qint64 size = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0)
            return Fail(Fault::Malformed, QStringLiteral("A malformed chunk size"));
        // Checks before multiplying that size * 16 + d stays within qint64, e.g. "1a;ext" gives
        // 26.
        if (size > (std::numeric_limits<qint64>::max() - d) / 16)
            return Fail(Fault::Malformed, QStringLiteral("A chunk size too large"));
        size = size * 16 + d;
    }
    // A zero size marks the last chunk; trailer lines follow until an empty one.
    if (size == 0) {
        chunkPart_ = ChunkPart::Trailer;
        return true;
    }
    left_ = size;
    chunkPart_ = ChunkPart::Data;
    return true;
}

void THttpReplyReader::End(Close close)
{
    if (state_ == State::Done || state_ == State::Failed)
        return;
    if (state_ == State::Body && framing_ == Framing::ToTheEnd) {
        // Nothing in the reply tells where its body ends: a cut connection
        // may have lost any part of it.
        if (close == Close::Orderly)
            state_ = State::Done;
        else
            Fail(Fault::Truncated, QStringLiteral("The connection was cut before the reply was known to be whole"));
        return;
    }
    // Any other unfinished state, such as still being in the head or partway through a length or
    // chunked body, counts as truncation. The message tells whether any head bytes had arrived.
    Fail(Fault::Truncated, headBytes_ > 0 ? QStringLiteral("The connection closed before the reply's end")
                                          : QStringLiteral("The connection closed before a reply"));
}

}  // namespace dulo
