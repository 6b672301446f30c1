#include "store/Cipher.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QRandomGenerator>

#include <openssl/evp.h>

using namespace dulo;

namespace {

const QByteArray kKey = QByteArray::fromHex("0123456789abcdeffedcba98765432100011223344556677");

// An independent encoder of the stream layout on raw OpenSSL, with a chosen
// initial plain block and a chosen count byte for the last block.
QByteArray ReferenceEncipher(const QByteArray &plain, const QByteArray &initialPlain, int countByte = -1)
{
    const auto run = [](const char *name, const QByteArray &iv, QByteArray data) {
        EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
        EVP_CIPHER *c = EVP_CIPHER_fetch(nullptr, name, nullptr);
        EVP_EncryptInit_ex2(ctx, c, reinterpret_cast<const unsigned char *>(kKey.constData()),
                            iv.isEmpty() ? nullptr : reinterpret_cast<const unsigned char *>(iv.constData()), nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        int n = 0;
        auto *p = reinterpret_cast<unsigned char *>(data.data());
        EVP_EncryptUpdate(ctx, p, &n, p, int(data.size()));
        EVP_CIPHER_free(c);
        EVP_CIPHER_CTX_free(ctx);
        return data;
    };
    const QByteArray initial = run("DES-EDE-ECB", {}, initialPlain);
    const qsizetype q = plain.size() / 8, r = plain.size() % 8;
    QByteArray body = plain.left(8 * q);
    QByteArray last(8, '\0');
    last.replace(0, r, plain.mid(8 * q));
    last[7] = char(countByte < 0 ? r : countByte);
    return initial + run("DES-EDE-CBC", initial, body + last);
}

QByteArray Random(qsizetype n)
{
    QByteArray b(n, '\0');
    for (auto &c : b)
        c = char(QRandomGenerator::global()->bounded(256));
    return b;
}

}  // namespace

TEST(Cipher, LengthsDifferingRunsAndRoundTrip)
{
    const struct { int plain; int enciphered; } cases[] = {{0, 16}, {8, 24}, {13, 24}, {7, 16}, {16, 32}};
    for (const auto &c : cases) {
        const QByteArray plain = Random(c.plain);
        const QByteArray a = TripleDESCBC(plain, kKey, true);
        const QByteArray b = TripleDESCBC(plain, kKey, true);
        EXPECT_EQ(a.size(), c.enciphered) << c.plain;
        EXPECT_NE(a, b) << "two encipherments must differ, " << c.plain;
        EXPECT_EQ(TripleDESCBC(a, kKey, false), plain) << c.plain;
        EXPECT_EQ(TripleDESCBC(b, kKey, false), plain) << c.plain;
    }
}

TEST(Cipher, RandomLengthsRoundTripThroughStreams)
{
    for (int i = 0; i < 50; ++i) {
        const QByteArray plain = Random(QRandomGenerator::global()->bounded(2000));
        QByteArray enciphered, deciphered;
        QBuffer src, mid, dst;
        src.setData(QByteArray("xyz") + plain);
        src.open(QIODevice::ReadOnly);
        src.seek(3);  // from the current position
        mid.setBuffer(&enciphered);
        mid.open(QIODevice::WriteOnly);
        TripleDESCBCStream(src, mid, kKey, true);
        mid.close();
        ASSERT_EQ(enciphered.size(), 16 + 8 * (plain.size() / 8));
        mid.open(QIODevice::ReadOnly);
        deciphered = "head";
        dst.setBuffer(&deciphered);
        dst.open(QIODevice::WriteOnly | QIODevice::Append);  // at the target's position
        TripleDESCBCStream(mid, dst, kKey, false);
        ASSERT_EQ(deciphered, "head" + plain);
    }
}

TEST(Cipher, ReadsTheLayoutOfAnIndependentEncoderWhateverTheInitialBlock)
{
    const QByteArray plain = "The quick brown fox jumps";  // 25 bytes
    const QByteArray a = ReferenceEncipher(plain, QByteArray::fromHex("0102030400000000"));
    const QByteArray b = ReferenceEncipher(plain, QByteArray::fromHex("01020304ffeeddcc"));
    EXPECT_NE(a, b);
    EXPECT_EQ(TripleDESCBC(a, kKey, false), plain);
    EXPECT_EQ(TripleDESCBC(b, kKey, false), plain);
    // Only the first 16 key bytes count.
    EXPECT_EQ(TripleDESCBC(a, kKey.left(16), false), plain);
}

TEST(Cipher, OurStreamsFollowTheLayout)
{
    // Decipher our output by hand: CBC chained from the first block, last block
    // zero-filled with its count in the eighth byte.
    const QByteArray plain = "0123456789abc";
    const QByteArray enc = TripleDESCBC(plain, kKey, true);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_CIPHER *c = EVP_CIPHER_fetch(nullptr, "DES-EDE-CBC", nullptr);
    EVP_DecryptInit_ex2(ctx, c, reinterpret_cast<const unsigned char *>(kKey.constData()),
                        reinterpret_cast<const unsigned char *>(enc.constData()), nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    QByteArray out(16, '\0');
    int n = 0;
    EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &n,
                      reinterpret_cast<const unsigned char *>(enc.constData()) + 8, 16);
    EVP_CIPHER_free(c);
    EVP_CIPHER_CTX_free(ctx);
    EXPECT_EQ(out, QByteArray("0123456789abc\0\0\x05", 16));
}

TEST(Cipher, ShortOrRaggedStreams)
{
    const QByteArray enc = TripleDESCBC("exactly sixteen!", kKey, true);  // 32 bytes
    try {
        TripleDESCBC(enc.left(12), kKey, false);
        FAIL() << "a 12-byte stream must be refused";
    } catch (const ECipherException &e) {
        EXPECT_STREQ(e.what(), "Invalid file format");
    }
    EXPECT_THROW(TripleDESCBC(QByteArray(), kKey, false), ECipherException);

    // A 20-byte stream: its first 16 bytes, the last 4 ignored.
    const QByteArray empty = TripleDESCBC(QByteArray(), kKey, true);
    EXPECT_EQ(TripleDESCBC(empty + "junk", kKey, false), QByteArray());
    const QByteArray five = TripleDESCBC("hello", kKey, true);
    EXPECT_EQ(TripleDESCBC(five + "1234", kKey, false), "hello");
}

TEST(Cipher, LastBlockCountAboveEightWritesAtMostTheBlock)
{
    const QByteArray plain = "ABCDEFGHijkl";
    for (int count : {8, 9, 200, 255}) {
        const QByteArray out = TripleDESCBC(ReferenceEncipher(plain, "initblk!", count), kKey, false);
        EXPECT_EQ(out, QByteArray("ABCDEFGHijkl\0\0\0", 15) + char(count)) << count;
    }
}

TEST(Cipher, EarlierEcbLayout)
{
    // Full blocks and the counted last block in ECB, no initial block.
    const auto ecb = [](QByteArray data) {
        EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
        EVP_CIPHER *c = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
        EVP_EncryptInit_ex2(ctx, c, reinterpret_cast<const unsigned char *>(kKey.constData()), nullptr, nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        int n = 0;
        auto *p = reinterpret_cast<unsigned char *>(data.data());
        EVP_EncryptUpdate(ctx, p, &n, p, int(data.size()));
        EVP_CIPHER_free(c);
        EVP_CIPHER_CTX_free(ctx);
        return data;
    };
    const QByteArray stream = ecb(QByteArray("earlier!fmt\0\0\0\0\x03", 16));
    EXPECT_EQ(TripleDESECBDecipherEarlier(stream, kKey), "earlier!fmt");
    EXPECT_EQ(TripleDESECBDecipherEarlier(stream + "xyz", kKey), "earlier!fmt");
    EXPECT_THROW(TripleDESECBDecipherEarlier("short", kKey), ECipherException);
}

TEST(Cipher, GeneratedKeysAreStablePerPhraseAndPurpose)
{
    const QByteArray a = GenerateKey("pass phrase", 32, "return-file");
    EXPECT_EQ(a.size(), 32);
    EXPECT_EQ(GenerateKey("pass phrase", 32, "return-file"), a);
    EXPECT_NE(GenerateKey("pass phrase", 32, "settings"), a);
    EXPECT_NE(GenerateKey("pass phrasf", 32, "return-file"), a);
    EXPECT_EQ(GenerateKey("pass phrase", 16, "return-file"), a.left(16));
    EXPECT_TRUE(GenerateKey("x", 0, "settings").isEmpty());
    // A wrong key deciphers to something else (detected by the caller).
    const QByteArray enc = TripleDESCBC("sixteen bytes...", a, true);
    EXPECT_NE(TripleDESCBC(enc, GenerateKey("other", 32, "return-file"), false), "sixteen bytes...");
}

TEST(Cipher, CheckedDecipherTellsAWrongKey)
{
    const QByteArray key("0123456789abcdef"), other("fedcba9876543210");
    QByteArray plain;
    for (const QByteArray &text : {QByteArray(), QByteArray("thirteen byte"), QByteArray("eight b.")}) {
        const QByteArray enc = TripleDESCBC(text, key, true);
        EXPECT_TRUE(TripleDESCBCDecipherChecked(enc, key, plain));
        EXPECT_EQ(plain, text);
    }
    // A wrong key leaves a random last block, whose count byte and zero fill
    // still look right about once in 250 tries (the settings reader's text
    // check refuses those): most wrong keys are told, never all for sure.
    int told = 0;
    for (int i = 0; i < 50; ++i)
        told += TripleDESCBCDecipherChecked(TripleDESCBC("thirteen byte", key, true), other, plain) ? 0 : 1;
    EXPECT_GE(told, 45);
    EXPECT_THROW(TripleDESCBCDecipherChecked("twelve bytes", key, plain), ECipherException);
}

// The saved file's cryptography against answers worked out independently
// (PBKDF2-HMAC-SHA256, two-key Triple-DES in CBC mode, HMAC-SHA256 and
// SHA-256 of other implementations): the bytes of a save stay the same
// whatever build of the library does the work.
TEST(Cipher, KnownAnswersOfTheSavedFile)
{
    const QByteArray salt("0123456789abcdef");
    const QByteArray key = DeriveFileKey(QStringLiteral("123456782"), salt);
    EXPECT_EQ(key.toHex(), "52a335b31eabd268e8bf0cbee83171a6cf5afc6163821ede24c2ceb264e2f4cf");

    const QByteArray stream = QByteArray::fromHex("0011223344556677ec366308ea9f1bb7825b3ea8ce66c12e52669dd297535e8f"
                                                  "0d04ddbea3da414a");
    EXPECT_EQ(TripleDESCBC(stream, key, false), "Known answer, 29 bytes long..");
    const QByteArray sealed = SealFile(salt, stream, key);
    EXPECT_EQ(sealed.toHex(),
              "44554c4f5245540310303132333435363738396162636465660011223344556677ec366308ea9f1bb7825b3e"
              "a8ce66c12e52669dd297535e8f0d04ddbea3da414a76930d96d22148c82d64442b5565c6a42cf1b117922a0e"
              "8d0b041d7e8fad1a03b7c2ec7b19c330f6bb174743023d646bd7bd472665d6186ea0d28dc252b60598");
    const TFileFraming framing = ReadFileFraming(sealed);
    EXPECT_EQ(framing.stream, stream);
    EXPECT_TRUE(FileSealHolds(framing, key));
    EXPECT_FALSE(FileSealHolds(framing, DeriveFileKey(QStringLiteral("123456783"), salt)));
}
