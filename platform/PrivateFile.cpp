#include "platform/PrivateFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dulo {

namespace {

bool Fail(QString *error, int code)
{
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(code));
    return false;
}

}  // namespace

bool WritePrivateFile(const QString &path, const QByteArray &bytes, QString *error)
{
    const QFileInfo target(path);
    QByteArray pattern = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") + target.fileName()) + ".XXXXXX";
    // mkstemp creates the name exclusively with mode 0600.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(error, errno);
    auto abandon = [&](int code) {
        ::close(fd);
        ::unlink(pattern.constData());
        return Fail(error, code);
    };
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0)
        return abandon(errno);
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return abandon(n < 0 ? errno : EIO);
        written += n;
    }
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(pattern.constData());
        return Fail(error, code);
    }
    if (::rename(pattern.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        const int code = errno;
        ::unlink(pattern.constData());
        return Fail(error, code);
    }
    return true;
}

bool MovePrivateFile(const QString &from, const QString &path, QString *error)
{
    const QByteArray source = QFile::encodeName(from);
    if (::chmod(source.constData(), S_IRUSR | S_IWUSR) != 0)
        return Fail(error, errno);
    if (::rename(source.constData(), QFile::encodeName(QFileInfo(path).absoluteFilePath()).constData()) != 0)
        return Fail(error, errno);
    return true;
}

}  // namespace dulo
