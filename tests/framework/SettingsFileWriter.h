#pragma once
// Writes a settings file for a test the way the outside tool does: the
// enciphered numbered network settings and the plain pass phrase, and points
// DULO_SETTINGS at it for the life of the object.
#include "framework/base/DuloRegistry.h"
#include "platform/Cp1252.h"
#include "platform/Settings.h"
#include "store/Cipher.h"

#include <QSettings>
#include <QTemporaryDir>

#include <map>

namespace dulo::test {

class SettingsFileWriter {
public:
    static constexpr const char *kPassPhrase = "Q7x2Lm9Pw4Rt8";

    SettingsFileWriter() : path_(dir_.filePath(QStringLiteral("dulo.conf")))
    {
        previous_ = qgetenv("DULO_SETTINGS");
        hadPrevious_ = qEnvironmentVariableIsSet("DULO_SETTINGS");
        qputenv("DULO_SETTINGS", path_.toLocal8Bit());
        TDuloRegistry::ClearProxyCache();
    }
    ~SettingsFileWriter()
    {
        if (hadPrevious_)
            qputenv("DULO_SETTINGS", previous_);
        else
            qunsetenv("DULO_SETTINGS");
        TDuloRegistry::ClearProxyCache();
    }

    // Stores setting `number` enciphered with the pass phrase (and writes
    // the pass phrase too).
    SettingsFileWriter &Set(int number, const QString &value, const QString &passPhrase = QString::fromLatin1(kPassPhrase))
    {
        const QByteArray key = GenerateKey(passPhrase, 32, "settings");
        return SetRaw(number, TripleDESCBC(ToCp1252(value + QStringLiteral("\r\n")), key, true));
    }
    SettingsFileWriter &SetRaw(int number, const QVariant &raw)
    {
        QSettings s(path_, QSettings::IniFormat);
        s.setValue(SettingsKeyOf(RegistryRoot::LocalMachine, TDuloRegistry::KeyPath(), QString::number(number)), raw);
        s.setValue(SettingsKeyOf(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Dulo\\Client"),
                                 QStringLiteral("SettingsPassPhrase")),
                   QString::fromLatin1(kPassPhrase));
        return *this;
    }
    // Named values under the client key ("Services\\SigningKey"): plain
    // texts, and values enciphered like the numbered ones.
    SettingsFileWriter &SetPlain(const QString &name, const QVariant &value)
    {
        QSettings s(path_, QSettings::IniFormat);
        s.setValue(NamedKey(name), value);
        return *this;
    }
    SettingsFileWriter &SetEnciphered(const QString &name, const QString &value,
                                      const QString &passPhrase = QString::fromLatin1(kPassPhrase))
    {
        const QByteArray key = GenerateKey(passPhrase, 32, "settings");
        SetPlain(name, TripleDESCBC(ToCp1252(value + QStringLiteral("\r\n")), key, true));
        QSettings s(path_, QSettings::IniFormat);
        s.setValue(SettingsKeyOf(RegistryRoot::LocalMachine, QStringLiteral("SOFTWARE\\Dulo\\Client"),
                                 QStringLiteral("SettingsPassPhrase")),
                   QString::fromLatin1(kPassPhrase));
        return *this;
    }
    QString Path() const { return path_; }

private:
    static QString NamedKey(const QString &name)
    {
        const qsizetype cut = name.lastIndexOf(QLatin1Char('\\'));
        QString key = QStringLiteral("Software\\Dulo\\Client");
        if (cut >= 0)
            key += QLatin1Char('\\') + name.left(cut);
        return SettingsKeyOf(RegistryRoot::LocalMachine, key, cut >= 0 ? name.mid(cut + 1) : name);
    }

    QTemporaryDir dir_;
    QString path_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

}  // namespace dulo::test
