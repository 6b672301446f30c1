// Only a whole reply with status 200 is the document asked for: any other
// status fails Get and Send with the transfer's error and its code, while a
// SOAP caller gets the status (its faults come with one). A body that runs
// to the end of the connection is whole only when the server closed its
// TLS session.
#include "TestPeer.h"

#include "online/DuloHTTP.h"
#include "store/ErrorCodes.h"
#include "../support/TestSupport.h"

#include <gtest/gtest.h>

using namespace dulo;
using test::TestPeer;

namespace {

class TransportStatus : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        LoadErrorCodes();
    }
    void TearDown() override
    {
        FreeErrorCodes();
        test::StoreTest::TearDown();
    }
};

// The reply's body through Get, or through Send as its reply text.
QByteArray Fetch(TDuloHTTP &http, TestPeer &peer, bool get)
{
    const QString address = peer.Address("x40403.asp?X1=TFNVALIDANDEXIST");
    if (get)
        return http.Get(address);
    http.Send(address, QStringLiteral("GET"));
    return http.Reply.toLatin1();
}

TEST_F(TransportStatus, AnythingButAWhole200FailsGetAndSendWithItsCode)
{
    const struct {
        int status;
        const char *code;  // empty: the body is the document
    } cases[] = {
        {200, ""},     {101, "8079"}, {201, "8079"}, {204, "8079"}, {206, "8079"},
        {300, "8079"}, {304, "8079"}, {404, "8063"}, {500, "8091"}, {502, "8099"},
    };
    TestPeer peer;
    test::PeerSettings settings(peer.Port());
    for (const auto &c : cases) {
        for (const bool get : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.status << (get ? " Get" : " Send"));
            const int before = int(peer.Log().size());
            peer.Next(QJsonObject{{"hostile", "status"}, {"httpStatus", c.status}, {"raw", "part of a page"}});
            TDuloHTTP http;
            QByteArray body;
            try {
                body = Fetch(http, peer, get);
                EXPECT_STREQ(c.code, "") << "taken as the document: " << body.toStdString();
                EXPECT_EQ(body, QByteArray("part of a page"));
            } catch (const ETransportError &e) {
                EXPECT_EQ(ErrorCodeForMessage(e.message()), QLatin1String(c.code)) << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(QString::number(c.status))) << e.message().toStdString();
                EXPECT_EQ(e.kind(), TTransferFailure::Transport);
                EXPECT_TRUE(http.Reply.isEmpty());
            }
            // Once: a status without a Location is never followed.
            EXPECT_EQ(peer.Log().size(), before + 1);
        }
    }
}

// A 200 without Content-Length or chunks ends with the connection. Anyone on
// the path can end a connection (a FIN or an RST between two TLS records),
// so such a body is the document only after the server's close_notify; cut
// without it, Get and Send fail as cut short, with 8002.
TEST_F(TransportStatus, ABodyToTheEndIsTheDocumentOnlyAfterTheServersSecureClose)
{
    const struct {
        const char *ending;
        const char *code;  // empty: the body is the document
    } cases[] = {{"close_notify", ""}, {"fin", "8002"}, {"rst", "8002"}};
    TestPeer peer;
    test::PeerSettings settings(peer.Port());
    for (const auto &c : cases) {
        for (const bool get : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.ending << (get ? " Get" : " Send"));
            peer.Next(
                QJsonObject{{"hostile", "status"}, {"noLength", true}, {"ending", c.ending}, {"raw", "partial-bod"}});
            TDuloHTTP http;
            QByteArray body;
            try {
                body = Fetch(http, peer, get);
                EXPECT_STREQ(c.code, "") << "taken as the document: " << body.toStdString();
                EXPECT_EQ(body, QByteArray("partial-bod"));
            } catch (const ETransportError &e) {
                EXPECT_EQ(ErrorCodeForMessage(e.message()), QLatin1String(c.code)) << e.message().toStdString();
                EXPECT_EQ(e.kind(), TTransferFailure::Transport);
                EXPECT_TRUE(http.Reply.isEmpty());
            }
        }
    }
}

TEST_F(TransportStatus, ASoapCallerGetsTheStatusWithTheBody)
{
    TestPeer peer;
    test::PeerSettings settings(peer.Port());
    for (const int status : {200, 204, 500}) {
        SCOPED_TRACE(status);
        peer.Next(QJsonObject{{"hostile", "status"}, {"httpStatus", status}, {"raw", "<fault/>"}});
        TDuloHTTP http;
        int got = 0;
        const QByteArray body = http.PostSoap(peer.Address("AlertProxyOuter/AlertsProxyOuter.asmx"), "<envelope/>",
                                              QStringLiteral("action"), got);
        EXPECT_EQ(got, status);
        EXPECT_EQ(body, status == 204 ? QByteArray() : QByteArray("<fault/>"));
    }
}

}  // namespace
