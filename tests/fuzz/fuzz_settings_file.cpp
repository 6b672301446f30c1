// libFuzzer entry point for the settings file: any bytes are written as the
// settings file and every kind of value is read from it (the numbered
// enciphered network settings, the named plain and enciphered values, the
// switches and the service addresses; see docs/developing.md: built only with
// DULO_FUZZ). Seeds are settings files as the outside tool writes them.
#include "framework/base/DuloRegistry.h"
#include "platform/Cp1252.h"
#include "platform/Settings.h"
#include "store/Cipher.h"
#include "tests/fuzz/FuzzSeeds.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const char kPassPhrase[] = "Q7x2Lm9Pw4Rt8";

QTemporaryDir &Folder()
{
    static QTemporaryDir dir;
    return dir;
}

QByteArray EncipheredValue(const QString &value)
{
    return dulo::TripleDESCBC(dulo::ToCp1252(value + QStringLiteral("\r\n")),
                              dulo::GenerateKey(QString::fromLatin1(kPassPhrase), 32, "settings"), true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const QString seedDir = dulo::fuzz::SeedDir();
    if (seedDir.isEmpty())
        return 0;
    // Written through QSettings, as the outside tool does.
    const QString path = seedDir + QStringLiteral("/dulo.conf");
    QFile::remove(path);
    {
        QSettings s(path, QSettings::IniFormat);
        const auto local = dulo::RegistryRoot::LocalMachine;
        s.setValue(dulo::SettingsKeyOf(local, QStringLiteral("SOFTWARE\\Dulo\\Client"), QStringLiteral("SettingsPassPhrase")),
                   QString::fromLatin1(kPassPhrase));
        for (int n : {0, 1, 2, 3, 10, 11, 12, 13, 20, 50})
            s.setValue(dulo::SettingsKeyOf(local, dulo::TDuloRegistry::KeyPath(), QString::number(n)),
                       EncipheredValue(n == 20 ? QStringLiteral("True") : QStringLiteral("https://127.0.0.1:%1/x").arg(n)));
        s.setValue(dulo::SettingsKeyOf(local, QStringLiteral("Software\\Dulo\\Client\\Services"), QStringLiteral("NamespaceHost")),
                   QStringLiteral("localhost"));
        s.setValue(dulo::SettingsKeyOf(local, QStringLiteral("Software\\Dulo\\Client\\Services"), QStringLiteral("SigningKey")),
                   EncipheredValue(QStringLiteral("3F9A1C7E5B2D48A6E0C4F81B7D392A65")));
        s.setValue(dulo::SettingsKeyOf(local, QStringLiteral("Software\\Dulo\\Client"), QStringLiteral("HelpDeskPhone")),
                   QStringLiteral("dword:0000abcd"));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A new name for every input: the settings reader keeps what it read of
    // a file by its name.
    static int serial = 0;
    const QString path = Folder().filePath(QStringLiteral("dulo-%1.conf").arg(++serial));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    qputenv("DULO_SETTINGS", QFile::encodeName(path));
    dulo::TDuloRegistry::ClearProxyCache();
    try {
        for (const char *name : {"0", "1", "2", "3", "10", "20", "50"})
            (void)dulo::TDuloRegistry::ReadValue(QLatin1String(name));
        (void)dulo::TDuloRegistry::ReadNamedPlainValue(QStringLiteral("Services\\NamespaceHost"));
        (void)dulo::TDuloRegistry::ReadNamedValue(QStringLiteral("Services\\SigningKey"));
        (void)dulo::TDuloRegistry::GetVerificationURL(false);
        (void)dulo::TDuloRegistry::GetPrefillURL(false);
        (void)dulo::TDuloRegistry::GetLodgementURL(false);
        (void)dulo::TDuloRegistry::GetAlertsURL(false);
        (void)dulo::TDuloRegistry::GetProxyServer(false);
        (void)dulo::TDuloRegistry::GetProxyPort(false);
        (void)dulo::TDuloRegistry::DiagnosticsEnabled();
    } catch (const dulo::ERegistryException &) {
    }
    QFile::remove(path);
    return 0;
}
