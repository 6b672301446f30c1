#include "framework/InstanceControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <utility>

namespace dulo {

namespace {
TadpInstanceControl *theGuard = nullptr;
constexpr int kTimeoutMs = 2000;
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

struct TadpInstanceControl::TPeer {
    int fd = -1;
    QSocketNotifier *notifier = nullptr;
    bool registered = false;
};

TadpInstanceControl::~TadpInstanceControl()
{
    if (theGuard == this)
        theGuard = nullptr;
    if (registrationFd_ >= 0)
        ::close(registrationFd_);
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

// Fills the socket address for a path; false when the path does not fit.
bool InstanceSocketAddress(const QByteArray &path, sockaddr_un &address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Milliseconds left, never negative.
int InstanceMsLeft(const QDeadlineTimer &deadline) { return int(qMax<qint64>(0, deadline.remainingTime())); }

// Waits for one of events on fd until the deadline; false on timeout or error.
bool InstanceWaitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, InstanceMsLeft(deadline));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

// Sends all bytes (never raising SIGPIPE when the other end has gone).
bool InstanceSendAll(int fd, const char *data, size_t size, const QDeadlineTimer &deadline)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n > 0) {
            data += n;
            size -= size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!InstanceWaitFor(fd, POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// How connecting to the meeting socket ended.
enum class TInstanceConnect { Connected, Nobody, Stale, Busy };

// Connects a non-blocking, close-on-exec socket to path. Nobody: no socket
// there (or it cannot be reached); Stale: a socket file nobody listens on;
// Busy: a listener that takes no connection within the time.
TInstanceConnect InstanceConnect(const QByteArray &path, const QDeadlineTimer &deadline, int &fd)
{
    fd = -1;
    sockaddr_un address;
    if (!InstanceSocketAddress(path, address))
        return TInstanceConnect::Nobody;
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return TInstanceConnect::Nobody;
    auto fail = [&fd](TInstanceConnect why) {
        ::close(fd);
        fd = -1;
        return why;
    };
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 || errno == EISCONN)
            return TInstanceConnect::Connected;
        switch (errno) {
        case EINTR:
        case EALREADY:
        case EINPROGRESS: {
            if (!InstanceWaitFor(fd, POLLOUT, deadline))
                return fail(TInstanceConnect::Busy);
            int error = 0;
            socklen_t length = sizeof error;
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                return fail(TInstanceConnect::Nobody);
            if (error == 0)
                return TInstanceConnect::Connected;
            errno = error;
            if (error == ECONNREFUSED)
                return fail(TInstanceConnect::Stale);
            return fail(TInstanceConnect::Nobody);
        }
        case EAGAIN:
            // The listener's queue is full: it is alive but does not take
            // connections now. Try again a little later.
            if (deadline.hasExpired())
                return fail(TInstanceConnect::Busy);
            ::poll(nullptr, 0, qMin(10, InstanceMsLeft(deadline)));
            continue;
        case ECONNREFUSED:
            return fail(TInstanceConnect::Stale);
        default:
            return fail(TInstanceConnect::Nobody);
        }
    }
}

// The listening copy's answer to a count request: a number and a line end.
// -1 when no such answer comes in time.
int InstanceAskCount(int fd, const QDeadlineTimer &deadline)
{
    if (!InstanceSendAll(fd, &kAskCount, 1, deadline))
        return -1;
    QByteArray line;
    while (!line.contains('\n')) {
        if (line.size() > 32)
            return -1;
        char buffer[64];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            line.append(buffer, n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!InstanceWaitFor(fd, POLLIN, deadline))
                return -1;
        } else {
            return -1;  // closed or failed before the answer was whole
        }
    }
    bool ok = false;
    const int count = line.left(line.indexOf('\n')).trimmed().toInt(&ok);
    return ok ? count : -1;
}

// What lies at the socket's place. A socket file of this user's may be a
// copy's; anything else (a plain file, a folder, a link) is never connected
// through, taken over or removed.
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

int TadpInstanceControl::Listen(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address;
    if (!InstanceSocketAddress(name, address))
        return ENAMETOOLONG;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return errno;
    auto fail = [fd](int error) {
        ::close(fd);
        return error;
    };
    // The folder is the user's own and closed to everybody else, so the
    // socket is out of others' reach from the moment bind makes it; it is
    // then also closed itself, for when the folder is opened later.
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return fail(errno);
    struct stat st {};
    if (InstancePlace(name, &st) != TInstancePlace::Socket)
        return fail(EACCES);  // replaced at once: not ours to remove
    if (::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 16) != 0) {
        const int error = errno;
        ::unlink(name.constData());
        return fail(error);
    }
    listenFd_ = fd;
    listenPath_ = name;
    listenDev_ = st.st_dev;
    listenIno_ = st.st_ino;
    listenNotifier_ = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(listenNotifier_, &QSocketNotifier::activated, this, &TadpInstanceControl::OnNewConnection);
    return 0;
}

void TadpInstanceControl::StopListening()
{
    while (!peers_.empty())
        DropPeer(peers_.back().get());
    if (listenFd_ < 0)
        return;
    delete listenNotifier_;
    listenNotifier_ = nullptr;
    ::close(listenFd_);
    listenFd_ = -1;
    // Remove the socket file, unless it is no longer the one this copy made
    // (a later copy may have cleared it and made its own).
    struct stat st {};
    if (InstancePlace(listenPath_, &st) == TInstancePlace::Socket && st.st_dev == listenDev_ && st.st_ino == listenIno_)
        ::unlink(listenPath_.constData());
    listenPath_.clear();
}

int TadpInstanceControl::RunningCount() const { return listenFd_ >= 0 ? 1 + clients_ : 0; }

void TadpInstanceControl::OnNewConnection()
{
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;  // none left (or none can be taken now)
        }
        auto peer = std::make_unique<TPeer>();
        peer->fd = fd;
        peer->notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        TPeer *p = peer.get();
        connect(peer->notifier, &QSocketNotifier::activated, this, [this, p] { OnPeerReadable(p); });
        peers_.push_back(std::move(peer));
    }
}

void TadpInstanceControl::OnPeerReadable(TPeer *peer)
{
    // Everything that arrived, then what it asks; a connection that sends
    // nothing never holds the listening copy up.
    QByteArray requests;
    bool closed = false;
    for (;;) {
        char buffer[256];
        const ssize_t n = ::recv(peer->fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            requests.append(buffer, n);
            if (requests.size() >= 4096)
                break;  // the rest on the next round
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            closed = true;
            break;
        }
    }
    // A window brought to the front may run events: this connection waits.
    peer->notifier->setEnabled(false);
    for (const char request : std::as_const(requests)) {
        switch (request) {
        case kAskCount: {
            const QByteArray answer = QByteArray::number(RunningCount()) + '\n';
            // An answer that does not fit at once goes to a peer that does
            // not read its answers: it is dropped, not waited for.
            const ssize_t n = ::send(peer->fd, answer.constData(), size_t(answer.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n != answer.size())
                closed = true;
            break;
        }
        case kRegister:
            if (!peer->registered) {
                peer->registered = true;
                ++clients_;
            }
            break;
        case kToFront:
            if (OnBringToFront)
                OnBringToFront();
            else
                BringWindowToFront();
            break;
        default:
            break;
        }
        if (closed)
            break;
    }
    if (closed)
        DropPeer(peer);
    else
        peer->notifier->setEnabled(true);
}

void TadpInstanceControl::DropPeer(TPeer *peer)
{
    if (peer->registered)
        --clients_;
    peer->notifier->setEnabled(false);
    peer->notifier->deleteLater();
    ::close(peer->fd);
    for (auto it = peers_.begin(); it != peers_.end(); ++it)
        if (it->get() == peer) {
            peers_.erase(it);
            break;
        }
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
            int fd = -1;
            const TInstanceConnect reached = InstanceConnect(name, deadline, fd);
            if (reached == TInstanceConnect::Busy)
                return unguarded("the running copy does not answer");
            if (reached == TInstanceConnect::Connected) {
                const int count = InstanceAskCount(fd, deadline);
                if (count < 0) {
                    // A copy that does not answer: run as if allowed.
                    ::close(fd);
                    return unguarded("the running copy does not answer");
                }
                if (count < MaxInstances) {
                    InstanceSendAll(fd, &kRegister, 1, deadline);
                    registrationFd_ = fd;
                    guarding_ = true;
                    return true;
                }
                counted_ = false;
                refused_ = true;
                if (OnMaxInstancesReached)
                    OnMaxInstancesReached(this, 0);
                InstanceSendAll(fd, &kToFront, 1, QDeadlineTimer(kTimeoutMs));
                ::close(fd);
                return false;
            }
            // Nobody listens on the name: what is left there belongs to a
            // copy that ended without closing it. Clear it (once) and take it.
            if (reached == TInstanceConnect::Stale && !cleared) {
                cleared = true;
                if (InstancePlace(name) == TInstancePlace::Socket)
                    ::unlink(name.constData());
            }
        }
        const int error = Listen(path);
        if (error == 0) {
            guarding_ = true;
            return true;
        }
        // Taken in the meantime (another copy starting at the same time):
        // look again; anything else will not mend by trying again.
        if (error != EADDRINUSE)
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
