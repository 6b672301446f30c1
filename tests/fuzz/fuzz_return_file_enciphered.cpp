// libFuzzer entry point for a whole return file as it lies on disk: the
// framing reader, the deciphering with a fixed test pass phrase, the header
// checks (including the earlier layout's year test) and, for inputs that
// keep a good header, the field records. Build with clang and -DDULO_FUZZ=ON
// (see README); scripts/fuzz runs it.
//
// With DULO_FUZZ_SEED_DIR set, a well-formed file for the test pass phrase
// is written there first, so that mutations start from a readable return.
#include "store/Cipher.h"
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"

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
    const QString seedDir = qEnvironmentVariable("DULO_FUZZ_SEED_DIR");
    if (!seedDir.isEmpty()) {
        dulo::SetFieldStr(1, kPassPhrase);
        dulo::SetFieldStr(2281, QStringLiteral("dulo"));
        dulo::SetFieldVal(45, 1234.5L);
        dulo::SetFieldStr(6, QStringLiteral("A seed return"));
        dulo::SetFieldLst(401, QStringList{QStringLiteral("a"), QStringLiteral("b")});
        const QByteArray plain = dulo::TDuloFile::BuildPlainData();
        QDir().mkpath(seedDir);
        QFile seed(seedDir + QStringLiteral("/seed.tax"));
        if (seed.open(QIODevice::WriteOnly))
            seed.write(dulo::FrameFile(Salt(), dulo::TripleDESCBC(plain, Key(), true)));
        dulo::ClearAllFields();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    dulo::ReturnLoaded = false;
    try {
        const dulo::TFileFraming framing = dulo::ReadFileFraming(bytes);
        dulo::TDuloFile file(QStringLiteral("fuzz.tax"));
        if (file.ReadEnciphered(framing.stream, Key()) == dulo::kReturnFileRead)
            (void)dulo::TDuloFile::BuildPlainData();
    } catch (const dulo::ECipherException &) {
        // A frame or stream too short: the open reports it.
    }
    return 0;
}
