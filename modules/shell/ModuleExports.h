/*
 * Defines, through one macro, the four C-linkage entry points of a module library, each a thin
 * wrapper over the shell's functions. The run export copies its twelve flat parameters one by one
 * into a TRunArguments record and hands that, with the module's configuration, to RunModule.
 * GetFailedScreenIndex, FreeDLLResources and CheckVersion forward to FailedIndex, ReleaseModule
 * and CheckVersionValue and add nothing.
 */
#pragma once
// The four exports of a module library. All of them do the shell's work
// (modules/shell/ModuleEntry.h) with the module's configuration; only the
// run export's name differs between the modules.
#include "modules/shell/ModuleEntry.h"
#include "platform/ModuleCall.h"

// extern "C" keeps the names unmangled so they can be looked up by their plain text, and default
// visibility exports them even from a library built with hidden visibility.
#define DULO_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

// Expands to four function definitions with fixed names (apart from the run export), so a library
// may use it only once. `config` is pasted into the run function's body and is evaluated on every
// call. With C linkage nothing checks the parameter list against the caller's, so its order and
// types must stay as they are.
#define DULO_MODULE_EXPORTS(runName, config)                                                                        \
    DULO_MODULE_EXPORT void runName(intptr_t app, intptr_t hostFrame, const unsigned char *file,                   \
                                    const unsigned char *tfn, const unsigned char *cmdLine, int32_t page,          \
                                    int32_t left, int32_t top, int32_t width, int32_t height, uint32_t maximised,  \
                                    uint32_t minimised)                                                            \
    {                                                                                                               \
        dulo::shell::TRunArguments args;                                                                            \
        args.app = app;                                                                                             \
        args.hostFrame = hostFrame;                                                                                 \
        args.file = file;                                                                                           \
        args.tfn = tfn;                                                                                             \
        args.cmdLine = cmdLine;                                                                                     \
        args.page = page;                                                                                           \
        args.left = left;                                                                                           \
        args.top = top;                                                                                             \
        args.width = width;                                                                                         \
        args.height = height;                                                                                       \
        args.maximised = maximised;                                                                                 \
        args.minimised = minimised;                                                                                 \
        dulo::shell::RunModule(config, args);                                                                       \
    }                                                                                                               \
    DULO_MODULE_EXPORT int32_t GetFailedScreenIndex(void) { return dulo::shell::FailedIndex(); }                    \
    DULO_MODULE_EXPORT uint8_t FreeDLLResources(void) { return dulo::shell::ReleaseModule(); }                      \
    DULO_MODULE_EXPORT int16_t CheckVersion(int32_t value) { return dulo::shell::CheckVersionValue(value); }
