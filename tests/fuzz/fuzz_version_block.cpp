// libFuzzer entry point for the reader of a program file's version block: any
// file content is searched for a well-formed block (see docs/developing.md: built only
// with DULO_FUZZ). Seeds are blocks as the build embeds them and as the
// update tests write them, inside other bytes.
#include "platform/VersionBlock.h"
#include "tests/fuzz/FuzzSeeds.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    dulo::fuzz::WriteSeed(QStringLiteral("embedded.bin"),
                          QByteArray(64, '\x7f') + dulo::EmbeddedVersionBlock() + QByteArray(16, '\0'));
    dulo::fuzz::WriteSeed(QStringLiteral("entries.bin"),
                          QByteArray("\x7f" "ELF", 4) + QByteArray(60, '\0') +
                              dulo::BuildVersionBlock({{QStringLiteral("StringFileInfo\\0C0904E4\\FileVersion"),
                                                        QStringLiteral("2008.1.0.848")},
                                                       {QStringLiteral("StringFileInfo\\0C0904E4\\ProductName"),
                                                        QStringLiteral("Dulo")}}));
    // A marker with a damaged block before a good one.
    dulo::fuzz::WriteSeed(QStringLiteral("two.bin"), dulo::VersionBlockMarker() + QByteArray("broken\0", 7) +
                                                         dulo::EmbeddedVersionBlock());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QMap<QString, QString> entries;
    (void)dulo::ParseVersionBlock(bytes, entries);
    return 0;
}
