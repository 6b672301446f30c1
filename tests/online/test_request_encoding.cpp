// Encoding, signing and enciphering of the server requests, with known
// answers made by the openssl command line (commands beside each vector).
#include "online/base/ComputerInfo.h"
#include "online/base/LodgmentPackage.h"
#include "online/base/PackCipher.h"
#include "online/base/RequestEncoding.h"
#include "online/base/ServiceSettings.h"
#include "../framework/SettingsFileWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace dulo;

namespace {

// The shared signing key of tools/testpeer/shared-values.conf.
const char *const kKeyHex = "3F9A1C7E5B2D48A6E0C4F81B7D392A65";

// Each case is a value, its query form and its form-body form. "|" and "^" are escaped in a query
// but kept in a body, while "*" is the reverse. é becomes the single byte %E9 in both. ® and ™
// vanish from the query but become %AE and %99 in the body.
TEST(RequestEncoding, EachValueIsEncodedOnItsOwn)
{
    struct Case {
        QString value;
        const char *query;   // EncodeQueryValue then EncodeRequestURL
        const char *body;    // EncodeFormValue
    } cases[] = {
        {QStringLiteral("a b"), "a%20b", "a%20b"},
        {QStringLiteral("a|b"), "a%7Cb", "a|b"},
        {QStringLiteral("a^b"), "a%5Eb", "a^b"},
        {QStringLiteral("a&b"), "a%26b", "a%26b"},
        {QStringLiteral("a=b"), "a%3Db", "a%3Db"},
        {QStringLiteral("a+b"), "a%2Bb", "a%2Bb"},
        {QStringLiteral("a#b"), "a%23b", "a%23b"},
        {QStringLiteral("a%b"), "a%25b", "a%25b"},
        {QStringLiteral("caf\u00e9"), "caf%E9", "caf%E9"},
        {QStringLiteral("x\u00aey\u2122z"), "xyz", "x%AEy%99z"},
        {QStringLiteral("[12]*"), "%5B12%5D*", "%5B12%5D%2A"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EncodeRequestURL(EncodeQueryValue(c.value)), QString::fromLatin1(c.query)) << c.value.toStdString();
        EXPECT_EQ(EncodeFormValue(c.value), QByteArray(c.body)) << c.value.toStdString();
    }
    // Pairs are joined as name=value with "&" in the order given, and each value passes through
    // EncodeFormValue, so "1|2^ 3" becomes "1|2^%203".
    EXPECT_EQ(FormBody({{QStringLiteral("X1"), QStringLiteral("LODGEMENT")}, {QStringLiteral("X15"), QStringLiteral("1|2^ 3")}}),
              QByteArray("X1=LODGEMENT&X15=1|2^%203"));
}

TEST(RequestEncoding, TheEncodedUrlIsSentAsItStands)
{
    // Whatever the values hold, the strict URL reader keeps the text, so the
    // signed text is the text on the wire.
    const QString url = EncodeRequestURL(QStringLiteral("https://localhost:4433/x40403.asp?X1=") +
                                         EncodeQueryValue(QStringLiteral("a b|c^d[1]{e}\"<>`\\é&=+#%")));
    // Parsing in strict mode and encoding again must give the same bytes. Otherwise the signed
    // text and the text sent would differ.
    const QUrl parsed = QUrl::fromEncoded(url.toLatin1(), QUrl::StrictMode);
    ASSERT_TRUE(parsed.isValid()) << parsed.errorString().toStdString();
    EXPECT_EQ(parsed.toEncoded(), url.toLatin1());
}

class SignedTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts with the signing key stored enciphered under Services\SigningKey.
        settings_.SetEnciphered(QStringLiteral("Services\\SigningKey"), QString::fromLatin1(kKeyHex));
    }
    test::SettingsFileWriter settings_;
};

TEST_F(SignedTexts, EncipherLikeTheCommandLine)
{
    const QByteArray key = SigningKey();
    // printf '0123456789ABCDEF\0\0\0\0\0\0\0\0' | openssl enc -bf-ecb -K <key> -nopad
    //   -provider legacy -provider default | base64 -w0 | xxd -p -u | tr -d '\n'
    const QString sixteen = EncipherToHexBase64(key, QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(sixteen, QStringLiteral("764E6D6644664B4F6437634F4871484A7A614439734C4B35474C48436E706172"));
    // Input already a multiple of 8 still gets a full block of zero filler: 16 bytes become 24.
    EXPECT_EQ(BlowfishEcbEncipher(key, "0123456789ABCDEF").size(), 24);
    // The same over the 32-character digest "d41d8cd98f00b204e9800998ecf8427e" plus 8 zero bytes.
    const QString digest = EncipherToHexBase64(key, QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(digest, QStringLiteral("48646D71653050397A7A6A6952445A4D714B75685052324C7462306E634E474533366E567749314261"
                                     "666979755269787770365771773D3D"));
    EXPECT_EQ(digest.size(), 112);
}

TEST_F(SignedTexts, SignatureCoversTheWholeEncodedUrl)
{
    QString url = EncodeRequestURL(QStringLiteral("https://localhost:1/x40403.asp?X1=A B&X33="));
    EXPECT_EQ(url, QStringLiteral("https://localhost:1/x40403.asp?X1=A%20B&X33="));
    const QString unsigned_ = url;
    SignRequest(url);
    // SignRequest appends "&X36=" and the signature to the URL exactly as it was encoded.
    ASSERT_TRUE(url.startsWith(unsigned_ + QStringLiteral("&X36=")));
    const QByteArray digest = QCryptographicHash::hash(unsigned_.toLatin1(), QCryptographicHash::Md5).toHex();
    // The signature is the keyed encipherment of the lower-case hex MD5 of the whole unsigned URL.
    // The 5 skips "&X36=".
    EXPECT_EQ(url.mid(unsigned_.size() + 5), EncipherToHexBase64(SigningKey(), QString::fromLatin1(digest)));
}

TEST(SigningKey, WithoutOneSigningIsRefused)
{
    test::SettingsFileWriter settings;
    QString url = QStringLiteral("https://localhost/x");
    // With no key stored, signing throws rather than sending an unsigned URL. A stored value that
    // is not hex throws the same.
    EXPECT_THROW(SignRequest(url), ESigningKeyMissing);
    settings.SetEnciphered(QStringLiteral("Services\\SigningKey"), QStringLiteral("not hex at all, 32 characters.."));
    EXPECT_THROW(SignRequest(url), ESigningKeyMissing);
}

TEST(PackPadding, CountOfTheRestInTheLastByte)
{
    // Zero bytes up to the next multiple of 8, at least one added. The last byte is the input
    // length mod 8: "abc" ends in 3, while "" and "12345678" end in 0 and the latter gains a whole
    // block.
    EXPECT_EQ(PackPadding(""), QByteArray(8, '\0'));
    EXPECT_EQ(PackPadding("abc"), QByteArray("abc\0\0\0\0\3", 8));
    EXPECT_EQ(PackPadding("12345678"), QByteArray("12345678\0\0\0\0\0\0\0\0", 16));
}

class LodgmentPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Salt and iteration count that LodgmentPackageKey reads from the settings.
        settings_.SetPlain(QStringLiteral("Lodgment\\KeySalt"), QStringLiteral("dulo-lodgment-2008"))
            .SetPlain(QStringLiteral("Lodgment\\KeyIterations"), 10000);
    }
    // A 1024-bit public key made once by
    // openssl genrsa 1024 | openssl rsa -RSAPublicKey_out -outform DER | xxd -p -u
    // followed by two check characters.
    static QString ServerKey(const QString &checkDigits = QStringLiteral("7F"))
    {
        // The DER bytes are built once and shared by every call.
        static const QByteArray der = [] {
            QByteArray d;
            d = QByteArray::fromHex(
                "30818902818100C28A9B4665DFB0688B08FD3276A9FDC419617FA79B5D8594637B90499035381E0DEB45D9811ADFCE45"
                "2510932D23DE40E49932408D85DC01465858684E775ABC47D6F2ACD4589C8FAA577A3499C830DC69AAB070C66D64582C"
                "791924F175B03CA1AED6E90D71D5C9CC2723CED7EA2119E73434ABCC9A71F35A444DB8318B8DCF0203010001");
            return d;
        }();
        // Upper-case hex of the DER followed by two check characters, the form
        // EncryptLodgmentBytes takes.
        return QString::fromLatin1(der.toHex().toUpper()) + checkDigits;
    }
    test::SettingsFileWriter settings_;
};

TEST_F(LodgmentPackage, KeyDerivationMatchesTheCommandLine)
{
    // openssl kdf -keylen 16 -kdfopt digest:SHA256 -kdfopt pass:00112233445566778899AABBCCDDEEFF
    //   -kdfopt salt:dulo-lodgment-2008 -kdfopt iter:10000 PBKDF2
    EXPECT_EQ(LodgmentPackageKey("00112233445566778899AABBCCDDEEFF").toHex().toUpper(),
              QByteArray("29DE386044EB972DBAF68F32AF0057FA"));
}

TEST_F(LodgmentPackage, DeciphersAPackageTheCommandLineMade)
{
    // V=0102030405060708; EV=$(printf '\x01...\x08' | openssl enc -bf-ecb -K $KEY -nopad ...)
    // printf 'Return text\r\n\0\0\x05' | openssl enc -bf-cbc -K $KEY -iv $EV -nopad ...
    const QByteArray key = QByteArray::fromHex("29DE386044EB972DBAF68F32AF0057FA");
    QByteArray plain;
    // 24 bytes: the 8-byte enciphered vector, then two CBC blocks of 13 text bytes, two zeros and
    // the count 5 (13 mod 8). Deciphering strips that filler.
    ASSERT_TRUE(BlowfishCbcDecipher(key, QByteArray::fromHex("7C7ADDB06F72209AE1C88133ECE01CE8D98A51611420C173"), plain));
    EXPECT_EQ(plain, QByteArray("Return text\r\n"));
    // And the other way: our stream deciphers to the text again.
    ASSERT_TRUE(BlowfishCbcDecipher(key, BlowfishCbcEncipher(key, "Return text\r\n"), plain));
    EXPECT_EQ(plain, QByteArray("Return text\r\n"));
}

TEST_F(LodgmentPackage, SizesAndServerKeyReading)
{
    const QString key = ServerKey();
    QString package, wrapped;
    EncryptLodgmentBytes(QByteArray(), key, package, wrapped);
    // An empty text gives 16 bytes, that is a vector block and one filler block, written as 32
    // characters. The wrapped key is one 128-byte block, 256 characters.
    EXPECT_EQ(package.size(), 32);                 // vector block and one padding block
    EXPECT_EQ(wrapped.size(), 256);                // one 128-byte RSA block
    EncryptLodgmentBytes(QByteArray(20, 'x'), key, package, wrapped);
    // 20 bytes give 20/8+1 = 3 blocks, 24 bytes plus the 8-byte vector, 32 bytes, 64 characters.
    EXPECT_EQ(package.size(), 2 * (8 + 8 * (20 / 8 + 1)));

    // 2k + 2 characters give k key bytes; the last two never reach the reader.
    EXPECT_EQ(ServerKeyBytes(QStringLiteral("0A0B0Czz")), QByteArray::fromHex("0A0B0C"));
    EXPECT_NO_THROW(EncryptLodgmentBytes("x", ServerKey(QStringLiteral("??")), package, wrapped));
    // Cut to 200 hex digits, the DER no longer forms a valid key.
    EXPECT_THROW(EncryptLodgmentBytes("x", ServerKey().left(200) + QStringLiteral("00"), package, wrapped), EInvalidRSAKey);
    EXPECT_THROW(EncryptLodgmentBytes("x", QStringLiteral("XYZ1"), package, wrapped), EInvalidRSAKey);
    EXPECT_THROW(EncryptLodgmentBytes("x", QString(), package, wrapped), EInvalidRSAKey);

    // Two calls: a fresh vector, a fresh session key and fresh RSA filler.
    QString package2, wrapped2;
    EncryptLodgmentBytes("same text", key, package, wrapped);
    EncryptLodgmentBytes("same text", key, package2, wrapped2);
    EXPECT_NE(package, package2);
    EXPECT_NE(package.left(16), package2.left(16));
    EXPECT_NE(wrapped, wrapped2);
}

// Every path is read under the given root, so fake system files stand in for the real ones.
TEST(ComputerInfo, ReadsTheSystemFilesInTheFixedOrder)
{
    QTemporaryDir root;
    const auto put = [&](const QString &path, const QByteArray &text) {
        QDir().mkpath(QFileInfo(root.filePath(path)).path());
        QFile f(root.filePath(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    put(QStringLiteral("etc/os-release"), "NAME=Test\nPRETTY_NAME=\"Test Linux 12 (Rock&Roll)\"\nVERSION_ID=\"12\"\n");
    put(QStringLiteral("proc/sys/kernel/osrelease"), "6.1.0-test\n");
    put(QStringLiteral("sys/class/dmi/id/bios_vendor"), "Maker\xc2\xae Inc.\n");
    put(QStringLiteral("sys/class/dmi/id/bios_version"), "1.2\n");
    put(QStringLiteral("sys/class/dmi/id/board_vendor"), "Board(R) Co\xe2\x84\xa2\n");
    put(QStringLiteral("proc/cpuinfo"), "processor\t: 0\nmodel name\t: CPU A\ncpu family\t: 6\nmodel\t\t: 1\nstepping\t: 2\n\n"
                                        "processor\t: 1\nmodel name\t: CPU B\ncpu family\t: 6\nmodel\t\t: 158\nstepping\t: 10\n");
    put(QStringLiteral("sys/block/sda/device/model"), "Disk One\n");
    put(QStringLiteral("sys/block/sdb/device/model"), "Disk Two\n");
    put(QStringLiteral("sys/block/loop0/size"), "0\n");
    put(QStringLiteral("sys/class/drm/card0/device/vendor"), "0x8086\n");
    put(QStringLiteral("sys/class/drm/card0/device/device"), "0x1234\n");
    put(QStringLiteral("sys/class/drm/card0-HDMI-A-1/status"), "connected\n");
    put(QStringLiteral("sys/class/net/eth0/address"), "52:54:00:aa:bb:01\n");
    put(QStringLiteral("sys/class/net/eth1/address"), "52:54:00:aa:bb:02\n");
    put(QStringLiteral("sys/class/net/lo/address"), "00:00:00:00:00:00\n");
    put(QStringLiteral("sys/class/net/tun0/address"), "00:00:00:00:00:00\n");

    TDuloComputerInfo info(root.path());
    info.Collect();
    // Expected order and values. "&", ® and ™ are removed but "(R)" stays. The BIOS name joins
    // vendor and version. Processor and disk come from the last entry, CPU B and sdb. The card's
    // vendor and device appear as adapter and serial.
    const QStringList expected = {
        QStringLiteral("Operating system=Test Linux 12 (RockRoll)"),
        QStringLiteral("Operating system version=12"),
        QStringLiteral("Operating system service pack=6.1.0-test"),
        QStringLiteral("Windows serial number=<Unknown>"),
        QStringLiteral("BIOS name=Maker Inc. 1.2"),
        QStringLiteral("BIOS serial #=<Unknown>"),
        QStringLiteral("Motherboard manufacturer=Board(R) Co"),
        QStringLiteral("Motherboard serial #=<Unknown>"),
        QStringLiteral("Processor name=CPU B"),
        QStringLiteral("Processor caption=Family 6 Model 158 Stepping 10"),
        QStringLiteral("HDD model=Disk Two"),
        QStringLiteral("HDD serial #=<Unknown>"),
        QStringLiteral("Video adapter=0x8086"),
        QStringLiteral("Video adapter serial #=0x1234"),
    };
    EXPECT_EQ(info.Items, expected);
    // eth1's address, in upper case; lo and tun0, listed after it, hold only zeros.
    EXPECT_EQ(info.MACAddress, QStringLiteral("52:54:00:AA:BB:02"));

    // With no files at all, every item and the MAC address read "<Unknown>".
    TDuloComputerInfo empty(root.filePath(QStringLiteral("nothing")));
    empty.Collect();
    EXPECT_EQ(empty.MACAddress, QStringLiteral("<Unknown>"));
    for (const QString &line : empty.Items)
        EXPECT_TRUE(line.endsWith(QLatin1String("=<Unknown>"))) << line.toStdString();
}

}  // namespace
