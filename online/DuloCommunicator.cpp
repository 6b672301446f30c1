/*
 * Carries a server request over the program's HTTP transport and turns failures into a status and
 * a user message instead of an exception. Send maps exceptions to kLocalFailureStatus with a coded
 * message, ReadReply copies the reply's fields into the request, and Exchange builds the URL,
 * sends and reads in that order, stopping at the first failure. PrepareCommunicator fills in the
 * client version, program digest, reply check and either the kept session or the machine details.
 * The other helpers show server errors, ask the user to connect, disable the frame's buttons for a
 * while, and restore the cursor around an action.
 */
#include "online/DuloCommunicator.h"

#include "online/ConnectToInternetForm.h"
#include "online/base/ComputerInfo.h"
#include "online/base/ServerReply.h"
#include "online/base/ServiceSettings.h"
#include "platform/MessageDialogs.h"
#include "store/CommonUtilsUnit.h"
#include "store/DuloFields.h"
#include "store/ErrorCodes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <optional>

namespace dulo {

namespace {

// A function-local static exists from its first use, whatever the static initialisation order;
// empty means the running program's own file.
QString &ProgramFileOverride()
{
    static QString path;
    return path;
}

}  // namespace

TDuloCommunicator::TDuloCommunicator() : HTTP(std::make_unique<TDuloHTTP>()) {}

TDuloCommunicator::~TDuloCommunicator() = default;

bool TDuloCommunicator::Send(const QString &url, const QString &method)
{
    try {
        HTTP->Send(url, method);
        return true;
    } catch (const std::exception &e) {
        Status = kLocalFailureStatus;
        QString text;
        // Only std::exception-derived errors are caught. The text comes from the transport or
        // server exception's message, otherwise from what().
        if (const auto *t = dynamic_cast<const ETransportError *>(&e))
            text = t->message();
        else if (const auto *s = dynamic_cast<const EDuloServerException *>(&e))
            text = s->message();
        else
            text = QString::fromUtf8(e.what());
        // The code table is loaded and freed around this single lookup; an empty code means the
        // text matched nothing.
        LoadErrorCodes();
        const QString code = ErrorCodeForMessage(text);
        FreeErrorCodes();
        const auto *transport = dynamic_cast<const ETransportError *>(&e);
        // A cancelled transfer always says so and adds the code when one was found. Any other
        // failure gets the generic retry text only with a code; otherwise Message is left empty.
        if (transport && transport->kind() == TTransferFailure::Cancelled)
            Message = QStringLiteral("The request was cancelled.") +
                      (code.isEmpty() ? QString() : QStringLiteral(" (Code: c") + code + QLatin1Char(')'));
        else
            Message = code.isEmpty() ? QString()
                                     : QStringLiteral("A problem has occurred. Please Try again. (Code: c") + code +
                                           QLatin1Char(')');
        return false;
    }
}

void TDuloCommunicator::ReadReply()
{
    HTTP->ReplyField(QStringLiteral("F10"), ServerText);
    QString status;
    HTTP->ReplyField(QStringLiteral("F01"), status);
    bool ok = false;
    const int number = status.trimmed().toInt(&ok);
    // F01 must be an integer after trimming (" 200 " gives 200). Otherwise the reply is
    // unreadable, with ServerText already taken from F10 and Status unchanged.
    if (!ok)
        throw EReplyUnreadable("reply without a numeric status");
    Status = number;
    QString f11;
    HTTP->ReplyField(QStringLiteral("F11"), f11);
    QString code;
    // F11 is split into a code and the message; only the message is kept.
    SplitCodeMessage(f11, code, Message);
    QString f20;
    HTTP->ReplyField(QStringLiteral("F20"), f20);
    // An empty F20 keeps the current session. A non-empty one replaces this request's id and also
    // goes to SetServerSessionId.
    if (!f20.isEmpty()) {
        SessionId = f20;
        SetServerSessionId(f20);
    }
}

void TDuloCommunicator::Exchange(const std::function<QString()> &buildUrl, const QString &method,
                                 const std::function<void()> &reader)
{
    QString url;
    // A missing signing key while building the URL ends the exchange before sending, as a local
    // failure with no message. Other exceptions from buildUrl or reader propagate.
    try {
        url = buildUrl();
    } catch (const ESigningKeyMissing &) {
        Status = kLocalFailureStatus;
        Message.clear();
        return;
    }
    // Send has already set Status and Message on failure.
    if (!Send(url, method))
        return;
    try {
        reader();
    } catch (const EReplyUnreadable &) {
        Status = kLocalFailureStatus;
        Message.clear();
    }
}

void SetRequestProgramFile(const QString &path) { ProgramFileOverride() = path; }

QString RequestProgramFile()
{
    // The version and digest of every request come from this file.
    return ProgramFileOverride().isEmpty() ? QCoreApplication::applicationFilePath() : ProgramFileOverride();
}

void PrepareCommunicator(TDuloCommunicator &request)
{
    const QString program = RequestProgramFile();
    request.ClientVersion = GetFileVersionText(program);
    request.ProgramDigest = MD5HexOf(program);
    request.HTTP->ReplyCheck = &ScreenServerReply;
    const QString kept = GetServerSessionId();
    // With a kept session id, the machine details are not gathered and keep whatever they held.
    if (!kept.isEmpty()) {
        request.SessionId = kept;
        return;
    }
    try {
        GetEncryptedComputerInfo(request.MachineAddress, request.MachineDetails);
    } catch (const ESigningKeyMissing &) {
        // Left empty: the request itself is refused when it is signed.
        request.MachineAddress.clear();
        request.MachineDetails.clear();
    }
}

QString ServerErrorBoxText(int status, const QString &message, bool verification, QString &line)
{
    // Status 403 with a blank message gives "403: A problem has occurred. Please Try again."; the
    // line is returned through `line` and also placed in the box text.
    line = QString::number(status) + QStringLiteral(": ") +
           (message.trimmed().isEmpty() ? QStringLiteral("A problem has occurred. Please Try again.") : message);
    const QString heading = verification ? QStringLiteral("An error has occurred during the verification process.")
                                         : QStringLiteral("An error has occurred during the security / lodgment process");
    return heading + QStringLiteral("\n\n") + line + QStringLiteral("\n\n\n") +
           QStringLiteral("Press Help to read the troubleshooting guide.") + QStringLiteral("\n\n") +
           ServerErrorHelpText();
}

void ShowServerError(int status, const QString &message, bool verification, QString &line)
{
    // The raw message, even a blank one, is stored in field 2294 before the box is shown.
    SetFieldStr(2294, message);
    const QString text = ServerErrorBoxText(status, message, verification, line);
    AppMessageDlg(text, mtError, Btn(mbOK) | Btn(mbHelp));
}

bool AskToConnectToInternet(QWidget *owner)
{
    // The active window may be null too; the dialog then has no parent and is not centred.
    TConnectToInternetForm form(owner ? owner : QApplication::activeWindow());
    return form.exec() == mrOk;
}

void SetFrameButtons(QWidget *frame, bool nextEnabled, bool previousEnabled, bool closeEnabled)
{
    // Buttons are found by object name anywhere below frame, and a name with no match is skipped.
    if (!frame)
        return;
    const std::pair<const char *, bool> buttons[] = {
        {"BtnNext", nextEnabled}, {"BtnPrev", previousEnabled}, {"BtnCancel", closeEnabled}};
    for (const auto &[name, enabled] : buttons)
        if (auto *b = frame->findChild<QAbstractButton *>(QLatin1String(name)))
            b->setEnabled(enabled);
}

// Disables all three buttons for the guard's lifetime and enables all three when it is destroyed,
// whatever state they had before.
TFrameButtonsGuard::TFrameButtonsGuard(QWidget *frame) : frame_(frame) { SetFrameButtons(frame, false, false, false); }

TFrameButtonsGuard::~TFrameButtonsGuard() { SetFrameButtons(frame_, true, true, true); }

namespace {

class CursorKeeper {
public:
    CursorKeeper()
    {
        if (const QCursor *c = QGuiApplication::overrideCursor())
            shape_ = c->shape();
    }
    ~CursorKeeper()
    {
        // With no override at the start, every override pushed since is popped back to the normal
        // cursor. Otherwise the saved shape replaces the top override, or is pushed again if the
        // stack was emptied.
        if (!shape_) {
            while (QGuiApplication::overrideCursor())
                QGuiApplication::restoreOverrideCursor();
        } else if (QGuiApplication::overrideCursor()) {
            QGuiApplication::changeOverrideCursor(QCursor(*shape_));
        } else {
            QGuiApplication::setOverrideCursor(QCursor(*shape_));
        }
    }

private:
    std::optional<Qt::CursorShape> shape_;
};

}  // namespace

void RunRestoringCursor(const std::function<void(QWidget *)> &action, QWidget *screen)
{
    // The keeper's destructor restores the cursor even when the action throws.
    CursorKeeper keeper;
    action(screen);
}

bool RunRestoringCursorResult(const std::function<bool(QWidget *)> &action, QWidget *screen)
{
    CursorKeeper keeper;
    return action(screen);
}

}  // namespace dulo
