#include "platform/BoundedFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dulo {

namespace {

// Opens `path` for reading when it is a regular file of at most `cap` bytes:
// the descriptor, or -1 with why it was not opened.
int OpenCheckedFile(const QString &path, qint64 cap, TFileRefusal &why, int &error, qint64 &size)
{
    const auto refuse = [&why, &error](int fd, TFileRefusal reason, int e) {
        if (fd >= 0)
            ::close(fd);
        why = reason;
        error = e;
        return -1;
    };
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refuse(fd, TFileRefusal::Unreadable, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return refuse(fd, TFileRefusal::Unreadable, errno);
    if (!S_ISREG(st.st_mode))
        return refuse(fd, TFileRefusal::NotRegular, 0);
    if (st.st_size > cap)
        return refuse(fd, TFileRefusal::TooLarge, 0);
    size = st.st_size;
    return fd;
}

// A read that an interruption cut short is asked again.
ssize_t ReadSome(int fd, char *at, size_t n)
{
    ssize_t done;
    do
        done = ::read(fd, at, n);
    while (done < 0 && (errno == EINTR || errno == EAGAIN));
    return done;
}

}  // namespace

TBoundedRead ReadBoundedFile(const QString &path, qint64 cap)
{
    TBoundedRead r;
    auto fail = [&r](TFileRefusal why, int error) {
        r.bytes.clear();
        r.refusal = why;
        r.error = error;
        return r;
    };
    qint64 size = 0;
    const int fd = OpenCheckedFile(path, cap, r.refusal, r.error, size);
    if (fd < 0)
        return fail(r.refusal, r.error);
    // The file may grow while it is read: never more than the cap plus one
    // byte (which tells that it grew past the cap). Whether more follows
    // the size the file had is asked with one byte, so a file that stays
    // as it was costs no larger buffer.
    r.bytes.resize(qsizetype(size));
    qsizetype got = 0;
    for (;;) {
        // Once the size it had is read: one byte tells whether more follows.
        const bool probing = got == r.bytes.size();
        if (probing && got > cap)
            break;
        char next = 0;
        const ssize_t n =
            probing ? ReadSome(fd, &next, 1) : ReadSome(fd, r.bytes.data() + got, size_t(r.bytes.size() - got));
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return fail(TFileRefusal::Unreadable, e);
        }
        if (n == 0)
            break;
        if (probing) {
            r.bytes.resize(qMin<qint64>(cap + 1, got + 64 * 1024));
            r.bytes[got++] = next;
        } else {
            got += n;
        }
    }
    ::close(fd);
    if (got > cap)
        return fail(TFileRefusal::TooLarge, 0);
    r.bytes.truncate(got);
    return r;
}

TBoundedFileReader::TBoundedFileReader(const QString &path, qint64 cap) : cap_(cap)
{
    qint64 size = 0;
    fd_ = OpenCheckedFile(path, cap, refusal_, error_, size);
}

TBoundedFileReader::~TBoundedFileReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void TBoundedFileReader::Fail(TFileRefusal why, int error)
{
    refusal_ = why;
    error_ = error;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

qint64 TBoundedFileReader::Read(char *to, qint64 size)
{
    if (fd_ < 0)
        return -1;
    // One byte past the cap is enough to tell that the file grew past it.
    const qint64 room = cap_ + 1 - read_;
    const ssize_t n = ReadSome(fd_, to, size_t(qMin(size, room)));
    if (n < 0) {
        Fail(TFileRefusal::Unreadable, errno);
        return -1;
    }
    read_ += n;
    if (read_ > cap_) {
        Fail(TFileRefusal::TooLarge, 0);
        return -1;
    }
    return n;
}

QString BoundedReadRefusalText(const QString &path, const TBoundedRead &read, qint64 cap, TBoundedFileKind kind)
{
    return BoundedReadRefusalText(path, read.refusal, read.error, cap, kind);
}

QString BoundedReadRefusalText(const QString &path, TFileRefusal refusal, int error, qint64 cap, TBoundedFileKind kind)
{
    const bool import = kind == TBoundedFileKind::ImportFile;
    switch (refusal) {
    case TFileRefusal::None:
        return {};
    case TFileRefusal::Unreadable:
        return QStringLiteral("The file \"%1\" cannot be read. %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(error ? error : EIO)));
    case TFileRefusal::NotRegular:
        if (import)
            return QStringLiteral("\"%1\" is not a file that this program can import: it is a folder, a device or "
                                  "another special file. Choose the import file your record-keeping tool exported.")
                .arg(path);
        return QStringLiteral("\"%1\" is not a file that this program can open: it is a folder, a device or "
                              "another special file. Choose the saved file itself.")
            .arg(path);
    case TFileRefusal::TooLarge:
        if (import)
            return QStringLiteral("The file \"%1\" is larger than %2 MB, far larger than an import file of "
                                  "one year's records, so it is not imported. Choose the import file your "
                                  "record-keeping tool exported.")
                .arg(path)
                .arg(cap / (1024 * 1024));
        return QStringLiteral("The file \"%1\" is larger than %2 MB, far larger than any file this program "
                              "saves, so it is not opened. Choose the saved file itself.")
            .arg(path)
            .arg(cap / (1024 * 1024));
    }
    return {};
}

}  // namespace dulo
