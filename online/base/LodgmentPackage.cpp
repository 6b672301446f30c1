/*
 * Builds the enciphered lodgment package from a fresh random session key text. PBKDF2 stretches
 * that text into a Blowfish key that enciphers the lodgment bytes, and the same text is
 * RSA-wrapped with the server's public key, which is read from its hex text.
 * EncryptLodgmentPackage gathers the bytes from list field 2348 and passes them to
 * EncryptLodgmentBytes, which reads the key, makes the key text, enciphers, wraps and then blanks
 * the key text, returning both results as hex text.
 */
#include "online/base/LodgmentPackage.h"

#include "online/base/PackCipher.h"
#include "online/base/ServiceSettings.h"
#include "store/DuloFields.h"
#include "platform/Cp1252.h"

#include <openssl/decoder.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <memory>

namespace dulo {

namespace {

// Deleters for unique_ptr, so each OpenSSL object is freed on every way out, throws included.
struct PkeyFree {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX *c) const { EVP_PKEY_CTX_free(c); }
};
struct DecoderFree {
    void operator()(OSSL_DECODER_CTX *c) const { OSSL_DECODER_CTX_free(c); }
};

// A PKCS #1 RSAPublicKey in DER.
std::unique_ptr<EVP_PKEY, PkeyFree> ReadPublicKey(const QByteArray &der)
{
    // EVP_PKEY_free accepts null, so the failure path below frees this whether or not decoding
    // filled it.
    EVP_PKEY *key = nullptr;
    std::unique_ptr<OSSL_DECODER_CTX, DecoderFree> ctx(OSSL_DECODER_CTX_new_for_pkey(
        &key, "DER", "type-specific", "RSA", OSSL_KEYMGMT_SELECT_PUBLIC_KEY, nullptr, nullptr));
    const auto *data = reinterpret_cast<const unsigned char *>(der.constData());
    size_t length = size_t(der.size());
    // Every input byte must be consumed (length back to 0), so trailing bytes after a valid key
    // fail too.
    if (!ctx || der.isEmpty() || OSSL_DECODER_from_data(ctx.get(), &data, &length) != 1 || !key || length != 0) {
        EVP_PKEY_free(key);
        throw EInvalidRSAKey();
    }
    return std::unique_ptr<EVP_PKEY, PkeyFree>(key);
}

QByteArray WrapKey(EVP_PKEY *key, const QByteArray &text)
{
    std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree> ctx(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    size_t length = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(text.constData());
    // The first call, with a null output, only reports the largest ciphertext size; the second
    // writes it, and its final length trims the buffer.
    if (!ctx || EVP_PKEY_encrypt_init(ctx.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_encrypt(ctx.get(), nullptr, &length, in, size_t(text.size())) != 1)
        throw EInvalidRSAKey();
    QByteArray out(qsizetype(length), '\0');
    if (EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &length, in, size_t(text.size())) !=
        1)
        throw EInvalidRSAKey();
    out.truncate(qsizetype(length));
    return out;
}

// 32 hex digits from the random generator: nothing a third party can guess.
QByteArray SessionKeyText()
{
    // 16 random bytes give 32 uppercase hex characters; that text, not the raw bytes, is both the
    // PBKDF2 password and what gets wrapped.
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for the session key");
    return QByteArray(reinterpret_cast<char *>(bytes), sizeof bytes).toHex().toUpper();
}

}  // namespace

QByteArray ServerKeyBytes(const QString &serverKeyHex)
{
    // Drops the last two characters and any odd one left: 10 characters give (10 - 2) / 2 = 4
    // bytes from the first 8, and 11 give 4 too; fewer than 4 give none, and that empty result
    // then fails in ReadPublicKey.
    const qsizetype bytes = std::max<qsizetype>(serverKeyHex.size() - 2, 0) / 2;
    const QString hex = serverKeyHex.left(bytes * 2);
    for (QChar c : hex)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            throw EInvalidRSAKey();
    return QByteArray::fromHex(hex.toLatin1());
}

QByteArray LodgmentPackageKey(const QByteArray &sessionKeyText)
{
    const QByteArray salt = LodgmentKeySalt();
    // The buffer's size, 16, sets the derived length; salt and rounds come from LodgmentKeySalt
    // and LodgmentKeyIterations.
    QByteArray key(16, '\0');
    if (PKCS5_PBKDF2_HMAC(sessionKeyText.constData(), int(sessionKeyText.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                          LodgmentKeyIterations(), EVP_sha256(), int(key.size()),
                          reinterpret_cast<unsigned char *>(key.data())) != 1)
        throw std::runtime_error("key derivation failed");
    return key;
}

void EncryptLodgmentBytes(const QByteArray &lodgmentText, const QString &serverKeyHex, QString &package,
                          QString &wrappedKey)
{
    // The server key is read first, so a bad key throws before any random bytes are drawn or any
    // text enciphered.
    const auto publicKey = ReadPublicKey(ServerKeyBytes(serverKeyHex));
    QByteArray keyText = SessionKeyText();
    const QByteArray stream = BlowfishCbcEncipher(LodgmentPackageKey(keyText), lodgmentText);
    const QByteArray wrapped = WrapKey(publicKey.get(), keyText);
    // Blanks the key text once it has served as both the cipher password and the wrapped secret.
    keyText.fill('\0');
    package = QString::fromLatin1(HexUpper(stream));
    wrappedKey = QString::fromLatin1(HexUpper(wrapped));
}

void EncryptLodgmentPackage(const QString &taxFileNumber, const QString &serverKeyHex, QString &package,
                            QString &wrappedKey)
{
    // The session key no longer derives from the tax file number; the
    // argument stays for the callers.
    (void)taxFileNumber;
    // Each line is converted to CP1252 and ended by CR LF, the last one included; with no list,
    // the empty text is still enciphered.
    QByteArray text;
    if (const QStringList *lines = GetFieldLst(2348))
        for (const QString &line : *lines)
            text += ToCp1252(line) + "\r\n";
    EncryptLodgmentBytes(text, serverKeyHex, package, wrappedKey);
}

}  // namespace dulo
