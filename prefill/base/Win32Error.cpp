/*
 * Maps numeric system error codes to English texts. A fixed table of code and text pairs is
 * searched first, and a code that is not in it falls back to the C library's strerror text for the
 * code with its top bit cleared. LastWin32ErrorText reads the calling thread's errno and returns
 * the strerror text for it. Neither function keeps state between calls.
 */
#include "prefill/base/Win32Error.h"

#include <cerrno>
#include <cstring>

namespace dulo {

namespace {

// One table row. The code is held as an unsigned 32-bit value, so codes with the top bit set sit
// in the same table as small ones. The text is a static Latin-1 string.
struct TErrorText {
    uint32_t code;
    const char *text;
};

// Searched from the top, and the first row whose code matches wins, so if a code appeared twice
// only its first text could ever be returned. The order of rows has no other meaning.
const TErrorText kTexts[] = {
    {1, "Incorrect function."},
    {2, "File not found"},
    {3, "Path not found."},
    {4, "Too many open files."},
    {5, "Access denied."},
    {6, "Invalid handle."},
    {8, "Not enough memory."},
    {9, "Invalid memory block address."},
    {10, "Invalid environment."},
    {13, "Invalid data."},
    {15, "Invalid drive."},
    {21, "Device not ready."},
    {22, "Bad Command"},
    {24, "Bad length."},
    {26, "Unknown media type."},
    {32, "The file is still opened."},
    {52, "Duplicate name on the network."},
    {53, "Network path not found."},
    {54, "Network busy."},
    {55, "Network resource no longer available."},
    {64, "Network name no longer available."},
    {65, "Network access denied."},
    {66, "Incorrect network resource type."},
    {67, "Network name not found."},
    {86, "Invalid network password."},
    {87, "Invalid parameter."},
    {108, "Drive locked by another process."},
    {111, "File name too long."},
    {112, "Disk is full."},
    {122, "Data area passed to a system call too small."},
    {123, "Invalid file name, folder name or volume label."},
    {144, "Directory is not a subdirectory of the root directory."},
    {160, "Bad arguments."},
    {161, "Bad path name."},
    {180, "Invalid segment number."},
    {188, "Invalid starting code segment."},
    {189, "Invalid stack segment."},
    {190, "Invalid Modultype."},
    {191, "Invalid EXE signature."},
    {192, "EXE marked invalid."},
    {193, "Incorrect EXE-Format."},
    {195, "Invalid minimum allocation size."},
    {196, "Dynamic link from invalid ring."},
    {199, "Operating system cannot run this application."},
    {200, "Code segment cannot be greater than or equal to 64K."},
    {203, "Environment option not found."},
    {206, "File name or extension too long."},
    {207, "Ring 2 stack in use."},
    {267, "Invalid directory name."},
    {487, "Attempt to access invalid address."},
    {998, "Invalid access to memory location."},
    {999, "Error accessing the swap file."},
    {1003, "Cannot complete this function."},
    {1004, "Invalid flags."},
    {1006, "The file was invalidated by another process."},
    {1067, "The process terminated unexpectedly."},
    {1114, "A dynamic link library initialisation routine failed."},
    {1208, "An extended error has occurred."},
    {1210, "Invalid computer name format."},
    {1214, "Invalid network name format."},
    {1216, "Invalid service name format."},
    {1222, "The network is not present or not started."},
    {1314, "A required privilege is not held by the client."},
    {1392, "The file or directory is corrupted and unreadable."},
    {1407, "Cannot find window class."},
    {1410, "Class already exists."},
    {1411, "Class does not exist."},
    {1435, "Invalid hook procedure."},
    {1804, "Invalid data type."},
    {1812, "The image file contains no resource section."},
    {1813, "Resource type not found in the image file."},
    {1814, "Resource name not found in the image file."},
    {1815, "Resource language not found in the image file."},
    {2202, "Invalid user name."},
    {2250, "Network connection does not exist."},
    {2404, "Device is in use by an active process."},
    {0x8000FFFFu, "Catastrophic failure."},
    {0x80030002u, "Object could not be found."},
    {0x80030070u, "Not enough space on the storage medium."},
    {0x8004000Au, "Object is already running."},
    {0x8004000Eu, "Invalid advise flags."},
    {0x80040064u, "Invalid clipboard format."},
    {0x80040068u, "Invalid data in the clipboard."},
    {0x80040069u, "Invalid index."},
    {0x800401F0u, "COM library did not initialize (CoInitialize)."},
    {0x8007000Eu, "Not enough memory."},
    {0x80070057u, "One or more arguments are invalid."},
};

}  // namespace

QString Win32ErrorText(uint32_t code)
{
    // A linear scan. The table is short and is only read when a message is built.
    for (const TErrorText &t : kTexts)
        if (t.code == code)
            return QString::fromLatin1(t.text);
    // Clearing the top bit keeps the value non-negative after the cast to int. For example,
    // 0x80000005, which is not in the table, reaches strerror as 5. The text then comes from the C
    // library in the local 8-bit encoding, not from the table.
    return QString::fromLocal8Bit(std::strerror(static_cast<int>(code & 0x7FFFFFFF)));
}

QString LastWin32ErrorText()
{
    // errno is copied once into a local before strerror and the QString conversion run, so the
    // text is always built from the value as it was on entry.
    const int e = errno;
    return QString::fromLocal8Bit(std::strerror(e));
}

}  // namespace dulo
