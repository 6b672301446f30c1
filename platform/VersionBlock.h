#pragma once
// The version block compiled into every binary that links dulo_core, the
// stand-in for an executable's version resource. In the file it is a unique
// 16-byte marker followed by NUL-terminated pairs of entry path and text,
// ended by an empty path; an entry path is
// "StringFileInfo\<language><code page>\<name>", e.g.
// "StringFileInfo\0C0904E4\FileVersion".
#include <QByteArray>
#include <QMap>
#include <QString>

namespace dulo {

// The file version compiled in (never empty).
QString CompiledFileVersion();

// The marker that starts a version block.
QByteArray VersionBlockMarker();

// The block as it is embedded (marker included).
QByteArray EmbeddedVersionBlock();

// Builds a block holding the given entries (path -> text), e.g. for a file
// written by a test; paths not of the form above are left out.
QByteArray BuildVersionBlock(const QMap<QString, QString> &entries);

// Finds the first well-formed block (entry paths as above) in `fileContents` and returns its
// entries; false when there is none.
bool ParseVersionBlock(const QByteArray &fileContents, QMap<QString, QString> &entries);

}  // namespace dulo
