/*
 * Serves one update-site request from the folder the test set. The name after the fixed prefix is
 * logged, and only GET is accepted (405 otherwise). Names with an empty, "." or ".." segment or a
 * backslash answer 404, as does any file that cannot be opened.
 */
#include "UpdateSite.h"

#include <QDir>
#include <QFile>

namespace peer {

int HandleUpdateSite(const QString &folder, const QByteArray &method, const QByteArray &path, QJsonObject &log,
                     QByteArray &reply)
{
    const QString name = QString::fromLatin1(path.mid(qsizetype(qstrlen(UpdateSitePath))));
    log.insert(QLatin1String("file"), name);
    if (method != "GET") {
        log.insert(QLatin1String("error"), QStringLiteral("not a GET"));
        return 405;
    }
    const QStringList parts = name.split(QLatin1Char('/'));
    const bool outside = parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")) ||
                         parts.contains(QString()) || name.contains(QLatin1Char('\\'));
    if (folder.isEmpty() || name.isEmpty() || outside) {
        reply = "not found";
        return 404;
    }
    QFile file(QDir(folder).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        reply = "not found";
        return 404;
    }
    reply = file.readAll();
    return 200;
}

}  // namespace peer
