/*
 * Fills the running program's version strings from the version block stored in its own executable
 * file. The constructor fixes the language id and finds the program's path. ReadVersionInfo reads
 * that file, mapping it when it can and reading it whole otherwise, and passes the bytes to
 * ParseVersionBlock. From the parsed entries it keeps those under the string table for that
 * language, matching names without regard to case. Any failure on the way leaves every string as
 * it was.
 */
#include "framework/base/info.h"

#include "platform/VersionBlock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace dulo {

namespace {

// With a Qt application object this is the application's own path. Otherwise the /proc link to the
// running executable is resolved, which gives an empty path when the link cannot be resolved.
QString RunningProgramPath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

}  // namespace

TVQInfoExe::TVQInfoExe() : langId_(QStringLiteral("0409")), exeName_(RunningProgramPath()) {}

void TVQInfoExe::ReadVersionInfo()
{
    QFile file(exeName_);
    if (exeName_.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    QByteArray contents;
    const qint64 size = file.size();
    if (size <= 0)
        return;
    // fromRawData does not copy, so the bytes stay valid only while the file stays open and
    // mapped, which lasts until this method returns.
    if (uchar *mapped = file.map(0, size)) {
        contents = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), size);
    } else {
        contents = file.readAll();
    }
    QMap<QString, QString> entries;
    const bool found = ParseVersionBlock(contents, entries);
    if (!found)
        return;

    // Table names compare without regard to case, as the platform's did.
    QMap<QString, QString> byName;
    // Example: langId_ "0409" gives the prefix "STRINGFILEINFO\040904E4\", and an entry
    // "StringFileInfo\040904E4\ProductName" is kept as "PRODUCTNAME".
    const QString table = (QStringLiteral("StringFileInfo\\") + langId_ + QStringLiteral("04E4\\")).toUpper();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QString key = it.key().toUpper();
        if (key.startsWith(table))
            byName.insert(key.mid(table.size()), it.value());
    }
    // A name missing from the table gives an empty string.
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
