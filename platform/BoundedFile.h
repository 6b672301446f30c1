#pragma once
// Reading a whole file that the user picked, safely: only a regular file is
// read (never a FIFO, a device or a folder, which could block the program or
// never end), and only up to a size cap checked before the first byte is
// read. Every file the program reads whole on the user's word goes through
// here: the saved return, last year's return for the roll-over and the
// import file.
#include <QByteArray>
#include <QString>

namespace dulo {

// The largest plausible saved return: a full field store with every text
// and grid filled is well under a megabyte; 16 MiB leaves a wide margin.
constexpr qint64 kMaxReturnFileSize = 16 * 1024 * 1024;

enum class TFileRefusal {
    None,         // read whole
    Unreadable,   // missing, no permission, a read error (errno in `error`)
    NotRegular,   // a folder, FIFO, socket or device
    TooLarge,     // larger than the cap
};

struct TBoundedRead {
    QByteArray bytes;
    TFileRefusal refusal = TFileRefusal::None;
    int error = 0;   // errno for Unreadable
    bool ok() const { return refusal == TFileRefusal::None; }
};

// Reads `path` whole when it is a regular file of at most `cap` bytes. The
// file is opened without blocking and checked on the open descriptor, so a
// name swapped between the check and the read changes nothing.
TBoundedRead ReadBoundedFile(const QString &path, qint64 cap);

// What a refused file is called in its message: a return file the program
// saves (a saved return, last year's return) or the export file of the
// record-keeping tool that the import reads.
enum class TBoundedFileKind { ReturnFile, ImportFile };

// A sentence for the user on why `path` was not read (empty when it was).
QString BoundedReadRefusalText(const QString &path, const TBoundedRead &read, qint64 cap,
                               TBoundedFileKind kind = TBoundedFileKind::ReturnFile);

}  // namespace dulo
