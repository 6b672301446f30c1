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
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace dulo;

// Run as a separate process by the tests below: the copy that is already
// running, with at most DULO_GUARD_FILES descriptors open when that is set.
// It reports "ready" once it listens and "front" when a refused copy asks
// it to the front, then ends.
TEST(InstanceGuardHelper, DISABLED_RunningCopy)
{
    const QString name = qEnvironmentVariable("DULO_GUARD_NAME");
    ASSERT_FALSE(name.isEmpty());
    if (const int files = qEnvironmentVariableIntValue("DULO_GUARD_FILES"); files > 0) {
        rlimit limit{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
        limit.rlim_cur = rlim_t(files);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    }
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

    // Starts the running copy (with at most files descriptors, when given)
    // and waits until it listens.
    void StartRunningCopy(int files = 0)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DULO_GUARD_NAME"), name);
        if (files > 0)
            env.insert(QStringLiteral("DULO_GUARD_FILES"), QString::number(files));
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

    // A copy started now is refused and brings the running one to the front.
    void ExpectAStartingCopyRefusedAndTheRunningOneToTheFront()
    {
        TadpInstanceControl guard;
        guard.SetMappingName(name);
        EXPECT_FALSE(guard.Loaded());
        EXPECT_TRUE(guard.Refused());
        EXPECT_TRUE(WaitForOutput("front"));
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

#include <QtTest/QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <string>
#include <vector>
#include <sys/socket.h>
#include <sys/un.h>

namespace {

// A Unix-domain stream socket at path: connected (blocking, or without
// waiting: -1 when the listening queue is full), bound and listening, or
// bound and closed at once (the left-over of a killed copy).
enum class IcSocket { Connect, ConnectNow, Listen, LeftOver };

int IcSocketAt(const QString &path, IcSocket what)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (size_t(name.size()) >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd =
        ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | (what == IcSocket::ConnectNow ? SOCK_NONBLOCK : 0), 0);
    const auto *a = reinterpret_cast<const sockaddr *>(&address);
    const bool connecting = what == IcSocket::Connect || what == IcSocket::ConnectNow;
    const bool ok =
        connecting ? ::connect(fd, a, sizeof address) == 0 : ::bind(fd, a, sizeof address) == 0 && ::listen(fd, 4) == 0;
    if (!ok || what == IcSocket::LeftOver) {
        ::close(fd);
        return ok ? 0 : -1;
    }
    return fd;
}

// Sends the request bytes and returns the answer line (without its end),
// or "(none)" when none comes within five seconds.
QByteArray IcAsk(int fd, const QByteArray &requests)
{
    if (::send(fd, requests.constData(), size_t(requests.size()), MSG_NOSIGNAL) != requests.size())
        return "(none)";
    const QDeadlineTimer deadline(5000);
    QByteArray line;
    while (!line.endsWith('\n')) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, int(deadline.remainingTime())) <= 0)
            return "(none)";
        char c = 0;
        if (::recv(fd, &c, 1, 0) != 1)
            return "(none)";
        line += c;
    }
    return line.chopped(1);
}

// Descriptors this process (or the process pid) has open.
int IcOpenDescriptors(qint64 pid = 0)
{
    const std::string folder = pid > 0 ? "/proc/" + std::to_string(pid) + "/fd" : "/proc/self/fd";
    int count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// Whether the other end has closed the connection fd.
bool IcLetGo(int fd)
{
    char c = 0;
    const ssize_t got = ::recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

// Takes every free descriptor of this process for its scope: the soft limit
// is lowered to a little above the descriptors open, and what is free below
// it is filled. The limit and the table are as before afterwards.
class IcFullDescriptorTable {
public:
    IcFullDescriptorTable()
    {
        ::getrlimit(RLIMIT_NOFILE, &before_);
        rlimit low = before_;
        low.rlim_cur = std::min<rlim_t>(before_.rlim_cur, rlim_t(IcOpenDescriptors() + 16));
        ::setrlimit(RLIMIT_NOFILE, &low);
        for (int fd = ::dup(0); fd >= 0; fd = ::dup(0))
            taken_.push_back(fd);
        full_ = errno == EMFILE;
    }
    ~IcFullDescriptorTable()
    {
        for (const int fd : taken_)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &before_);
    }
    bool Full() const { return full_; }

private:
    rlimit before_{};
    std::vector<int> taken_;
    bool full_ = false;
};

}  // namespace

TEST_F(InstanceControlTest, WhatLiesAtTheSocketsPlaceIsTakenOnlyWhenItIsALeftOverSocket)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString away = elsewhere.path() + QStringLiteral("/away");
    const QByteArray path = QFile::encodeName(SocketPath());
    struct Case { const char *what; bool taken; };
    const Case cases[] = {
        {"a left-over socket of a killed copy", true},
        {"a plain file", false},
        {"a link to a left-over socket", false},
        {"a link to a listening socket", false},
    };
    for (const Case &c : cases) {
        const std::string what = c.what;
        QFile::remove(away);
        int listening = -1;
        if (what == "a left-over socket of a killed copy") {
            ASSERT_EQ(IcSocketAt(SocketPath(), IcSocket::LeftOver), 0);
        } else if (what == "a plain file") {
            QFile file(SocketPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("keep");
        } else {
            if (what == "a link to a listening socket") {
                listening = IcSocketAt(away, IcSocket::Listen);
                ASSERT_GE(listening, 0);
            } else {
                ASSERT_EQ(IcSocketAt(away, IcSocket::LeftOver), 0);
            }
            ASSERT_EQ(::symlink(QFile::encodeName(away).constData(), path.constData()), 0);
        }
        {
            TadpInstanceControl guard;
            guard.SetMappingName(name);
            EXPECT_TRUE(guard.Loaded()) << what;
            EXPECT_FALSE(guard.Refused()) << what;
            EXPECT_EQ(guard.Guarding(), c.taken) << what;
            struct stat st {};
            ASSERT_EQ(::lstat(path.constData(), &st), 0) << what;
            if (c.taken) {
                EXPECT_TRUE(S_ISSOCK(st.st_mode)) << what;
                EXPECT_EQ(st.st_mode & 077, 0u) << what;
                EXPECT_EQ(guard.RunningCount(), 1) << what;
            } else if (what == "a plain file") {
                EXPECT_TRUE(S_ISREG(st.st_mode)) << what;
            } else {
                EXPECT_TRUE(S_ISLNK(st.st_mode)) << what;
                EXPECT_TRUE(QFileInfo::exists(away)) << what;
            }
        }
        if (listening >= 0) {
            // Nothing reached the socket behind the link.
            pollfd p{listening, POLLIN, 0};
            EXPECT_EQ(::poll(&p, 1, 0), 0) << what;
            ::close(listening);
        }
        ::unlink(path.constData());
    }
}

TEST_F(InstanceControlTest, TheRunningCopyAnswersBurstsAndIsNotHeldUpBySilentOrVanishingClients)
{
    StartRunningCopy();
    const int silent = IcSocketAt(SocketPath(), IcSocket::Connect);  // never sends a byte
    ASSERT_GE(silent, 0);
    const int vanishing = IcSocketAt(SocketPath(), IcSocket::Connect);
    ASSERT_GE(vanishing, 0);
    ASSERT_EQ(::send(vanishing, "C", 1, MSG_NOSIGNAL), 1);
    ::close(vanishing);  // gone before its answer

    // Count and register in one burst: the answer comes, and the copy counts.
    const int burst = IcSocketAt(SocketPath(), IcSocket::Connect);
    ASSERT_GE(burst, 0);
    EXPECT_EQ(IcAsk(burst, "CR"), "1");
    const int asker = IcSocketAt(SocketPath(), IcSocket::Connect);
    ASSERT_GE(asker, 0);
    EXPECT_EQ(IcAsk(asker, "C"), "2");
    // A registered copy that ends is no longer counted.
    ::close(burst);
    QByteArray count;
    const QDeadlineTimer deadline(5000);
    do
        count = IcAsk(asker, "C");
    while (count == "2" && !deadline.hasExpired());
    EXPECT_EQ(count, "1");
    ::close(asker);

    // A further copy is still answered while the silent connection stays.
    ExpectAStartingCopyRefusedAndTheRunningOneToTheFront();
    ::close(silent);
}

TEST_F(InstanceControlTest, AFloodOfSilentClientsIsShedAndAStartingCopyIsStillAnswered)
{
    TadpInstanceControl guard;
    guard.SetMappingName(name);
    ASSERT_TRUE(guard.Loaded());
    const int before = IcOpenDescriptors();

    // Connections that never send a byte, made as fast as the listening
    // queue takes them; the guard takes them off the queue as events run.
    constexpr int kFlood = 200;
    std::vector<int> silent;
    int mostHeld = 0;
    for (int i = 0; i < kFlood; ++i) {
        int fd = -1;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (fd = IcSocketAt(SocketPath(), IcSocket::ConnectNow)) >= 0; }, 5000))
            << "connection " << i;
        silent.push_back(fd);
        QCoreApplication::processEvents();
        mostHeld = std::max(mostHeld, IcOpenDescriptors() - before - int(silent.size()));
    }
    // The guard holds a handful of them at any time, never one per client.
    EXPECT_LE(mostHeld, 10);

    // A copy starting now is answered within its waiting time.
    QLocalSocket starting;
    starting.connectToServer(SocketPath());
    ASSERT_TRUE(QTest::qWaitFor([&] { return starting.state() == QLocalSocket::ConnectedState; }, 2000));
    starting.write("C");
    ASSERT_TRUE(QTest::qWaitFor([&] { return starting.canReadLine(); }, 2000));
    EXPECT_EQ(starting.readLine(), "1\n");
    starting.abort();

    // Once their time is up the guard has let go of every silent client.
    EXPECT_TRUE(QTest::qWaitFor([&] { return IcOpenDescriptors() == before + kFlood; }, 10000))
        << IcOpenDescriptors() - before - kFlood << " still held";
    for (const int fd : silent)
        ::close(fd);
    EXPECT_EQ(IcOpenDescriptors(), before);
    EXPECT_EQ(guard.RunningCount(), 1);
}

TEST_F(InstanceControlTest, AnEndingCopyRemovesItsSocketButNothingPutInItsPlace)
{
    struct Case {
        const char *what;
        bool replaced;
    };
    for (const Case c : {Case{"its own socket", false}, Case{"a plain file put in its place", true}}) {
        {
            TadpInstanceControl guard;
            guard.SetMappingName(name);
            ASSERT_TRUE(guard.Loaded()) << c.what;
            ASSERT_TRUE(guard.Guarding()) << c.what;
            if (c.replaced) {
                ASSERT_TRUE(QFile::remove(SocketPath()));
                QFile file(SocketPath());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("keep");
            }
        }
        EXPECT_EQ(QFile::exists(SocketPath()), c.replaced) << c.what;
        // Nothing else is left in the folder by the copy.
        const QStringList left =
            QDir(QFileInfo(SocketPath()).path())
                .entryList({QStringLiteral(".dulo-start-*")}, QDir::AllEntries | QDir::System | QDir::Hidden);
        EXPECT_TRUE(left.isEmpty()) << c.what;
        QFile::remove(SocketPath());
    }
}

TEST_F(InstanceControlTest, AFloodOfRegisteringCopiesIsCappedAndLeavesTheGuardListening)
{
    // More copies register than the running copy may open descriptors.
    constexpr int kFiles = 256;
    constexpr int kFlood = 300;
    StartRunningCopy(kFiles);
    const qint64 pid = copy.processId();
    const int before = IcOpenDescriptors(pid);
    std::vector<int> registering;
    for (int i = 0; i < kFlood; ++i) {
        int fd = -1;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (fd = IcSocketAt(SocketPath(), IcSocket::ConnectNow)) >= 0; }, 5000))
            << "connection " << i << ": the running copy no longer listens";
        registering.push_back(fd);
        ::send(fd, "R", 1, MSG_NOSIGNAL);
    }

    // A few dozen are counted; every other one is let go, so the running
    // copy holds a descriptor for the counted ones only.
    const int asker = IcSocketAt(SocketPath(), IcSocket::Connect);
    ASSERT_GE(asker, 0);
    int counted = 0;
    const auto letGo = [&] { return int(std::count_if(registering.begin(), registering.end(), IcLetGo)); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return letGo() + (counted = IcAsk(asker, "C").toInt() - 1) == kFlood; }, 10000))
        << letGo() << " let go, " << counted << " counted";
    EXPECT_GE(counted, 1);
    EXPECT_LE(counted, 48);
    EXPECT_LE(IcOpenDescriptors(pid), before + counted + 4);

    // Once they have gone, a new copy is still refused and brings the
    // running one to the front.
    for (const int fd : registering)
        ::close(fd);
    ::close(asker);
    ExpectAStartingCopyRefusedAndTheRunningOneToTheFront();
}

TEST_F(InstanceControlTest, AListenerStoppedByAFullDescriptorTableListensAgain)
{
    TadpInstanceControl guard;
    guard.SetMappingName(name);
    ASSERT_TRUE(guard.Loaded());
    ASSERT_EQ(guard.RunningCount(), 1);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(SocketPath());
    ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(client, 0);
    {
        // The guard cannot take a connection without a descriptor: its
        // listener stops.
        IcFullDescriptorTable full;
        ASSERT_TRUE(full.Full());
        ASSERT_EQ(::connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return guard.RunningCount() == 0; }, 5000));
    }
    ::close(client);

    // With descriptors free again it listens again and answers a starting copy.
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.RunningCount() == 1; }, 10000));
    QLocalSocket starting;
    starting.connectToServer(SocketPath());
    ASSERT_TRUE(QTest::qWaitFor([&] { return starting.state() == QLocalSocket::ConnectedState; }, 2000));
    starting.write("C");
    ASSERT_TRUE(QTest::qWaitFor([&] { return starting.canReadLine(); }, 2000));
    EXPECT_EQ(starting.readLine(), "1\n");
}

TEST_F(InstanceControlTest, ConnectingTellsALeftOverSocketFromAMissingName)
{
    // A start clears what lies at the name only when connecting is refused:
    // a socket nobody listens on. A name gone in the meantime is not.
    ASSERT_EQ(IcSocketAt(SocketPath(), IcSocket::LeftOver), 0);
    struct Case {
        const char *what;
        QString path;
        QLocalSocket::LocalSocketError error;
    };
    const Case cases[] = {
        {"a left-over socket", SocketPath(), QLocalSocket::ConnectionRefusedError},
        {"a missing name", SocketPath() + QStringLiteral("-missing"), QLocalSocket::ServerNotFoundError},
    };
    for (const Case &c : cases) {
        QLocalSocket socket;
        socket.connectToServer(c.path);
        EXPECT_FALSE(socket.waitForConnected(2000)) << c.what;
        EXPECT_EQ(socket.error(), c.error) << c.what;
    }
    QFile::remove(SocketPath());
}
