// libFuzzer entry point for the update control file reader: any bytes are
// read into entries and the selection runs over them (see docs/developing.md: built only
// with DULO_FUZZ).
#include "online/base/UpdateControlFile.h"
#include "tests/fuzz/FuzzSeeds.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Seed: a control file of every kind of line the update tests read.
    dulo::fuzz::WriteSeed(QStringLiteral("control.txt"),
                          "// comment line\r\n"
                          ", dulo, 1, 2008.1.0.900, 10, , no-app.bin\r\n"
                          "\r\n"
                          "DULO, DULO, 1, 2008.1.0.900, 10, 2008.1.0.848, patch.bin\n"
                          "CGT, duloCGT2008.so, 1, 2008.1.0.900, 10, , cgt.bin\n"
                          "FTB, duloFTB2008.so, 2, 2008.1.0.900, 10, , ftb.bin\n"
                          "DOC, guide.pdf, 1, 2008.1.0.900, 10, , guide.pdf");
    return 0;
}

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
