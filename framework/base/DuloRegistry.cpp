/*
 * Reads the program's network settings from the local-machine registry. Numbered values under
 * KeyPath() and named values under the client key are deciphered with a key derived from a pass
 * phrase stored as plain text, then cut to their first line. The service address getters combine a
 * stored address with the https switch through ApplyScheme, or fall back to built-in https
 * defaults. Proxy settings pass through a process-wide cache, and an installed prompt may be asked
 * for credentials when authentication is on but a user or password is missing.
 */
#include "framework/base/DuloRegistry.h"

#include "platform/Cp1252.h"
#include "store/Cipher.h"
#include "store/CommonUtilsUnit.h"
#include "store/TextVariables.h"

#include <QBuffer>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

namespace dulo {

namespace {

// Process-wide copy of the last proxy settings; the user and password persist between
// GetProxySettings calls until ClearProxyCache resets them.
struct ProxyCache {
    QString server;
    QString port;
    QString user;
    QString password;
    bool authenticate = false;
};

ProxyCache &cache()
{
    static ProxyCache c;
    return c;
}

// Holds the installed credentials prompt; it is empty until SetCredentialsPrompt is called, and an
// empty prompt is never invoked.
TDuloRegistry::CredentialsPrompt &prompt()
{
    static TDuloRegistry::CredentialsPrompt p;
    return p;
}

// Source of the key material for DecryptValue; a missing or non-text value gives an empty pass
// phrase.
QString PassPhrase()
{
    const QVariant v = ReadRegistryValue(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Dulo\\Client"),
                                         QStringLiteral("SettingsPassPhrase"));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

// Cuts text at its first CR or LF: "abc\r\ndef" gives "abc", and text with neither comes back
// whole.
QString FirstLine(const QString &text)
{
    qsizetype end = text.size();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')) {
            end = i;
            break;
        }
    return text.left(end);
}

bool IsLoopbackHost(QString host)
{
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    if (host == QLatin1String("::1") || host.compare(QLatin1String("0:0:0:0:0:0:0:1"), Qt::CaseInsensitive) == 0)
        return true;
    // 127.0.0.0/8: four numbers 0..255, the first 127.
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 0 || n > 255 || part.isEmpty() || part.size() > 3)
            return false;
    }
    return parts[0].toInt() == 127;
}

// The host of an address without its scheme ("host:port/path").
QString HostOf(const QString &rest)
{
    // Prefixing a scheme lets QUrl split off the port and path, so "localhost:8080/x" gives
    // "localhost" and "[::1]:80" gives "::1". When QUrl finds no host, everything before the first
    // slash is taken.
    const QUrl url(QStringLiteral("https://") + rest);
    if (url.isValid() && !url.host().isEmpty())
        return url.host();
    qsizetype end = rest.indexOf(QLatin1Char('/'));
    return end < 0 ? rest : rest.left(end);
}

// Text to boolean: empty is false, a number is true when not zero, "True"
// and "False" in any case; anything else is refused.
bool ReadBoolean(const QString &text)
{
    if (text.isEmpty())
        return false;
    bool isNumber = false;
    // The number test runs on trimmed text, but the True/False tests run on the text as given, so
    // " 1 " reads as true while " true " throws.
    const double n = text.trimmed().toDouble(&isNumber);
    if (isNumber)
        return n != 0;
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    throw ERegistryException(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

// An empty stored address gives the https default unchanged (it is not passed through
// ApplyScheme), or empty when useDefault is false. A stored address gets its scheme from the value
// named 37, which is read as the https switch.
QString Address(const char *setting, bool useDefault, const QString &defaultAddress)
{
    const QString stored = TDuloRegistry::ReadValue(QString::fromLatin1(setting));
    const QString httpsSwitch = TDuloRegistry::ReadValue(QStringLiteral("37"));
    if (stored.isEmpty())
        return useDefault ? defaultAddress : QString();
    return TDuloRegistry::ApplyScheme(stored, httpsSwitch);
}

}  // namespace

const QString &TDuloRegistry::KeyPath()
{
    static const QString k = QStringLiteral("SOFTWARE\\Microsoft\\RU2008");
    return k;
}

QString TDuloRegistry::VerificationHost() { return QStringLiteral("verification.quarbel.gov.au"); }
QString TDuloRegistry::LodgementHost() { return QStringLiteral("lodgment.quarbel.gov.au"); }

void TDuloRegistry::SetCredentialsPrompt(CredentialsPrompt p) { prompt() = std::move(p); }

namespace {

// An enciphered value as stored: bytes, or nothing (empty text).
QString DecipherStored(const QVariant &v, const QString &name)
{
    // An absent value gives empty, a non-byte type throws ERegistryException naming the value, and
    // empty bytes give empty without any deciphering.
    if (!v.isValid())
        return QString();
    if (v.typeId() != QMetaType::QByteArray)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    QByteArray bytes = v.toByteArray();
    if (bytes.isEmpty())
        return QString();
    // DecryptValue reads from a device, so the byte array is wrapped in a read-only buffer.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return TDuloRegistry::DecryptValue(buffer);
}

}  // namespace

QString TDuloRegistry::ReadValue(const QString &name)
{
    // Only canonical numerals from 0 to 50 name a value. "07" and "51" give empty without touching
    // the registry, because QString::number(7) is "7".
    bool ok = false;
    const int number = name.toInt(&ok);
    if (!ok || number < 0 || number > 50 || QString::number(number) != name)
        return QString();
    return DecipherStored(ReadRegistryValue(RegistryRoot::LocalMachine, KeyPath(), name), name);
}

namespace {

QVariant NamedValue(const QString &name)
{
    QString key = ClientSettingsKeyPath();
    QString value = name;
    // The name splits at its last backslash: "Services\SigningKey" reads the value "SigningKey"
    // under ClientSettingsKeyPath() plus "\Services". A name without a backslash is read directly
    // under the client key.
    const qsizetype cut = name.lastIndexOf(QLatin1Char('\\'));
    if (cut >= 0) {
        key += QLatin1Char('\\') + name.left(cut);
        value = name.mid(cut + 1);
    }
    return ReadRegistryValue(RegistryRoot::LocalMachine, key, value);
}

}  // namespace

QString TDuloRegistry::ReadNamedPlainValue(const QString &name)
{
    const QVariant v = NamedValue(name);
    // Any stored type is converted with toString; an absent value gives empty.
    return v.isValid() ? v.toString() : QString();
}

QString TDuloRegistry::ReadNamedValue(const QString &name)
{
    return DecipherStored(NamedValue(name), name);
}

QString TDuloRegistry::DecryptValue(QIODevice &stream)
{
    // The key is derived anew on each call, so a changed pass phrase takes effect on the next
    // read.
    const QByteArray key = GenerateKey(PassPhrase(), 32, "settings");
    QByteArray plain;
    // A wrong pass phrase deciphers to garbage: a last block that is not as
    // the encipherer writes it, or bytes that are not text. Such a value
    // holds no setting, as one that deciphers to nothing.
    // A value too short to be enciphered at all holds none either: it must
    // not end the program.
    try {
        if (!TripleDESCBCDecipherChecked(stream.readAll(), key, plain))
            return QString();
    } catch (const ECipherException &) {
        return QString();
    }
    // Any byte in the listed set, or any control byte other than CR, LF and tab, rejects the whole
    // value as not text.
    for (char c : plain) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\r' && b != '\n' && b != '\t') || b == 0x7f || b == 0x81 || b == 0x8d || b == 0x8f ||
            b == 0x90 || b == 0x9d)
            return QString();
    }
    // The bytes are read as Windows-1252, and only the first line is kept.
    return FirstLine(FromCp1252(plain));
}

QString TDuloRegistry::ApplyScheme(const QString &address, const QString &httpsSwitch)
{
    QString rest = address;
    bool storedHttps = false;
    // A stored scheme is stripped case-insensitively. Only a stored https is remembered, because
    // http is decided again below.
    if (rest.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        rest = rest.mid(8);
        storedHttps = true;
    } else if (rest.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
        rest = rest.mid(7);
    }
    // Plain http only ever reaches a test peer on this machine.
    const bool http = !storedHttps && httpsSwitch != QLatin1String("1") && IsLoopbackHost(HostOf(rest));
    return (http ? QStringLiteral("http://") : QStringLiteral("https://")) + rest;
}

QString TDuloRegistry::GetVerificationURL(bool useDefault)
{
    return Address("5", useDefault, QStringLiteral("https://") + VerificationHost() + QStringLiteral("/x40403.asp"));
}

QString TDuloRegistry::GetPrefillURL(bool useDefault)
{
    return Address("14", useDefault,
                   QStringLiteral("https://") + VerificationHost() +
                       QStringLiteral("/PrefillProxyOuter/PrefillProxyOuter.asmx"));
}

QString TDuloRegistry::GetLodgementURL(bool useDefault)
{
    return Address("22", useDefault, QStringLiteral("https://") + LodgementHost() + QStringLiteral("/x50503.asp"));
}

QString TDuloRegistry::GetAlertsURL(bool useDefault)
{
    return Address("34", useDefault,
                   QStringLiteral("https://") + VerificationHost() +
                       QStringLiteral("/AlertProxyOuter/AlertsProxyOuter.asmx"));
}

// Only the exact text "1" in value 48 turns diagnostics on; empty or any other text means off.
bool TDuloRegistry::DiagnosticsEnabled() { return ReadValue(QStringLiteral("48")) == QLatin1String("1"); }

QString TDuloRegistry::GetProxyServer(bool) { return ReadValue(QStringLiteral("8")); }
QString TDuloRegistry::GetProxyPort(bool) { return ReadValue(QStringLiteral("17")); }
QString TDuloRegistry::GetProxyUser(bool) { return ReadValue(QStringLiteral("24")); }
QString TDuloRegistry::GetProxyPassword(bool) { return ReadValue(QStringLiteral("39")); }

// An absent value reads as false. A value that is neither a number nor True/False throws
// ERegistryException out of this call and out of GetProxySettings.
bool TDuloRegistry::ProxyNeedsAuthentication() { return ReadBoolean(ReadValue(QStringLiteral("43"))); }

bool TDuloRegistry::GetProxySettings(QString &server, QString &port, QString &user, QString &password)
{
    // With no stored server, the call returns false and leaves the outputs untouched; a missing
    // port also shows a message.
    const QString s = GetProxyServer();
    if (s.isEmpty())
        return false;
    const QString p = GetProxyPort();
    if (p.isEmpty()) {
        AppShowMessage(QStringLiteral("Proxy settings does not contain a port number"));
        return false;
    }
    ProxyCache &c = cache();
    c.server = s;
    c.port = p;
    c.authenticate = ProxyNeedsAuthentication();
    // Cached user and password take precedence over the stored ones, so credentials entered at a
    // prompt are reused on later calls.
    if (c.user.isEmpty())
        c.user = GetProxyUser();
    if (c.password.isEmpty())
        c.password = GetProxyPassword();
    // Without authentication the cached credentials are dropped, so a later switch to
    // authentication reads them again.
    if (!c.authenticate) {
        c.user.clear();
        c.password.clear();
    } else if (c.user.isEmpty() || c.password.isEmpty()) {
        // The system user name fills a missing user before the prompt. If no prompt is installed
        // or the user declines, the values stay as they are, possibly empty, and the call still
        // returns true.
        if (c.user.isEmpty())
            c.user = GetWindowsUserName();
        QString u = c.user;
        QString pw = c.password;
        if (prompt() && prompt()(u, pw)) {
            c.user = u;
            c.password = pw;
        }
    }
    server = c.server;
    port = c.port;
    user = c.user;
    password = c.password;
    return true;
}

void TDuloRegistry::ClearProxyCache() { cache() = ProxyCache(); }

QString GetWindowsUserName()
{
    // The effective user's account name is preferred over the USER variable; either one is cut to
    // 255 characters.
    if (const passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name).left(255);
    return qEnvironmentVariable("USER").left(255);
}

QString CodesToString(const int32_t *codes, int lastIndex)
{
    QByteArray bytes;
    // lastIndex is inclusive, so -1 gives empty. Only the low byte of each code counts, so 0x141
    // becomes 0x41, which is then read as Windows-1252.
    for (int i = 0; i <= lastIndex; ++i)
        bytes.append(char(codes[i] & 0xff));
    return FromCp1252(bytes);
}

}  // namespace dulo
