// libFuzzer entry point for the return file reader: the input is the plain
// (deciphered) content after the header, so every input reaches the field
// records. Build with clang and -DDULO_FUZZ=ON (see README).
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/SaveOpen.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        dulo::AllocateFieldStore();
        return true;
    }();
    (void)ready;
    const QByteArray plain = dulo::ReturnFileHeader(2008).toLatin1() +
                             QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    dulo::ReturnLoaded = false;
    dulo::TDuloFile::ReadPlainData(plain, QStringLiteral("fuzz.tax"));
    // Whatever was read must write back without trouble.
    (void)dulo::TDuloFile::BuildPlainData();
    return 0;
}
