#pragma once
// The work of a module's four exports, shared by the modules built on the
// shell: the run export reads the handed-over return file into the module's
// own store and shows the module's windows; the release writes the store
// back and takes every module object down before the library is unloaded.
// Nothing here lets a C++ exception out.
#include <cstdint>

namespace dulo::shell {

struct TModuleConfig;

struct TRunArguments {
    intptr_t app = 0;
    intptr_t hostFrame = 0;
    const unsigned char *file = nullptr;
    const unsigned char *tfn = nullptr;
    const unsigned char *cmdLine = nullptr;
    int32_t page = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t maximised = 0;
    uint32_t minimised = 0;
};

// The run export. When the application handed in is not this library's, when
// the file cannot be read, or when anything fails, the module ends at once:
// the entry page becomes the failed screen index, 1131 is posted to the
// program's frame, no window stays up and the release writes nothing.
void RunModule(const TModuleConfig &config, const TRunArguments &args) noexcept;

// The release: saves the store to the handed-in file (unless nothing was read
// or the return is lodged), then deletes the module's windows, flushes their
// deferred deletes and frees the store and the history. 1 on success, 0 when
// the save failed or anything threw; the teardown runs in both cases.
uint8_t ReleaseModule() noexcept;

// The failed screen index (0 on a fresh load).
int32_t FailedIndex() noexcept;

// 0 for 1, 1 below 1, -1 above 1.
int16_t CheckVersionValue(int32_t value) noexcept;

// The name of the application property with which a test makes the next run
// export throw after the store is allocated (a test hook; off by default).
inline constexpr const char *kThrowInRunProperty = "duloModuleTest.throwInRun";

}  // namespace dulo::shell
