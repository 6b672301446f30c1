#include "online/base/ServerReply.h"

namespace dulo {

void ReplyField(const QString &reply, const QString &name, QString &value)
{
    const QString open = QLatin1Char('<') + name + QLatin1Char('>');
    const qsizetype start = reply.indexOf(open);
    if (start < 0)
        return;
    const qsizetype from = start + open.size();
    // The first closing tag of the whole reply; one before the opening tag
    // gives an empty value.
    const qsizetype end = reply.indexOf(QStringLiteral("</") + name + QLatin1Char('>'));
    value = end < from ? QString() : reply.mid(from, end - from);
}

void ScreenServerReply(const QString &reply)
{
    if (reply.isEmpty())
        throw EDuloServerException(1005, QStringLiteral("Missing reply"));
    if (reply.contains(QLatin1String("<LOGDETAILS>"), Qt::CaseInsensitive) &&
        reply.contains(QLatin1String("</LOGDETAILS>"), Qt::CaseInsensitive))
        return;
    struct Rule {
        const char *text;
        int code;
        const char *message;
    };
    static const Rule rules[] = {
        {"The Dulo servers were busy. Please try again.", 1201, "Remote procedure call failed."},
        {"The server has reached the maximum recovery limit for the application during the processing of your "
         "request.",
         1202, "Error starting component."},
        {"HTTP 403.5 - Forbidden: SSL 128 required", 1204, "Insufficient ssl."},
        {"HTTP 500.100 - Internal Server", 1203, "ASP Error."},
    };
    for (const Rule &r : rules)
        if (reply.contains(QLatin1String(r.text), Qt::CaseInsensitive))
            throw EDuloServerException(r.code, QString::fromLatin1(r.message));
}

void SplitCodeMessage(const QString &text, QString &code, QString &message)
{
    const qsizetype bar = text.indexOf(QLatin1Char('|'));
    if (bar < 0) {
        code = QStringLiteral("9999");
        message.clear();
        return;
    }
    code = text.left(bar);
    message = text.mid(bar + 1);
}

}  // namespace dulo
