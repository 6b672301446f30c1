/*
 * Checks the error-code table and the helpers built on it: the table's text format, the helpers
 * for |-delimited segments, mapping transport failure messages to codes, server reply dialogs and
 * the server session id. ErrorCodesTest loads the table in SetUp and frees it in TearDown. The
 * format check reads the raw resource itself after InitTableResources. LookupRules shows that once
 * the table is freed, lookups in both directions return empty.
 */
#include "store/ErrorCodes.h"
#include "store/LodgedLock.h"
#include "store/TableResources.h"
#include "platform/Cp1252.h"
#include "tests/support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace dulo;

namespace {

class ErrorCodesTest : public ::testing::Test {
protected:
    void SetUp() override { LoadErrorCodes(); }
    void TearDown() override { FreeErrorCodes(); }
};

// Reads the raw resource. Lines are CP1252 text separated by CRLF, with no trailing newline. Each
// line has a four-digit code before the '=', the codes ascend strictly to a last code of 8817, and
// each line holds an even number of '|' so every delimited value is closed.
TEST(ErrorCodeTable, FormatOfTheBuiltInTable)
{
    InitTableResources();
    QFile file(QStringLiteral(":/ERROR_CODES"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.endsWith('\n'));
    const QStringList lines = FromCp1252(bytes).split(QStringLiteral("\r\n"));
    // Starting just below the first allowed code lets the first line pass the ascending check.
    int previous = 7999;
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) << line.toStdString();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        ASSERT_EQ(eq, 4) << line.toStdString();
        const int code = line.left(4).toInt();
        EXPECT_GT(code, previous) << "codes ascend";
        previous = code;
        EXPECT_EQ(line.count(QLatin1Char('|')) % 2, 0) << line.toStdString();
    }
    EXPECT_EQ(previous, 8817);
}

TEST(ErrorCodeText, Segments)
{
    // A segment is the text between a pair of '|'. Stripping removes the bars and everything they
    // enclose, and segment n is the n-th enclosed value, counted from 1. An unpaired bar is
    // dropped and its text kept: "open |only" strips to "open only" and has no segments.
    struct Case {
        const char *text;
        const char *stripped;
        const char *first, *second;
    } cases[] = {
        {"Socket Error # |10061||Connection refused.|", "Socket Error # ", "10061", "Connection refused."},
        {"a|x|b|y|c", "abc", "x", "y"},
        {"no bars", "no bars", "", ""},
        {"open |only", "open only", "", ""},
        {"|x|", "", "x", ""},
        {"a|x|b|unclosed", "abunclosed", "x", ""},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(StripDelimitedSegments(text), QString::fromUtf8(c.stripped)) << c.text;
        EXPECT_EQ(DelimitedSegment(text, 1), QString::fromUtf8(c.first)) << c.text;
        EXPECT_EQ(DelimitedSegment(text, 2), QString::fromUtf8(c.second)) << c.text;
    }
    EXPECT_TRUE(DelimitedSegment(QStringLiteral("|x|"), 0).isEmpty());
}

// For example, 1 gives 8001, while 99 and an unknown 12345 both give 8049. TLS error -1 gives
// 8817. A socket error gives 8752 with the system error number appended after a hyphen.
TEST_F(ErrorCodesTest, TransportFailuresFindTheirCodes)
{
    // The messages the transport's failures are reported with, values and
    // all, lead back to their codes.
    struct Case {
        QString message;
        const char *code;
    } cases[] = {
        {NetworkErrorMessage(1, QStringLiteral("Connection refused")), "8001"},
        {NetworkErrorMessage(4, QStringLiteral("Operation timed out")), "8004"},
        {NetworkErrorMessage(99, QString()), "8049"},
        {NetworkErrorMessage(105, QStringLiteral("Proxy requires authentication")), "8055"},
        {NetworkErrorMessage(150, QString()), "8059"},
        {NetworkErrorMessage(203, QStringLiteral("Error transferring https://x/ - server replied: Not Found")), "8063"},
        {NetworkErrorMessage(403, QStringLiteral("Service Unavailable")), "8093"},
        {NetworkErrorMessage(499, QString()), "8099"},
        {NetworkErrorMessage(12345, QString()), "8049"},
        {TlsErrorMessage(6, QStringLiteral("The certificate has expired")), "8786"},
        {TlsErrorMessage(22, QStringLiteral("host name mismatch")), "8802"},
        {TlsErrorMessage(-1, QStringLiteral("error:0A000086:SSL routines::certificate verify failed")), "8817"},
        {SocketErrorMessage(111, QStringLiteral("Connection refused")), "8752-111"},
        // A value holding the delimiter cannot break the message's shape.
        {NetworkErrorMessage(3, QStringLiteral("host|name|with|bars")), "8003"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ErrorCodeForMessage(c.message), QString::fromLatin1(c.code)) << c.message.toStdString();
}

// Matching ignores case. A CRLF between values reads as one space. A message that is only a value
// matches 8751, and a message matching nothing gives an empty code.
TEST_F(ErrorCodesTest, LookupRules)
{
    const QString refused = NetworkErrorMessage(1, QStringLiteral("x"));
    EXPECT_EQ(ErrorCodeForMessage(refused.toUpper()), QStringLiteral("8001"));
    // A message broken over lines: the line break outside the values reads
    // as one space.
    EXPECT_EQ(ErrorCodeForMessage(QStringLiteral("Network socket failure, system error |10054|:\r\n|Connection reset|")),
              QStringLiteral("8752-10054"));
    EXPECT_EQ(ErrorCodeForMessage(QStringLiteral("|x|")), QStringLiteral("8751"));
    EXPECT_TRUE(ErrorCodeForMessage(QStringLiteral("Something else entirely")).isEmpty());
    FreeErrorCodes();
    EXPECT_TRUE(ErrorCodeForMessage(refused).isEmpty());
    EXPECT_TRUE(ErrorMessageForCode(8500, {}).isEmpty());
}

// A reply containing '|' splits into kind and text, and a reply without one is shown whole.
// Non-empty text is shown as a warning with an OK button. The result is false only when the reply
// has a kind other than exactly "Information Continue" and non-empty text. An empty text shows
// nothing and goes on.
TEST(ServerMessages, ShowAndGoOn)
{
    struct Case {
        const char *reply;
        const char *shown;   // null: nothing shown
        bool goOn;
    } cases[] = {
        {"Information Continue|Your return has been received", "Your return has been received", true},
        {"Error|Try later", "Try later", false},
        {"Error|", nullptr, true},
        {"information continue|x", "x", false},   // the kind is compared exactly
        {"Plain text from the server", "Plain text from the server", true},
        {"", nullptr, true},
    };
    for (const Case &c : cases) {
        // Each case creates its own recorder, so it starts with no boxes shown.
        test::ScriptedDialogs dialogs;
        EXPECT_EQ(ShowServerMessage(QString::fromUtf8(c.reply)), c.goOn) << c.reply;
        if (c.shown) {
            ASSERT_EQ(dialogs.shown().size(), 1u) << c.reply;
            EXPECT_EQ(dialogs.shown()[0].text, QString::fromUtf8(c.shown));
            EXPECT_EQ(dialogs.shown()[0].icon, BoxIcon::Warning);
            EXPECT_EQ(dialogs.shown()[0].style, BoxStyle::Ok);
        } else {
            EXPECT_TRUE(dialogs.shown().empty()) << c.reply;
        }
    }
}

// An empty id does not replace the one held; ResetReturnSession clears it.
TEST(ServerSession, EmptyIdKeepsTheHeldOneAndResetForgetsIt)
{
    SetServerSessionId(QStringLiteral("S1"));
    SetServerSessionId(QString());
    EXPECT_EQ(GetServerSessionId(), QStringLiteral("S1"));
    SetServerSessionId(QStringLiteral("S2"));
    EXPECT_EQ(GetServerSessionId(), QStringLiteral("S2"));
    ResetReturnSession();
    EXPECT_TRUE(GetServerSessionId().isEmpty());
}

}  // namespace
