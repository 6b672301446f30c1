#include "platform/VersionBlock.h"

#include <QByteArrayView>

#include <cctype>

#ifndef DULO_FILE_VERSION
#error "DULO_FILE_VERSION must be defined by the build"
#endif

// 16 bytes that start the block; the reader takes them from the block itself,
// so the file holds them only once.
#define DULO_VERSION_MARKER "\x7f" "DuloVersionBlk" "\x01"
#define DULO_STRING_TABLE "StringFileInfo\\0C0904E4\\"

namespace dulo {

namespace {

constexpr int kMarkerLength = 16;
constexpr int kMaxBlockLength = 64 * 1024;

// "StringFileInfo\<8 hex digits>\<name of letters>".
bool IsEntryPath(QByteArrayView key)
{
    static const QByteArrayView prefix("StringFileInfo\\");
    if (!key.startsWith(prefix) || key.size() < prefix.size() + 10)
        return false;
    const QByteArrayView table = key.sliced(prefix.size(), 8);
    for (char c : table)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    if (key.at(prefix.size() + 8) != '\\')
        return false;
    for (char c : key.sliced(prefix.size() + 9))
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Kept by the compiler even when nothing reads it directly, and referenced by
// CompiledFileVersion so that the linker pulls it from the static library.
__attribute__((used)) const char kVersionBlock[] =
    DULO_VERSION_MARKER
    DULO_STRING_TABLE "FileDescription\0" "Dulo individual income tax return 2008\0"
    DULO_STRING_TABLE "FileVersion\0" DULO_FILE_VERSION "\0"
    DULO_STRING_TABLE "LegalCopyright\0" "Copyright (C) 2008 Dulo\0"
    DULO_STRING_TABLE "ProductName\0" "Dulo 2008\0"
    DULO_STRING_TABLE "ProductVersion\0" DULO_FILE_VERSION "\0"
    "\0";

static_assert(sizeof(DULO_FILE_VERSION) > 1, "the file version must not be empty");

}  // namespace

QString CompiledFileVersion() { return QStringLiteral(DULO_FILE_VERSION); }

QByteArray VersionBlockMarker() { return QByteArray(kVersionBlock, kMarkerLength); }

QByteArray EmbeddedVersionBlock() { return QByteArray(kVersionBlock, sizeof kVersionBlock - 1); }

QByteArray BuildVersionBlock(const QMap<QString, QString> &entries)
{
    QByteArray block = VersionBlockMarker();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QByteArray path = it.key().toUtf8();
        if (!IsEntryPath(path))
            continue;
        block += path;
        block += '\0';
        block += it.value().toUtf8();
        block += '\0';
    }
    block += '\0';
    return block;
}

bool ParseVersionBlock(const QByteArray &fileContents, QMap<QString, QString> &entries)
{
    const QByteArrayView data(fileContents);
    const QByteArrayView marker(kVersionBlock, kMarkerLength);
    qsizetype from = 0;
    while (true) {
        const qsizetype at = data.indexOf(marker, from);
        if (at < 0)
            return false;
        from = at + 1;
        // Pairs of NUL-terminated texts up to an empty path; anything that
        // runs off the end or grows too long is not a block.
        QMap<QString, QString> found;
        qsizetype pos = at + kMarkerLength;
        const qsizetype limit = std::min(data.size(), pos + kMaxBlockLength);
        bool ok = false;
        while (pos < limit) {
            const qsizetype keyEnd = data.indexOf('\0', pos);
            if (keyEnd < 0 || keyEnd >= limit)
                break;
            if (keyEnd == pos) {
                ok = true;
                break;
            }
            if (!IsEntryPath(data.sliced(pos, keyEnd - pos)))
                break;
            const qsizetype valueEnd = data.indexOf('\0', keyEnd + 1);
            if (valueEnd < 0 || valueEnd >= limit)
                break;
            found.insert(QString::fromUtf8(data.sliced(pos, keyEnd - pos)),
                         QString::fromUtf8(data.sliced(keyEnd + 1, valueEnd - keyEnd - 1)));
            pos = valueEnd + 1;
        }
        if (ok) {
            entries = found;
            return true;
        }
    }
}

}  // namespace dulo
