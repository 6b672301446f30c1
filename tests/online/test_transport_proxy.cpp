// Through an HTTP proxy: the tunnel is asked for with the proxy's
// credentials, and the proxy's answer is read under the same head cap as a
// server's reply, so a proxy that never ends its answer fails the request
// with little read.
#include "TestPeer.h"

#include "framework/base/DuloRegistry.h"
#include "online/DuloHTTP.h"
#include "store/ErrorCodes.h"
#include "../support/TestSupport.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace dulo;
using test::TestPeer;

namespace {

class TransportProxy : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        TDuloRegistry::ClearProxyCache();
        LoadErrorCodes();
    }
    void TearDown() override
    {
        FreeErrorCodes();
        TDuloRegistry::ClearProxyCache();
        test::StoreTest::TearDown();
    }
    // The program's proxy settings: the peer's proxy, with credentials when
    // `user` is given.
    static void UseProxy(test::PeerSettings &settings, const TestPeer &peer, const QString &user = {},
                         const QString &password = {})
    {
        settings.settings.Set(8, QStringLiteral("127.0.0.1")).Set(17, QString::number(peer.ProxyPort()));
        if (!user.isEmpty())
            settings.settings.Set(43, QStringLiteral("1")).Set(24, user).Set(39, password);
    }
};

TEST_F(TransportProxy, TheRequestGoesThroughTheTunnelWithTheProxysCredentials)
{
    TestPeer peer;
    test::PeerSettings settings(peer.Port());
    UseProxy(settings, peer, QStringLiteral("taxpayer"), QStringLiteral("s3cret:pass"));
    peer.Proxy(QJsonObject{{"user", "taxpayer"}, {"password", "s3cret:pass"}});
    peer.Next(QJsonObject{{"hostile", "status"}, {"httpStatus", 200}, {"raw", "through the tunnel"}});

    TDuloHTTP http;
    EXPECT_EQ(http.Get(peer.Address("x40403.asp?X1=TFNVALIDANDEXIST")), QByteArray("through the tunnel"));
    const QList<QJsonObject> connects = peer.ProxyLog();
    ASSERT_EQ(connects.size(), 1);
    EXPECT_EQ(connects[0].value("method").toString(), QLatin1String("CONNECT"));
    EXPECT_EQ(connects[0].value("target").toString(), QStringLiteral("localhost:%1").arg(peer.Port()));
    EXPECT_EQ(connects[0].value("authorization").toString(),
              QLatin1String("Basic ") + QLatin1String(QByteArray("taxpayer:s3cret:pass").toBase64()));
    EXPECT_EQ(peer.Log().size(), 1);
}

TEST_F(TransportProxy, AProxyThatRefusesTheCredentialsGivesTheProxyAuthenticationError)
{
    const struct {
        const char *name;
        const char *user;
        const char *password;
    } cases[] = {{"no credentials", "", ""}, {"wrong password", "taxpayer", "wrong"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TDuloRegistry::ClearProxyCache();
        TestPeer peer;
        test::PeerSettings settings(peer.Port());
        UseProxy(settings, peer, QLatin1String(c.user), QLatin1String(c.password));
        peer.Proxy(QJsonObject{{"user", "taxpayer"}, {"password", "right"}});
        TDuloHTTP http;
        try {
            http.Get(peer.Address("x40403.asp?X1=TFNVALIDANDEXIST"));
            ADD_FAILURE() << "the request went through";
        } catch (const ETransportError &e) {
            EXPECT_EQ(ErrorCodeForMessage(e.message()), QLatin1String("8055")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String("407"))) << e.message().toStdString();
        }
        EXPECT_EQ(peer.ProxyLog().size(), 1);
        EXPECT_TRUE(peer.Log().isEmpty());
    }
}

TEST_F(TransportProxy, AProxyStreamingHeaderLinesFailsOnceItsAnswerPassesTheHeadCap)
{
    TestPeer peer;
    test::PeerSettings settings(peer.Port());
    UseProxy(settings, peer);
    peer.Proxy(QJsonObject{{"endlessHead", true}});
    TDuloHTTP http;
    try {
        http.Get(peer.Address("x40403.asp?X1=TFNVALIDANDEXIST"));
        ADD_FAILURE() << "the request went through";
    } catch (const ETransportError &e) {
        EXPECT_EQ(e.kind(), TTransferFailure::Transport);
        EXPECT_EQ(ErrorCodeForMessage(e.message()), QLatin1String("8059")) << e.message().toStdString();
    }
    EXPECT_TRUE(peer.Log().isEmpty());
    // The proxy wrote little before the client left (it would go on to
    // 512 MB): the answer was read only up to its cap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !peer.Stats().isEmpty(); }, 20000));
    EXPECT_LT(peer.Stats().first().value("sent").toDouble(), 8.0 * 1024 * 1024);
}

}  // namespace
