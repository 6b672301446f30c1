#pragma once
// The program's side of the loadable modules: where their files are looked
// for, the version check, and the one program-wide library handle of each
// module. The interview frame drives the hand-over itself.
#include <QString>

class QLibrary;

namespace dulo {

enum TModuleKind { mkCGT, mkFTB };

// Module status of field 1070 beyond the four the pages know (0 family
// module missing, 1 family module of another version, 2 capital gains
// module of another version, 3 capital gains module missing): the file
// under the module's name is damaged.
constexpr int kModuleStatusFTBDamaged = 5;
constexpr int kModuleStatusCGTDamaged = 6;
// The file under the module's name, or a folder on its way, could be changed
// by another user: it is not loaded (ModuleRefusal says why).
constexpr int kModuleStatusFTBRefused = 7;
constexpr int kModuleStatusCGTRefused = 8;

// The module code used in file names: "CGT" or "FTB".
QString ModuleCode(TModuleKind kind);

// The folder the module files are looked for in: the program's own folder
// unless redirected (tests use an empty or prepared folder).
QString ModuleFolder();
// Redirects ModuleFolder; an empty text goes back to the program's folder.
void SetModuleFolder(const QString &folder);

// Absolute path of the module file: folder + "/dulo" + code + "2008.so" when
// that file exists, else folder + "/dulo" + code + ".so" when that exists;
// empty when neither does.
QString ModuleLibraryPath(const QString &code);

// True when the version text read from the file at `libraryPath` (nothing is
// loaded) has the program's major and minor numbers. An empty or malformed
// version text fails.
bool ModuleVersionMatches(const QString &libraryPath);

// The same comparison of two version texts (major.minor from the text up to
// its second point).
bool SameMajorMinor(const QString &version, const QString &programVersion);

// True when the file at `libraryPath` is a whole shared library for this
// machine: its ELF header sane and every table and loadable segment it
// names inside the file. Nothing is loaded. A file cut short, an empty or
// text file, or a library for another machine fails.
bool ModuleFileIntact(const QString &libraryPath);

// The largest module file taken. The modules are a few megabytes; a file far
// larger is damaged, and is refused before it is read (copying it into
// memory would hold up the window and could exhaust memory).
constexpr qint64 kModuleFileSizeCap = qint64(64) << 20;

// A module file made ready to be checked and loaded. Only a file that no
// other user can change is taken (OpenOwnCodeFile says what that means). The
// file is then copied into memory that only this process holds, sealed
// against any change: the library is loaded from that copy, so the file
// being replaced or overwritten while the module runs cannot change the code
// that runs. A file larger than kModuleFileSizeCap is not read at all: it
// has no copy, and so counts as damaged.
class TModuleImage {
public:
    explicit TModuleImage(const QString &libraryPath);
    ~TModuleImage();
    TModuleImage(const TModuleImage &) = delete;
    TModuleImage &operator=(const TModuleImage &) = delete;

    // The copy, as a path to check and load; empty when the file is refused
    // or could not be read.
    QString Path() const { return path_; }
    // Why the file is refused, in a sentence for the user; empty when it is
    // not (a file that cannot be read or copied is not refused: it has no
    // copy, so it fails the check for a damaged file).
    QString Refusal() const { return refusal_; }
    // The module file as it was found.
    QString Source() const { return source_; }

private:
    friend bool LoadModuleLibrary(TModuleKind kind, TModuleImage &image);
    // Checks the file and copies it into fd_; false when it is refused (the
    // refusal set), too large, or cannot be read or copied.
    bool CheckAndCopy();

    QString source_;
    QString path_;
    QString refusal_;
    int fd_ = -1;
};

// Why the module file was last refused (TModuleImage::Refusal), for its page.
QString ModuleRefusal(TModuleKind kind);
void SetModuleRefusal(TModuleKind kind, const QString &refusal);

// The program-wide library handle of a module: null while not loaded.
QLibrary *ModuleLibrary(TModuleKind kind);
bool ModuleLoaded(TModuleKind kind);
// The module file the loaded library was copied from; empty while none is.
QString LoadedModuleSource(TModuleKind kind);
// Loads the image's copy (symbols resolved at once); false when it does not
// load (the handle stays empty). The loaded library takes the copy over from
// the image and holds it until it is freed, so that no other library is
// loaded under its path meanwhile.
bool LoadModuleLibrary(TModuleKind kind, TModuleImage &image);
// Unloads the library for real and clears its handle.
void FreeModuleLibrary(TModuleKind kind);

}  // namespace dulo
