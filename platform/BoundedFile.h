#pragma once
// Reading a file that the user picked, safely: only a regular file is
// read (never a FIFO, a device or a folder, which could block the program or
// never end), and only up to a size cap checked before the first byte is
// read. Every file the program reads on the user's word goes through here:
// the saved return and last year's return for the roll-over whole, the
// import file piece by piece.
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

// The same file read piece by piece, for a reader that needs only a piece at
// a time: the same checks before the first byte, and never more than the cap
// plus one byte read from a file that grows.
class TBoundedFileReader {
public:
    TBoundedFileReader(const QString &path, qint64 cap);
    ~TBoundedFileReader();
    TBoundedFileReader(const TBoundedFileReader &) = delete;
    TBoundedFileReader &operator=(const TBoundedFileReader &) = delete;

    // None while the file can be read; once a Read fails, why.
    TFileRefusal Refusal() const { return refusal_; }
    int Error() const { return error_; }
    // Up to `size` bytes into `to`: the count read, 0 at the end of the
    // file, -1 when the file cannot be read on (Refusal tells why: a read
    // error, or the file grew past the cap).
    qint64 Read(char *to, qint64 size);
    // The bytes read so far.
    qint64 BytesRead() const { return read_; }

private:
    void Fail(TFileRefusal why, int error);

    int fd_ = -1;
    qint64 cap_;
    qint64 read_ = 0;
    TFileRefusal refusal_ = TFileRefusal::None;
    int error_ = 0;
};

// What a refused file is called in its message: a return file the program
// saves (a saved return, last year's return) or the export file of the
// record-keeping tool that the import reads.
enum class TBoundedFileKind { ReturnFile, ImportFile };

// A sentence for the user on why `path` was not read (empty when it was).
QString BoundedReadRefusalText(const QString &path, const TBoundedRead &read, qint64 cap,
                               TBoundedFileKind kind = TBoundedFileKind::ReturnFile);
QString BoundedReadRefusalText(const QString &path, TFileRefusal refusal, int error, qint64 cap, TBoundedFileKind kind);

}  // namespace dulo
