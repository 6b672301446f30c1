#include "framework/InstanceControl.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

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

TadpInstanceControl::~TadpInstanceControl()
{
    if (theGuard == this)
        theGuard = nullptr;
    if (registration_)
        registration_->abort();
    if (server_)
        server_->close();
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

bool TadpInstanceControl::Listen()
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &TadpInstanceControl::OnNewConnection);
    if (server_->listen(SocketPath()))
        return true;
    delete server_;
    server_ = nullptr;
    return false;
}

int TadpInstanceControl::RunningCount() const { return server_ ? 1 + clients_ : 0; }

void TadpInstanceControl::OnNewConnection()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->bytesAvailable() > 0) {
                char request = 0;
                if (!socket->getChar(&request))
                    break;
                switch (request) {
                case kAskCount: {
                    const QByteArray answer = QByteArray::number(RunningCount()) + '\n';
                    socket->write(answer);
                    socket->flush();
                    break;
                }
                case kRegister:
                    if (!socket->property("registered").toBool()) {
                        socket->setProperty("registered", true);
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
            }
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            if (socket->property("registered").toBool()) {
                socket->setProperty("registered", false);
                --clients_;
            }
            socket->deleteLater();
        });
    }
}

int TadpInstanceControl::AskCount(QLocalSocket &socket)
{
    socket.putChar(kAskCount);
    socket.flush();
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kTimeoutMs))
            return -1;
    }
    bool ok = false;
    const int count = socket.readLine().trimmed().toInt(&ok);
    return ok ? count : -1;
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
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto *socket = new QLocalSocket(this);
        socket->connectToServer(path);
        if (socket->waitForConnected(kTimeoutMs)) {
            const int count = AskCount(*socket);
            if (count < 0) {
                // A copy that does not answer: run as if allowed.
                socket->abort();
                delete socket;
                return unguarded("the running copy does not answer");
            }
            if (count < MaxInstances) {
                socket->putChar(kRegister);
                socket->flush();
                registration_ = socket;
                guarding_ = true;
                return true;
            }
            counted_ = false;
            refused_ = true;
            if (OnMaxInstancesReached)
                OnMaxInstancesReached(this, 0);
            socket->putChar(kToFront);
            socket->flush();
            socket->waitForBytesWritten(kTimeoutMs);
            socket->disconnectFromServer();
            delete socket;
            return false;
        }
        delete socket;
        if (Listen()) {
            guarding_ = true;
            return true;
        }
        // Nobody answers on the name: what is left there belongs to a copy
        // that ended without closing it. Clear it and try once more.
        if (attempt == 0)
            QLocalServer::removeServer(path);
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
