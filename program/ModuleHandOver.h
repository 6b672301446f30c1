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

// The program-wide library handle of a module: null while not loaded.
QLibrary *ModuleLibrary(TModuleKind kind);
bool ModuleLoaded(TModuleKind kind);
// Loads the file at `libraryPath` (symbols resolved at once); false when it
// does not load (the handle stays empty).
bool LoadModuleLibrary(TModuleKind kind, const QString &libraryPath);
// Unloads the library for real and clears its handle.
void FreeModuleLibrary(TModuleKind kind);

}  // namespace dulo
