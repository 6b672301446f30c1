#pragma once
// Keeps a second copy of the program from running: a new copy that finds
// the permitted number of copies running brings the running copy's window
// to the front and ends before its main window shows.
//
// The running copies meet on a local socket named after the program file,
// in the user's own runtime folder (no other user can enter it, so no other
// user can take the name). The first copy listens; every further allowed
// copy stays connected, so the count is the listener plus its connections
// (a few dozen at most). A listener that stops because the descriptor table
// is full listens again once descriptors are free.
// A copy that ends, or is killed, drops its connection (and a killed
// listener's stale socket is cleared by the next start), so nothing is left
// to block the next start.
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <sys/types.h>

#include <functional>
#include <stdexcept>

class QLocalServer;
class QLocalSocket;
class QTimer;
class QWidget;

namespace dulo {

class EInstanceControl : public std::runtime_error {
public:
    EInstanceControl() : std::runtime_error("Only one copy of this component can be dropped on a form!") {}
};

// Sender and the (stand-in) handle of the copy that registered last.
using TMaxInstancesReachedEvent = std::function<void(QObject *sender, quintptr lastInstanceHandle)>;

class TadpInstanceControl : public QObject {
    Q_OBJECT
public:
    explicit TadpInstanceControl(QObject *parent = nullptr);
    ~TadpInstanceControl() override;

    bool Enabled = true;
    int MaxInstances = 1;
    TMaxInstancesReachedEvent OnMaxInstancesReached;
    // What the running copy does when a refused copy asks it to the front;
    // by default the active or first visible top-level window is restored
    // and raised.
    std::function<void()> OnBringToFront;

    // The meeting name; by default the program file's name without blanks
    // and backslashes (letter case kept), with the user's id.
    QString MappingName() const;
    // Where the socket of that name lives: in the user's runtime folder, or,
    // when that is missing or open to others, in a private folder under the
    // user's cache folder (never under a shared name). Empty when neither
    // can be had.
    QString SocketPath() const;
    void SetMappingName(const QString &name) { mappingName_ = name; }

    // The check. False when this copy must end (the caller then ends it).
    bool Loaded();
    bool Refused() const { return refused_; }
    // False when the guard could not be set up and this copy runs unguarded.
    bool Guarding() const { return guarding_; }
    bool Counted() const { return counted_; }
    // Copies counted by the listening copy (itself included).
    int RunningCount() const;

    static void BringWindowToFront();

private:
    enum class TListen { Listening, Taken, Failed };
    TListen Listen(const QString &path);
    void ListenAgainIfStopped();
    void StopListening();
    void OnNewConnection();
    void OnPeerReadable(QLocalSocket *peer);
    void DropPeer(QLocalSocket *peer);

    QString mappingName_;
    QLocalServer *server_ = nullptr;
    QTimer *listenCheck_ = nullptr;
    // The socket file this copy made, so that only it is removed at the end.
    QString listenPath_;
    dev_t listenDev_ = 0;
    ino_t listenIno_ = 0;
    // Connections that have not registered yet, oldest first, and those of
    // copies that registered and stay.
    QList<QLocalSocket *> waiting_;
    QSet<QLocalSocket *> registered_;
    QLocalSocket *registration_ = nullptr;
    bool counted_ = true;
    bool refused_ = false;
    bool guarding_ = false;
};

}  // namespace dulo
