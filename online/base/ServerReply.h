#pragma once
// Reading the servers' replies: the tagged elements ("<F01>0</F01>"), the
// screening of a reply for the servers' failure pages, and the split of a
// "code|message" element. None of it touches the network.
#include <QString>

#include <stdexcept>

namespace dulo {

// A reply the screening refused; its code and text never reach the user as
// such (the request ends as a local failure).
class EDuloServerException : public std::runtime_error {
public:
    EDuloServerException(int code, const QString &message)
        : std::runtime_error(message.toStdString()), Code(code), message_(message) {}
    const QString &message() const { return message_; }
    int Code;

private:
    QString message_;
};

// The value of element `name` in `reply`: unchanged when the opening tag is
// absent; the text up to the first closing tag, or empty when that is
// missing or lies before the opening tag. The first of a doubled element wins. Case-sensitive; never raises.
void ReplyField(const QString &reply, const QString &name, QString &value);

// The reply check: raises EDuloServerException for an empty reply and for
// the servers' busy, recovery-limit, secure-channel and script-error pages;
// a reply with both log-details tags is always accepted.
void ScreenServerReply(const QString &reply);

// Code before the first "|", message after it; without "|": "9999" and "".
void SplitCodeMessage(const QString &text, QString &code, QString &message);

}  // namespace dulo
