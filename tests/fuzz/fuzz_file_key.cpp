// libFuzzer entry point for opening a return file with the key derived from
// the file's own salt, as the program does: the frame, the derivation from
// whatever salt the file holds, the seal and the reader (see docs/developing.md: built
// only with DULO_FUZZ). Each input costs one full key derivation, so this
// entry runs far fewer inputs a second than the others.
#include "store/Cipher.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "tests/fuzz/FuzzReturnSeeds.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    dulo::AllocateFieldStore();
    const QByteArray plain = dulo::fuzz::SeedReturnPlain(2008);
    for (int n = 1; n <= 2; ++n) {
        const QByteArray salt = dulo::NewFileSalt();
        const QByteArray key = dulo::DeriveFileKey(dulo::fuzz::SeedPassPhrase(), salt);
        dulo::fuzz::WriteSeed(QStringLiteral("sealed-%1.tax").arg(n),
                              dulo::SealFile(salt, dulo::TripleDESCBC(plain, key, true), key));
    }
    {
        const QByteArray salt = dulo::NewFileSalt();
        const QByteArray key = dulo::DeriveFileKey(dulo::fuzz::SeedPassPhrase(), salt);
        const QByteArray large = dulo::fuzz::SeedReturnPlain(2008, dulo::fuzz::kLargeSeedGridRows);
        dulo::fuzz::WriteSeed(QStringLiteral("large.tax"), dulo::SealFile(salt, dulo::TripleDESCBC(large, key, true), key));
    }
    const QByteArray earlier = dulo::fuzz::TestFile(QStringLiteral("store/data/return_earlier_framing.tax"));
    if (!earlier.isEmpty())
        dulo::fuzz::WriteSeed(QStringLiteral("earlier-framing.tax"), earlier);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    dulo::ReturnLoaded = false;
    try {
        const dulo::TFileFraming framing = dulo::ReadFileFraming(bytes);
        const QByteArray key = dulo::DeriveFileKey(dulo::fuzz::SeedPassPhrase(), framing.salt);
        dulo::TDuloFile file(QStringLiteral("fuzz.tax"));
        if (dulo::FileSealHolds(framing, key) && file.ReadEnciphered(framing.stream, key) == dulo::kReturnFileRead)
            (void)dulo::TDuloFile::BuildPlainData();
    } catch (const dulo::ECipherException &) {
    }
    return 0;
}
