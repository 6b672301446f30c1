#pragma once
// The peer's update site: GET /content/downloads/dulo2008/<name> answers the
// file <name> (sub-folders allowed, nothing outside) of the folder a test
// set with {"cmd":"site","dir":path}; a
// name the folder does not hold (the control file "duloupdate.txt"
// included) answers 404. The test writes the control file and the update
// files itself, so a wrong size, a wrong checksum or a missing file is
// simply what it writes.
#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace peer {

inline constexpr const char *UpdateSitePath = "/content/downloads/dulo2008/";

// Returns the HTTP status and sets `reply`; logs the file name under "file".
int HandleUpdateSite(const QString &folder, const QByteArray &method, const QByteArray &path, QJsonObject &log,
                     QByteArray &reply);

}  // namespace peer
