#pragma once
// The call between the program and a loadable module (duloCGT, duloFTB): the
// exports every module carries and the short strings its run export takes.
// A module's .so exports exactly these names (C linkage, bound by name);
// nothing else crosses but the saved return file and two posted messages.
#include <QByteArray>

#include <array>
#include <cstdint>
#include <cstring>

extern "C" {

// The run export, named RunCGTModule or RunFTBModule. `app` is the
// QCoreApplication instance, `hostFrame` the QObject* of the program's
// interview frame (where the module posts its end message); `file`, `tfn` and
// `cmdLine` are short strings (length byte, then at most 255 bytes): the
// return file's path in UTF-8, the tax file number and the command line in
// Windows-1252. The module copies them at once. `page` is the entry page;
// left, top, width and height the program's main window geometry;
// `maximised` and `minimised` hold 0 or 1. Returns when the module's
// windows are shown.
typedef void (*TRunModuleProc)(intptr_t app, intptr_t hostFrame, const unsigned char *file, const unsigned char *tfn,
                               const unsigned char *cmdLine, int32_t page, int32_t left, int32_t top, int32_t width,
                               int32_t height, uint32_t maximised, uint32_t minimised);
// The page at which the program continues.
typedef int32_t (*TGetFailedScreenIndexProc)(void);
// Saves the return file, frees the module's objects: 1 on success, 0 after a failure.
typedef uint8_t (*TFreeDLLResourcesProc)(void);
// Exported for completeness; the program does not call it.
typedef int16_t (*TCheckVersionProc)(int32_t);

}

namespace dulo {

inline constexpr const char *kCGTRunExport = "RunCGTModule";
inline constexpr const char *kFTBRunExport = "RunFTBModule";
inline constexpr const char *kGetFailedScreenIndexExport = "GetFailedScreenIndex";
inline constexpr const char *kFreeDLLResourcesExport = "FreeDLLResources";
inline constexpr const char *kCheckVersionExport = "CheckVersion";

// A short string as the run export takes it: byte 0 the length, then the bytes.
using TShortString = std::array<unsigned char, 256>;
inline constexpr int kShortStringMax = 255;

// Packs bytes into a short string; false (out untouched) when they do not fit.
inline bool PackShortString(const QByteArray &bytes, TShortString &out)
{
    if (bytes.size() > kShortStringMax)
        return false;
    out.fill(0);
    out[0] = static_cast<unsigned char>(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(out.data() + 1, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

// A copy of a short string's bytes (empty for a null pointer).
inline QByteArray UnpackShortString(const unsigned char *s)
{
    if (!s)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(s + 1), s[0]);
}

}  // namespace dulo
