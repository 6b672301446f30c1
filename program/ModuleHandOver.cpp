#include "program/ModuleHandOver.h"

#include "platform/VersionBlock.h"
#include "store/CommonUtilsUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <memory>

namespace dulo {

namespace {

QString redirectedFolder;
std::unique_ptr<QLibrary> libraries[2];

// Major and minor of a version text: the whole numbers before its first and
// second point. False when either is missing or not a number.
bool MajorMinor(const QString &version, int &major, int &minor)
{
    const QStringList parts = version.trimmed().split(QLatin1Char('.'));
    if (parts.size() < 2)
        return false;
    bool majorOk = false, minorOk = false;
    major = parts[0].toInt(&majorOk);
    minor = parts[1].toInt(&minorOk);
    return majorOk && minorOk;
}

}  // namespace

QString ModuleCode(TModuleKind kind) { return kind == mkCGT ? QStringLiteral("CGT") : QStringLiteral("FTB"); }

QString ModuleFolder()
{
    if (!redirectedFolder.isEmpty())
        return redirectedFolder;
    return QCoreApplication::applicationDirPath();
}

void SetModuleFolder(const QString &folder) { redirectedFolder = folder; }

QString ModuleLibraryPath(const QString &code)
{
    const QDir folder(QFileInfo(ModuleFolder()).absoluteFilePath());
    const QString base = QStringLiteral("dulo") + code;
    for (const QString &name : {base + QStringLiteral("2008.so"), base + QStringLiteral(".so")}) {
        const QFileInfo file(folder.absoluteFilePath(name));
        if (file.isFile())
            return file.absoluteFilePath();
    }
    return QString();
}

bool SameMajorMinor(const QString &version, const QString &programVersion)
{
    int major = 0, minor = 0, programMajor = 0, programMinor = 0;
    return MajorMinor(version, major, minor) && MajorMinor(programVersion, programMajor, programMinor) &&
           major == programMajor && minor == programMinor;
}

bool ModuleVersionMatches(const QString &libraryPath)
{
    if (libraryPath.isEmpty())
        return false;
    // The program's own file carries the block compiled into it; the
    // module's file is scanned, never loaded, for its block.
    return SameMajorMinor(GetFileVersionText(libraryPath), CompiledFileVersion());
}

QLibrary *ModuleLibrary(TModuleKind kind) { return libraries[kind].get(); }

bool ModuleLoaded(TModuleKind kind) { return libraries[kind] != nullptr; }

bool LoadModuleLibrary(TModuleKind kind, const QString &libraryPath)
{
    if (libraries[kind])
        return true;
    auto library = std::make_unique<QLibrary>(libraryPath);
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load())
        return false;
    libraries[kind] = std::move(library);
    return true;
}

void FreeModuleLibrary(TModuleKind kind)
{
    std::unique_ptr<QLibrary> library = std::move(libraries[kind]);
    if (library)
        library->unload();
}

}  // namespace dulo
