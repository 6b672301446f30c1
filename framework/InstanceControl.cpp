#include "framework/InstanceControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <memory>

namespace dulo {

namespace {
TadpInstanceControl *theGuard = nullptr;
// How long a starting copy waits for the running one, and how long the
// running one keeps a connection that has not registered.
constexpr int kTimeoutMs = 2000;
// Connections the running copy serves at once, besides registered copies.
constexpr qsizetype kMaxWaiting = 8;
// Copies that stay registered at once. Each is one more window of the
// program, so a few dozen is more than anybody runs; registrations past it
// would only hold a descriptor each.
constexpr qsizetype kMaxRegistered = 32;
// How often the running copy looks whether its listener still listens: a
// listener whose accept fails (a full descriptor table) stops for good
// without a signal, and listens again once descriptors are free.
constexpr int kListenCheckMs = 2000;
// One-byte requests of a new copy to the listening one.
constexpr char kAskCount = 'C';
constexpr char kRegister = 'R';
constexpr char kToFront = 'F';
}  // namespace

TadpInstanceControl::TadpInstanceControl(QObject *parent) : QObject(parent)
{
    if (theGuard)
        throw EInstanceControl();
    theGuard = this;
}

TadpInstanceControl::~TadpInstanceControl()
{
    if (theGuard == this)
        theGuard = nullptr;
    delete registration_;
    StopListening();
}

QString TadpInstanceControl::MappingName() const
{
    if (!mappingName_.isEmpty())
        return mappingName_;
    QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    name.remove(QLatin1Char('\\'));
    name.remove(QLatin1Char(' '));
    return name + QStringLiteral("-") + QString::number(getuid());
}

namespace {

// A folder of the user's own that nobody else may enter.
bool PrivateFolder(const QString &folder)
{
    struct stat st {};
    return !folder.isEmpty() && ::lstat(QFile::encodeName(folder).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

// The fallback meeting folder when the session has no private runtime
// folder: one of the user's own under the home's cache, never a shared
// name (such as one under the temporary folder) that another user could
// make first.
QString CacheMeetingFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    const QString folder = cache + QStringLiteral("/dulo-instance");
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    if ((st.st_mode & 077) != 0 && ::chmod(name.constData(), S_IRWXU) != 0)
        return {};
    return PrivateFolder(folder) ? folder : QString();
}

}  // namespace

QString TadpInstanceControl::SocketPath() const
{
    // The session's runtime folder as the environment names it; Qt's own
    // fallback for a missing one lies in the shared temporary folder.
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!PrivateFolder(folder))
        folder = CacheMeetingFolder();
    if (folder.isEmpty())
        return {};
    return folder + QLatin1Char('/') + MappingName();
}

namespace {

// Whether a path fits a local socket's address.
bool FitsSocketAddress(const QByteArray &path)
{
    return !path.isEmpty() && size_t(path.size()) < sizeof(sockaddr_un::sun_path);
}

// Milliseconds left, never negative.
int InstanceMsLeft(const QDeadlineTimer &deadline) { return int(qMax<qint64>(0, deadline.remainingTime())); }

// The listening copy's answer to a count request: a number and a line end.
// -1 when no such answer comes in time.
int InstanceAskCount(QLocalSocket &socket, const QDeadlineTimer &deadline)
{
    socket.putChar(kAskCount);
    socket.flush();
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() > 32 || !socket.waitForReadyRead(InstanceMsLeft(deadline)))
            return -1;  // closed, silent or talking nonsense
    }
    bool ok = false;
    const int count = socket.readLine(64).trimmed().toInt(&ok);
    return ok ? count : -1;
}

// What lies at the socket's place. A socket file of this user's may be a
// copy's; anything else (a plain file, a folder, a link) is never connected
// through, taken over or removed. (Looked at without following a link,
// which QFileInfo cannot do for a socket.)
enum class TInstancePlace { Empty, Socket, Other };

TInstancePlace InstancePlace(const QByteArray &path, struct stat *st = nullptr)
{
    struct stat own {};
    if (!st)
        st = &own;
    if (::lstat(path.constData(), st) != 0)
        return errno == ENOENT ? TInstancePlace::Empty : TInstancePlace::Other;
    return S_ISSOCK(st->st_mode) && st->st_uid == ::getuid() ? TInstancePlace::Socket : TInstancePlace::Other;
}

}  // namespace

TadpInstanceControl::TListen TadpInstanceControl::Listen(const QString &path)
{
    // QLocalServer removes the name it listens on when it closes, whatever
    // lies there by then. So it listens on a name of this process's own in
    // the same private folder, and the meeting name is made a second link to
    // that socket: made only where nothing is (a link never replaces), and
    // removed at the end only while it is still this copy's socket.
    const QString own =
        QFileInfo(path).path() + QStringLiteral("/.dulo-start-") + QString::number(QCoreApplication::applicationPid());
    const QByteArray name = QFile::encodeName(path);
    const QByteArray ownName = QFile::encodeName(own);
    if (!FitsSocketAddress(name) || !FitsSocketAddress(ownName))
        return TListen::Failed;
    // One server for the copy's whole run: when it listens again, the
    // connections it handed over (children of it) stay.
    if (!server_) {
        server_ = new QLocalServer(this);
        connect(server_, &QLocalServer::newConnection, this, &TadpInstanceControl::OnNewConnection);
    }
    if (!server_->listen(own))
        return TListen::Failed;
    // The folder is closed to everybody else, so the socket is out of
    // others' reach from the moment it is made; it is closed itself too, for
    // when the folder is opened later.
    const bool closed = QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner);
    const int linked = closed ? ::link(ownName.constData(), name.constData()) : -1;
    const int linkError = errno;
    QFile::remove(own);
    struct stat st {};
    if (linked != 0 || InstancePlace(name, &st) != TInstancePlace::Socket) {
        server_->close();
        // Taken in the meantime (another copy starting at the same time).
        return closed && linked != 0 && linkError == EEXIST ? TListen::Taken : TListen::Failed;
    }
    listenPath_ = path;
    listenDev_ = st.st_dev;
    listenIno_ = st.st_ino;
    return TListen::Listening;
}

void TadpInstanceControl::ListenAgainIfStopped()
{
    if (!server_ || server_->isListening() || listenPath_.isEmpty())
        return;
    // While the socket file at the name is still this copy's own (nobody
    // answers on it any more), it gives way to a new one. Anything else
    // there is another copy's, started while this one did not listen: that
    // one keeps the name.
    const QByteArray name = QFile::encodeName(listenPath_);
    struct stat st {};
    const TInstancePlace place = InstancePlace(name, &st);
    const bool ours = place == TInstancePlace::Socket && st.st_dev == listenDev_ && st.st_ino == listenIno_;
    if (ours)
        QFile::remove(listenPath_);
    const TListen listened = ours || place == TInstancePlace::Empty ? Listen(listenPath_) : TListen::Taken;
    // Failed (descriptors still short, say): tried again at the next look.
    if (listened == TListen::Taken) {
        qWarning("The meeting socket was taken by another copy while this one did not listen.");
        listenCheck_->stop();
        listenPath_.clear();
    }
}

void TadpInstanceControl::StopListening()
{
    if (!server_)
        return;
    for (QLocalSocket *peer : waiting_ + registered_.values())
        DropPeer(peer);
    // Remove the socket file, unless it is no longer the one this copy made
    // (a later copy may have cleared it and made its own).
    const QByteArray name = QFile::encodeName(listenPath_);
    struct stat st {};
    if (InstancePlace(name, &st) == TInstancePlace::Socket && st.st_dev == listenDev_ && st.st_ino == listenIno_)
        QFile::remove(listenPath_);
    listenPath_.clear();
    delete server_;
    server_ = nullptr;
}

int TadpInstanceControl::RunningCount() const
{
    return server_ && server_->isListening() ? 1 + int(registered_.size()) : 0;
}

void TadpInstanceControl::OnNewConnection()
{
    while (QLocalSocket *peer = server_->nextPendingConnection()) {
        // A handful of connections wait for their requests at once; a new
        // one pushes out the one that has waited longest (a starting copy
        // talks at once), so silent connections can neither fill the
        // descriptor table nor keep a starting copy out for long.
        if (waiting_.size() >= kMaxWaiting)
            DropPeer(waiting_.first());
        waiting_.append(peer);
        connect(peer, &QLocalSocket::readyRead, this, [this, peer] { OnPeerReadable(peer); });
        connect(peer, &QLocalSocket::disconnected, this, [this, peer] { DropPeer(peer); });
        // One that has not registered within the time is not a copy that
        // stays: it has had its answer, or never asked.
        QTimer::singleShot(kTimeoutMs, peer, [this, peer] {
            if (waiting_.contains(peer))
                DropPeer(peer);
        });
    }
}

void TadpInstanceControl::OnPeerReadable(QLocalSocket *peer)
{
    bool toFront = false;
    bool refuse = false;
    const QByteArray requests = peer->readAll();
    for (const char request : requests) {
        switch (request) {
        case kAskCount: peer->write(QByteArray::number(RunningCount()) + '\n'); break;
        case kRegister:
            if (!waiting_.contains(peer))
                break;
            if (registered_.size() >= kMaxRegistered) {
                refuse = true;
            } else {
                waiting_.removeOne(peer);
                registered_.insert(peer);
            }
            break;
        case kToFront: toFront = true; break;
        default:
            break;
        }
    }
    // Answers that do not go out at once go to a peer that does not read
    // them: it is dropped, not waited for. (A peer gone before its answer
    // only fails the write: Qt ignores SIGPIPE before its sockets write.)
    // A copy past the registered ones is let go once it has its answers.
    peer->flush();
    if (refuse || peer->bytesToWrite() > 0)
        DropPeer(peer);
    // Last, as a window brought to the front may run events.
    if (toFront) {
        if (OnBringToFront)
            OnBringToFront();
        else
            BringWindowToFront();
    }
}

void TadpInstanceControl::DropPeer(QLocalSocket *peer)
{
    if (!waiting_.removeOne(peer) && !registered_.remove(peer))
        return;
    peer->disconnect(this);
    peer->abort();
    peer->deleteLater();
}

bool TadpInstanceControl::Loaded()
{
    if (!Enabled) {
        counted_ = false;
        return true;
    }
    const QString path = SocketPath();
    auto unguarded = [this](const char *why) {
        guarding_ = false;
        qWarning("No other copy of the program is kept from starting: %s.", why);
        return true;
    };
    if (path.isEmpty())
        return unguarded("no private folder for the meeting socket");
    const QByteArray name = QFile::encodeName(path);
    bool cleared = false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const TInstancePlace place = InstancePlace(name);
        if (place == TInstancePlace::Other)
            break;
        if (place == TInstancePlace::Socket) {
            const QDeadlineTimer deadline(kTimeoutMs);
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(path);
            if (socket->waitForConnected(InstanceMsLeft(deadline))) {
                const int count = InstanceAskCount(*socket, deadline);
                if (count < 0) {
                    // A copy that does not answer: run as if allowed.
                    socket->abort();
                    return unguarded("the running copy does not answer");
                }
                if (count < MaxInstances) {
                    socket->putChar(kRegister);
                    socket->flush();
                    registration_ = socket.release();
                    registration_->setParent(this);
                    guarding_ = true;
                    return true;
                }
                counted_ = false;
                refused_ = true;
                if (OnMaxInstancesReached)
                    OnMaxInstancesReached(this, 0);
                socket->putChar(kToFront);
                socket->flush();
                if (socket->bytesToWrite() > 0)
                    socket->waitForBytesWritten(kTimeoutMs);
                socket->abort();
                return false;
            }
            // A listener that takes no connection within the time.
            if (socket->state() == QLocalSocket::ConnectingState)
                return unguarded("the running copy does not answer");
            // Nobody listens on the name (refused, unlike a name that has
            // gone in the meantime): what is left there belongs to a copy
            // that ended without closing it. Clear it (once) and take it.
            const bool refused = socket->error() == QLocalSocket::ConnectionRefusedError;
            socket.reset();
            if (!cleared && refused) {
                cleared = true;
                if (InstancePlace(name) == TInstancePlace::Socket)
                    QFile::remove(path);
            }
        }
        const TListen listened = Listen(path);
        if (listened == TListen::Listening) {
            guarding_ = true;
            listenCheck_ = new QTimer(this);
            connect(listenCheck_, &QTimer::timeout, this, &TadpInstanceControl::ListenAgainIfStopped);
            listenCheck_->start(kListenCheckMs);
            return true;
        }
        // Taken in the meantime: look again; anything else will not mend by
        // trying again.
        if (listened == TListen::Failed)
            break;
    }
    // The name cannot be taken: run unguarded rather than not at all.
    return unguarded("the meeting socket cannot be made");
}

void TadpInstanceControl::BringWindowToFront()
{
    QWidget *target = QApplication::activeWindow();
    if (!target)
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() || w->isMinimized()) {
                target = w;
                break;
            }
    if (!target)
        return;
    if (target->isMinimized())
        target->showNormal();
    target->raise();
    target->activateWindow();
}

}  // namespace dulo
