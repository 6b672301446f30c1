// The numeric and host settings of the server requests: a value outside its
// sound range, or one that is not what the setting names, gives the default.
#include "framework/base/DuloRegistry.h"
#include "online/base/ServiceSettings.h"
#include "online/screens/UpdateScreens.h"
#include "online/DuloHTTP.h"
#include "../framework/SettingsFileWriter.h"

#include <gtest/gtest.h>

using namespace dulo;

TEST(ServiceSettingsBounds, EachNumberHasAnUpperBoundAndFallsBackPastIt)
{
    struct Case {
        const char *name;
        QVariant value;
        int iterations;
        int timeoutMs;
    };
    const Case cases[] = {
        {"unset", QVariant(), 10000, 300000},
        {"in range", 20000, 20000, 20000},
        {"at the bound", 1000000, 1000000, 300000},
        {"timeout at its bound", 900000, 900000, 900000},
        {"timeout past its bound", 900001, 900001, 300000},
        {"largest int", 2147483647, 10000, 300000},
        {"past the int", QStringLiteral("99999999999"), 10000, 300000},
        {"zero", 0, 10000, 300000},
        {"negative", -5, 10000, 300000},
        {"text", QStringLiteral("many"), 10000, 300000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::SettingsFileWriter settings;
        if (c.value.isValid()) {
            settings.SetPlain(QStringLiteral("Lodgment\\KeyIterations"), c.value);
            settings.SetPlain(QStringLiteral("Network\\ReadTimeoutMs"), c.value);
        }
        EXPECT_EQ(LodgmentKeyIterations(), c.iterations);
        EXPECT_EQ(ReadTimeoutMs(), c.timeoutMs);
    }
}

TEST(ServiceSettingsBounds, TheUpdateHostIsAHostAndPortOrTheDefault)
{
    const QString fallback = TDuloRegistry::VerificationHost();
    const struct {
        const char *value;
        bool kept;
    } cases[] = {
        {"updates.example.org", true},
        {"localhost:8443", true},
        {"127.0.0.1:443", true},
        {"[::1]:8443", true},
        {"UPDATES-2.Example.org", true},
        {"", false},
        {"https://evil.example.org", false},
        {"evil.example.org/path", false},
        {"user@evil.example.org", false},
        {"evil.example.org:0", false},
        {"evil.example.org:65536", false},
        {"evil.example.org:", false},
        {"evil.example.org:80:80", false},
        {"evil .example.org", false},
        {"-evil.example.org", false},
        {"evil..example.org", false},
        {"evil.example.org?x=1", false},
        {"evil.example.org#x", false},
        {"[::1", false},
        {"[zz::1]", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        test::SettingsFileWriter settings;
        settings.SetPlain(QStringLiteral("Services\\UpdateHost"), QString::fromLatin1(c.value));
        const QString expected = c.kept ? QString::fromLatin1(c.value) : fallback;
        EXPECT_EQ(UpdateHost(), expected);
        EXPECT_EQ(UpdateSiteAddress(), QStringLiteral("https://%1/content/downloads/dulo2008").arg(expected));
    }
}

TEST(ServiceSettingsBounds, AProxyPortOutsideOneTo65535IsRefusedNotWrapped)
{
    for (const char *port : {"0", "65536", "70000", "-1"}) {
        SCOPED_TRACE(port);
        test::SettingsFileWriter settings;
        settings.Set(8, QStringLiteral("proxy.example.org")).Set(17, QString::fromLatin1(port));
        EXPECT_THROW(TDuloHTTP(), std::runtime_error);
    }
    test::SettingsFileWriter settings;
    settings.Set(8, QStringLiteral("proxy.example.org")).Set(17, QStringLiteral("8080"));
    EXPECT_NO_THROW(TDuloHTTP());
}
