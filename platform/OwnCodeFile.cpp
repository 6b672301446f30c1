#include "platform/OwnCodeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace dulo {

QString OwnCodeShown(const QByteArray &path) { return QDir::toNativeSeparators(QString::fromUtf8(path)); }

bool OwnCodeOwnerIsUserOrSystem(const struct stat &st) { return st.st_uid == geteuid() || st.st_uid == 0; }

bool OwnCodeWritableByOthers(const struct stat &st) { return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

QByteArray OwnCodeRealPath(const QByteArray &path)
{
    char *real = ::realpath(path.constData(), nullptr);
    if (!real)
        return QByteArray();
    QByteArray result(real);
    std::free(real);
    return result;
}

QByteArray OwnCodeFolderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QString OwnCodeFolderRefusal(QByteArray folder, const QString &holding, const QString &above)
{
    bool holdsFile = true;
    for (;;) {
        struct stat st;
        if (::stat(folder.constData(), &st) != 0)
            return QStringLiteral("The folder %1 could not be checked.").arg(OwnCodeShown(folder));
        const QString role = (holdsFile ? holding : above).arg(OwnCodeShown(folder));
        if (!OwnCodeOwnerIsUserOrSystem(st))
            return role + QStringLiteral(" belongs to another user.");
        if (OwnCodeWritableByOthers(st) && (holdsFile || (st.st_mode & S_ISVTX) == 0))
            return role + QStringLiteral(" can be changed by other users.");
        if (folder == "/")
            return QString();
        folder = OwnCodeFolderOf(folder);
        holdsFile = false;
    }
}

QString CheckOwnCodeFile(const QString &path, QString &refusal)
{
    refusal.clear();
    const QByteArray given = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    const QByteArray real = OwnCodeRealPath(given);
    if (real.isEmpty()) {
        refusal = QStringLiteral("The file %1 could not be found: %2.")
                      .arg(OwnCodeShown(given), QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }
    // A link names the file it leads to; the folder holding the link must be
    // as safe as the one holding the file, since a link there could be made
    // to lead elsewhere.
    const QString file = real == given ? OwnCodeShown(real)
                                       : QStringLiteral("%1 (reached through the link %2)")
                                             .arg(OwnCodeShown(real), OwnCodeShown(given));
    const QString folderRole = QStringLiteral("The folder %1");
    refusal = OwnCodeFolderRefusal(OwnCodeFolderOf(real), folderRole, folderRole);
    if (refusal.isEmpty() && real != given) {
        const QByteArray linkFolder = OwnCodeRealPath(OwnCodeFolderOf(given));
        refusal = linkFolder.isEmpty() ? QStringLiteral("The folder %1 could not be checked.")
                                             .arg(OwnCodeShown(OwnCodeFolderOf(given)))
                                       : OwnCodeFolderRefusal(linkFolder, folderRole, folderRole);
    }
    if (!refusal.isEmpty())
        return QString();

    // Opened without following a link or waiting on a pipe.
    const int fd = ::open(real.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        refusal = QStringLiteral("The file %1 could not be opened: %2.")
                      .arg(file, QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }
    struct stat st;
    if (::fstat(fd, &st) != 0)
        refusal = QStringLiteral("The file %1 could not be checked.").arg(file);
    else if (!S_ISREG(st.st_mode))
        refusal = QStringLiteral("The file %1 is not a regular file.").arg(file);
    else if (!OwnCodeOwnerIsUserOrSystem(st))
        refusal = QStringLiteral("The file %1 belongs to another user.").arg(file);
    else if (OwnCodeWritableByOthers(st))
        refusal = QStringLiteral("The file %1 can be changed by other users.").arg(file);
    ::close(fd);
    return refusal.isEmpty() ? QFile::decodeName(real) : QString();
}

}  // namespace dulo
