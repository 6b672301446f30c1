// The transport refuses every server it cannot trust, and every plain http
// address or redirect, before a request reaches it.
#include "TestPeer.h"

#include "online/DuloHTTP.h"
#include "online/DuloVerify.h"
#include "store/ErrorCodes.h"
#include "../support/TestSupport.h"

#include <QDir>
#include <QRegularExpression>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace dulo;
using test::TestPeer;

namespace {

class TransportTrust : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ClearServerSessionId();
    }
    // Runs a tax file number check and returns the error box line.
    static QString CheckAndShow(TDuloVerify &v)
    {
        PrepareCommunicator(v);
        v.CheckTFN(QStringLiteral("123456782"), QStringLiteral("2008"), QStringLiteral("dulo"));
        test::ScriptedDialogs dialogs;
        QString line;
        ShowServerError(v.Status, v.Message, true, line);
        return line;
    }
};

TEST_F(TransportTrust, UntrustedServersAndPlainHttpAreRefusedBeforeARequest)
{
    struct Case {
        const char *name;
        const char *cert;
        const char *codes;    // pattern of the code
        int requests;         // requests that reach the peer
        bool plainHttp = false;
        bool redirectToHttp = false;
    } cases[] = {
        {"untrusted CA", "untrusted", "8791", 0},
        {"wrong host", "wronghost", "8802", 0},
        {"expired", "expired", "8786", 0},
        {"three-character issuer", "shortissuer", "8798", 0},   // the chain verifies; the issuer check refuses
        {"http address", "server", "8081", 0, true},
        {"redirect to http", "server", "8011", 1, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestPeer peer(QString::fromLatin1(c.cert));
        test::PeerSettings settings(peer.Port());
        if (c.plainHttp)
            settings.settings.Set(5, QStringLiteral("http://localhost:%1/x40403.asp").arg(peer.Port()))
                .Set(37, QStringLiteral("0"));
        if (c.redirectToHttp)
            peer.Next(QJsonObject{{QStringLiteral("redirect"),
                                   QStringLiteral("http://localhost:%1/x40403.asp?X1=TFNVALIDANDEXIST").arg(peer.Port())}});
        TDuloVerify v;
        const QString line = CheckAndShow(v);
        EXPECT_EQ(v.Status, 1030);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^1030: A problem has occurred\\. Please Try again\\. \\(Code: c(%1)\\)$")
                                           .arg(QLatin1String(c.codes)))
                        .match(line)
                        .hasMatch())
            << line.toStdString();
        EXPECT_EQ(peer.Log().size(), c.requests);
    }
}

TEST_F(TransportTrust, AnHttpsRedirectIsFollowed)
{
    TestPeer peer;
    test::PeerSettings settings(peer.Port());
    TDuloVerify v;
    PrepareCommunicator(v);
    // The redirect repeats the request; the signed text stays the same.
    v.HTTP->ReplyCheck = [](const QString &) {};
    peer.Next(QJsonObject{{QStringLiteral("redirect"), QStringLiteral("SAME")}});
    v.CheckTFN(QStringLiteral("123456782"), QStringLiteral("2008"), QStringLiteral("dulo"));
    EXPECT_EQ(v.Status, 0) << v.Message.toStdString();
    const QList<QJsonObject> log = peer.Log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].value(QLatin1String("redirected")).toBool());
    EXPECT_TRUE(log[1].value(QLatin1String("signatureOk")).toBool());
}

// The extra roots' file is read as every file named by a setting: a file
// that is not a regular one (a device without end, a FIFO without a writer,
// a folder), missing or too large fails the request at once, naming the
// file, before anything is sent; nothing hangs and little is read.
TEST_F(TransportTrust, AnExtraRootsFileThatIsNoPlainFileFailsTheRequestNamingIt)
{
    TestPeer peer;
    test::PeerSettings settings(peer.Port());
    const QString fifo = settings.dir.filePath(QStringLiteral("roots.fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString large = settings.dir.filePath(QStringLiteral("large.pem"));
    {
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(kExtraCAFileCap + 1));
    }
    const QString folder = settings.dir.filePath(QStringLiteral("roots.d"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const struct {
        QString path;
        const char *why;
    } cases[] = {
        {QStringLiteral("/dev/zero"), "a device or another special file"},
        {fifo, "a device or another special file"},
        {folder, "a device or another special file"},
        {large, "larger than 1024 KB"},
        {settings.dir.filePath(QStringLiteral("missing.pem")), "No such file"},
    };
    LoadErrorCodes();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        settings.settings.SetPlain(QStringLiteral("Network\\ExtraCAFile"), c.path);
        TDuloHTTP http;
        try {
            http.Get(peer.Address("x40403.asp?X1=TFNVALIDANDEXIST"));
            ADD_FAILURE() << "the request went out";
        } catch (const ETransportError &e) {
            EXPECT_EQ(ErrorCodeForMessage(e.message()), QLatin1String("8817")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.path)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.why))) << e.message().toStdString();
        }
        EXPECT_FALSE(http.VerifyPeer(QStringLiteral("Dulo Test Root CA")));
    }
    FreeErrorCodes();
    EXPECT_TRUE(peer.Log().isEmpty());
}

}  // namespace
