#include "platform/BoundedFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dulo {

TBoundedRead ReadBoundedFile(const QString &path, qint64 cap)
{
    TBoundedRead r;
    auto fail = [&r](TFileRefusal why, int error) {
        r.bytes.clear();
        r.refusal = why;
        r.error = error;
        return r;
    };
    // O_NONBLOCK: opening a FIFO for reading must not wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return fail(TFileRefusal::Unreadable, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return fail(TFileRefusal::Unreadable, e);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(TFileRefusal::NotRegular, 0);
    }
    if (st.st_size > cap) {
        ::close(fd);
        return fail(TFileRefusal::TooLarge, 0);
    }
    // The file may grow while it is read: never more than the cap plus one
    // byte (which tells that it grew past the cap). Whether more follows
    // the size the file had is asked with one byte, so a file that stays
    // as it was costs no larger buffer.
    r.bytes.resize(qsizetype(st.st_size));
    qsizetype got = 0;
    // A read that an interruption cut short is asked again.
    const auto readInto = [fd](char *at, size_t n) {
        ssize_t done;
        do
            done = ::read(fd, at, n);
        while (done < 0 && (errno == EINTR || errno == EAGAIN));
        return done;
    };
    for (;;) {
        // Once the size it had is read: one byte tells whether more follows.
        const bool probing = got == r.bytes.size();
        if (probing && got > cap)
            break;
        char next = 0;
        const ssize_t n = probing ? readInto(&next, 1) : readInto(r.bytes.data() + got, size_t(r.bytes.size() - got));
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

QString BoundedReadRefusalText(const QString &path, const TBoundedRead &read, qint64 cap, TBoundedFileKind kind)
{
    const bool import = kind == TBoundedFileKind::ImportFile;
    switch (read.refusal) {
    case TFileRefusal::None:
        return {};
    case TFileRefusal::Unreadable:
        return QStringLiteral("The file \"%1\" cannot be read. %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(read.error ? read.error : EIO)));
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
