#include "platform/info.h"

#include "platform/VersionBlock.h"

#include <QCoreApplication>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <mutex>

namespace dulo {

namespace {

QString RunningProgramPath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// The block of a file is looked for once while the file stays the same: the
// program reads its own version on every save, and scanning a large binary
// each time would make saving slow.
struct CachedBlock {
    qint64 size = 0;
    QDateTime modified;
    bool found = false;
    QMap<QString, QString> entries;
};

// The running program's own file, resolved once.
const QString &OwnProgramFile()
{
    static const QString own = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return own;
}

bool ReadBlock(const QString &fileName, QMap<QString, QString> &entries)
{
    static std::mutex mutex;
    static QHash<QString, CachedBlock> cache;

    const QFileInfo fi(fileName);
    if (fileName.isEmpty() || !fi.isFile())
        return false;
    // The running program's block is compiled into it: read there, not by
    // scanning megabytes of its file (which the start-up would pay for).
    if (!OwnProgramFile().isEmpty() && fi.canonicalFilePath() == OwnProgramFile())
        return ParseVersionBlock(EmbeddedVersionBlock(), entries);
    const QString key = fi.absoluteFilePath();
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = cache.constFind(key);
        if (it != cache.constEnd() && it->size == fi.size() && it->modified == fi.lastModified()) {
            entries = it->entries;
            return it->found;
        }
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size <= 0)
        return false;
    CachedBlock block;
    block.size = fi.size();
    block.modified = fi.lastModified();
    if (uchar *mapped = file.map(0, size)) {
        block.found = ParseVersionBlock(QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), size),
                                        block.entries);
        file.unmap(mapped);
    } else {
        block.found = ParseVersionBlock(file.readAll(), block.entries);
    }
    std::lock_guard<std::mutex> lock(mutex);
    cache.insert(key, block);
    entries = block.entries;
    return block.found;
}

}  // namespace

TVQInfoExe::TVQInfoExe() : langId_(QStringLiteral("0409")), exeName_(RunningProgramPath()) {}

void TVQInfoExe::ReadVersionInfo()
{
    QMap<QString, QString> entries;
    if (!ReadBlock(exeName_, entries))
        return;

    // Table names compare without regard to case.
    QMap<QString, QString> byName;
    const QString table = (QStringLiteral("StringFileInfo\\") + langId_ + QStringLiteral("04E4\\")).toUpper();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QString key = it.key().toUpper();
        if (key.startsWith(table))
            byName.insert(key.mid(table.size()), it.value());
    }
    const auto value = [&byName](const char *name) { return byName.value(QString::fromLatin1(name).toUpper()); };
    companyName_ = value("CompanyName");
    fileDescription_ = value("FileDescription");
    fileVersion_ = value("FileVersion");
    internalName_ = value("InternalName");
    legalCopyright_ = value("LegalCopyright");
    legalTradeMarks_ = value("LegalTradeMarks");
    originalFilename_ = value("OriginalFilename");
    productName_ = value("ProductName");
    productVersion_ = value("ProductVersion");
    comments_ = value("Comments");
}

}  // namespace dulo
