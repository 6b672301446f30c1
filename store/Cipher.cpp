#include "store/Cipher.h"

#include <QIODevice>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <chrono>
#include <cstring>
#include <map>
#include <mutex>

namespace dulo {

namespace {

constexpr int kBlock = 8;
constexpr int kKeyLength = 16;

// The two-key Triple-DES ciphers are fetched once; contexts are kept per
// thread and re-initialised for each stream, so that a stream costs one key
// schedule and no allocation.
const EVP_CIPHER *Fetched(const char *name)
{
    const EVP_CIPHER *c = EVP_CIPHER_fetch(nullptr, name, nullptr);
    if (!c)
        throw std::runtime_error(std::string("cipher not available: ") + name);
    return c;
}

const EVP_CIPHER *EdeCbc()
{
    static const EVP_CIPHER *c = Fetched("DES-EDE-CBC");
    return c;
}

const EVP_CIPHER *EdeEcb()
{
    static const EVP_CIPHER *c = Fetched("DES-EDE-ECB");
    return c;
}

// A cipher context for one run. Made per use, not kept per thread: a
// thread-local object with a destructor would pin a loadable module that
// links this unit in memory, so that unloading it would keep its state.
class Context {
public:
    Context() : ctx_(EVP_CIPHER_CTX_new())
    {
        if (!ctx_)
            throw std::bad_alloc();
    }
    ~Context() { EVP_CIPHER_CTX_free(ctx_); }
    Context(const Context &) = delete;
    Context &operator=(const Context &) = delete;
    operator EVP_CIPHER_CTX *() const { return ctx_; }

private:
    EVP_CIPHER_CTX *ctx_;
};

// Wipes a copy of a key (a wipe the compiler does not leave out).
void WipeKey(unsigned char key[kKeyLength]) { OPENSSL_cleanse(key, kKeyLength); }

// The first 16 bytes of the key, zero-filled when shorter.
void KeyBytes(const QByteArray &key, unsigned char out[kKeyLength])
{
    std::memset(out, 0, kKeyLength);
    std::memcpy(out, key.constData(), std::min<size_t>(size_t(key.size()), kKeyLength));
}

void Init(EVP_CIPHER_CTX *ctx, const EVP_CIPHER *cipher, const unsigned char *key, const unsigned char *iv,
          bool encipher)
{
    if (EVP_CipherInit_ex2(ctx, cipher, key, iv, encipher ? 1 : 0, nullptr) != 1)
        throw std::runtime_error("cipher initialisation failed");
    EVP_CIPHER_CTX_set_padding(ctx, 0);
}

// Processes a whole number of blocks in place.
void Run(EVP_CIPHER_CTX *ctx, unsigned char *data, qsizetype length)
{
    int produced = 0;
    while (length > 0) {
        const int chunk = int(std::min<qsizetype>(length, 1 << 24));
        if (EVP_CipherUpdate(ctx, data, &produced, data, chunk) != 1 || produced != chunk)
            throw std::runtime_error("cipher operation failed");
        data += chunk;
        length -= chunk;
    }
}

void WriteAll(QIODevice &target, const char *data, qsizetype length)
{
    if (length > 0 && target.write(data, length) != length)
        throw std::runtime_error("cannot write the enciphered stream");
}

// Writes the last deciphered block: as many of its bytes as its count byte
// says, never more than the block holds.
qsizetype LastBlockLength(const unsigned char *block)
{
    return std::min<qsizetype>(block[kBlock - 1], kBlock);
}

QByteArray Encipher(const QByteArray &plain, const unsigned char key[kKeyLength])
{
    const qsizetype q = plain.size() / kBlock;
    const qsizetype r = plain.size() % kBlock;
    QByteArray out(kBlock + kBlock * q + kBlock, Qt::Uninitialized);
    auto *o = reinterpret_cast<unsigned char *>(out.data());

    // Initial block: low bytes of four timer readings and four random bytes,
    // so that two encipherments of the same stream never look alike.
    for (int i = 0; i < 4; ++i) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        o[i] = static_cast<unsigned char>(ms & 0xFF);
    }
    if (RAND_bytes(o + 4, 4) != 1) {
        const auto ns = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        std::memcpy(o + 4, &ns, 4);
    }
    Context ecb;
    Init(ecb, EdeEcb(), key, nullptr, true);
    Run(ecb, o, kBlock);

    // Body and last block in one CBC run chained from the initial block.
    unsigned char *body = o + kBlock;
    std::memcpy(body, plain.constData(), size_t(kBlock * q));
    unsigned char *last = body + kBlock * q;
    std::memset(last, 0, kBlock);
    std::memcpy(last, plain.constData() + kBlock * q, size_t(r));
    last[kBlock - 1] = static_cast<unsigned char>(r);
    Context cbc;
    Init(cbc, EdeCbc(), key, o, true);
    Run(cbc, body, kBlock * (q + 1));
    return out;
}

// Deciphers `cipher` in one piece: the plain stream, its full blocks and as
// many bytes of the last block as its count says. `whole` tells whether
// the last block is as the encipherer writes it. Only whole blocks are used.
QByteArray Decipher(const QByteArray &cipher, const unsigned char key[kKeyLength], bool &whole)
{
    const qsizetype k = cipher.size() / kBlock;
    if (k < 2)
        throw ECipherException();
    const auto *in = reinterpret_cast<const unsigned char *>(cipher.constData());
    QByteArray plain(cipher.constData() + kBlock, kBlock * (k - 1));
    auto *p = reinterpret_cast<unsigned char *>(plain.data());
    Context cbc;
    Init(cbc, EdeCbc(), key, in, false);
    Run(cbc, p, plain.size());
    const unsigned char *last = p + kBlock * (k - 2);
    const int count = last[kBlock - 1];
    whole = count < kBlock;
    for (int i = count; whole && i < kBlock - 1; ++i)
        whole = last[i] == 0;
    plain.truncate(kBlock * (k - 2) + LastBlockLength(last));
    return plain;
}

}  // namespace

void TripleDESCBCStream(QIODevice &source, QIODevice &target, const QByteArray &key, bool encipher)
{
    const QByteArray out = TripleDESCBC(source.readAll(), key, encipher);
    WriteAll(target, out.constData(), out.size());
}

QByteArray TripleDESCBC(const QByteArray &input, const QByteArray &key, bool encipher)
{
    unsigned char k[kKeyLength];
    KeyBytes(key, k);
    QByteArray result;
    try {
        bool whole = false;
        result = encipher ? Encipher(input, k) : Decipher(input, k, whole);
    } catch (...) {
        WipeKey(k);
        throw;
    }
    WipeKey(k);
    return result;
}

bool TripleDESCBCDecipherChecked(const QByteArray &input, const QByteArray &key, QByteArray &plain)
{
    unsigned char k[kKeyLength];
    KeyBytes(key, k);
    plain.clear();
    bool whole = false;
    try {
        plain = Decipher(input, k, whole);
    } catch (...) {
        WipeKey(k);
        throw;
    }
    WipeKey(k);
    return whole;
}

QByteArray TripleDESECBDecipherEarlier(const QByteArray &input, const QByteArray &key)
{
    const qsizetype k = input.size() / kBlock;
    if (k < 1)
        throw ECipherException();
    unsigned char kb[kKeyLength];
    KeyBytes(key, kb);
    QByteArray plain = input.left(kBlock * k);
    try {
        Context ecb;
        Init(ecb, EdeEcb(), kb, nullptr, false);
        Run(ecb, reinterpret_cast<unsigned char *>(plain.data()), plain.size());
    } catch (...) {
        WipeKey(kb);
        throw;
    }
    WipeKey(kb);
    const auto *last = reinterpret_cast<const unsigned char *>(plain.constData()) + kBlock * (k - 1);
    plain.truncate(kBlock * (k - 1) + LastBlockLength(last));
    return plain;
}

namespace {

constexpr int kIterations = 100000;
constexpr char kFileMark[] = "DULORET";
constexpr int kFileMarkLength = 7;
constexpr int kSaltLength = 16;

QByteArray Pbkdf2(const QByteArray &phrase, const QByteArray &salt, int length)
{
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(phrase.constData(), int(phrase.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()), kIterations,
                          EVP_sha256(), length, reinterpret_cast<unsigned char *>(out.data())) != 1)
        throw std::runtime_error("key derivation failed");
    return out;
}

}  // namespace

QByteArray GenerateKey(const QString &passPhrase, int length, const char *purpose)
{
    if (length <= 0)
        return {};
    static std::mutex mutex;
    static std::map<QByteArray, QByteArray> cache;

    const QByteArray phrase = passPhrase.toUtf8();
    const QByteArray salt = QByteArrayLiteral("dulo key/") + QByteArray(purpose ? purpose : "");
    QByteArray cacheKey = salt;
    cacheKey += '\0';
    cacheKey += QByteArray::number(length);
    cacheKey += '\0';
    cacheKey += phrase;

    std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(cacheKey);
    if (it != cache.end())
        return it->second;
    const QByteArray out = Pbkdf2(phrase, salt, length);
    cache.emplace(cacheKey, out);
    return out;
}

QByteArray NewFileSalt()
{
    QByteArray salt(kSaltLength, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltLength) != 1)
        throw std::runtime_error("no random salt available");
    return salt;
}

QByteArray EarlierFileSalt() { return QByteArrayLiteral("dulo key/return-file"); }

QByteArray DeriveFileKey(const QString &passPhrase, const QByteArray &salt, int length)
{
    if (length <= 0)
        return {};
    return Pbkdf2(passPhrase.toUtf8(), salt, length);
}

QByteArray FrameFile(const QByteArray &salt, const QByteArray &stream)
{
    QByteArray out;
    out.reserve(kFileMarkLength + 2 + salt.size() + stream.size());
    out.append(kFileMark, kFileMarkLength);
    out.append(char(kFileFraming));
    out.append(char(salt.size()));
    out.append(salt);
    out.append(stream);
    return out;
}

namespace {

// SHA-256 and HMAC-SHA256 are fetched once: looking each up by name on every
// use costs more than hashing a small file. The HMAC template holds only the
// digest choice (no key); each use works on a copy of it.
const EVP_MD *Sha256()
{
    static EVP_MD *md = EVP_MD_fetch(nullptr, "SHA2-256", nullptr);
    if (!md)
        throw std::runtime_error("SHA-256 not available");
    return md;
}

const EVP_MAC_CTX *HmacSha256Template()
{
    static EVP_MAC_CTX *const ctx = [] {
        EVP_MAC *mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
        EVP_MAC_CTX *c = mac ? EVP_MAC_CTX_new(mac) : nullptr;
        EVP_MAC_free(mac);  // the context holds its own reference
        char digest[] = "SHA2-256";
        const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string("digest", digest, 0), OSSL_PARAM_construct_end()};
        if (c && EVP_MAC_CTX_set_params(c, params) != 1) {
            EVP_MAC_CTX_free(c);
            c = nullptr;
        }
        return c;
    }();
    if (!ctx)
        throw std::runtime_error("HMAC-SHA256 not available");
    return ctx;
}

QByteArray Hmac(const QByteArray &key, const QByteArray &data)
{
    EVP_MAC_CTX *ctx = EVP_MAC_CTX_dup(HmacSha256Template());
    unsigned char out[EVP_MAX_MD_SIZE];
    size_t length = 0;
    const auto *keyBytes = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *dataBytes = reinterpret_cast<const unsigned char *>(data.constData());
    const bool done = ctx && EVP_MAC_init(ctx, keyBytes, size_t(key.size()), nullptr) == 1 &&
        EVP_MAC_update(ctx, dataBytes, size_t(data.size())) == 1 && EVP_MAC_final(ctx, out, &length, sizeof out) == 1;
    EVP_MAC_CTX_free(ctx);
    if (!done)
        throw std::runtime_error("message authentication failed");
    return QByteArray(reinterpret_cast<const char *>(out), int(length));
}

// The MAC's own key, made from the whole file key so that it differs from
// the cipher key (which is its first 16 bytes).
QByteArray SealKey(const QByteArray &fileKey) { return Hmac(fileKey, QByteArrayLiteral("dulo file seal")); }

QByteArray Digest(const char *data, qsizetype size)
{
    QByteArray out(SHA256_DIGEST_LENGTH, '\0');
    if (EVP_Digest(data, size_t(size), reinterpret_cast<unsigned char *>(out.data()), nullptr, Sha256(), nullptr) != 1)
        throw std::runtime_error("digest failed");
    return out;
}

bool SameBytes(const QByteArray &a, const char *b) { return CRYPTO_memcmp(a.constData(), b, size_t(a.size())) == 0; }

// True when the first bytes are the mark with one to three bits changed: a
// bare version 1 stream starts with random bytes, which come this close to
// the mark with odds far below one in 2^40.
bool NearlyTheMark(const QByteArray &file)
{
    if (file.size() < kFileMarkLength)
        return false;
    int bits = 0;
    for (int i = 0; i < kFileMarkLength; ++i)
        bits += __builtin_popcount(static_cast<unsigned char>(file[i] ^ kFileMark[i]));
    return bits > 0 && bits <= 3;
}

// Whether `file` can be the enciphered stream of a version 1 file: an
// initial block and a last block at least, in whole blocks, and not text or
// a run of one byte at its start (a random first block is neither, but for
// odds far below one in 2^40).
bool CouldBeBareStream(const QByteArray &file)
{
    if (file.size() < 16 || file.size() % 8 != 0)
        return false;
    const qsizetype head = qMin<qsizetype>(file.size(), 64);
    bool text = true;
    bool oneByte = true;
    for (qsizetype i = 0; i < head; ++i) {
        const unsigned char c = static_cast<unsigned char>(file[i]);
        text = text && ((c >= 0x20 && c < 0x7f) || c == '\t' || c == '\r' || c == '\n');
        oneByte = oneByte && file[i] == file[0];
    }
    return !text && !oneByte;
}

}  // namespace

QByteArray SealFile(const QByteArray &salt, const QByteArray &stream, const QByteArray &key)
{
    QByteArray out;
    out.reserve(kFileMarkLength + 2 + salt.size() + stream.size() + 2 * kFileSealLength);
    out.append(kFileMark, kFileMarkLength);
    out.append(char(kSealedFileFraming));
    out.append(char(salt.size()));
    out.append(salt);
    out.append(stream);
    out.append(Hmac(SealKey(key), out));
    out.append(Digest(out.constData(), out.size()));
    return out;
}

TFileFraming ReadFileFraming(const QByteArray &file)
{
    TFileFraming f;
    if (!file.startsWith(QByteArray::fromRawData(kFileMark, kFileMarkLength))) {
        // A file cut short inside the mark, or whose mark has a few bits
        // changed, is a damaged saved file.
        if (NearlyTheMark(file) || (!file.isEmpty() && file.size() < kFileMarkLength &&
                                    QByteArray::fromRawData(kFileMark, kFileMarkLength).startsWith(file)))
            throw EDamagedFraming();
        // Nor can a file be a bare stream that is empty, not whole blocks
        // (every framed file is one byte past whole blocks, so a framed file
        // whose mark was overwritten lands here) or plainly text or zeros.
        if (!CouldBeBareStream(file))
            throw EDamagedFraming();
        // A bare stream: the random first block of a version 1 file matches
        // the seven-byte mark with odds of one in 2^56.
        f.salt = EarlierFileSalt();
        f.stream = file;
        return f;
    }
    if (file.size() < kFileMarkLength + 2)
        throw EDamagedFraming();
    f.version = static_cast<unsigned char>(file[kFileMarkLength]);
    const int saltLength = static_cast<unsigned char>(file[kFileMarkLength + 1]);
    const qsizetype start = kFileMarkLength + 2 + saltLength;
    if ((f.version != kFileFraming && f.version != kSealedFileFraming) || saltLength == 0 || file.size() < start)
        throw EDamagedFraming();
    f.salt = file.mid(kFileMarkLength + 2, saltLength);
    if (f.version == kFileFraming) {
        f.stream = file.mid(start);
        return f;
    }
    const qsizetype end = file.size() - 2 * kFileSealLength;   // where the stream ends
    if (end < start || !SameBytes(Digest(file.constData(), file.size() - kFileSealLength),
                                  file.constData() + file.size() - kFileSealLength))
        throw EDamagedFraming();
    f.stream = file.mid(start, end - start);
    f.file = file;   // shared, not copied
    f.sealedLength = end;
    f.mac = file.mid(end, kFileSealLength);
    return f;
}

bool FileSealHolds(const TFileFraming &framing, const QByteArray &key)
{
    if (framing.version != kSealedFileFraming)
        return true;
    const QByteArray mac = Hmac(SealKey(key), QByteArray::fromRawData(framing.file.constData(), framing.sealedLength));
    return framing.mac.size() == mac.size() && SameBytes(mac, framing.mac.constData());
}

}  // namespace dulo
