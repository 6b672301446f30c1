// libFuzzer entry point for the return file reader: the input is the plain
// (deciphered) content after the header, so every input reaches the field
// records. Build with clang and -DDULO_FUZZ=ON (see docs/developing.md).
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"
#include "tests/fuzz/FuzzReturnSeeds.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    dulo::AllocateFieldStore();
    // Seeds: plain content after the header, as the reader meets it.
    const int header = dulo::ReturnFileHeader(2008).size();
    dulo::fuzz::WriteSeed(QStringLiteral("every-kind.bin"), dulo::fuzz::SeedReturnPlain(2008).mid(header));
    dulo::fuzz::WriteSeed(QStringLiteral("large.bin"),
                          dulo::fuzz::SeedReturnPlain(2008, dulo::fuzz::kLargeSeedGridRows).mid(header));
    const QByteArray earlier = dulo::fuzz::EarlierFixturePlain();
    if (!earlier.isEmpty())
        dulo::fuzz::WriteSeed(QStringLiteral("earlier-framing.bin"), earlier.mid(header));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray plain = dulo::ReturnFileHeader(2008).toLatin1() +
                             QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    dulo::ReturnLoaded = false;
    dulo::TDuloFile::ReadPlainData(plain, QStringLiteral("fuzz.tax"));
    // Whatever was read must write back without trouble.
    (void)dulo::TDuloFile::BuildPlainData();
    return 0;
}
