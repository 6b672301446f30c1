// libFuzzer entry point for the update control file reader: any bytes are
// read into entries and the selection runs over them (see README: built only
// with DULO_FUZZ).
#include "online/base/UpdateControlFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    dulo::TInternetUpdateControlFileHandler handler;
    handler.SetProgramFiles({});
    handler.LoadFromBytes(bytes);
    for (int i = 0; i < handler.Count(); ++i)
        (void)dulo::VersionToText(handler.Entry(i).NewVersion);
    dulo::KeepApplicationEntries(handler, QStringLiteral("DULO"));
    dulo::DropUnneededEntries(handler);
    return 0;
}
