#pragma once
// Code the program loads from a file of its own folder (its network part)
// runs with the user's rights, so it is loaded only from a file that no
// other user could have put there or changed.
#include <QByteArray>
#include <QString>

struct stat;

namespace dulo {

// The pieces of the check, shared with the module loader, which words its
// sentences for module files.
QString OwnCodeShown(const QByteArray &path);
bool OwnCodeOwnerIsUserOrSystem(const struct stat &st);
bool OwnCodeWritableByOthers(const struct stat &st);
// The real path of `path` (every link followed); empty when it cannot be had.
QByteArray OwnCodeRealPath(const QByteArray &path);
QByteArray OwnCodeFolderOf(const QByteArray &path);
// Why another user could change what `folder` (a real path) holds or replace
// a folder above it; empty when no one but the user and the system can. The
// folder holding the file must be writable by its owner alone; a folder
// above it may be writable by all when it is sticky. `holding` and `above`
// name a folder in the sentence ("The folder %1").
QString OwnCodeFolderRefusal(QByteArray folder, const QString &holding, const QString &above);

// Checks `path` before its code is loaded: the file, reached through any
// links, is a regular file that belongs to this user or the system and that
// only its owner may change; the folder holding it (and the one holding a
// link to it) belongs to this user or the system and only its owner may
// change it; every folder above may be changed by others only when it is
// sticky (like /tmp). Since then no other user can change what the folders
// hold, the file at the returned path stays the one checked.
// Returns the file's real path (every link followed), or an empty text with
// `refusal` set to a sentence for the user that says why (a file that is
// missing or cannot be read included).
QString CheckOwnCodeFile(const QString &path, QString &refusal);

}  // namespace dulo
