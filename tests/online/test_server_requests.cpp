// The verification, registration, token and lodgment requests against the
// test peer over TLS on the loopback.
#include "TestPeer.h"

#include "framework/base/DuloRegistry.h"
#include "online/DuloVerify.h"
#include "online/base/LodgmentPackage.h"
#include "online/base/ServerReply.h"
#include "online/base/RequestEncoding.h"
#include "platform/VersionBlock.h"
#include "store/DuloFields.h"
#include "store/ErrorCodes.h"
#include "store/LodgedLock.h"
#include "../support/TestSupport.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace dulo;
using test::TestPeer;

namespace {

QJsonObject PeerScript(std::initializer_list<std::pair<const char *, QJsonValue>> items)
{
    QJsonObject o;
    for (const auto &[k, v] : items)
        o.insert(QLatin1String(k), v);
    return o;
}

class ServerRequests : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        ClearServerSessionId();
        // The program file whose version and digest go out as X26 and X28.
        programBytes_ = QByteArray("program bytes ") +
                        BuildVersionBlock({{QStringLiteral("StringFileInfo\\0C0904E4\\FileVersion"), QStringLiteral("1.0.0.7")}});
        QFile f(programDir_.filePath(QStringLiteral("dulo")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(programBytes_);
        f.close();
        SetRequestProgramFile(f.fileName());
    }
    void TearDown() override
    {
        SetRequestProgramFile(QString());
        ClearServerSessionId();
        test::StoreTest::TearDown();
    }

    std::unique_ptr<TDuloVerify> Prepared()
    {
        auto v = std::make_unique<TDuloVerify>();
        PrepareCommunicator(*v);
        return v;
    }

    QJsonObject Params(const QJsonObject &entry) { return entry.value(QLatin1String("params")).toObject(); }

    QTemporaryDir programDir_;
    QByteArray programBytes_;
    TestPeer peer_;
    test::PeerSettings settings_{peer_.Port()};
};

TEST_F(ServerRequests, TaxFileNumberCheckScenarios)
{
    struct Case {
        const char *name;
        QJsonObject script;
        int status;
        bool firstTime;
        int passwords;
        const char *serverText;
    } cases[] = {
        {"prior lodger", {}, 0, false, 1, ""},
        {"first time, passwords issued", PeerScript({{"f03", "True"}, {"f04", "3"}}), 0, true, 3, ""},
        {"number as flag, count not a number", PeerScript({{"f03", "1"}, {"f04", "many"}}), 0, true, 0, ""},
        {"not on the database", PeerScript({{"f01", "2081"}, {"omit", QJsonArray{"F03", "F04"}}}), 2081, false, 0, ""},
        {"update required", PeerScript({{"f01", "3067"}}), 3067, false, 1, ""},
        {"stop message", PeerScript({{"f10", "Information Stop|Please lodge a paper return."}}), 0, false, 1,
         "Information Stop|Please lodge a paper return."},
        {"flag not a boolean", PeerScript({{"f03", "Perhaps"}}), 1030, false, 0, ""},
        {"status not a number", PeerScript({{"f01", "OK"}}), 1030, false, 0, ""},
        {"status missing", PeerScript({{"omit", QJsonArray{"F01"}}}), 1030, false, 0, ""},
        {"empty reply", PeerScript({{"raw", ""}}), 1030, false, 0, ""},
        {"busy page", PeerScript({{"raw", "<p>The Dulo servers were busy. Please try again.</p>"}}), 1030, false, 0, ""},
        {"log details win over the busy text",
         PeerScript({{"raw", "<LOGDETAILS>1</LOGDETAILS>The Dulo servers were busy. Please try again.<F01>0</F01>"}}), 0,
         false, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        peer_.Next(c.script);
        auto v = Prepared();
        v->CheckTFN(QStringLiteral("123456782"), QStringLiteral("2008"), QStringLiteral("dulo"));
        EXPECT_EQ(v->Status, c.status);
        EXPECT_EQ(v->FirstTimeLodger, c.firstTime);
        EXPECT_EQ(v->PasswordsIssued, c.passwords);
        EXPECT_EQ(v->ServerText, QString::fromLatin1(c.serverText));
        if (c.status == 1030) {
            EXPECT_EQ(v->Message, QString());
        }

        const QJsonObject entry = peer_.LastRequest();
        EXPECT_FALSE(entry.contains(QLatin1String("error"))) << entry.value(QLatin1String("error")).toString().toStdString();
        EXPECT_TRUE(entry.value(QLatin1String("signatureOk")).toBool());
        EXPECT_EQ(entry.value(QLatin1String("userAgent")).toString(), QStringLiteral("KXsc10"));
        EXPECT_EQ(entry.value(QLatin1String("protocol")).toString(), QStringLiteral("HTTP/1.1"));
        EXPECT_EQ(entry.value(QLatin1String("details")).toArray().size(), 14);
        const QJsonObject p = Params(entry);
        EXPECT_EQ(p.value(QLatin1String("X2")).toString(), QStringLiteral("123456782"));
        EXPECT_EQ(p.value(QLatin1String("X3")).toString(), QStringLiteral("2008"));
        EXPECT_EQ(p.value(QLatin1String("X26")).toString(), QStringLiteral("1.0.0.7"));
        EXPECT_EQ(p.value(QLatin1String("X27")).toString(), QStringLiteral("dulo"));
        EXPECT_EQ(p.value(QLatin1String("X28")).toString(),
                  QString::fromLatin1(QCryptographicHash::hash(programBytes_, QCryptographicHash::Md5).toHex()));
        EXPECT_EQ(p.value(QLatin1String("X32")).toString(), QString());
    }
    // The stop message stops the screen.
    test::ScriptedDialogs dialogs;
    EXPECT_FALSE(ShowServerMessage(QStringLiteral("Information Stop|Please lodge a paper return.")));
}

TEST_F(ServerRequests, AKeptSessionIdReplacesTheMachineDetailsUntilANewReturn)
{
    peer_.Next(PeerScript({{"session", true}}));
    Prepared()->CheckTFN(QStringLiteral("123456782"), QStringLiteral("2008"), QStringLiteral("dulo"));
    const QString id = GetServerSessionId();
    ASSERT_EQ(id.size(), 32);

    // An empty F20 keeps the id.
    peer_.Next(PeerScript({{"f20", ""}}));
    auto second = Prepared();
    second->CheckTFN(QStringLiteral("123456782"), QStringLiteral("2008"), QStringLiteral("dulo"));
    EXPECT_EQ(second->Status, 0);
    QJsonObject entry = peer_.LastRequest();
    EXPECT_FALSE(entry.contains(QLatin1String("error"))) << entry.value(QLatin1String("error")).toString().toStdString();
    EXPECT_EQ(Params(entry).value(QLatin1String("X32")).toString(), id);
    EXPECT_EQ(Params(entry).value(QLatin1String("X33")).toString(), QString());
    EXPECT_EQ(Params(entry).value(QLatin1String("X35")).toString(), QString());
    EXPECT_EQ(GetServerSessionId(), id);

    ResetReturnSession();
    auto third = Prepared();
    third->CheckTFN(QStringLiteral("123456782"), QStringLiteral("2008"), QStringLiteral("dulo"));
    entry = peer_.LastRequest();
    EXPECT_EQ(Params(entry).value(QLatin1String("X32")).toString(), QString());
    EXPECT_EQ(entry.value(QLatin1String("details")).toArray().size(), 14);
}

TEST_F(ServerRequests, RegistrationKeepsEveryTextInsideItsParameter)
{
    SetFieldStr(11, QStringLiteral("12 Kiwi Road"));
    SetFieldStr(12, QString());
    SetFieldStr(13, QStringLiteral("Te Aro"));
    SetFieldStr(16, QStringLiteral("New Zealand & Islands"));
    SetFieldStr(27, QStringLiteral("03/04/1970"));

    TRegistrationInput in;
    in.FillFromReturn();
    EXPECT_EQ(in.Postcode, QStringLiteral("9999"));
    EXPECT_EQ(in.State, QStringLiteral("VIC"));
    in.Title = QStringLiteral("Ms");
    in.GivenName = QStringLiteral("Anne Marie");
    in.FamilyName = QStringLiteral("O'Neil+Smith");
    in.AreaCode = QStringLiteral("04");
    in.Phone = QStringLiteral("5555 1234");
    in.Email = QStringLiteral("anne&co=1@example.com#x%y");
    in.LodgerKind = QStringLiteral("F");

    auto v = Prepared();
    v->Register(QStringLiteral("123456782"), QStringLiteral("2008"), false, in, QStringLiteral("dulo"));
    EXPECT_EQ(v->Status, 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{16}$")).match(v->NewPassword).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{10}$")).match(v->RegistrationReference).hasMatch());
    QJsonObject entry = peer_.LastRequest();
    EXPECT_TRUE(entry.value(QLatin1String("signatureOk")).toBool());
    EXPECT_TRUE(entry.value(QLatin1String("target")).toString().contains(QLatin1String("X8=Anne%20Marie&")));
    QJsonObject p = Params(entry);
    const std::pair<const char *, QString> expected[] = {
        {"X1", QStringLiteral("REGISTRATION")}, {"X7", QStringLiteral("Ms")},
        {"X8", QStringLiteral("Anne Marie")},   {"X9", QString()},
        {"X10", QStringLiteral("O'Neil+Smith")}, {"X11", QStringLiteral("1970")},
        {"X12", QStringLiteral("12[32]Kiwi[32]Road")}, {"X16", QStringLiteral("Te[32]Aro")},
        {"X17", QStringLiteral("9999")},        {"X18", QStringLiteral("VIC")},
        {"X19", QStringLiteral("New Zealand & Islands")},
        {"X21", QStringLiteral("5555 1234")},   {"X22", QStringLiteral("anne&co=1@example.com#x%y")},
        {"X23", QStringLiteral("F")},
    };
    for (const auto &[name, value] : expected)
        EXPECT_EQ(p.value(QLatin1String(name)).toString(), value) << name;
    EXPECT_FALSE(p.contains(QLatin1String("X4")));

    TRegistrationInput prior = in;
    prior.Title = prior.GivenName = prior.FamilyName = QString();
    prior.LodgerKind = QStringLiteral("R");
    prior.JobNumber = QStringLiteral("123456");
    prior.SequenceNumber = QStringLiteral("789");
    prior.ReferenceNumber = QStringLiteral("1234567890123");
    prior.IssueDate = QStringLiteral("01/10/2007");
    prior.NoticeName = QStringLiteral("A M O'NEIL");
    auto r = Prepared();
    r->Register(QStringLiteral("123456782"), QStringLiteral("2008"), true, prior, QStringLiteral("dulo"));
    EXPECT_EQ(r->Status, 0);
    entry = peer_.LastRequest();
    EXPECT_TRUE(entry.value(QLatin1String("signatureOk")).toBool());
    p = Params(entry);
    EXPECT_EQ(p.value(QLatin1String("X4")).toString(), QStringLiteral("123456"));
    EXPECT_EQ(p.value(QLatin1String("X5")).toString(), QStringLiteral("789"));
    EXPECT_EQ(p.value(QLatin1String("X6")).toString(), QStringLiteral("01/10/2007"));
    EXPECT_EQ(p.value(QLatin1String("X8")).toString(), QStringLiteral("A M O'NEIL"));
    EXPECT_EQ(p.value(QLatin1String("X29")).toString(), QStringLiteral("1234567890123"));
    EXPECT_FALSE(p.contains(QLatin1String("X7")));
    EXPECT_FALSE(p.contains(QLatin1String("X10")));
}

TEST_F(ServerRequests, ThePeerRefusesAUrlChangedAfterSigning)
{
    // A signed URL with one value changed afterwards, and one with the port
    // left out of the signed text.
    QString url = peer_.Address("x40403.asp") + QStringLiteral("?X1=TFNVALIDANDEXIST&X2=1&X33=");
    SignRequest(url);
    TDuloCommunicator c;
    c.HTTP->ReplyCheck = &ScreenServerReply;
    EXPECT_FALSE(c.Send(QString(url).replace(QLatin1String("X2=1"), QLatin1String("X2=2")), QStringLiteral("GET")));
    EXPECT_EQ(c.Status, 1030);
    EXPECT_EQ(peer_.LastRequest().value(QLatin1String("error")).toString(), QStringLiteral("signature mismatch"));

    QString portless = QStringLiteral("https://localhost/x40403.asp?X1=TFNVALIDANDEXIST&X2=1&X33=");
    SignRequest(portless);
    const QString sent = peer_.Address("x40403.asp") + portless.mid(portless.indexOf(QLatin1Char('?')));
    EXPECT_FALSE(c.Send(sent, QStringLiteral("GET")));
    EXPECT_EQ(peer_.LastRequest().value(QLatin1String("error")).toString(), QStringLiteral("signature mismatch"));
}

TEST_F(ServerRequests, TokenThenLodgmentThePeerDeciphersTheSameText)
{
    const auto query = [](std::initializer_list<std::pair<const char *, QString>> params) {
        QString q;
        for (const auto &[name, value] : params)
            q += (q.isEmpty() ? QStringLiteral("?") : QStringLiteral("&")) + QLatin1String(name) + QLatin1Char('=') +
                 EncodeQueryValue(value);
        return q;
    };
    auto token = std::make_unique<TDuloCommunicator>();
    PrepareCommunicator(*token);
    const QString url = EncodeRequestURL(
        TDuloRegistry::GetLodgementURL(true) +
        query({{"X1", QStringLiteral("GETTOKEN")}, {"X2", QStringLiteral("123456782")}, {"X3", QStringLiteral("0123 4567")},
               {"X26", token->ClientVersion}, {"X27", QStringLiteral("dulo")}, {"X28", token->ProgramDigest},
               {"X32", token->SessionId}, {"X35", token->MachineAddress}, {"X33", token->MachineDetails}}));
    ASSERT_TRUE(token->Send(url, QStringLiteral("GET")));
    QString tokenText, serverKey, stamp;
    token->HTTP->ReplyField(QStringLiteral("F03"), tokenText);
    token->HTTP->ReplyField(QStringLiteral("F04"), serverKey);
    token->HTTP->ReplyField(QStringLiteral("F05"), stamp);
    token->ReadReply();
    ASSERT_EQ(token->Status, 0);
    EXPECT_EQ(Params(peer_.LastRequest()).value(QLatin1String("X3")).toString(), QStringLiteral("0123 4567"));

    // About 40 KB of lodgment text, every byte value a text line may hold.
    QByteArray text;
    for (int i = 0; text.size() < 40 * 1024; ++i)
        text += "LINE" + QByteArray::number(i) + " caf\xe9 |^#%&=+ \x80\xff\r\n";
    QString package, wrapped;
    EncryptLodgmentBytes(text, serverKey, package, wrapped);

    TDuloCommunicator lodge;
    PrepareCommunicator(lodge);
    lodge.HTTP->PostParams = {
        {QStringLiteral("X1"), QStringLiteral("LODGEMENT")}, {QStringLiteral("X2"), QStringLiteral("123456782")},
        {QStringLiteral("X7"), QString::number(package.size())}, {QStringLiteral("X8"), tokenText},
        {QStringLiteral("X10"), stamp}, {QStringLiteral("X13"), package}, {QStringLiteral("X14"), wrapped},
        {QStringLiteral("X15"), QStringLiteral("1024|768^ #A")}, {QStringLiteral("X31"), QStringLiteral("1|0|0|1|0|")},
        {QStringLiteral("X32"), lodge.SessionId}, {QStringLiteral("X35"), lodge.MachineAddress},
        {QStringLiteral("X33"), lodge.MachineDetails}};
    ASSERT_TRUE(lodge.Send(TDuloRegistry::GetLodgementURL(true), QStringLiteral("POST")));
    lodge.ReadReply();
    EXPECT_EQ(lodge.Status, 0);
    QString reference;
    lodge.HTTP->ReplyField(QStringLiteral("F03"), reference);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Q[0-9]{10}$")).match(reference).hasMatch());

    const QJsonObject entry = peer_.LastRequest();
    ASSERT_FALSE(entry.contains(QLatin1String("error"))) << entry.value(QLatin1String("error")).toString().toStdString();
    EXPECT_EQ(entry.value(QLatin1String("sessionKeyLength")).toInt(), 32);
    EXPECT_EQ(QByteArray::fromBase64(entry.value(QLatin1String("plainBase64")).toString().toLatin1()), text);
    EXPECT_EQ(Params(entry).value(QLatin1String("X15")).toString(), QStringLiteral("1024|768^ #A"));
    EXPECT_EQ(Params(entry).value(QLatin1String("X31")).toString(), QStringLiteral("1|0|0|1|0|"));
}

TEST_F(ServerRequests, AReadTimeOutEndsAsALocalFailure)
{
    settings_.settings.SetPlain(QStringLiteral("Network\\ReadTimeoutMs"), 200);
    peer_.Next(PeerScript({{"delayMs", 20000}}));
    auto v = Prepared();
    v->CheckTFN(QStringLiteral("123456782"), QStringLiteral("2008"), QStringLiteral("dulo"));
    EXPECT_EQ(v->Status, 1030);
    EXPECT_TRUE(v->Message.startsWith(QLatin1String("A problem has occurred. Please Try again. (Code: c80")))
        << v->Message.toStdString();
}

TEST_F(ServerRequests, WithoutASigningKeyNothingIsSent)
{
    settings_.settings.SetPlain(QStringLiteral("Services\\SigningKey"), QByteArray());
    auto v = Prepared();
    EXPECT_TRUE(v->MachineDetails.isEmpty());
    v->CheckTFN(QStringLiteral("123456782"), QStringLiteral("2008"), QStringLiteral("dulo"));
    EXPECT_EQ(v->Status, 1030);
    EXPECT_TRUE(peer_.Log().isEmpty());
}

}  // namespace
