#include "online/base/ServiceSettings.h"

#include "framework/base/DuloRegistry.h"
#include "store/SaveOpen.h"

#include <cctype>

namespace dulo {

namespace {

QString PlainOr(const char *name, const QString &fallback)
{
    const QString v = TDuloRegistry::ReadNamedPlainValue(QString::fromLatin1(name));
    return v.trimmed().isEmpty() ? fallback : v;
}

// A whole number from 1 to `most`; anything else (none, text, zero,
// negative, too large) gives the default. A bound keeps a mistyped or
// planted setting from turning one request into hours of work or waiting.
int BoundedOr(const char *name, int fallback, int most)
{
    bool ok = false;
    const int v = TDuloRegistry::ReadNamedPlainValue(QString::fromLatin1(name)).trimmed().toInt(&ok);
    return ok && v > 0 && v <= most ? v : fallback;
}

bool IsHostLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > 63 || label.front() == QLatin1Char('-') || label.back() == QLatin1Char('-'))
        return false;
    for (QChar c : label)
        if (!(c.unicode() < 128 && (std::isalnum(c.toLatin1()) || c == QLatin1Char('-'))))
            return false;
    return true;
}

}  // namespace

bool IsHostAndPort(const QString &text)
{
    QStringView host = text;
    QStringView port;
    if (host.startsWith(QLatin1Char('['))) {
        // [IPv6 address], optionally :port
        const qsizetype close = host.indexOf(QLatin1Char(']'));
        if (close < 0)
            return false;
        const QStringView address = host.mid(1, close - 1);
        if (address.size() < 2 || !address.contains(QLatin1Char(':')))
            return false;
        for (QChar c : address)
            if (!(c.unicode() < 128 && (std::isxdigit(c.toLatin1()) || c == QLatin1Char(':') || c == QLatin1Char('.'))))
                return false;
        const QStringView rest = host.mid(close + 1);
        if (!rest.isEmpty() && !rest.startsWith(QLatin1Char(':')))
            return false;
        port = rest.isEmpty() ? QStringView() : rest.mid(1);
        if (!rest.isEmpty() && port.isEmpty())
            return false;
    } else {
        if (const qsizetype colon = host.indexOf(QLatin1Char(':')); colon >= 0) {
            port = host.mid(colon + 1);
            host = host.left(colon);
            if (port.isEmpty())
                return false;
        }
        if (host.isEmpty() || host.size() > 253)
            return false;
        for (QStringView label : host.split(QLatin1Char('.')))
            if (!IsHostLabel(label))
                return false;
    }
    if (!port.isEmpty()) {
        if (port.size() > 5)
            return false;
        for (QChar c : port)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        const int number = port.toInt();
        if (number < 1 || number > 65535)
            return false;
    }
    return true;
}

QString UpdateHost()
{
    const QString host = TDuloRegistry::ReadNamedPlainValue(QStringLiteral("Services\\UpdateHost")).trimmed();
    return IsHostAndPort(host) ? host : TDuloRegistry::VerificationHost();
}

namespace {

}  // namespace

QByteArray SigningKey()
{
    const QString text = TDuloRegistry::ReadNamedValue(QStringLiteral("Services\\SigningKey")).trimmed();
    if (text.size() != 32)
        throw ESigningKeyMissing();
    for (QChar c : text)
        if (!isxdigit(static_cast<unsigned char>(c.unicode() < 128 ? c.toLatin1() : 0)))
            throw ESigningKeyMissing();
    return QByteArray::fromHex(text.toLatin1());
}

QByteArray LodgmentKeySalt()
{
    return PlainOr("Lodgment\\KeySalt", QStringLiteral("dulo-lodgment-2008")).toUtf8();
}

int LodgmentKeyIterations() { return BoundedOr("Lodgment\\KeyIterations", 10000, kMaxKeyIterations); }

int ReadTimeoutMs() { return BoundedOr("Network\\ReadTimeoutMs", 300000, kMaxReadTimeoutMs); }

QString ExtraCAFile() { return TDuloRegistry::ReadNamedPlainValue(QStringLiteral("Network\\ExtraCAFile")).trimmed(); }

QString ServerErrorHelpText()
{
    QString text = PlainOr("Text\\ServerErrorHelp",
                           QStringLiteral("If the problem persists, please call the help desk on <@ITHelpDeskPhone>."));
    return text.replace(QLatin1String("<@ITHelpDeskPhone>"), HelpDeskPhone());
}

QString OnlineSafetyURL() { return PlainOr("Text\\OnlineSafetyURL", QStringLiteral("https://www.quarbel.gov.au/onlinesafety")); }

QString PaperReturnAddress()
{
    return PlainOr("Text\\PaperReturnAddress", QStringLiteral("The Quarbel\nGPO Box 9845\nIN YOUR CAPITAL CITY"));
}

}  // namespace dulo
