#include "platform/Settings.h"

#include <QSettings>

namespace dulo {

QString SettingsFilePath()
{
    const QString fromEnv = qEnvironmentVariable("DULO_SETTINGS");
    if (!fromEnv.isEmpty())
        return fromEnv;
    return QStringLiteral("/etc/xdg/dulo/dulo.conf");
}

std::unique_ptr<QSettings> OpenSettings()
{
    auto settings = std::make_unique<QSettings>(SettingsFilePath(), QSettings::IniFormat);
    settings->setFallbacksEnabled(false);
    return settings;
}

QString RegistryRootName(RegistryRoot root)
{
    switch (root) {
    case RegistryRoot::ClassesRoot: return QStringLiteral("HKCR");
    case RegistryRoot::CurrentUser: return QStringLiteral("HKCU");
    case RegistryRoot::LocalMachine: return QStringLiteral("HKLM");
    case RegistryRoot::Users: return QStringLiteral("HKU");
    case RegistryRoot::CurrentConfig: return QStringLiteral("HKCC");
    }
    return QStringLiteral("HKLM");
}

QString SettingsKeyOf(RegistryRoot root, const QString &keyPath, const QString &valueName)
{
    QStringList parts{RegistryRootName(root)};
    QString path = keyPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        parts << part;
    parts << valueName;
    return parts.join(QLatin1Char('/'));
}

QString SettingsKeyOf(const QSettings &settings, RegistryRoot root, const QString &keyPath, const QString &valueName)
{
    const QString key = SettingsKeyOf(root, keyPath, valueName);
    if (settings.contains(key))
        return key;
    const QStringList keys = settings.allKeys();
    for (const QString &candidate : keys)
        if (candidate.compare(key, Qt::CaseInsensitive) == 0)
            return candidate;
    return key;
}

}  // namespace dulo
