#pragma once
// The cipher primitives of the server requests: Blowfish with the block
// padding of the server protocol (the last block holds the 0 to 7 remaining
// bytes, zero-filled, with their count in its last byte, so a text of a
// whole number of blocks gains a whole block), in ECB mode for the signed
// texts and in CBC mode, led by an enciphered vector block, for the lodgment
// package.
#include <QByteArray>
#include <QString>

namespace dulo {

// Loads OpenSSL's legacy provider (Blowfish) together with the default one.
void EnsureLegacyCiphers();

// The padded form of `bytes`: 8 * (n div 8 + 1) bytes.
QByteArray PackPadding(const QByteArray &bytes);

// Blowfish-ECB of the padded bytes under a 16-byte key.
QByteArray BlowfishEcbEncipher(const QByteArray &key, const QByteArray &bytes);

// The text form of the signed values: the Windows-1252 bytes of `text`
// enciphered as above, as Base64, each Base64 character as two upper-case
// hex digits.
QString EncipherToHexBase64(const QByteArray &key, const QString &text);

// Blowfish-CBC stream: first block the vector enciphered under the key, then
// the padded bytes chained from that block. The vector is 8 random bytes.
QByteArray BlowfishCbcEncipher(const QByteArray &key, const QByteArray &bytes);
// The reverse; false when the stream is not whole blocks of at least two or
// its count byte is above 7.
bool BlowfishCbcDecipher(const QByteArray &key, const QByteArray &stream, QByteArray &bytes);

// Upper-case hex, two digits a byte.
QByteArray HexUpper(const QByteArray &bytes);

}  // namespace dulo
