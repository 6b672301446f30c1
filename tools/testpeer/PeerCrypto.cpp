#include "PeerCrypto.h"

#include <openssl/core_names.h>
#include <openssl/encoder.h>
#include <openssl/evp.h>
#include <openssl/provider.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <stdexcept>

namespace peer {

namespace {

void LoadProviders()
{
    static const bool loaded = [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
        return true;
    }();
    (void)loaded;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool Blowfish(const char *mode, const QByteArray &key, const unsigned char *iv, const QByteArray &in,
              QByteArray &out)
{
    LoadProviders();
    EVP_CIPHER *cipher = EVP_CIPHER_fetch(nullptr, mode, nullptr);
    if (!cipher)
        return false;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    const unsigned int keyLength = unsigned(key.size());
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_uint(OSSL_CIPHER_PARAM_KEYLEN, const_cast<unsigned int *>(&keyLength)),
                                 OSSL_PARAM_construct_end()};
    bool ok = EVP_DecryptInit_ex2(ctx, cipher, nullptr, nullptr, params) == 1 &&
              EVP_DecryptInit_ex2(ctx, nullptr, reinterpret_cast<const unsigned char *>(key.constData()), iv,
                                  nullptr) == 1;
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    out.resize(in.size());
    int n = 0;
    ok = ok && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &n,
                                 reinterpret_cast<const unsigned char *>(in.constData()), int(in.size())) == 1 &&
         n == in.size();
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
    return ok;
}

bool Unpad(QByteArray &plain)
{
    if (plain.isEmpty())
        return false;
    const int count = static_cast<unsigned char>(plain.back());
    if (count > 7)
        return false;
    plain.truncate(plain.size() - 8 + count);
    return true;
}

}  // namespace

bool FromHex(const QByteArray &hex, QByteArray &out)
{
    if (hex.size() % 2)
        return false;
    out.resize(hex.size() / 2);
    for (qsizetype i = 0; i < out.size(); ++i) {
        const int hi = HexValue(hex[2 * i]), lo = HexValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out[i] = char(hi * 16 + lo);
    }
    return true;
}

QByteArray ToHexUpper(const QByteArray &bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        out.append(digits[(static_cast<unsigned char>(c) >> 4) & 15]);
        out.append(digits[static_cast<unsigned char>(c) & 15]);
    }
    return out;
}

QByteArray Md5HexLower(const QByteArray &bytes)
{
    unsigned char digest[16];
    unsigned int n = 0;
    EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &n, EVP_md5(), nullptr);
    return ToHexUpper(QByteArray(reinterpret_cast<char *>(digest), int(n))).toLower();
}

QByteArray RandomBytes(int n)
{
    QByteArray out(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(out.data()), n) != 1)
        throw std::runtime_error("no random bytes");
    return out;
}

bool BlowfishEcbOpen(const QByteArray &key, const QByteArray &cipher, QByteArray &plain)
{
    if (cipher.isEmpty() || cipher.size() % 8)
        return false;
    return Blowfish("BF-ECB", key, nullptr, cipher, plain) && Unpad(plain);
}

bool OpenHexBase64(const QByteArray &key, const QByteArray &hexText, QByteArray &plain)
{
    QByteArray base64;
    if (!FromHex(hexText, base64))
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    return BlowfishEcbOpen(key, *decoded, plain);
}

bool BlowfishCbcOpenPackage(const QByteArray &key, const QByteArray &cipher, QByteArray &plain)
{
    if (cipher.size() < 16 || cipher.size() % 8)
        return false;
    const auto *iv = reinterpret_cast<const unsigned char *>(cipher.constData());
    return Blowfish("BF-CBC", key, iv, cipher.mid(8), plain) && Unpad(plain);
}

QByteArray Pbkdf2Sha256(const QByteArray &text, const QByteArray &salt, int iterations, int length)
{
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(text.constData(), int(text.size()), reinterpret_cast<const unsigned char *>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), length,
                          reinterpret_cast<unsigned char *>(out.data())) != 1)
        throw std::runtime_error("derivation failed");
    return out;
}

RsaKey::RsaKey(int bits)
{
    key_ = EVP_RSA_gen(unsigned(bits));
    if (!key_)
        throw std::runtime_error("no RSA key");
}

RsaKey::~RsaKey() { EVP_PKEY_free(key_); }

QByteArray RsaKey::PublicDer() const
{
    OSSL_ENCODER_CTX *ctx =
        OSSL_ENCODER_CTX_new_for_pkey(key_, OSSL_KEYMGMT_SELECT_PUBLIC_KEY, "DER", "type-specific", nullptr);
    unsigned char *data = nullptr;
    size_t length = 0;
    QByteArray out;
    if (ctx && OSSL_ENCODER_to_data(ctx, &data, &length) == 1)
        out = QByteArray(reinterpret_cast<char *>(data), qsizetype(length));
    OPENSSL_free(data);
    OSSL_ENCODER_CTX_free(ctx);
    return out;
}

bool RsaKey::Decrypt(const QByteArray &cipher, QByteArray &plain) const
{
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_from_pkey(nullptr, key_, nullptr);
    size_t length = 0;
    bool ok = ctx && EVP_PKEY_decrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
              EVP_PKEY_decrypt(ctx, nullptr, &length, reinterpret_cast<const unsigned char *>(cipher.constData()),
                               size_t(cipher.size())) == 1;
    if (ok) {
        plain.resize(qsizetype(length));
        ok = EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char *>(plain.data()), &length,
                              reinterpret_cast<const unsigned char *>(cipher.constData()), size_t(cipher.size())) == 1;
        plain.resize(qsizetype(length));
    }
    EVP_PKEY_CTX_free(ctx);
    return ok;
}

}  // namespace peer
