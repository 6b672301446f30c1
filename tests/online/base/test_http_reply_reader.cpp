// The reply reader takes a reply in pieces of any size: the same reply read
// whole or a byte at a time gives the same status, headers and body, and a
// malformed, oversized or cut reply fails and never ends as a success; a
// body without a length is whole only when the connection closed in order.
#include "online/base/HttpReplyReader.h"

#include <gtest/gtest.h>

using namespace dulo;

namespace {

// The end result of one read: the reader's state and fault after the last Feed or End call, its
// status code, and every body byte handed out across all Feed calls, so a failing reply still
// carries the bytes it gave before it failed.
struct HttpReaderOutcome {
    THttpReplyReader::State state;
    THttpReplyReader::Fault fault;
    int status;
    QByteArray body;
};

// How the connection goes on after the reply's bytes.
enum class HttpReaderEnd { Open, Orderly, Cut };

// Feeds the reply in slices of `piece` bytes, the last one shortened to what remains, so a 10-byte
// reply with piece 7 goes in as 7 and then 3. Feeding stops as soon as Feed returns false, and
// nothing after that point reaches the reader.
HttpReaderOutcome HttpReaderRead(const QByteArray &reply, qsizetype piece, HttpReaderEnd end)
{
    THttpReplyReader reader;
    QByteArray body;
    // The loop has no body: Feed runs in the condition after the bounds check, and `at` moves on
    // by a whole piece each turn.
    for (qsizetype at = 0; at < reply.size() && reader.Feed(reply.constData() + at, std::min(piece, reply.size() - at), body);
         at += piece) {
    }
    // With Open no End call is made, so a reply whose body runs until close is left unfinished;
    // the to-the-end cases therefore pass Orderly or Cut.
    if (end != HttpReaderEnd::Open)
        reader.End(end == HttpReaderEnd::Orderly ? THttpReplyReader::Close::Orderly : THttpReplyReader::Close::Cut);
    return {reader.state(), reader.fault(), reader.Status(), body};
}

}  // namespace

// Each case is read three ways: a byte at a time, so every line break, CRLF and chunk size is
// split; in 7-byte pieces; and whole in one Feed, since the last size is one more than the reply.
TEST(HttpReplyReader, ReadsTheSameInPiecesOfAnySizeAndFailsEveryBrokenReply)
{
    using S = THttpReplyReader::State;
    using F = THttpReplyReader::Fault;
    constexpr HttpReaderEnd open = HttpReaderEnd::Open, orderly = HttpReaderEnd::Orderly, cut = HttpReaderEnd::Cut;
    const QByteArray head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const struct {
        const char *name;
        QByteArray reply;
        HttpReaderEnd end;  // how the connection ends after the bytes
        // A Cut close after a complete Content-Length body still gives Done, but a body read to
        // the end is Done only after an Orderly close.
        S state;
        F fault;
        // The body is checked even on failure: "chunk overruns" declares 2 bytes, hands out "ab"
        // and then fails as Malformed, and in "length" the body stops at 5 bytes, so "EXTRA" never
        // joins it.
        QByteArray body;
    } cases[] = {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhelloEXTRA", open, S::Done, F::None, "hello"},
        {"length cut", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhello", orderly, S::Failed, F::Truncated, "hello"},
        {"to the end", "HTTP/1.0 200 OK\nX: y\n\nall of it", orderly, S::Done, F::None, "all of it"},
        {"to the end, cut", "HTTP/1.0 200 OK\nX: y\n\nall of", cut, S::Failed, F::Truncated, "all of"},
        {"to the end, coded, cut", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nabc", cut, S::Failed, F::Truncated, "abc"},
        {"length, cut at its end", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", cut, S::Done, F::None, "hello"},
        {"chunked", head + "5\r\nhello\r\n6; ext\r\n world\r\n0\r\nTrailer: x\r\n\r\n", open, S::Done, F::None, "hello world"},
        {"interim reply first", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 204 No Content\r\n\r\n", open, S::Done, F::None, ""},
        {"size 2^64-1", head + "ffffffffffffffff\r\nabc", open, S::Failed, F::Malformed, ""},
        {"size 2^63", head + "8000000000000000\r\n", open, S::Failed, F::Malformed, ""},
        {"negative size", head + "-1\r\n", open, S::Failed, F::Malformed, ""},
        {"size with a sign", head + "+1\r\n", open, S::Failed, F::Malformed, ""},
        {"chunk overruns", head + "2\r\nabc\r\n", open, S::Failed, F::Malformed, "ab"},
        {"chunked cut", head + "3\r\nabc\r\n", orderly, S::Failed, F::Truncated, "abc"},
        {"endless size line", head + QByteArray(5000, '1'), open, S::Failed, F::Malformed, ""},
        {"no status line", "<html>hello</html>\r\n\r\n", open, S::Failed, F::Malformed, ""},
        {"bad status", "HTTP/1.1 2x0 OK\r\n\r\n", open, S::Failed, F::Malformed, ""},
        {"bad header", "HTTP/1.1 200 OK\r\nNo colon here\r\n\r\n", open, S::Failed, F::Malformed, ""},
        {"length not digits", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", open, S::Failed, F::Malformed, ""},
        {"length too long", "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\n", open, S::Failed, F::Malformed, ""},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", open, S::Failed, F::Malformed, ""},
        {"endless header line", "HTTP/1.1 200 OK\r\nX: " + QByteArray(kReplyHeadCap, 'a'), open, S::Failed, F::HeadTooLarge, ""},
        {"too many header lines", "HTTP/1.1 200 OK\r\n" + QByteArray("X: y\r\n").repeated(kReplyHeaderLinesCap + 1), open,
         S::Failed, F::HeadTooLarge, ""},
        {"endless trailer", head + "0\r\nX: " + QByteArray(kReplyHeadCap, 'a'), open, S::Failed, F::HeadTooLarge, ""},
        {"nothing", "", orderly, S::Failed, F::Truncated, ""},
    };
    for (const auto &c : cases) {
        for (qsizetype piece : {qsizetype(1), qsizetype(7), c.reply.size() + 1}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            const HttpReaderOutcome got = HttpReaderRead(c.reply, std::max<qsizetype>(piece, 1), c.end);
            EXPECT_EQ(got.state, c.state);
            EXPECT_EQ(got.fault, c.fault);
            EXPECT_EQ(got.body, c.body);
        }
    }
}

TEST(HttpReplyReader, HeadersAndLength)
{
    THttpReplyReader reader;
    QByteArray body;
    // Feed also takes a whole QByteArray and here returns true while finishing the reply. Header
    // lookup ignores case, since "location" is asked for as "Location". The continuation line that
    // starts with a blank is joined to the value before it by one space. Content-Length 0 makes
    // the reply Done at the blank line, with no body.
    ASSERT_TRUE(reader.Feed(QByteArray("HTTP/1.1 302 Found\r\nlocation: https://x/y\r\n folded\r\nContent-Length: 0\r\n\r\n"), body));
    EXPECT_EQ(reader.state(), THttpReplyReader::State::Done);
    EXPECT_EQ(reader.Status(), 302);
    EXPECT_EQ(reader.Reason(), "Found");
    EXPECT_EQ(reader.Header("Location"), "https://x/y folded");
    EXPECT_EQ(reader.ContentLength(), 0);
}
