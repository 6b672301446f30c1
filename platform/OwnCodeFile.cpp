#include "platform/OwnCodeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace dulo {

namespace {

QString Shown(const QByteArray &path) { return QDir::toNativeSeparators(QString::fromUtf8(path)); }

bool OwnerIsUserOrSystem(const struct stat &st) { return st.st_uid == geteuid() || st.st_uid == 0; }

bool WritableByOthers(const struct stat &st) { return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// The real path of `path` (every link followed); empty when it cannot be had.
QByteArray RealPath(const QByteArray &path)
{
    char *real = ::realpath(path.constData(), nullptr);
    if (!real)
        return QByteArray();
    QByteArray result(real);
    std::free(real);
    return result;
}

QByteArray FolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// Why another user could change what `folder` (a real path) holds or replace
// a folder above it; empty when no one but the user and the system can. The
// folder holding the file must be writable by its owner alone; a folder
// above it may be writable by all when it is sticky.
QString FolderRefusal(QByteArray folder)
{
    bool holdsFile = true;
    for (;;) {
        struct stat st;
        if (::stat(folder.constData(), &st) != 0)
            return QStringLiteral("The folder %1 could not be checked.").arg(Shown(folder));
        const QString role = (holdsFile ? QStringLiteral("The folder %1, which holds the module file,")
                                        : QStringLiteral("The folder %1, above the module file,"))
                                 .arg(Shown(folder));
        if (!OwnerIsUserOrSystem(st))
            return role + QStringLiteral(" belongs to another user.");
        if (WritableByOthers(st) && (holdsFile || (st.st_mode & S_ISVTX) == 0))
            return role + QStringLiteral(" can be changed by other users.");
        if (folder == "/")
            return QString();
        folder = FolderOf(folder);
        holdsFile = false;
    }
}

}  // namespace

int OpenOwnCodeFile(const QString &path, QString &refusal)
{
    refusal.clear();
    const QByteArray given = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const QByteArray real = RealPath(given);
    if (real.isEmpty())
        return -1;
    // A link names the file it leads to; the folder holding the link must be
    // as safe as the one holding the file, since a link there could be made
    // to lead elsewhere.
    const QString file =
        real == given ? Shown(real) : QStringLiteral("%1 (reached through the link %2)").arg(Shown(real), Shown(given));
    refusal = FolderRefusal(FolderOf(real));
    if (refusal.isEmpty() && real != given) {
        const QByteArray linkFolder = RealPath(FolderOf(given));
        if (linkFolder.isEmpty())
            return -1;
        refusal = FolderRefusal(linkFolder);
    }
    if (!refusal.isEmpty())
        return -1;

    // Opened without following a link or waiting on a pipe.
    const int fd = ::open(real.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode))
        refusal = QStringLiteral("The module file %1 is not a regular file.").arg(file);
    else if (!OwnerIsUserOrSystem(st))
        refusal = QStringLiteral("The module file %1 belongs to another user.").arg(file);
    else if (WritableByOthers(st))
        refusal = QStringLiteral("The module file %1 can be changed by other users.").arg(file);
    if (!refusal.isEmpty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace dulo
