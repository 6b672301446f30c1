// The token and lodgment requests of an online lodgment against the test
// peer over TLS on the loopback.
#include "TestPeer.h"

#include "online/DuloLodgement.h"
#include "online/base/LodgmentPackage.h"
#include "online/base/LodgmentText.h"
#include "online/screens/LodgeScrJ.h"
#include "prefill/base/PaymentSummarySections.h"
#include "prefill/base/PrefillFramework.h"
#include "store/ProgramState.h"
#include "platform/VersionBlock.h"
#include "store/DuloFields.h"
#include "store/ErrorCodes.h"
#include "../support/TestSupport.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace dulo;
using test::TestPeer;

namespace {

// Builds a QJsonObject from name/value pairs in the order given, so a later duplicate name
// replaces the earlier value. The tests pass the result to peer_.Next to script the peer's reply
// to one request.
QJsonObject Script(std::initializer_list<std::pair<const char *, QJsonValue>> items)
{
    QJsonObject o;
    for (const auto &[k, v] : items)
        o.insert(QLatin1String(k), v);
    return o;
}

// Each test gets the store set up by StoreTest, a fresh temporary program folder holding a file
// named "dulo", a TestPeer, and PeerSettings aimed at that peer's port.
class LodgmentRequests : public test::StoreTest {
protected:
    void SetUp() override
    {
        test::StoreTest::SetUp();
        // The server session id is cleared here and again in TearDown, so a session left by an
        // earlier test cannot reach this test's requests.
        ClearServerSessionId();
        QFile f(programDir_.filePath(QStringLiteral("dulo")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("program ") +
                BuildVersionBlock({{QStringLiteral("StringFileInfo\\0C0904E4\\FileVersion"), QStringLiteral("1.0.0.7")}}));
        f.close();
        SetRequestProgramFile(f.fileName());
    }
    void TearDown() override
    {
        // The program file is unset before the base TearDown runs, because programDir_ deletes
        // that file when the fixture is destroyed.
        SetRequestProgramFile(QString());
        ClearServerSessionId();
        test::StoreTest::TearDown();
    }

    // Returns the lodgment object whatever its Status, so callers check Status themselves. The
    // default password is 16 characters; the first test passes one with a space to show that X3
    // carries it unchanged.
    std::unique_ptr<TDuloLodgement> Token(const QString &password = QStringLiteral("0123456789ABCDEF"))
    {
        auto t = std::make_unique<TDuloLodgement>();
        PrepareCommunicator(*t);
        t->RequestToken(QStringLiteral("123456782"), password, QStringLiteral("dulo"));
        return t;
    }

    // PackageLength, TokenStamp, Token, Package and WrappedKey are copied from r. Call it only
    // after the package has been enciphered into r, or PackageLength and Package describe whatever
    // r held before.
    static TLodgementInput Input(const TDuloLodgement &r)
    {
        TLodgementInput in;
        in.GivenName = QStringLiteral("Ann");
        in.FamilyName = QStringLiteral("O'Brien #2");
        in.LodgmentDay = QStringLiteral("14/12/2026");
        in.DateOfBirth = QStringLiteral("01/02/1960");
        in.PackageLength = QString::number(r.Package.size());
        in.TokenStamp = r.TokenStamp;
        in.Token = r.Token;
        in.ReturnKind = QStringLiteral("SI");
        in.Postcode = QStringLiteral("2600");
        in.Package = r.Package;
        in.WrappedKey = r.WrappedKey;
        in.SystemInfo = QStringLiteral("SI|X=1024|Y=768|");
        in.PrefillSummary = QStringLiteral("A|1|^^^");
        in.PrefillFlags = QStringLiteral("1|0|0|0|1|");
        in.IncomeYear = QStringLiteral("2008");
        in.PaymentSummaryRecords = QStringLiteral("Y5|Payment|100|90|0|0|||^^^");
        in.RefundOrPayable = QStringLiteral("1,234.50");
        return in;
    }

    // A log entry without a "params" object yields an empty object, so the lookups on it return
    // empty strings.
    static QJsonObject Params(const QJsonObject &entry) { return entry.value(QLatin1String("params")).toObject(); }

    QTemporaryDir programDir_;
    TestPeer peer_;
    // settings_ is built from peer_.Port(), so peer_ must stay declared above it; members are
    // initialised in declaration order.
    test::PeerSettings settings_{peer_.Port()};
};

TEST_F(LodgmentRequests, TokenThenLodgmentOfTheReturnText)
{
    auto token = Token(QStringLiteral("0123 56789ABCDEF"));
    ASSERT_EQ(token->Status, 0);
    EXPECT_EQ(token->Token.size(), 32);
    EXPECT_FALSE(token->ServerKey.isEmpty());
    EXPECT_EQ(token->TokenStamp.size(), 14);
    // LastRequest is the peer's record of the token request just made. An "error" member would
    // mean the peer refused it.
    const QJsonObject tokenEntry = peer_.LastRequest();
    EXPECT_FALSE(tokenEntry.contains(QLatin1String("error")));
    EXPECT_EQ(tokenEntry.value(QLatin1String("method")).toString(), QStringLiteral("GET"));
    EXPECT_EQ(Params(tokenEntry).value(QLatin1String("X1")).toString(), QStringLiteral("GETTOKEN"));
    EXPECT_EQ(Params(tokenEntry).value(QLatin1String("X3")).toString(), QStringLiteral("0123 56789ABCDEF"));
    EXPECT_EQ(Params(tokenEntry).value(QLatin1String("X27")).toString(), QStringLiteral("dulo"));

    // The return's own lodgment text, with a character outside ASCII.
    SetFieldStr(7, QStringLiteral("Zoë"));
    SetFieldStr(1, QStringLiteral("123 456 782"));
    CreateOXRFile();
    // Uses the server key from the token reply and writes the ciphered package and wrapped key
    // back into token, so the copy on the next lines carries them.
    EncryptLodgmentPackage(QStringLiteral("123456782"), token->ServerKey, token->Package, token->WrappedKey);
    // The package is text with two characters per byte, so its length must be even.
    ASSERT_EQ(token->Package.size() % 2, 0);

    TDuloLodgement lodge(*token);
    EXPECT_EQ(lodge.Token, token->Token);
    EXPECT_EQ(lodge.WrappedKey, token->WrappedKey);
    EXPECT_NE(lodge.HTTP.get(), token->HTTP.get());
    PrepareCommunicator(lodge);
    lodge.SendReturn(QStringLiteral("123456782"), QStringLiteral("dulo"), Input(lodge));
    EXPECT_EQ(lodge.Status, 0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Q[0-9]{10}$")).match(lodge.LodgmentReference).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}$")).match(lodge.LodgmentDate).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(lodge.LodgmentTime).hasMatch());

    const QJsonObject entry = peer_.LastRequest();
    ASSERT_FALSE(entry.contains(QLatin1String("error"))) << entry.value(QLatin1String("error")).toString().toStdString();
    // The peer reports the text it deciphered from the package, encoded as base64.
    const QByteArray plain = QByteArray::fromBase64(entry.value(QLatin1String("plainBase64")).toString().toLatin1());
    QStringEncoder cp1252("windows-1252");
    // The expected bytes are field list 2348 joined with CRLF, with a final CRLF, encoded in
    // windows-1252.
    const QByteArray expected = cp1252.encode(GetFieldLst(2348)->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(plain, expected);
    EXPECT_TRUE(plain.contains("^ABFZo\xeb\r\n"));

    const QJsonObject p = Params(entry);
    // Expected value for each parameter name. X9 and X26 both come from the version in the SetUp
    // program file; the rest echo Input().
    const std::pair<const char *, const char *> sent[] = {
        {"X1", "LODGEMENT"},  {"X2", "123456782"},       {"X3", "Ann"},         {"X4", "O'Brien #2"},
        {"X5", "14/12/2026"}, {"X6", "01/02/1960"},      {"X9", "1.0.0.7"},     {"X11", "SI"},
        {"X12", "2600"},      {"X15", "SI|X=1024|Y=768|"}, {"X16", "A|1|^^^"}, {"X26", "1.0.0.7"},
        {"X29", "2008"},      {"X30", "Y5|Payment|100|90|0|0|||^^^"},          {"X31", "1|0|0|0|1|"},
        {"X34", "1,234.50"},
    };
    for (const auto &[name, value] : sent)
        EXPECT_EQ(p.value(QLatin1String(name)).toString(), QString::fromUtf8(value)) << name;
    // X7 must equal the package length that Input() put in PackageLength.
    EXPECT_EQ(p.value(QLatin1String("X7")).toString(), QString::number(lodge.Package.size()));
    // None of these names may appear among the parameters the peer recorded for this request.
    for (const char *absent : {"X17", "X25", "X36"})
        EXPECT_FALSE(p.contains(QLatin1String(absent))) << absent;
}

TEST_F(LodgmentRequests, StatusesAndFailures)
{
    // The status is the number in the scripted f01, taken as it stands.
    peer_.Next(Script({{"f01", "3067"}}));
    EXPECT_EQ(Token()->Status, 3067);

    // A failed transfer leaves the members as they were.
    peer_.Next(Script({{"httpStatus", 500}, {"raw", "oops"}}));
    auto failed = Token();
    EXPECT_EQ(failed->Status, 1030);
    EXPECT_TRUE(failed->Token.isEmpty());
    EXPECT_TRUE(failed->ServerKey.isEmpty());

    // Each case scripts only the lodgment reply. f11 holds "code|text", and Message expects the
    // text after the bar; with no f11 the message is empty. A raw reply with no f01 gives 1030.
    struct Case {
        const char *name;
        QJsonObject script;
        int status;
        const char *message;
    } cases[] = {
        {"wrong password", Script({{"f01", "3001"}, {"f11", "3001|Your password is not valid."}}), 3001,
         "Your password is not valid."},
        {"lodged before", Script({{"f01", "3003"}}), 3003, ""},
        {"try later", Script({{"f01", "3052"}, {"f11", "3052|Try again later."}}), 3052, "Try again later."},
        {"unreadable", Script({{"raw", "<F03>Q1</F03>"}}), 1030, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A script applies to one request only: here the token request gets the peer's default
        // reply, and c.script is queued afterwards for SendReturn.
        auto token = Token();
        ASSERT_EQ(token->Status, 0);
        // A short fixed text is enciphered directly, so these cases do not depend on a return text
        // in the store.
        EncryptLodgmentBytes("^AWRSI\r\n^ZZZ\r\n", token->ServerKey, token->Package, token->WrappedKey);
        TDuloLodgement lodge(*token);
        PrepareCommunicator(lodge);
        peer_.Next(c.script);
        lodge.SendReturn(QStringLiteral("123456782"), QStringLiteral("dulo"), Input(lodge));
        EXPECT_EQ(lodge.Status, c.status);
        EXPECT_EQ(lodge.Message, QString::fromUtf8(c.message));
    }
}

TEST_F(LodgmentRequests, DetailsSentWithTheReturn)
{
    // A stored download with two item 5 government payments and one item 6.
    RegisterPrefillSectionClasses();
    TRemotable response(QStringLiteral("PrefillProxyResponse"));
    TRemotable &data = response.NewObject(QStringLiteral("ITRResponse")).NewObject(QStringLiteral("ITRData"));
    // Adds one government payment summary with fixed code, group, period and withheld amount of
    // 300. Only the description, label and taxable amount vary.
    const auto govt = [&](const char *description, const char *label, const char *amount) {
        TRemotable &s = data.AddItem(QStringLiteral("GovtPaymentSummary"));
        s.SetWrapped(QStringLiteral("BenefitTypeCode"), QStringLiteral("NSA"));
        s.SetWrapped(QStringLiteral("BenefitTypeDescription"), QLatin1String(description));
        s.SetWrapped(QStringLiteral("TaxReturnLabel"), QLatin1String(label));
        s.SetWrapped(QStringLiteral("GroupTypeCode"), QStringLiteral("G"));
        s.SetWrapped(QStringLiteral("PaymentPeriodStartDate"), QStringLiteral("2007-07-01T00:00:00"));
        s.SetWrapped(QStringLiteral("PaymentPeriodEndDate"), QStringLiteral("2008-06-30T00:00:00"));
        s.SetWrapped(QStringLiteral("TaxableIncomeAmt"), QLatin1String(amount));
        s.SetWrapped(QStringLiteral("TaxWithheldAmt"), QStringLiteral("300"));
    };
    // In order the labels are 5, 6, 5, so the second label-5 summary is the third item, "Youth
    // allowance".
    govt("Newstart allowance", "5", "4200.40");
    govt("Carer payment", "6", "900");
    govt("Youth allowance", "5", "100");
    StorePrefillResponse(response);
    // Item 5: the second label-5 summary changed, one not in the download;
    // item 6: the first label-6 summary, without an entered row.
    SetFieldLst(2367, QStringList{"d", "a", "w", "", "", "CL2", "d", "a", "w", "", "", "CL3"});
    SetFieldLst(2368, QStringList{"d", "a", "w", "", "", "CL1"});
    SetFieldLst(401, QStringList{"Youth", "90", "", "", "", "", "cl2", ""});
    // Records are "|"-separated and each ends with "^^^". Two records therefore split into three
    // parts: label 5, label 6 and an empty remainder.
    const QString records = TLodgeScrJ::PaymentSummaryRecords();
    const QStringList parts = records.split(QStringLiteral("^^^"));
    ASSERT_EQ(parts.size(), 3) << records.toStdString();
    const QStringList five = parts[0].split(QLatin1Char('|'));
    ASSERT_EQ(five.size(), 9);
    EXPECT_EQ(five[0], QStringLiteral("Y5"));
    // The description comes from the downloaded summary, not the "Youth" typed into field 401.
    // Index 3 takes the entered 90.
    EXPECT_TRUE(five[1].startsWith(QLatin1String("Youth allowance"))) << five[1].toStdString();
    EXPECT_EQ(five[3], QStringLiteral("90"));
    EXPECT_EQ(five[5], QStringLiteral("0"));
    const QStringList six = parts[1].split(QLatin1Char('|'));
    EXPECT_EQ(six[0], QStringLiteral("Y6"));
    EXPECT_TRUE(six[1].startsWith(QLatin1String("Carer payment")));
    EXPECT_EQ(six[3], QStringLiteral("0"));

    // Field 675 against its text. The sign is dropped (-1234.5 gives "1,234.50"), an unset field
    // gives "0.00", and 1234567.891 rounds to "1,234,567.89" with thousands commas.
    struct Amount {
        long double value;
        bool set;
        const char *text;
    } amounts[] = {{-1234.5L, true, "1,234.50"}, {0, false, "0.00"}, {1234567.891L, true, "1,234,567.89"}, {12.0L, true, "12.00"}};
    for (const Amount &a : amounts) {
        // The field is cleared first so the unset case really starts unset.
        ClearField(675);
        if (a.set)
            SetFieldVal(675, a.value);
        EXPECT_EQ(TLodgeScrJ::RefundOrPayable(), QLatin1String(a.text));
    }
    // Left at -1234.5 for the request below, which expects X34 to be "1,234.50".
    SetFieldVal(675, -1234.5L);

    SetFieldChecked(2384);
    EXPECT_EQ(TLodgeScrJ::PrefillFlags(true), QStringLiteral("0|1|0|0|1|"));
    // "SI|", an optional "Vision|", then screen, caption, Windows and memory items, each closed by
    // "|".
    const QRegularExpression systemInfo(
        QStringLiteral("^SI\\|(Vision\\|)?X=\\d+\\|Y=\\d+\\|Depth=\\d+\\|DPIX=\\d+\\|DPIY=\\d+\\|Caption=\\d+\\|"
                       "Windows=[^|]*\\|Mem=[^|]*\\|$"));
    EXPECT_TRUE(systemInfo.match(TLodgeScrJ::SystemInfo()).hasMatch()) << TLodgeScrJ::SystemInfo().toStdString();
    // A global flag. It is reset right after the check, which is an EXPECT and so cannot skip the
    // reset, so later tests see it off.
    VisionImpairedMode = true;
    EXPECT_TRUE(TLodgeScrJ::SystemInfo().startsWith(QLatin1String("SI|Vision|X=")));
    VisionImpairedMode = false;

    // As the peer receives them.
    auto token = Token();
    ASSERT_EQ(token->Status, 0);
    CreateOXRFile();
    EncryptLodgmentPackage(QStringLiteral("123456782"), token->ServerKey, token->Package, token->WrappedKey);
    TDuloLodgement lodge(*token);
    PrepareCommunicator(lodge);
    // BuildLodgementInput gathers the same pieces from the store and lodge. The checks below
    // compare the request with what the static TLodgeScrJ functions return.
    const TLodgementInput input = TLodgeScrJ::BuildLodgementInput(lodge);
    lodge.SendReturn(QStringLiteral("123456782"), QStringLiteral("dulo"), input);
    ASSERT_EQ(lodge.Status, 0);
    const QJsonObject p = Params(peer_.LastRequest());
    EXPECT_EQ(p.value(QLatin1String("X30")).toString(), records);
    EXPECT_EQ(p.value(QLatin1String("X34")).toString(), QStringLiteral("1,234.50"));
    EXPECT_EQ(p.value(QLatin1String("X15")).toString(), TLodgeScrJ::SystemInfo());
    EXPECT_EQ(p.value(QLatin1String("X31")).toString(), input.PrefillFlags);
    EXPECT_TRUE(p.value(QLatin1String("X31")).toString().endsWith(QLatin1String("1|")));
    EXPECT_EQ(p.value(QLatin1String("X16")).toString(), input.PrefillSummary);
    EXPECT_EQ(p.value(QLatin1String("X11")).toString(), QStringLiteral("SI"));
}

}  // namespace
