#pragma once
// The enciphered lodgment package: the lodgment text under a fresh session
// key (Blowfish-CBC), and that key wrapped with the server's RSA public key.
#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace dulo {

// The server's key text could not be read as an RSA public key.
class EInvalidRSAKey : public std::runtime_error {
public:
    EInvalidRSAKey() : std::runtime_error("Invalid RSA Key") {}
};

// Packs the lines of list field 2348, each ended by CR LF. `serverKeyHex` is
// the hex of the key's DER followed by two check characters, which are never
// read. Raises EInvalidRSAKey for a key text that is not one.
void EncryptLodgmentPackage(const QString &taxFileNumber, const QString &serverKeyHex, QString &package,
                            QString &wrappedKey);

// The same for given lodgment text bytes.
void EncryptLodgmentBytes(const QByteArray &lodgmentText, const QString &serverKeyHex, QString &package,
                          QString &wrappedKey);

// The package's 16-byte Blowfish key from the session key text (the key
// text's bytes through PBKDF2-HMAC-SHA256 with the lodgment salt and rounds).
QByteArray LodgmentPackageKey(const QByteArray &sessionKeyText);

// The server key's bytes: the first (L - 2) div 2 bytes of its hex text.
// Raises EInvalidRSAKey when those characters are not hex.
QByteArray ServerKeyBytes(const QString &serverKeyHex);

}  // namespace dulo
