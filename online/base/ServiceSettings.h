#pragma once
// The settings of the server requests that are not service addresses: the
// signing key, the lodgment key derivation, the transport's trust and time-out,
// and the texts of the error box and the connect prompt. All read from the
// settings file under the client key; the program never writes them.
#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace dulo {

// No usable signing key is set: requests that need one are refused.
class ESigningKeyMissing : public std::runtime_error {
public:
    ESigningKeyMissing() : std::runtime_error("No signing key is set") {}
};

// `Services\SigningKey`: 32 hex digits, the 16-byte Blowfish key shared with
// the servers. Raises ESigningKeyMissing when unset or malformed.
QByteArray SigningKey();

// `Lodgment\KeySalt` ("dulo-lodgment-2008") and `Lodgment\KeyIterations`
// (10000; at most kMaxKeyIterations, else the default).
constexpr int kMaxKeyIterations = 1000000;
QByteArray LodgmentKeySalt();
int LodgmentKeyIterations();

// `Network\ReadTimeoutMs` (300000, five minutes; at most kMaxReadTimeoutMs,
// else the default) and `Network\ExtraCAFile` (empty).
constexpr int kMaxReadTimeoutMs = 15 * 60 * 1000;
int ReadTimeoutMs();
QString ExtraCAFile();

// `Services\UpdateHost`: a host name, IPv4 address or [IPv6 address], with
// an optional :port from 1 to 65535, and nothing else (no scheme, path,
// user or spaces); anything else, or none, gives
// TDuloRegistry::VerificationHost().
QString UpdateHost();
bool IsHostAndPort(const QString &text);

// `Text\ServerErrorHelp`, with the help-desk number put in, and
// `Text\OnlineSafetyURL`.
QString ServerErrorHelpText();
QString OnlineSafetyURL();
// The postal address for paper returns (Text\PaperReturnAddress), one line
// a line of the address.
QString PaperReturnAddress();

}  // namespace dulo
