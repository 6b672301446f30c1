// libFuzzer entry point for a whole return file as it lies on disk: the
// framing reader, the deciphering with a fixed test pass phrase, the header
// checks (including the earlier layout's year test) and, for inputs that
// keep a good header, the field records. Build with clang and -DDULO_FUZZ=ON
// (see docs/developing.md); scripts/fuzz runs it.
//
// With DULO_FUZZ_SEED_DIR set, well-formed files for the test pass phrase
// are written there first, so that mutations start from readable returns.
#include "store/Cipher.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "tests/fuzz/FuzzReturnSeeds.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

const QString kPassPhrase = QStringLiteral("123456782");

// The key of the seed's salt is derived once; every other salt in an input
// is read with it too (deriving per input would make each run take 24 ms).
const QByteArray &Salt()
{
    static const QByteArray salt(16, '\x5a');
    return salt;
}

const QByteArray &Key()
{
    static const QByteArray key = dulo::DeriveFileKey(kPassPhrase, Salt());
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    dulo::AllocateFieldStore();
    // Seeds: the sealed file as saved now and the unsealed frame before it,
    // both with the entry's salt.
    const QByteArray plain = dulo::fuzz::SeedReturnPlain(2008);
    const QByteArray stream = dulo::TripleDESCBC(plain, Key(), true);
    dulo::fuzz::WriteSeed(QStringLiteral("sealed.tax"), dulo::SealFile(Salt(), stream, Key()));
    dulo::fuzz::WriteSeed(QStringLiteral("unsealed.tax"), dulo::FrameFile(Salt(), stream));
    dulo::fuzz::WriteSeed(QStringLiteral("last-year.tax"),
                          dulo::SealFile(Salt(), dulo::TripleDESCBC(dulo::fuzz::SeedReturnPlain(2007), Key(), true), Key()));
    const QByteArray large = dulo::fuzz::SeedReturnPlain(2008, dulo::fuzz::kLargeSeedGridRows);
    dulo::fuzz::WriteSeed(QStringLiteral("large.tax"), dulo::SealFile(Salt(), dulo::TripleDESCBC(large, Key(), true), Key()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    dulo::ReturnLoaded = false;
    try {
        const dulo::TFileFraming framing = dulo::ReadFileFraming(bytes);
        (void)dulo::FileSealHolds(framing, Key());
        dulo::TDuloFile file(QStringLiteral("fuzz.tax"));
        if (file.ReadEnciphered(framing.stream, Key()) == dulo::kReturnFileRead)
            (void)dulo::TDuloFile::BuildPlainData();
    } catch (const dulo::ECipherException &) {
        // A frame or stream too short: the open reports it.
    }
    return 0;
}
