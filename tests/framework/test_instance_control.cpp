#include "framework/InstanceControl.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace dulo;

// Run as a separate process by the tests below: the copy that is already
// running. It reports "ready" once it listens and "front" when a refused
// copy asks it to the front, then ends.
TEST(InstanceGuardHelper, DISABLED_RunningCopy)
{
    const QString name = qEnvironmentVariable("DULO_GUARD_NAME");
    ASSERT_FALSE(name.isEmpty());
    TadpInstanceControl guard;
    guard.SetMappingName(name);
    QEventLoop loop;
    guard.OnBringToFront = [&loop] {
        std::printf("front\n");
        std::fflush(stdout);
        loop.quit();
    };
    ASSERT_TRUE(guard.Loaded());
    std::printf("ready\n");
    std::fflush(stdout);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
}

namespace {

struct InstanceControlTest : ::testing::Test {
    void SetUp() override { name = QStringLiteral("dulo-test-") + QUuid::createUuid().toString(QUuid::Id128); }
    void TearDown() override
    {
        if (copy.state() != QProcess::NotRunning) {
            copy.kill();
            copy.waitForFinished();
        }
        // A killed copy cannot remove its socket.
        QLocalServer::removeServer(SocketPath());
        EXPECT_FALSE(QFile::exists(SocketPath()));
    }
    // The session's runtime folder when it is private, else the private
    // folder under the user's cache.
    QString SocketPath() const
    {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        const QFileInfo info(runtime);
        const bool usable = !runtime.isEmpty() && info.isDir() && !info.isSymLink() &&
                            !(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
        const QString folder = usable ? runtime
                                      : QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                                            QStringLiteral("/dulo-instance");
        return folder + QLatin1Char('/') + name;
    }

    // Starts the running copy and waits until it listens.
    void StartRunningCopy()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DULO_GUARD_NAME"), name);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        copy.setProcessEnvironment(env);
        copy.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=InstanceGuardHelper.DISABLED_RunningCopy"),
                    QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(copy.waitForStarted());
        ASSERT_TRUE(WaitForOutput("ready"));
    }
    bool WaitForOutput(const char *word)
    {
        const QDeadlineTimer deadline(20000);
        while (!output.contains(word)) {
            if (deadline.hasExpired() || !copy.waitForReadyRead(int(deadline.remainingTime())))
                return false;
            output += copy.readAllStandardOutput();
        }
        return true;
    }

    QString name;
    QProcess copy;
    QByteArray output;
};

}  // namespace

TEST_F(InstanceControlTest, SecondCopyBringsTheRunningOneToTheFrontAndEnds)
{
    StartRunningCopy();
    TadpInstanceControl guard;
    guard.SetMappingName(name);
    int reached = 0;
    guard.OnMaxInstancesReached = [&](QObject *, quintptr) { ++reached; };
    EXPECT_FALSE(guard.Loaded());
    EXPECT_TRUE(guard.Refused());
    EXPECT_FALSE(guard.Counted());
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(WaitForOutput("front"));
    EXPECT_TRUE(copy.waitForFinished());
}

TEST_F(InstanceControlTest, StartAfterAKilledCopySucceeds)
{
    StartRunningCopy();
    copy.kill();   // no chance to clean up
    ASSERT_TRUE(copy.waitForFinished());
    TadpInstanceControl guard;
    guard.SetMappingName(name);
    EXPECT_TRUE(guard.Loaded());
    EXPECT_EQ(guard.RunningCount(), 1);
}

TEST_F(InstanceControlTest, MoreCopiesWhenAllowedAndSwitchedOff)
{
    StartRunningCopy();
    {
        TadpInstanceControl guard;
        guard.SetMappingName(name);
        guard.MaxInstances = 2;
        EXPECT_TRUE(guard.Loaded());
        EXPECT_TRUE(guard.Counted());
    }
    TadpInstanceControl off;
    off.SetMappingName(name);
    off.Enabled = false;
    EXPECT_TRUE(off.Loaded());
    EXPECT_FALSE(off.Counted());
    EXPECT_THROW(TadpInstanceControl second, EInstanceControl);
}

TEST_F(InstanceControlTest, TheSocketLivesInAFolderOfTheUsersOwn)
{
    TadpInstanceControl guard;
    guard.SetMappingName(name);
    ASSERT_TRUE(guard.Loaded());
    EXPECT_TRUE(guard.Guarding());
    EXPECT_EQ(guard.SocketPath(), SocketPath());
    EXPECT_TRUE(QFile::exists(SocketPath()));
    QFile::Permissions open = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                              QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFile::permissions(QFileInfo(SocketPath()).path()) & open);
}

TEST_F(InstanceControlTest, ANameTakenByAnotherProcessDoesNotStopTheStart)
{
    // Something that is not a running copy listens on the name and answers
    // nonsense.
    QLocalServer squatter;
    ASSERT_TRUE(squatter.listen(SocketPath()));
    QObject::connect(&squatter, &QLocalServer::newConnection, [&squatter] {
        while (QLocalSocket *s = squatter.nextPendingConnection())
            QObject::connect(s, &QLocalSocket::readyRead, s, [s] {
                s->readAll();
                s->write("refused\n");
                s->flush();
            });
    });
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DULO_GUARD_NAME"), name);
    copy.setProcessEnvironment(env);
    copy.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=InstanceGuardHelper.DISABLED_RunningCopy"),
                QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(copy.waitForStarted());
    // The new copy starts (it would have ended at once if refused).
    const QDeadlineTimer deadline(20000);
    while (!output.contains("ready") && copy.state() == QProcess::Running && !deadline.hasExpired()) {
        QEventLoop loop;
        QObject::connect(&copy, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        QObject::connect(&copy, &QProcess::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(int(deadline.remainingTime()), &loop, &QEventLoop::quit);
        loop.exec();
        output += copy.readAllStandardOutput();
    }
    EXPECT_TRUE(output.contains("ready")) << copy.readAllStandardError().constData();
    squatter.close();
}

TEST(InstanceControl, ARuntimeFolderOpenToOthersGuardsNothingButStarts)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    {
        TadpInstanceControl guard;
        guard.SetMappingName(QStringLiteral("dulo-test-open-folder"));
        EXPECT_TRUE(guard.Loaded());
        EXPECT_FALSE(guard.Refused());
        // The socket is never put where others can reach it: either a
        // private folder is used, or nothing guards.
        if (guard.Guarding()) {
            const QFile::Permissions others = QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                              QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup;
            EXPECT_FALSE(QFile::permissions(QFileInfo(guard.SocketPath()).path()) & others) << guard.SocketPath().toStdString();
        } else {
            EXPECT_TRUE(guard.SocketPath().isEmpty());
        }
    }
    if (before.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", before);
}

namespace dulo {
namespace {

// Sets an environment variable for the scope, or removes it (null value).
class ScopedEnv {
public:
    ScopedEnv(const char *name, const QByteArray &value) : name_(name), had_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, before_);
        else
            qunsetenv(name_);
    }

private:
    const char *name_;
    bool had_;
    QByteArray before_;
};

TEST(InstanceControl, WithoutARuntimeFolderThePrivateCacheFolderServesNeverASharedName)
{
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    const QString meeting = cache.path() + QStringLiteral("/dulo-instance");
    struct Case { const char *what; const char *runtime; QFile::Permissions premade; };
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                    QFile::WriteOther | QFile::ExeOther;
    const Case cases[] = {
        {"runtime folder unset", nullptr, {}},
        {"runtime folder unset, meeting folder left open", nullptr, open},
        {"runtime folder missing", "/nonexistent-runtime-folder", {}},
    };
    for (const Case &c : cases) {
        QDir(meeting).removeRecursively();
        if (c.premade) {
            ASSERT_TRUE(QDir().mkpath(meeting));
            ASSERT_TRUE(QFile::setPermissions(meeting, c.premade));
        }
        ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime ? QByteArray(c.runtime) : QByteArray());
        ScopedEnv cacheHome("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        TadpInstanceControl guard;
        guard.SetMappingName(QStringLiteral("dulo-test-cache-folder"));
        EXPECT_EQ(guard.SocketPath(), meeting + QStringLiteral("/dulo-test-cache-folder")) << c.what;
        EXPECT_TRUE(guard.Loaded()) << c.what;
        EXPECT_TRUE(guard.Guarding()) << c.what;
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(meeting).constData(), &st), 0) << c.what;
        EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.what;
        EXPECT_EQ(st.st_uid, ::getuid()) << c.what;
        EXPECT_EQ(st.st_mode & 077, 0u) << c.what;
    }
}

}  // namespace
}  // namespace dulo
