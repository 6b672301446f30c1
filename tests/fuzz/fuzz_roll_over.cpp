// libFuzzer entry point for the roll-over: the input is read as the plain
// content of a saved return (after the header) and the store it leaves is
// rolled over into this year's. Build with clang and -DDULO_FUZZ=ON (see
// README).
#include "store/DuloFields.h"
#include "store/ProgramState.h"
#include "store/ReviewRegistrations.h"
#include "prefill/base/RollOverFields.h"
#include "store/SaveOpen.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        dulo::AllocateFieldStore();
        dulo::RegisterReviewScreens();
        return true;
    }();
    (void)ready;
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
