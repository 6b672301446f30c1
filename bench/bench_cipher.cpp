// The return file cipher against OpenSSL's own DES-EDE-CBC on the same bytes:
// the framing and buffering should add little to the raw cipher.
#include "store/Cipher.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

namespace {

const QByteArray &Key()
{
    static const QByteArray key = QByteArray::fromHex("0123456789abcdeffedcba9876543210");
    return key;
}

QByteArray Plain(qsizetype n)
{
    QByteArray b(n, '\0');
    for (qsizetype i = 0; i < n; ++i)
        b[i] = char(i * 31 + 7);
    return b;
}

void BM_ReturnCipherRoundTrip(benchmark::State &state)
{
    const QByteArray plain = Plain(state.range(0));
    for (auto _ : state) {
        const QByteArray enc = dulo::TripleDESCBC(plain, Key(), true);
        benchmark::DoNotOptimize(dulo::TripleDESCBC(enc, Key(), false));
    }
    state.SetBytesProcessed(state.iterations() * plain.size() * 2);
}

void BM_OpenSSLDesEdeCbcRoundTrip(benchmark::State &state)
{
    const QByteArray plain = Plain(state.range(0) / 8 * 8 + 8);
    const unsigned char iv[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EVP_CIPHER *cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE-CBC", nullptr);
    const auto *key = reinterpret_cast<const unsigned char *>(Key().constData());
    for (auto _ : state) {
        QByteArray enc(plain.size(), Qt::Uninitialized), dec(plain.size(), Qt::Uninitialized);
        int n = 0;
        EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
        EVP_EncryptInit_ex2(ctx, cipher, key, iv, nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(enc.data()), &n,
                          reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size()));
        EVP_DecryptInit_ex2(ctx, cipher, key, iv, nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(dec.data()), &n,
                          reinterpret_cast<const unsigned char *>(enc.constData()), int(enc.size()));
        EVP_CIPHER_CTX_free(ctx);
        benchmark::DoNotOptimize(dec);
    }
    EVP_CIPHER_free(cipher);
    state.SetBytesProcessed(state.iterations() * plain.size() * 2);
}

}  // namespace

BENCHMARK(BM_ReturnCipherRoundTrip)->Arg(1000)->Arg(200000);
BENCHMARK(BM_OpenSSLDesEdeCbcRoundTrip)->Arg(1000)->Arg(200000);
