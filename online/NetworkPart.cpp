#include "online/NetworkPart.h"

#include "platform/OwnCodeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <unistd.h>

namespace dulo {

namespace {

net::INetworkLink *loadedPart = nullptr;
QString partFolderForTests;

QString NetworkPartPath()
{
    const QString folder =
        partFolderForTests.isEmpty() ? QCoreApplication::applicationDirPath() : partFolderForTests;
    return QDir(folder).absoluteFilePath(QLatin1String(kNetworkPartFile));
}

}  // namespace

net::INetworkLink *NetworkPart(QString &why)
{
    why.clear();
    if (loadedPart)
        return loadedPart;
    const QString path = NetworkPartPath();
    QString refusal;
    const int checked = OpenOwnCodeFile(path, refusal);
    if (checked < 0) {
        why = refusal.isEmpty() ? QStringLiteral("The file %1 could not be found.").arg(QDir::toNativeSeparators(path))
                                : refusal;
        return nullptr;
    }
    ::close(checked);
    const QString real = QFileInfo(path).canonicalFilePath();
    // Loaded by its real path, never through a descriptor's name: the loader
    // takes a name it has seen before for the library it loaded under it,
    // and a descriptor's number is used again for other files (a module's
    // copy among them). The handle is kept for the run: a library of Qt's
    // is never unloaded safely.
    void *handle = ::dlopen(QFile::encodeName(real).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        why = QStringLiteral("The file %1 does not load: %2")
                  .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(::dlerror()));
        return nullptr;
    }
    const auto entry = reinterpret_cast<net::TNetworkLinkEntry>(::dlsym(handle, net::kNetworkLinkExport));
    net::INetworkLink *link = entry ? entry(net::kNetworkLinkVersion) : nullptr;
    if (!link) {
        why = entry ? QStringLiteral("The file %1 belongs to another version of the program.")
                          .arg(QDir::toNativeSeparators(path))
                    : QStringLiteral("The file %1 lacks the entry point %2.")
                          .arg(QDir::toNativeSeparators(path), QLatin1String(net::kNetworkLinkExport));
        return nullptr;
    }
    loadedPart = link;
    return loadedPart;
}

void SetNetworkPartFolderForTests(const QString &folder)
{
    partFolderForTests = folder;
    loadedPart = nullptr;
}

}  // namespace dulo
