#pragma once
// English texts of the system error codes that the export file's decryption
// names in its messages.
#include <QString>

#include <cstdint>

namespace dulo {

QString Win32ErrorText(uint32_t code);
// The text of the last error of the calling thread (errno here).
QString LastWin32ErrorText();

}  // namespace dulo
