#pragma once
// The peer's own cipher and digest helpers, written straight on OpenSSL so
// that they share nothing with the program's code.
#include <QByteArray>

#include <memory>

struct evp_pkey_st;

namespace peer {

// Upper- or lower-case hex digits to bytes; false on any other character or
// an odd length.
bool FromHex(const QByteArray &hex, QByteArray &out);
QByteArray ToHexUpper(const QByteArray &bytes);

QByteArray Md5HexLower(const QByteArray &bytes);
QByteArray RandomBytes(int n);

// Blowfish-ECB with the 16-byte key over whole blocks, then the count byte
// of the last block says how many of its bytes are text. False when the
// input is not whole blocks or the count is above 7.
bool BlowfishEcbOpen(const QByteArray &key, const QByteArray &cipher, QByteArray &plain);

// The program's hex(Base64(Blowfish-ECB)) text form, opened.
bool OpenHexBase64(const QByteArray &key, const QByteArray &hexText, QByteArray &plain);

// The package: first block the enciphered vector, then Blowfish-CBC chained
// from that block, last block with its count byte.
bool BlowfishCbcOpenPackage(const QByteArray &key, const QByteArray &cipher, QByteArray &plain);

QByteArray Pbkdf2Sha256(const QByteArray &text, const QByteArray &salt, int iterations, int length);

// An RSA key pair of `bits`; the public half as PKCS #1 DER.
class RsaKey {
public:
    explicit RsaKey(int bits);
    ~RsaKey();
    RsaKey(const RsaKey &) = delete;
    RsaKey &operator=(const RsaKey &) = delete;
    QByteArray PublicDer() const;
    // PKCS #1 v1.5 decryption; false on a bad block.
    bool Decrypt(const QByteArray &cipher, QByteArray &plain) const;

private:
    ::evp_pkey_st *key_ = nullptr;
};

}  // namespace peer
