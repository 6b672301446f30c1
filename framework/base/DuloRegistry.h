#pragma once
// The program's network settings: the addresses of the four server
// services, the proxy and its credentials, and the diagnostics switch. They
// are enciphered values of the one settings file (see platform/Settings.h),
// under the local machine root, key "SOFTWARE\Microsoft\RU2008", value names
// "0" to "50"; nothing in the program writes them. The pass phrase of their
// key is the plain value "SettingsPassPhrase" of "SOFTWARE\Dulo\Client".
//
// Service addresses are always https; only a loopback host (a test peer)
// may be addressed over http, and only when neither the stored address nor
// the switch asks for https.
#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>

class QIODevice;

namespace dulo {

// A settings value of the wrong kind, or a switch that is not a boolean.
class ERegistryException : public std::runtime_error {
public:
    explicit ERegistryException(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

class TDuloRegistry {
public:
    TDuloRegistry() = delete;

    // Asks the user for proxy credentials (the UI installs the dialog);
    // true when confirmed, the arguments then hold the entries.
    using CredentialsPrompt = std::function<bool(QString &user, QString &password)>;
    static void SetCredentialsPrompt(CredentialsPrompt prompt);

    static QString ReadValue(const QString &name);
    // Named values under the client key (`ClientSettingsKeyPath()`), the
    // name holding its sub-key ("Services\\SigningKey"): a plain text, and
    // one enciphered like the numbered values. Empty when not set.
    static QString ReadNamedPlainValue(const QString &name);
    static QString ReadNamedValue(const QString &name);
    static QString DecryptValue(QIODevice &stream);
    static QString ApplyScheme(const QString &address, const QString &httpsSwitch);

    static QString GetVerificationURL(bool useDefault);
    static QString GetPrefillURL(bool useDefault);
    static QString GetLodgementURL(bool useDefault);
    static QString GetAlertsURL(bool useDefault);
    static bool DiagnosticsEnabled();

    static QString GetProxyServer(bool useDefault = true);
    static QString GetProxyPort(bool useDefault = true);
    static QString GetProxyUser(bool useDefault = true);
    static QString GetProxyPassword(bool useDefault = true);
    static bool ProxyNeedsAuthentication();
    static bool GetProxySettings(QString &server, QString &port, QString &user, QString &password);
    // Empties the proxy cache (program exit; tests).
    static void ClearProxyCache();

    static QString VerificationHost();
    static QString LodgementHost();
    static const QString &KeyPath();
};

// The name of the user running the program, or empty.
QString GetWindowsUserName();

// The text of the low bytes of codes[0..lastIndex].
QString CodesToString(const int32_t *codes, int lastIndex);

}  // namespace dulo
