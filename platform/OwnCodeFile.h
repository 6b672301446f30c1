#pragma once
// Code the program loads from a file of its own folder (its network part)
// runs with the user's rights, so it is loaded only from a file that no
// other user could have put there or changed.
#include <QString>

namespace dulo {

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
