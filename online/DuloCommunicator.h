#pragma once
// The request layer of the program's own server requests: the base of the
// verification and lodgment requests, the common reply elements, the error
// box, the connect prompt, the frame-button guard and the cursor guards.
#include "online/DuloHTTP.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

class QWidget;

namespace dulo {

// A reply that passed the screening but cannot be read (no numeric F01, a
// first-time flag that is not a boolean): the request ends as a local failure.
class EReplyUnreadable : public std::runtime_error {
public:
    explicit EReplyUnreadable(const char *what) : std::runtime_error(what) {}
};

constexpr int kLocalFailureStatus = 1030;

class TDuloCommunicator {
public:
    TDuloCommunicator();
    virtual ~TDuloCommunicator();
    TDuloCommunicator(const TDuloCommunicator &) = delete;
    TDuloCommunicator &operator=(const TDuloCommunicator &) = delete;

    // The transfer; true when it returned. A failure sets Status 1030 and
    // Message to the coded text ("... (Code: c8006)") or empty.
    bool Send(const QString &url, const QString &method);

    // F10, F01, F11 and F20 in this order. Raises EReplyUnreadable when F01
    // is missing or not a number.
    void ReadReply();

    QString ClientVersion;
    QString ProgramDigest;
    QString MachineDetails;
    QString SessionId;
    QString MachineAddress;
    QString ServerText;
    int Status = 0;
    QString Message;
    std::unique_ptr<TDuloHTTP> HTTP;

protected:
    // Send, then `reader` when it returned; a reply the reader cannot read,
    // or a request that could not be built (no signing key), ends as Status
    // 1030 with an empty Message.
    void Exchange(const std::function<QString()> &buildUrl, const QString &method, const std::function<void()> &reader);
};

// Fills the version, digest and either the kept session id or the machine
// details, and installs the reply screening.
void PrepareCommunicator(TDuloCommunicator &request);

// The program file whose version and digest are sent (X26, X28): the running
// program unless a test names another.
void SetRequestProgramFile(const QString &path);
QString RequestProgramFile();

// The error box; `line` gets "status: message" (the general text for an
// empty message). Stores the message in field 2294.
void ShowServerError(int status, const QString &message, bool verification, QString &line);
// The box text alone (heading, line, help advice), for the same arguments.
QString ServerErrorBoxText(int status, const QString &message, bool verification, QString &line);

// The connect prompt; true on OK.
bool AskToConnectToInternet(QWidget *owner = nullptr);

// Enables or disables the interview frame's "&Next", "&Prev" and "&Close".
void SetFrameButtons(QWidget *frame, bool nextEnabled, bool previousEnabled, bool closeEnabled);

// Disables the frame's buttons for its lifetime and enables them again when
// it ends, also when the request raised.
class TFrameButtonsGuard {
public:
    explicit TFrameButtonsGuard(QWidget *frame);
    ~TFrameButtonsGuard();
    TFrameButtonsGuard(const TFrameButtonsGuard &) = delete;
    TFrameButtonsGuard &operator=(const TFrameButtonsGuard &) = delete;

private:
    QPointer<QWidget> frame_;
};

// Runs `action` with `screen` and puts back the cursor that was shown
// before, also when the action raises.
void RunRestoringCursor(const std::function<void(QWidget *)> &action, QWidget *screen);
bool RunRestoringCursorResult(const std::function<bool(QWidget *)> &action, QWidget *screen);

}  // namespace dulo
