// Save and open of a full return in memory (every field filled, 50
// worksheets, lists of 100 rows), next to OpenSSL's DES-EDE-CBC encipher and
// decipher of the same plain bytes: the file format's own work should cost
// little beyond the cipher itself.
#include "store/Cipher.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

namespace {

using namespace dulo;

void FillSavedReturn()
{
    AllocateFieldStore();
    QStringList rows;
    for (int i = 0; i < 100 * 6; ++i)
        rows << QStringLiteral("cell %1").arg(i);
    for (int n = 1; n <= kFieldCount; ++n) {
        if (n >= 751 && n <= 751 + 470)
            continue;   // worksheet lists
        if (IsCurrentWorksheetField(n))
            continue;
        switch (n % 5) {
        case 0: SetFieldVal(n, n * 1.25L); break;
        case 1: SetFieldStr(n, QStringLiteral("short")); break;
        case 2: SetFieldStr(n, QStringLiteral("a text of some length for field %1").arg(n)); break;
        case 3: SetFieldChecked(n); break;
        case 4: if (n % 20 == 4) SetFieldLst(n, rows); else SetFieldVal(n, n); break;
        }
    }
    for (int w = 1; w <= 50; ++w) {
        const int type = (w % 2) ? 4 : 17;
        LoadWorksheet(type, w);
        SetFieldStr(710, QStringLiteral("Worksheet %1").arg(w));
        for (int f = 711; f <= 749; ++f)
            SetFieldVal(f, f + w);
        for (int f = 1100; f <= 1130; ++f)
            SetFieldStr(f, QStringLiteral("value %1").arg(f));
        SetFieldLst(1131, QStringList(rows.mid(0, 60)));
        SaveWorksheet(type, w);
    }
}

void BM_SaveAndOpenInMemory(benchmark::State &state)
{
    FillSavedReturn();
    // The key of the open file is kept between its saves and opens.
    const QByteArray salt = NewFileSalt();
    const QByteArray key = DeriveFileKey(QStringLiteral("123456782"), salt);
    size_t bytes = 0;
    for (auto _ : state) {
        const QByteArray plain = TDuloFile::BuildPlainData();
        const QByteArray file = FrameFile(salt, TripleDESCBC(plain, key, true));
        const TFileFraming framing = ReadFileFraming(file);
        const QByteArray back = TripleDESCBC(framing.stream, key, false);
        ReturnLoaded = false;
        benchmark::DoNotOptimize(TDuloFile::ReadPlainData(back, QStringLiteral("bench.tax")));
        bytes = plain.size();
    }
    state.counters["plain_bytes"] = double(bytes);
    FreeFieldStore();
}
BENCHMARK(BM_SaveAndOpenInMemory)->Unit(benchmark::kMillisecond)->MinTime(0.5);

void BM_OpenSslDesEdeCbcSameBytes(benchmark::State &state)
{
    FillSavedReturn();
    const QByteArray plain = TDuloFile::BuildPlainData();
    FreeFieldStore();
    const unsigned char key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const unsigned char iv[8] = {};
    QByteArray out(plain.size() + 16, 0), back(plain.size() + 32, 0);
    for (auto _ : state) {
        EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
        int len = 0, fin = 0;
        EVP_EncryptInit_ex(ctx, EVP_des_ede_cbc(), nullptr, key, iv);
        EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                          reinterpret_cast<const unsigned char *>(plain.constData()), int(plain.size()));
        EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + len, &fin);
        const int total = len + fin;
        EVP_DecryptInit_ex(ctx, EVP_des_ede_cbc(), nullptr, key, iv);
        EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char *>(back.data()), &len,
                          reinterpret_cast<const unsigned char *>(out.constData()), total);
        EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(back.data()) + len, &fin);
        EVP_CIPHER_CTX_free(ctx);
        benchmark::DoNotOptimize(back.data());
    }
}
BENCHMARK(BM_OpenSslDesEdeCbcSameBytes)->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
