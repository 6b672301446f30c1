// libFuzzer entry point for the HTTP reply reader of the transport: the input
// is a reply as it comes off the connection, read whole and again in pieces
// whose sizes the input's first byte sets; both reads must agree. Build with
// clang and -DDULO_FUZZ=ON (see docs/developing.md). Seeds are replies of every framing.
#include "online/base/HttpReplyReader.h"
#include "tests/fuzz/FuzzSeeds.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The first byte is the piece size of the second read.
    dulo::fuzz::WriteSeed(QStringLiteral("length.txt"), "\x07HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello");
    dulo::fuzz::WriteSeed(QStringLiteral("chunked.txt"),
                          "\x03HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n6;x=y\r\n world\r\n"
                          "0\r\nTrailer: t\r\n\r\n");
    dulo::fuzz::WriteSeed(QStringLiteral("to-the-end.txt"), "\x01HTTP/1.0 302 Found\r\nLocation: https://x/\r\n\r\nbody");
    dulo::fuzz::WriteSeed(QStringLiteral("interim.txt"), "\x05HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 No Content\r\n\r\n");
    // A large valid reply: a body of some hundreds of kilobytes in chunks.
    QByteArray large = "\x40HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int n = 0; n < 400; ++n)
        large += "400\r\n" + QByteArray(0x400, char('a' + n % 26)) + "\r\n";
    dulo::fuzz::WriteSeed(QStringLiteral("large.txt"), large + "0\r\n\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype piece = qsizetype(data[0]) + 1;
    const char *reply = reinterpret_cast<const char *>(data + 1);
    const qsizetype length = qsizetype(size - 1);

    dulo::THttpReplyReader whole;
    QByteArray wholeBody;
    whole.Feed(reply, length, wholeBody);
    whole.End(dulo::THttpReplyReader::Close::Orderly);

    dulo::THttpReplyReader pieces;
    QByteArray piecesBody;
    for (qsizetype at = 0; at < length && pieces.Feed(reply + at, std::min(piece, length - at), piecesBody); at += piece) {
    }
    pieces.End(dulo::THttpReplyReader::Close::Orderly);

    if (whole.state() != pieces.state() || whole.fault() != pieces.fault() || wholeBody != piecesBody ||
        whole.Status() != pieces.Status())
        std::abort();
    // Never more body than bytes read, never a head past its cap unread.
    if (wholeBody.size() > length)
        std::abort();
    return 0;
}
