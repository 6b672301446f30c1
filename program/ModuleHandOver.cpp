#include "program/ModuleHandOver.h"

#include "platform/OwnCodeFile.h"
#include "platform/VersionBlock.h"
#include "store/CommonUtilsUnit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <elf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

namespace dulo {

namespace {

QString redirectedFolder;
std::unique_ptr<QLibrary> libraries[2];
QString loadedSources[2];
int loadedCopies[2] = {-1, -1};
QString refusals[2];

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

namespace {

#if defined(__x86_64__)
constexpr Elf64_Half kOwnMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half kOwnMachine = EM_AARCH64;
#else
#error "the module check knows no machine code for this processor"
#endif

// Reads `count` bytes at `offset`; false when they are not all in the file.
bool ReadAt(QFile &file, quint64 offset, void *into, quint64 count)
{
    if (offset > quint64(file.size()) || count > quint64(file.size()) - offset)
        return false;
    return file.seek(qint64(offset)) && file.read(static_cast<char *>(into), qint64(count)) == qint64(count);
}

// An [offset, offset + length) range that lies inside a file of `size` bytes.
bool Inside(quint64 offset, quint64 length, quint64 size) { return offset <= size && length <= size - offset; }

}  // namespace

bool ModuleFileIntact(const QString &libraryPath)
{
    // The loader maps the file's segments as they are: a file cut short
    // faults inside the load (the mapped page beyond the end raises a bus
    // error), so every range the loader or the linker reads must be there.
    QFile file(libraryPath);
    if (!QFileInfo(libraryPath).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    const quint64 size = quint64(file.size());
    Elf64_Ehdr header;
    if (!ReadAt(file, 0, &header, sizeof header))
        return false;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_ident[EI_VERSION] != EV_CURRENT ||
        header.e_type != ET_DYN || header.e_machine != kOwnMachine || header.e_version != EV_CURRENT ||
        header.e_ehsize != sizeof(Elf64_Ehdr) || header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0 ||
        header.e_phnum == PN_XNUM)
        return false;
    if (!Inside(header.e_phoff, quint64(header.e_phnum) * sizeof(Elf64_Phdr), size))
        return false;
    bool loadable = false, dynamic = false;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        if (!ReadAt(file, header.e_phoff + quint64(i) * sizeof segment, &segment, sizeof segment))
            return false;
        if (segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC) {
            if (!Inside(segment.p_offset, segment.p_filesz, size) || segment.p_filesz > segment.p_memsz)
                return false;
            loadable = loadable || segment.p_type == PT_LOAD;
            dynamic = dynamic || segment.p_type == PT_DYNAMIC;
        }
    }
    if (!loadable || !dynamic)
        return false;
    // The section table is not needed to load, but a file whose table lies
    // beyond its end has lost its tail.
    if (header.e_shoff != 0 || header.e_shnum != 0) {
        if (header.e_shentsize != sizeof(Elf64_Shdr) ||
            !Inside(header.e_shoff, quint64(header.e_shnum) * sizeof(Elf64_Shdr), size))
            return false;
        for (int i = 0; i < header.e_shnum; ++i) {
            Elf64_Shdr section;
            if (!ReadAt(file, header.e_shoff + quint64(i) * sizeof section, &section, sizeof section))
                return false;
            if (section.sh_type != SHT_NOBITS && section.sh_type != SHT_NULL &&
                !Inside(section.sh_offset, section.sh_size, size))
                return false;
        }
    }
    return true;
}

TModuleImage::TModuleImage(const QString &libraryPath) : source_(libraryPath)
{
    if (CheckAndCopy()) {
        path_ = QStringLiteral("/proc/self/fd/%1").arg(fd_);
    } else if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

bool TModuleImage::CheckAndCopy()
{
    const int source = OpenOwnCodeFile(source_, refusal_);
    if (source < 0)
        return false;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closeSource{source};
    // A file far past any module's size is damaged, not a module: it is not
    // read at all, and no copy of it is made.
    struct stat st;
    if (::fstat(source, &st) != 0 || st.st_size > kModuleFileSizeCap)
        return false;

    fd_ = ::memfd_create(QFile::encodeName(QFileInfo(source_).fileName()).constData(), MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd_ < 0)
        return false;
    // Read up to the cap and a byte more, so that a file grown since it was
    // measured is not copied whole either.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const ssize_t got = ::read(source, buffer.data(), size_t(buffer.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        copied += got;
        if (copied > kModuleFileSizeCap)
            return false;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(fd_, buffer.constData() + done, size_t(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            done += put;
        }
    }
    // Sealed, the copy can no longer be written, cut or grown by anyone.
    return ::fcntl(fd_, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) == 0;
}

TModuleImage::~TModuleImage()
{
    if (fd_ >= 0)
        ::close(fd_);
}

QString ModuleRefusal(TModuleKind kind) { return refusals[kind]; }

void SetModuleRefusal(TModuleKind kind, const QString &refusal) { refusals[kind] = refusal; }

QLibrary *ModuleLibrary(TModuleKind kind) { return libraries[kind].get(); }

bool ModuleLoaded(TModuleKind kind) { return libraries[kind] != nullptr; }

QString LoadedModuleSource(TModuleKind kind) { return libraries[kind] ? loadedSources[kind] : QString(); }

bool LoadModuleLibrary(TModuleKind kind, TModuleImage &image)
{
    if (libraries[kind])
        return true;
    if (image.Path().isEmpty())
        return false;
    auto library = std::make_unique<QLibrary>(image.Path());
    library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library->load())
        return false;
    libraries[kind] = std::move(library);
    loadedSources[kind] = image.Source();
    loadedCopies[kind] = std::exchange(image.fd_, -1);
    return true;
}

void FreeModuleLibrary(TModuleKind kind)
{
    std::unique_ptr<QLibrary> library = std::move(libraries[kind]);
    loadedSources[kind].clear();
    if (library)
        library->unload();
    library.reset();
    if (loadedCopies[kind] >= 0)
        ::close(std::exchange(loadedCopies[kind], -1));
}

}  // namespace dulo
