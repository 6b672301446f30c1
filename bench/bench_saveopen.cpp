// Save and open of a return through real files as every save makes them
// (the sealed framing, a temporary file written and flushed, the backup
// readied as a link, the rename over the return, the folder flushed, the
// backup renamed to .BAK), beside OpenSSL's DES-EDE-CBC encipher and
// decipher of the same plain bytes with the same file work, the two taken
// in turns in one run: the file format's own work should cost little beyond
// the cipher and the file system. Two returns: a full one (every field
// filled, 50 worksheets, lists of 100 rows) and a small one (a new return
// with its taxpayer's details and 60 payers).
#include "bench/BenchClocks.h"
#include "platform/MessageDialogs.h"
#include "store/Cipher.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "store/Worksheets.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

void FillSmallReturn()
{
    AllocateFieldStore();
    ClearAllFields();
    SetNewReturnDefaults();
    SetFieldStr(3, QStringLiteral("Citizen"));
    SetFieldStr(4, QStringLiteral("Jane"));
    SetFieldStr(11, QStringLiteral("1 Long Road"));
    SetFieldStr(27, QStringLiteral("15/06/1970"));
    SetFieldStr(587, QStringLiteral("Teacher"));
    QStringList payers;
    for (int i = 0; i < 60; ++i)
        payers << QStringLiteral("5182475%1").arg(3556 + i) << QStringLiteral("Payer %1").arg(i)
               << QString::number(20000 + i * 100) << QString() << QString() << QString()
               << QString::number(4000 + i * 10) << QString() << QStringLiteral("N") << QStringLiteral("3") << QString();
    SetFieldLst(404, payers);
    for (int n = 160; n < 200; n += 2)
        SetFieldVal(n, 1000 + n);
}

// The file work of a save as the program does it, on `bytes`: a new file
// beside the return written, flushed and checked, the backup readied as a
// link, the new file renamed over the return, the folder flushed and the
// backup renamed to .BAK.
bool SaveOpenPlainFileWork(const QString &folder, const QByteArray &bytes)
{
    const QByteArray file = QFile::encodeName(folder + QStringLiteral("/plain.tax"));
    const QByteArray temporary = file + ".new~";
    const QByteArray backupTemporary = file + ".bak~";
    const QByteArray backup = QFile::encodeName(folder + QStringLiteral("/plain.BAK"));
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool written = ::fchmod(fd, 0600) == 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() &&
                         ::fsync(fd) == 0 && ::fstat(fd, &st) == 0 && st.st_size == bytes.size();
    if (::close(fd) != 0 || !written)
        return false;
    if (::stat(file.constData(), &st) == 0 && ::link(file.constData(), backupTemporary.constData()) != 0)
        return false;
    if (::rename(temporary.constData(), file.constData()) != 0)
        return false;
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    ::rename(backupTemporary.constData(), backup.constData());
    return true;
}

QByteArray SaveOpenCipher(const QByteArray &in, bool encrypt)
{
    static const unsigned char key[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    static const unsigned char iv[8] = {};
    QByteArray out(in.size() + 16, Qt::Uninitialized);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    int len = 0, fin = 0;
    EVP_CipherInit_ex(ctx, EVP_des_ede_cbc(), nullptr, key, iv, encrypt ? 1 : 0);
    EVP_CipherUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                     reinterpret_cast<const unsigned char *>(in.constData()), int(in.size()));
    EVP_CipherFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + len, &fin);
    EVP_CIPHER_CTX_free(ctx);
    out.truncate(len + fin);
    return out;
}

// The yardstick's save and open: encipher, the file work, read the file
// back whole, decipher.
bool SaveOpenThroughTheCipher(const QString &folder, const QByteArray &plain)
{
    if (!SaveOpenPlainFileWork(folder, SaveOpenCipher(plain, true)))
        return false;
    QFile file(folder + QStringLiteral("/plain.tax"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray back = SaveOpenCipher(file.readAll(), false);
    return back.size() == plain.size();
}

// The return the save and open benchmarks work on (argument 0: the full
// return, else the small one), with its tax file number typed, and every
// message box answered with its default.
void FillBenchedReturn(const benchmark::State &state)
{
    SetMessagePresenter([](const MessageRequest &r) { return r.defaultResult; });
    if (state.range(0) == 0)
        FillSavedReturn();
    else
        FillSmallReturn();
    SetFieldStr(1, QStringLiteral("123456782"));
    TypedTaxFileNumber = QStringLiteral("123456782");
}

void BM_SaveAndOpenBesideTheCipher(benchmark::State &state)
{
    FillBenchedReturn(state);
    const QByteArray plain = TDuloFile::BuildPlainData();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("return.tax"));
    // The first save makes the file and its key; every later one replaces
    // the file and makes the backup, as the user's saves do.
    if (!SaveReturnFile(file) || !SaveOpenThroughTheCipher(dir.path(), plain)) {
        state.SkipWithError("the first save failed");
        return;
    }
    bench::TPairedTimes cpu, wall;
    for (auto _ : state) {
        double c = bench::ProcessCpuSeconds();
        auto w = std::chrono::steady_clock::now();
        const bool saved = SaveReturnFile(file) && OpenReturnFile(file) == kReturnFileRead;
        cpu.work.push_back(bench::ProcessCpuSeconds() - c);
        wall.work.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - w).count());
        c = bench::ProcessCpuSeconds();
        w = std::chrono::steady_clock::now();
        const bool ciphered = SaveOpenThroughTheCipher(dir.path(), plain);
        cpu.base.push_back(bench::ProcessCpuSeconds() - c);
        wall.base.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - w).count());
        if (!saved || !ciphered) {
            state.SkipWithError(!saved ? "the program's save or open failed" : "the yardstick's save or open failed");
            break;
        }
    }
    if (!QFile::exists(dir.filePath(QStringLiteral("return.BAK"))))
        state.SkipWithError("the save made no backup");
    wall.Report(state, "save_open_wall", "cipher_wall");
    state.counters["wall_ratio"] = state.counters["ratio"];
    cpu.Report(state, "save_open", "cipher");
    state.counters["plain_bytes"] = double(plain.size());
    state.SetLabel(state.range(0) == 0 ? "full return" : "small return");
    FreeFieldStore();
}
BENCHMARK(BM_SaveAndOpenBesideTheCipher)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A user's first open of a return saved in an earlier session, and the
// first save of a new return: each derives the file's key from the tax file
// number (the rounds that protect the file), where every later save or open
// of the same file uses the key it kept. Taken in turns in one run, in
// process CPU time: the key derivation alone, the first open, an open with
// the kept key, the first save to a new file and a save with the kept key.
// Counters (medians): "key_derivation_ms", "first_open_ms", "open_ms",
// "first_save_ms", "save_ms", and "first_open_apart_ms" and
// "first_save_apart_ms": the first open and save less the derivation of the
// same turn, the part of them that is the program's own work.
void BM_FirstOpenAndSaveWithTheKeyDerivation(benchmark::State &state)
{
    FillBenchedReturn(state);
    QTemporaryDir dir;
    // The return saved in an earlier session, and another file saved after
    // it, so that the key kept now is not the saved return's.
    const QString saved = dir.filePath(QStringLiteral("saved.tax"));
    if (!SaveReturnFile(saved) || !SaveReturnFile(dir.filePath(QStringLiteral("other.tax")))) {
        state.SkipWithError("the return could not be saved");
        return;
    }
    const QByteArray salt = NewFileSalt();
    std::vector<double> derivation, firstOpen, open, firstSave, save, firstOpenApart, firstSaveApart;
    int turn = 0;
    const auto timed = [](auto &&work, std::vector<double> &into) {
        const double start = bench::ProcessCpuSeconds();
        const bool ok = work();
        into.push_back((bench::ProcessCpuSeconds() - start) * 1e3);
        return ok;
    };
    for (auto _ : state) {
        const QString newFile = dir.filePath(QStringLiteral("new%1.tax").arg(turn++));
        const int before = ReturnFileKeyDerivations();
        // The key kept is the one of the file saved last (last turn's new
        // file, or the other file), so the open of `saved` derives again.
        const bool ok =
            timed([&] { return DeriveFileKey(QStringLiteral("123456782"), salt).size() == 32; }, derivation) &&
            timed([&] { return OpenReturnFile(saved) == kReturnFileRead; }, firstOpen) &&
            ReturnFileKeyDerivations() == before + 1 &&
            timed([&] { return OpenReturnFile(saved) == kReturnFileRead; }, open) &&
            timed([&] { return SaveReturnFile(newFile); }, firstSave) && ReturnFileKeyDerivations() == before + 2 &&
            timed([&] { return SaveReturnFile(newFile); }, save) && ReturnFileKeyDerivations() == before + 2;
        if (!ok) {
            state.SkipWithError("a save or open failed, or derived its key other than once for a new file");
            break;
        }
        firstOpenApart.push_back(firstOpen.back() - derivation.back());
        firstSaveApart.push_back(firstSave.back() - derivation.back());
        state.PauseTiming();
        QFile::remove(newFile);
        QFile::remove(dir.filePath(QStringLiteral("new%1.BAK").arg(turn - 1)));
        state.ResumeTiming();
    }
    state.counters["key_derivation_ms"] = bench::Median(derivation);
    state.counters["first_open_ms"] = bench::Median(firstOpen);
    state.counters["first_open_apart_ms"] = bench::Median(firstOpenApart);
    state.counters["open_ms"] = bench::Median(open);
    state.counters["first_save_ms"] = bench::Median(firstSave);
    state.counters["first_save_apart_ms"] = bench::Median(firstSaveApart);
    state.counters["save_ms"] = bench::Median(save);
    state.SetLabel(state.range(0) == 0 ? "full return" : "small return");
    FreeFieldStore();
}
BENCHMARK(BM_FirstOpenAndSaveWithTheKeyDerivation)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
