#include "online/base/PackCipher.h"

#include "platform/Cp1252.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/provider.h>
#include <openssl/rand.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace dulo {

namespace {

constexpr int kBlock = 8;

struct CipherFree {
    void operator()(EVP_CIPHER *c) const { EVP_CIPHER_free(c); }
};
struct CtxFree {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};

const EVP_CIPHER *Fetched(const char *name)
{
    EnsureLegacyCiphers();
    EVP_CIPHER *c = EVP_CIPHER_fetch(nullptr, name, nullptr);
    if (!c)
        throw std::runtime_error(std::string("cipher not available: ") + name);
    return c;
}

const EVP_CIPHER *BfEcb()
{
    static const std::unique_ptr<EVP_CIPHER, CipherFree> c(const_cast<EVP_CIPHER *>(Fetched("BF-ECB")));
    return c.get();
}

const EVP_CIPHER *BfCbc()
{
    static const std::unique_ptr<EVP_CIPHER, CipherFree> c(const_cast<EVP_CIPHER *>(Fetched("BF-CBC")));
    return c.get();
}

// Runs whole blocks of `data` in place; `iv` only for CBC.
void Run(const EVP_CIPHER *cipher, const QByteArray &key, const unsigned char *iv, bool encipher, unsigned char *data,
         int length)
{
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    unsigned int keyLength = unsigned(key.size());
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_uint(OSSL_CIPHER_PARAM_KEYLEN, &keyLength),
                                 OSSL_PARAM_construct_end()};
    int produced = 0;
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher, nullptr, nullptr, encipher ? 1 : 0, params) != 1 ||
        EVP_CipherInit_ex2(ctx.get(), nullptr, reinterpret_cast<const unsigned char *>(key.constData()), iv,
                           encipher ? 1 : 0, nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
        (length > 0 && (EVP_CipherUpdate(ctx.get(), data, &produced, data, length) != 1 || produced != length)))
        throw std::runtime_error("Blowfish operation failed");
}

}  // namespace

void EnsureLegacyCiphers()
{
    // Loading the legacy provider alone would switch the default one off.
    static const bool loaded = [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
        return true;
    }();
    (void)loaded;
}

QByteArray PackPadding(const QByteArray &bytes)
{
    const qsizetype whole = bytes.size() / kBlock * kBlock;
    const int rest = int(bytes.size() - whole);
    QByteArray out(whole + kBlock, '\0');
    std::memcpy(out.data(), bytes.constData(), size_t(bytes.size()));
    out[out.size() - 1] = char(rest);
    return out;
}

QByteArray BlowfishEcbEncipher(const QByteArray &key, const QByteArray &bytes)
{
    QByteArray data = PackPadding(bytes);
    Run(BfEcb(), key, nullptr, true, reinterpret_cast<unsigned char *>(data.data()), int(data.size()));
    return data;
}

QString EncipherToHexBase64(const QByteArray &key, const QString &text)
{
    const QByteArray base64 = BlowfishEcbEncipher(key, ToCp1252(text)).toBase64();
    return QString::fromLatin1(HexUpper(base64));
}

QByteArray BlowfishCbcEncipher(const QByteArray &key, const QByteArray &bytes)
{
    QByteArray out(kBlock, '\0');
    auto *vector = reinterpret_cast<unsigned char *>(out.data());
    if (RAND_bytes(vector, kBlock) != 1)
        throw std::runtime_error("no random bytes for the vector");
    Run(BfEcb(), key, nullptr, true, vector, kBlock);
    QByteArray body = PackPadding(bytes);
    Run(BfCbc(), key, reinterpret_cast<const unsigned char *>(out.constData()), true,
        reinterpret_cast<unsigned char *>(body.data()), int(body.size()));
    out += body;
    return out;
}

bool BlowfishCbcDecipher(const QByteArray &key, const QByteArray &stream, QByteArray &bytes)
{
    if (stream.size() < 2 * kBlock || stream.size() % kBlock)
        return false;
    bytes = stream.mid(kBlock);
    Run(BfCbc(), key, reinterpret_cast<const unsigned char *>(stream.constData()), false,
        reinterpret_cast<unsigned char *>(bytes.data()), int(bytes.size()));
    const int count = static_cast<unsigned char>(bytes.back());
    if (count >= kBlock)
        return false;
    bytes.truncate(bytes.size() - kBlock + count);
    return true;
}

QByteArray HexUpper(const QByteArray &bytes) { return bytes.toHex().toUpper(); }

}  // namespace dulo
