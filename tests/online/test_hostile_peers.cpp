// Hostile peers on the loopback: a request goes out once, no reply is read
// beyond its cap, every wait ends within the whole-request limit, redirect
// loops are refused, a redirect's body is never read, and the wait's Cancel
// ends a request.
#include "TestPeer.h"

#include "online/DuloCommunicator.h"
#include "online/DuloHTTP.h"
#include "online/DuloVerify.h"
#include "store/ErrorCodes.h"
#include "../support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace dulo;
using test::TestPeer;

namespace {

QString CodeOf(const QString &message)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\(Code: c(\\d+)\\)$")).match(message);
    return m.hasMatch() ? m.captured(1) : QString();
}

class HostilePeers : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ClearServerSessionId();
    }
};

TEST_F(HostilePeers, EachRequestGoesOutOnceAndEndsWithinItsLimits)
{
    struct Case {
        const char *name;
        bool post;
        QList<QJsonObject> scripts;
        const char *code;
        int requests;
        int readTimeoutMs = 0;   // 0: the default of five minutes
    };
    const QJsonObject close{{"hostile", "close"}};
    const QJsonObject huge{{"hostile", "huge"}};
    const QJsonObject hugeNoLength{{"hostile", "huge"}, {"noLength", true}};
    const QJsonObject drip{{"hostile", "drip"}, {"dripMs", 100}};
    const QJsonObject silent{{"hostile", "silent"}};
    const QJsonObject loop{{"redirect", "SAME"}};
    const QList<QJsonObject> loops(6, loop);   // a seventh request would be answered
    const Case cases[] = {
        // Closed before any reply: reported, and never sent again.
        {"GET closed before reply", false, {close}, "8002", 1},
        {"POST closed before reply", true, {close}, "8002", 1},
        // A reply beyond its cap: reading stops there.
        {"huge reply", false, {huge}, "8089", 1},
        {"huge reply without length", false, {hugeNoLength}, "8089", 1},
        // A reply dripping in (a byte every 100 ms, some 30 s in all) ends
        // at the whole-request limit, though it never falls silent.
        {"drip", false, {drip}, "8004", 1, 1500},
        {"drip POST", true, {drip}, "8004", 1, 1500},
        {"silence", false, {silent}, "8004", 1, 1500},
        // A redirect loop: five followed, then refused; a POST follows none:
        // the service has moved.
        {"redirect loop", false, loops, "8010", 6},
        {"POST redirected", true, {loop}, "8012", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestPeer peer;
        test::PeerSettings settings(peer.Port());
        if (c.readTimeoutMs)
            settings.settings.SetPlain(QStringLiteral("Network\\ReadTimeoutMs"), c.readTimeoutMs);
        for (const QJsonObject &script : c.scripts)
            peer.Next(script);
        TDuloCommunicator request;
        PrepareCommunicator(request);
        request.HTTP->ReplyCheck = nullptr;
        bool sent = false;
        if (c.post) {
            request.HTTP->PostParams = {{QStringLiteral("X1"), QStringLiteral("LODGEMENT")}};
            sent = request.Send(peer.Address("x50503.asp"), QStringLiteral("POST"));
        } else {
            sent = request.Send(peer.Address("x40403.asp?X1=TFNVALIDANDEXIST"), QStringLiteral("GET"));
        }
        EXPECT_FALSE(sent);
        EXPECT_EQ(request.Status, 1030);
        EXPECT_EQ(CodeOf(request.Message), QLatin1String(c.code)) << request.Message.toStdString();
        EXPECT_TRUE(request.HTTP->Reply.isEmpty());
        EXPECT_EQ(peer.Log().size(), c.requests);
        if (c.scripts.first().value("hostile") == QLatin1String("huge")) {
            // The peer wrote little beyond the cap before the client left.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !peer.Stats().isEmpty(); }, 20000));
            EXPECT_LT(peer.Stats().first().value("sent").toDouble(), 32.0 * 1024 * 1024);
        }
    }
}

// A chunked reply is read strictly: a chunk size that is not hex, is
// negative or does not fit 64 bits, a chunk longer than its size, or a
// reply cut before its last chunk fails the transfer (never an empty or
// shortened success). A head that never ends fails once it passes its cap,
// long before the time limit and with little read.
TEST_F(HostilePeers, BrokenChunkedRepliesAndEndlessHeadsFailAtOnce)
{
    struct Case {
        const char *name;
        QJsonObject script;
        const char *code;     // empty: the reply is read
        QByteArray body;
    };
    const auto chunked = [](const char *chunks) {
        return QJsonObject{{"hostile", "chunked"}, {"chunks", QString::fromLatin1(chunks)}};
    };
    const Case cases[] = {
        {"chunks", chunked("5\r\nhello\r\n6;ext=1\r\n world\r\n0\r\nX-Trailer: t\r\n\r\n"), "", "hello world"},
        {"size 2^64-1", chunked("ffffffffffffffff\r\nabc\r\n0\r\n\r\n"), "8089", {}},
        {"size 2^64-1 after a chunk", chunked("3\r\nabc\r\nffffffffffffffff\r\nabc\r\n0\r\n\r\n"), "8089", {}},
        {"size 2^63", chunked("8000000000000000\r\nabc\r\n0\r\n\r\n"), "8089", {}},
        {"negative size", chunked("-1\r\nabc\r\n0\r\n\r\n"), "8089", {}},
        {"size not hex", chunked("zz\r\nabc\r\n0\r\n\r\n"), "8089", {}},
        {"empty size", chunked("\r\nabc\r\n0\r\n\r\n"), "8089", {}},
        {"chunk longer than its size", chunked("2\r\nabc\r\n0\r\n\r\n"), "8089", {}},
        {"cut before the last chunk", chunked("3\r\nabc\r\n"), "8002", {}},
        {"cut inside a chunk", chunked("10\r\nabc"), "8002", {}},
        {"endless header line", QJsonObject{{"hostile", "endlessHead"}}, "8089", {}},
        {"endless header lines", QJsonObject{{"hostile", "endlessHead"}, {"lines", true}}, "8089", {}},
    };
    LoadErrorCodes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestPeer peer;
        test::PeerSettings settings(peer.Port());
        peer.Next(c.script);
        TDuloHTTP http;
        QElapsedTimer took;
        took.start();
        try {
            const QByteArray body = http.Get(peer.Address("x40403.asp?X1=TFNVALIDANDEXIST"));
            EXPECT_STREQ(c.code, "") << "read as " << body.toStdString();
            EXPECT_EQ(body, c.body);
        } catch (const ETransportError &e) {
            EXPECT_EQ(ErrorCodeForMessage(e.message()), QLatin1String(c.code)) << e.message().toStdString();
        }
        EXPECT_LT(took.elapsed(), 20000);
        EXPECT_EQ(peer.Log().size(), 1);
        if (c.script.value("hostile") == QLatin1String("endlessHead")) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !peer.Stats().isEmpty(); }, 20000));
            EXPECT_LT(peer.Stats().first().value("sent").toDouble(), 8.0 * 1024 * 1024);
        }
    }
}

// A redirect whose body never ends (256 MB without a length, written as
// fast as the client reads) is left at its head: a GET follows its Location
// at once, a POST or a SOAP call is told that the service has moved, and
// the peer gets rid of little of the body before the client has gone.
TEST_F(HostilePeers, ARedirectIsLeftAtItsHead)
{
    enum class Call { Get, Post, Soap };
    const struct {
        const char *name;
        Call call;
        const char *code;  // empty: the GET reads the page it was sent on to
    } cases[] = {{"GET", Call::Get, ""}, {"POST", Call::Post, "8012"}, {"SOAP", Call::Soap, "8012"}};
    LoadErrorCodes();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestPeer peer;
        test::PeerSettings settings(peer.Port());
        peer.Next(QJsonObject{{"redirect", "SAME"}, {"hostile", "huge"}, {"noLength", true}});
        if (c.call == Call::Get)
            peer.Next(QJsonObject{{"hostile", "status"}, {"raw", "the page moved here"}});
        TDuloHTTP http;
        try {
            switch (c.call) {
            case Call::Get:
                EXPECT_EQ(http.Get(peer.Address("x40403.asp?X1=TFNVALIDANDEXIST")), QByteArray("the page moved here"));
                break;
            case Call::Post:
                http.PostParams = {{QStringLiteral("X1"), QStringLiteral("LODGEMENT")}};
                http.Send(peer.Address("x50503.asp"), QStringLiteral("POST"));
                break;
            case Call::Soap: {
                int status = 0;
                http.PostSoap(peer.Address("AlertProxyOuter/AlertsProxyOuter.asmx"), "<envelope/>",
                              QStringLiteral("action"), status);
                break;
            }
            }
            EXPECT_STREQ(c.code, "") << "went on after the redirect";
        } catch (const ETransportError &e) {
            EXPECT_EQ(ErrorCodeForMessage(e.message()), QLatin1String(c.code)) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QLatin1String("The server moved this service to another address.")))
                << e.message().toStdString();
            EXPECT_EQ(e.kind(), TTransferFailure::Redirect);
        }
        EXPECT_EQ(peer.Log().size(), c.call == Call::Get ? 2 : 1);
        // What the peer wrote is what the system's buffers took before the
        // client left at the head, far below the 256 MB on offer.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !peer.Stats().isEmpty(); }, 20000));
        EXPECT_LT(peer.Stats().first().value("sent").toDouble(), 32.0 * 1024 * 1024);
    }
    FreeErrorCodes();
}

TEST_F(HostilePeers, TheWaitShowsAModalProgressWindowWhoseCancelEndsTheRequest)
{
    TestPeer peer;
    test::PeerSettings settings(peer.Port());
    peer.Next(QJsonObject{{"hostile", "silent"}});
    TDuloVerify v;
    PrepareCommunicator(v);
    QWidget owner;
    owner.show();
    QPointer<QProgressDialog> seen;
    bool modal = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QProgressDialog *>(w);
                dialog && dialog->objectName() == QLatin1String("RequestWaitDialog") && dialog->isVisible() && !seen) {
                seen = dialog;
                modal = dialog->windowModality() == Qt::ApplicationModal;
                auto *cancel = dialog->findChild<QPushButton *>();
                ASSERT_TRUE(cancel);
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
    });
    watch.start(50);
    v.CheckTFN(QStringLiteral("123456782"), QStringLiteral("2008"), QStringLiteral("dulo"));
    watch.stop();
    EXPECT_TRUE(modal);
    EXPECT_TRUE(seen.isNull());   // gone with the request
    EXPECT_EQ(v.Status, 1030);
    EXPECT_TRUE(v.Message.startsWith(QLatin1String("The request was cancelled."))) << v.Message.toStdString();
    EXPECT_EQ(CodeOf(v.Message), QLatin1String("8005"));
    EXPECT_EQ(peer.Log().size(), 1);

    // A quick reply shows no window at all.
    peer.Next(QJsonObject{});
    TDuloVerify quick;
    PrepareCommunicator(quick);
    quick.HTTP->ReplyCheck = nullptr;
    bool shown = false;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            shown = shown || (w->objectName() == QLatin1String("RequestWaitDialog") && w->isVisible());
    });
    look.start(10);
    quick.CheckTFN(QStringLiteral("123456782"), QStringLiteral("2008"), QStringLiteral("dulo"));
    EXPECT_EQ(quick.Status, 0) << quick.Message.toStdString();
    EXPECT_FALSE(shown);
}

}  // namespace
