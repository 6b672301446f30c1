#pragma once
// Files that hold the taxpayer's details outside the return file (a PDF of
// the printed return): readable by the user alone, and never written
// through a link that someone placed under the chosen name.
#include <QByteArray>
#include <QString>

namespace dulo {

// Writes `bytes` as `path` with mode 0600: into a new file of a random name
// in the same folder (created exclusively, so never through a link), then
// renamed over `path`. A link planted under `path` is replaced, never
// followed. False, with `path` left as it was, when any step fails; `error`
// then holds the system's reason.
bool WritePrivateFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Moves the finished file `from` (in a folder of the user's own) onto `path`
// with mode 0600, replacing a link planted there rather than following it.
bool MovePrivateFile(const QString &from, const QString &path, QString *error = nullptr);

}  // namespace dulo
