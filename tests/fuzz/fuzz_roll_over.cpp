// libFuzzer entry point for the roll-over: the input is read as the plain
// content of a saved return (after the header) and the store it leaves is
// rolled over into this year's. Build with clang and -DDULO_FUZZ=ON (see docs/developing.md).
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "prefill/base/RollOverFields.h"
#include "store/SaveOpen.h"
#include "tests/fuzz/FuzzReturnSeeds.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    dulo::AllocateFieldStore();
    dulo::RegisterReviewScreens();
    // Seeds: last year's plain content after its header.
    const int header = dulo::ReturnFileHeader(2007).size();
    dulo::fuzz::WriteSeed(QStringLiteral("every-kind.bin"), dulo::fuzz::SeedReturnPlain(2007).mid(header));
    dulo::fuzz::WriteSeed(QStringLiteral("large.bin"),
                          dulo::fuzz::SeedReturnPlain(2007, dulo::fuzz::kLargeSeedGridRows).mid(header));
    const QByteArray earlier = dulo::fuzz::EarlierFixturePlain();
    if (!earlier.isEmpty())
        dulo::fuzz::WriteSeed(QStringLiteral("earlier-framing.bin"), earlier.mid(header));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray plain = dulo::ReturnFileHeader(2007).toLatin1() +
                             QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    dulo::ReturnLoaded = false;
    dulo::RollOverMode = true;
    dulo::TDuloFile::ReadPlainData(plain, QStringLiteral("fuzz.tax"));
    dulo::RollOverMode = false;
    dulo::RollOverReturn(QString());
    (void)dulo::TDuloFile::BuildPlainData();
    return 0;
}
