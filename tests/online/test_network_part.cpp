// The network part is loaded from the program's folder on the first
// transfer, and only from a file that no other user could have put there or
// changed. Any other file (or none) fails the transfer with a message that
// says why; nothing is sent and nothing crashes.
#include "TestPeer.h"

#include "online/DuloHTTP.h"
#include "online/DuloVerify.h"
#include "online/NetworkPart.h"
#include "store/ErrorCodes.h"
#include "../support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace dulo;
using test::TestPeer;

namespace {

// The network part the build puts beside the test executable.
QString NetPartBuilt() { return QCoreApplication::applicationDirPath() + QStringLiteral("/duloNetwork.so"); }

// Returns the digits of a trailing "(Code: cNNNN)", for example "8803" from "... (Code: c8803)".
// Returns an empty string when the message does not end that way.
QString NetPartCode(const QString &message)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\(Code: c(\\d+)\\)$")).match(message);
    return m.hasMatch() ? m.captured(1) : QString();
}

class NetworkPartLoading : public test::StoreTest {
protected:
    void TearDown() override
    {
        // Clears the folder override so later tests load the part from the program's own folder.
        SetNetworkPartFolderForTests(QString());
        test::StoreTest::TearDown();
    }
};

TEST_F(NetworkPartLoading, AFileAnotherUserCouldHavePlacedFailsTheTransferWithTheReason)
{
    // plant prepares one bad file or folder, and why is the text the failure message must contain.
    // rootOnly cases are skipped unless the effective user is root.
    struct Case {
        const char *name;
        std::function<void(const QString &folder, const QString &file)> plant;
        const char *why;
        bool rootOnly = false;
    };
    // Copies a library and sets 0755, so it starts writable by its owner only. Each case then
    // loosens one thing.
    const auto copyBuilt = [](const QString &from, const QString &file) {
        ASSERT_TRUE(QFile::copy(from, file));
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0755), 0);
    };
    const Case cases[] = {
        {"missing", [](const QString &, const QString &) {}, "could not be found"},
        {"folder writable by all",
         [&](const QString &folder, const QString &file) {
             copyBuilt(NetPartBuilt(), file);
             ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
         },
         "can be changed by other users"},
        {"file writable by the group",
         [&](const QString &, const QString &file) {
             copyBuilt(NetPartBuilt(), file);
             ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0775), 0);
         },
         "can be changed by other users"},
        // The file a link leads to is the one checked, with its folder.
        {"a link to a file in a folder writable by all",
         [&](const QString &folder, const QString &file) {
             // The "-open" folder sits beside "part" under the same temporary root. The expected
             // message names that folder, not the folder holding the link.
             const QString open = folder + QStringLiteral("-open");
             ASSERT_TRUE(QDir().mkdir(open));
             copyBuilt(NetPartBuilt(), open + QStringLiteral("/duloNetwork.so"));
             ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
             ASSERT_TRUE(QFile::link(open + QStringLiteral("/duloNetwork.so"), file));
         },
         "-open, which holds the module file, can be changed by other users"},
        {"not a regular file", [](const QString &, const QString &file) { ASSERT_TRUE(QDir().mkdir(file)); },
         "is not a regular file"},
        {"another user's file",
         [&](const QString &, const QString &file) {
             copyBuilt(NetPartBuilt(), file);
             // Gives the file a different owner and group id. Only root can do this, so the case
             // is rootOnly.
             ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 4242, 4242), 0);
         },
         "belongs to another user", true},
        {"not a library",
         [](const QString &, const QString &file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("not a library\n");
         },
         "does not load"},
        {"a library without the entry point",
         [&](const QString &, const QString &file) {
             // A real shared library that loads but lacks the DuloNetworkLink symbol.
             copyBuilt(QStringLiteral(DULO_TEST_MODULE_DIR "/dulo_test_scripted_cgt.so"), file);
         },
         "lacks the entry point DuloNetworkLink"},
    };
    // The error codes must be loaded for ErrorCodeForMessage to map each message to a code. They
    // are freed after the loop.
    LoadErrorCodes();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootOnly && ::geteuid() != 0)
            continue;   // only the system can give a file to another user
        // A fresh root for each case, so no case sees another's files. Setting the folder to 0755
        // makes the planted change the only loosened permission.
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("part"));
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        const QString file = folder + QStringLiteral("/duloNetwork.so");
        c.plant(folder, file);
        SetNetworkPartFolderForTests(folder);

        TDuloHTTP http;
        try {
            // The part is loaded on the first transfer, so Get must throw before any connection.
            // Returning at all is a failure.
            http.Get(QStringLiteral("https://127.0.0.1:9/x"));
            ADD_FAILURE() << "the transfer went on";
        } catch (const ETransportError &e) {
            EXPECT_EQ(e.kind(), TTransferFailure::Transport);
            EXPECT_TRUE(e.message().contains(QLatin1String("The network part of the program cannot be loaded")))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QLatin1String(c.why))) << e.message().toStdString();
            // Every reason shares the code 8803.
            EXPECT_EQ(ErrorCodeForMessage(e.message()), QLatin1String("8803"));
        }
        EXPECT_FALSE(http.VerifyPeer(QStringLiteral("Dulo Test Root CA")));
    }
    FreeErrorCodes();
}

// A request refused for its network part reaches no server and reports the
// failed secure connection; with the program's own part back, the same
// request goes through.
TEST_F(NetworkPartLoading, TheRequestFailsCleanlyAndWorksOnceThePartIsSound)
{
    TestPeer peer;
    test::PeerSettings settings(peer.Port());
    QTemporaryDir empty;
    // An empty folder means the part is missing.
    SetNetworkPartFolderForTests(empty.path());
    {
        TDuloVerify v;
        PrepareCommunicator(v);
        // ReplyCheck is given a function that does nothing, in both halves, so the two runs differ
        // only in the network part folder.
        v.HTTP->ReplyCheck = [](const QString &) {};
        v.CheckTFN(QStringLiteral("123456782"), QStringLiteral("2008"), QStringLiteral("dulo"));
        EXPECT_EQ(v.Status, 1030);
        EXPECT_EQ(NetPartCode(v.Message), QLatin1String("8803")) << v.Message.toStdString();
        // An empty peer log shows that the refused request never reached the peer.
        EXPECT_TRUE(peer.Log().isEmpty());
    }
    // An empty string restores the program's own folder, where the built part sits. The same check
    // then reaches the peer exactly once.
    SetNetworkPartFolderForTests(QString());
    TDuloVerify v;
    PrepareCommunicator(v);
    v.HTTP->ReplyCheck = [](const QString &) {};
    v.CheckTFN(QStringLiteral("123456782"), QStringLiteral("2008"), QStringLiteral("dulo"));
    EXPECT_EQ(v.Status, 0) << v.Message.toStdString();
    EXPECT_EQ(peer.Log().size(), 1);
}

}  // namespace
