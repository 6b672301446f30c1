#pragma once
// The one settings file of the program (the stand-in for the machine-wide
// registry keys it reads): an INI file read only, at /etc/xdg/dulo/dulo.conf
// unless the environment variable DULO_SETTINGS names another file.
//
// Layout: a registry key under a root becomes an INI group named by the
// root's short name followed by the key path with "/" separators, and a value
// is a key in that group. "Software\Dulo\Client" under the local machine root,
// value "ShowRequirements", is therefore the settings key
// "HKLM/Software/Dulo/Client/ShowRequirements", which QSettings keeps in the
// file as
//     [HKLM]
//     Software\Dulo\Client\ShowRequirements=1
// Value kinds: a plain value is a text (quote texts that hold commas); a
// value written as "dword:<hex digits>" is a 32-bit integer; binary data is
// written as @ByteArray(...).
#include <QString>

#include <memory>

class QSettings;

namespace dulo {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users, CurrentConfig };

// DULO_SETTINGS when set and not empty, else /etc/xdg/dulo/dulo.conf.
QString SettingsFilePath();

// The settings file opened read-only in INI format (no fallbacks to other
// scopes). Never writes.
std::unique_ptr<QSettings> OpenSettings();

// "HKLM", "HKCU", "HKCR", "HKU", "HKCC".
QString RegistryRootName(RegistryRoot root);

// The settings key of a value: root name + "/" + key path ("\" or "/"
// separated, leading and trailing separators dropped) + "/" + value name.
QString SettingsKeyOf(RegistryRoot root, const QString &keyPath, const QString &valueName);
// The same key as the settings file spells it: key paths and value names
// match without regard to case, as registry paths do, so
// "SOFTWARE\Dulo\Client" finds a value written under "Software\Dulo\Client".
// When the file holds no such key, the key as the overload above builds it.
QString SettingsKeyOf(const QSettings &settings, RegistryRoot root, const QString &keyPath, const QString &valueName);

}  // namespace dulo
