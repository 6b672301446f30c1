#pragma once
// Code the program loads from a file of its own folder (a module) runs with
// the user's rights, so it is taken only from a file that no other user
// could have put there or changed.
#include <QString>

namespace dulo {

// Opens the code file at `path` for reading once it is checked: the file,
// reached through any links, is a regular file that belongs to this user or
// the system and that only its owner may change; the folder holding it (and
// the one holding a link to it) belongs to this user or the system and only
// its owner may change it; every folder above may be changed by others only
// when it is sticky (like /tmp). Since then no other user can change what
// the folders hold, the file opened is the one checked.
// Returns the open descriptor (the caller closes it), or -1: with `refusal`
// set to a sentence for the user that names the file or folder another user
// could change, or empty when the file is missing or cannot be opened or
// checked.
int OpenOwnCodeFile(const QString &path, QString &refusal);

}  // namespace dulo
