/*
 * Turns the built-in error table into codes and messages in both directions. RawTable reads the
 * resource once and keeps it for the program's life. LoadErrorCodes builds from it a second,
 * normalised copy that only ErrorCodeForMessage uses and that exists until FreeErrorCodes. The
 * message builders fill placeholders from RawTable directly, so they work whether or not the table
 * is loaded. The server session identifier is kept here as well and is forgotten by the return
 * session's reset.
 */
#include "store/ErrorCodes.h"

#include "platform/Cp1252.h"
#include "store/CommonUtilsUnit.h"
#include "store/ProgramState.h"
#include "store/TableResources.h"

#include <QFile>

#include <memory>
#include <utility>
#include <vector>

namespace dulo {

namespace {

const QChar kBar = QLatin1Char('|');

struct TRawLine {
    int code;
    QString message;   // as stored, placeholders included
};

// The table as built in: read once, never changes.
const std::vector<TRawLine> &RawTable()
{
    // Built on first use only; a resource that cannot be opened leaves the table empty for good,
    // since the static is never built again.
    static const std::vector<TRawLine> table = [] {
        InitTableResources();
        std::vector<TRawLine> lines;
        QFile file(QStringLiteral(":/ERROR_CODES"));
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        const QString text = FromCp1252(file.readAll());
        for (const QString &line : text.split(QStringLiteral("\r\n"))) {
            // A line with no "=" or with "=" as its first character has no code and is skipped, as
            // is one whose code part is not a number.
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq <= 0)
                continue;
            bool ok = false;
            const int code = line.left(eq).toInt(&ok);
            if (ok)
                lines.push_back({code, line.mid(eq + 1)});
        }
        return lines;
    }();
    return table;
}

// The loaded table: normalised message and code text, in table order.
std::unique_ptr<std::vector<std::pair<QString, QString>>> g_loaded;

QString g_serverSessionId;

}  // namespace

void LoadErrorCodes()
{
    // The new table is filled before it replaces any table already loaded. Each message loses its
    // "|...|" segments and each code becomes four zero-padded digits, so 12 would give "0012".
    auto loaded = std::make_unique<std::vector<std::pair<QString, QString>>>();
    for (const TRawLine &line : RawTable())
        loaded->emplace_back(StripDelimitedSegments(line.message),
                             QStringLiteral("%1").arg(line.code, 4, 10, QLatin1Char('0')));
    g_loaded = std::move(loaded);
}

void FreeErrorCodes() { g_loaded.reset(); }

bool ErrorCodesLoaded() { return g_loaded != nullptr; }

QString StripDelimitedSegments(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    // Example: "a|x|b|c" keeps "a", drops "|x|", keeps "b", drops the unclosed "|" and keeps "c",
    // giving "abc".
    for (;;) {
        const qsizetype open = text.indexOf(kBar, pos);
        if (open < 0)
            break;
        out += QStringView(text).mid(pos, open - pos);
        const qsizetype close = text.indexOf(kBar, open + 1);
        // Without a closing "|" only the opening one goes.
        pos = close < 0 ? open + 1 : close + 1;
    }
    out += QStringView(text).mid(pos);
    return out;
}

QString DelimitedSegment(const QString &text, int n)
{
    qsizetype pos = 0;
    // An n below 1 never enters the loop and gives an empty text. Example: "a|x|b|y|" with n = 2
    // skips "|x|" and returns "y".
    for (int i = 1; n >= 1; ++i) {
        const qsizetype open = text.indexOf(kBar, pos);
        if (open < 0)
            return QString();
        const qsizetype close = text.indexOf(kBar, open + 1);
        if (i == n)
            return close < 0 ? QString() : text.mid(open + 1, close - open - 1);
        if (close < 0)
            return QString();
        pos = close + 1;
    }
    return QString();
}

QString ErrorCodeForMessage(const QString &message)
{
    if (!g_loaded)
        return QString();
    // The message is brought to the shape of the loaded texts: segments stripped and CR LF turned
    // into a space. The first line of the table that matches, ignoring case, gives the code.
    QString normalised = StripDelimitedSegments(message);
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const auto &[text, code] : *g_loaded) {
        if (text.compare(normalised, Qt::CaseInsensitive) != 0)
            continue;
        // SocketErrorMessage puts the system error number in the first segment, so the original
        // message still holds it here.
        if (code == QString::number(kSocketErrorCode))
            return code + QLatin1Char('-') + DelimitedSegment(message, 1);
        return code;
    }
    return QString();
}

QString ErrorMessageForCode(int code, const QStringList &values)
{
    for (const TRawLine &line : RawTable()) {
        if (line.code != code)
            continue;
        const QString &pattern = line.message;
        QString out;
        qsizetype pos = 0;
        int next = 0;
        // Each closed "|...|" pair takes the next value. Missing values leave an empty "||", extra
        // values are ignored, and an unclosed trailing "|" stays as written.
        for (;;) {
            const qsizetype open = pattern.indexOf(kBar, pos);
            const qsizetype close = open < 0 ? -1 : pattern.indexOf(kBar, open + 1);
            if (close < 0)
                break;
            QString value = next < values.size() ? values[next] : QString();
            ++next;
            value.replace(kBar, QLatin1Char('/'));
            out += QStringView(pattern).mid(pos, open - pos);
            out += kBar + value + kBar;
            pos = close + 1;
        }
        out += QStringView(pattern).mid(pos);
        return out;
    }
    return QString();
}

QString NetworkErrorMessage(int networkError, const QString &detail)
{
    // Network-layer failures 1..11 keep their number; proxy, content,
    // protocol and server failures (101.., 201.., 301.., 401..) fall into
    // blocks of ten codes whose last code stands for the group's unknown
    // error.
    int code = kNetworkErrorCodeBase + 49;
    // Examples: error 3 gives 8003, 102 gives 8052, 150 (or 100 itself) gives 8059, 250 gives
    // 8079, and anything outside 1..499 keeps 8049.
    if (networkError >= 1 && networkError <= 11)
        code = kNetworkErrorCodeBase + networkError;
    else if (networkError >= 101 && networkError <= 105)
        code = 8050 + (networkError - 100);
    else if (networkError >= 100 && networkError <= 199)
        code = 8059;
    else if (networkError >= 201 && networkError <= 207)
        code = 8060 + (networkError - 200);
    else if (networkError >= 200 && networkError <= 299)
        code = 8079;
    else if (networkError >= 301 && networkError <= 302)
        code = 8080 + (networkError - 300);
    else if (networkError >= 300 && networkError <= 399)
        code = 8089;
    else if (networkError >= 401 && networkError <= 403)
        code = 8090 + (networkError - 400);
    else if (networkError >= 400 && networkError <= 499)
        code = 8099;
    return ErrorMessageForCode(code, {detail});
}

QString TlsErrorMessage(int sslError, const QString &detail)
{
    // Example: certificate error 5 gives 8785; 0 or 40 give 8817.
    const int code = sslError >= 1 && sslError <= 36 ? kTlsErrorCodeBase + sslError : kTlsFailureErrorCode;
    return ErrorMessageForCode(code, {detail});
}

QString SocketErrorMessage(int systemError, const QString &detail)
{
    return ErrorMessageForCode(kSocketErrorCode, {QString::number(systemError), detail});
}

QString MovedAddressMessage(const QString &detail) { return ErrorMessageForCode(kMovedAddressErrorCode, {detail}); }

bool ShowServerMessage(const QString &reply)
{
    bool goOn = true;
    QString message = reply;
    // Only the first "|" splits the kind from the text; a text may contain further "|".
    const qsizetype bar = reply.indexOf(kBar);
    if (bar >= 0) {
        // Any kind other than "Information Continue" stops the caller once the message has been
        // shown.
        goOn = reply.left(bar) == QLatin1String("Information Continue");
        message = reply.mid(bar + 1);
    }
    // A kind with no text ("Error|") shows nothing and lets the caller go on.
    if (message.isEmpty())
        return true;
    AppMessageDlg(message, mtWarning, mbOKOnly);
    return goOn;
}

void SetServerSessionId(const QString &id)
{
    if (id.isEmpty())
        return;
    // The identifier belongs to the return being worked on: the return
    // session's reset forgets it.
    static const TResetRegistration resetRegistered = RegisterReturnSessionReset(ClearServerSessionId);
    g_serverSessionId = id;
}

QString GetServerSessionId() { return g_serverSessionId; }

void ClearServerSessionId() { g_serverSessionId.clear(); }

}  // namespace dulo
