#include "framework/base/DuloRegistry.h"

#include "framework/PasswordDialog.h"
#include "tests/framework/FrameworkTestSupport.h"
#include "tests/framework/SettingsFileWriter.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace dulo;

TEST(DuloRegistry, NoFileGivesTheHttpsDefaults)
{
    test::SettingsFileWriter file;   // points at a file that does not exist
    test::ScriptedDialogs dialogs;
    EXPECT_EQ(TDuloRegistry::GetVerificationURL(true),
              QStringLiteral("https://verification.quarbel.gov.au/x40403.asp"));
    EXPECT_EQ(TDuloRegistry::GetPrefillURL(true),
              QStringLiteral("https://verification.quarbel.gov.au/PrefillProxyOuter/PrefillProxyOuter.asmx"));
    EXPECT_EQ(TDuloRegistry::GetLodgementURL(true), QStringLiteral("https://lodgment.quarbel.gov.au/x50503.asp"));
    EXPECT_EQ(TDuloRegistry::GetAlertsURL(true),
              QStringLiteral("https://verification.quarbel.gov.au/AlertProxyOuter/AlertsProxyOuter.asmx"));
    EXPECT_EQ(TDuloRegistry::GetVerificationURL(false), QString());
    EXPECT_FALSE(TDuloRegistry::DiagnosticsEnabled());
    QString server, port, user, password;
    EXPECT_FALSE(TDuloRegistry::GetProxySettings(server, port, user, password));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST(DuloRegistry, EncipheredValuesAndTheSchemeRule)
{
    test::SettingsFileWriter file;
    file.Set(5, QStringLiteral("https://verify.example.org/v.asp"))
        .Set(14, QStringLiteral("prefill.example.org/p.asmx"))
        .Set(22, QStringLiteral("HTTP://lodge.example.org/l.asp"))
        .Set(34, QStringLiteral("http://127.0.0.1:8443/alerts"))
        .Set(48, QStringLiteral("1"));
    EXPECT_TRUE(TDuloRegistry::DiagnosticsEnabled());
    // Switch absent: only the loopback test peer may be plain http; a stored
    // https address stays https.
    EXPECT_EQ(TDuloRegistry::GetVerificationURL(true), QStringLiteral("https://verify.example.org/v.asp"));
    EXPECT_EQ(TDuloRegistry::GetPrefillURL(true), QStringLiteral("https://prefill.example.org/p.asmx"));
    EXPECT_EQ(TDuloRegistry::GetLodgementURL(true), QStringLiteral("https://lodge.example.org/l.asp"));
    EXPECT_EQ(TDuloRegistry::GetAlertsURL(true), QStringLiteral("http://127.0.0.1:8443/alerts"));

    file.Set(37, QStringLiteral("1"));
    EXPECT_EQ(TDuloRegistry::GetAlertsURL(true), QStringLiteral("https://127.0.0.1:8443/alerts"));

    struct Case {
        const char *address;
        const char *httpsSwitch;
        const char *result;
    } cases[] = {
        {"example.org/a", "01", "https://example.org/a"},
        {"example.org/a", "true", "https://example.org/a"},
        {"HTTPS://localhost/a", "", "https://localhost/a"},
        {"localhost:99/a", "", "http://localhost:99/a"},
        {"http://[::1]/a", "0", "http://[::1]/a"},
        {"http://127.0.0.1.evil.org/a", "", "https://127.0.0.1.evil.org/a"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TDuloRegistry::ApplyScheme(QString::fromLatin1(c.address), QString::fromLatin1(c.httpsSwitch)),
                  QString::fromLatin1(c.result))
            << c.address;
}

TEST(DuloRegistry, BadValues)
{
    test::SettingsFileWriter file;
    file.SetRaw(5, QStringLiteral("not binary")).SetRaw(14, QByteArray("short")).Set(43, QStringLiteral("maybe"));
    EXPECT_THROW(TDuloRegistry::GetVerificationURL(true), ERegistryException);
    // A value too short to be enciphered holds no setting (it used to end
    // the program with an exception nobody caught): the default address.
    QString prefill;
    EXPECT_NO_THROW(prefill = TDuloRegistry::GetPrefillURL(true));
    EXPECT_TRUE(prefill.startsWith(QLatin1String("https://")) &&
                prefill.endsWith(QLatin1String("/PrefillProxyOuter/PrefillProxyOuter.asmx")))
        << prefill.toStdString();
    EXPECT_THROW(TDuloRegistry::ProxyNeedsAuthentication(), ERegistryException);
    EXPECT_EQ(TDuloRegistry::ReadValue(QStringLiteral("51")), QString());
}

TEST(DuloRegistry, AValueEncipheredUnderAnotherPassPhraseReadsAsNoValue)
{
    test::SettingsFileWriter file;
    const QString wrong = QStringLiteral("another pass phrase");
    const QString address = QStringLiteral("https://verify.example.org/a/rather/long/address/of/a/service.asp");
    // Without a check sum, a short value deciphered under a wrong pass phrase
    // still looks like text about once in a thousand tries: most rounds, not
    // every round, must fall back to the defaults.
    int defaults = 0;
    for (int round = 0; round < 20; ++round) {
        file.Set(5, address, wrong).Set(22, QStringLiteral("1"), wrong).Set(8, QStringLiteral("proxy.example.org"), wrong);
        defaults += TDuloRegistry::GetVerificationURL(true) == QStringLiteral("https://verification.quarbel.gov.au/x40403.asp") &&
                    TDuloRegistry::GetVerificationURL(false).isEmpty() &&
                    TDuloRegistry::GetLodgementURL(true) == QStringLiteral("https://lodgment.quarbel.gov.au/x50503.asp") &&
                    TDuloRegistry::ReadValue(QStringLiteral("8")).isEmpty();
    }
    EXPECT_GE(defaults, 18);
    // Under the right pass phrase the same values read as before.
    file.Set(5, address);
    EXPECT_EQ(TDuloRegistry::GetVerificationURL(true), address);
}

namespace {
struct ProxyTest : ::testing::Test {
    void SetUp() override
    {
        TDuloRegistry::SetCredentialsPrompt([this](QString &user, QString &password) {
            ++prompts;
            promptedUser = user;
            user = enteredUser;
            password = enteredPassword;
            return answerOk;
        });
    }
    void TearDown() override { TDuloRegistry::SetCredentialsPrompt(nullptr); }
    bool Read() { return TDuloRegistry::GetProxySettings(server, port, user, password); }

    test::SettingsFileWriter file;
    test::ScriptedDialogs dialogs;
    int prompts = 0;
    QString promptedUser;
    QString enteredUser = QStringLiteral("typed");
    QString enteredPassword = QStringLiteral("secret");
    bool answerOk = true;
    QString server, port, user, password;
};
}  // namespace

TEST_F(ProxyTest, ServerWithoutPortGivesTheMessageAndNoProxy)
{
    file.Set(8, QStringLiteral("proxy.local"));
    EXPECT_FALSE(Read());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Proxy settings does not contain a port number")});
    EXPECT_EQ(prompts, 0);
}

TEST_F(ProxyTest, CredentialsRules)
{
    file.Set(8, QStringLiteral("proxy.local")).Set(17, QStringLiteral("3128"));

    // Authentication off: stored credentials are not passed on.
    file.Set(24, QStringLiteral("stored")).Set(39, QStringLiteral("pw")).Set(43, QStringLiteral("False"));
    ASSERT_TRUE(Read());
    EXPECT_EQ(server + QLatin1Char(':') + port, QStringLiteral("proxy.local:3128"));
    EXPECT_TRUE(user.isEmpty() && password.isEmpty());
    EXPECT_EQ(prompts, 0);

    // Authentication on, both stored: no prompt.
    TDuloRegistry::ClearProxyCache();
    file.Set(43, QStringLiteral("1"));
    ASSERT_TRUE(Read());
    EXPECT_EQ(user, QStringLiteral("stored"));
    EXPECT_EQ(password, QStringLiteral("pw"));
    EXPECT_EQ(prompts, 0);

    // A stored user without a password: the prompt shows the stored user;
    // what is entered serves the rest of the run without asking again.
    TDuloRegistry::ClearProxyCache();
    file.SetRaw(39, QByteArray());
    ASSERT_TRUE(Read());
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(promptedUser, QStringLiteral("stored"));
    EXPECT_EQ(user, QStringLiteral("typed"));
    EXPECT_EQ(password, QStringLiteral("secret"));
    ASSERT_TRUE(Read());
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(user, QStringLiteral("typed"));

    // Cancel keeps the cache, with the login name put in for an empty user.
    TDuloRegistry::ClearProxyCache();
    file.SetRaw(24, QByteArray());
    answerOk = false;
    ASSERT_TRUE(Read());
    EXPECT_EQ(promptedUser, GetWindowsUserName());
    EXPECT_EQ(user, GetWindowsUserName());
    EXPECT_TRUE(password.isEmpty());
}

TEST(PasswordDialog, ExecuteKeepsTheEntriesAlsoOnCancel)
{
    for (bool ok : {true, false}) {
        TPasswordDlg dlg;
        dlg.Username = QStringLiteral("proposed");
        QTimer::singleShot(0, &dlg, [&dlg, ok] {
            EXPECT_EQ(dlg.edtUsername->text(), QStringLiteral("proposed"));
            dlg.edtPassword->setFocus();
            QTest::keyClicks(dlg.edtPassword, QStringLiteral("pw"));
            (ok ? dlg.btnOK : dlg.btnCancel)->click();
        });
        EXPECT_EQ(dlg.Execute(), ok);
        EXPECT_EQ(dlg.Password, QStringLiteral("pw"));
        EXPECT_EQ(dlg.edtPassword->echoMode(), QLineEdit::Password);
    }
}

TEST(DuloRegistry, CodesToString)
{
    const int32_t codes[] = {0x141, 0x42, 0x43};
    EXPECT_EQ(CodesToString(codes, 0), QStringLiteral("A"));
    EXPECT_EQ(CodesToString(codes, 2), QStringLiteral("ABC"));
}
