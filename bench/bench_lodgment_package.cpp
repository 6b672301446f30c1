// The lodgment package of a 64 KB lodgment text, key derivation included
// (target: at most 20 ms).
#include "online/base/LodgmentPackage.h"
#include "tests/framework/SettingsFileWriter.h"

#include <benchmark/benchmark.h>

namespace {

// A 1024-bit public key (openssl genrsa 1024 | openssl rsa -RSAPublicKey_out
// -outform DER) with two check characters.
const char *const kServerKey =
    "30818902818100C28A9B4665DFB0688B08FD3276A9FDC419617FA79B5D8594637B90499035381E0DEB45D9811ADFCE45"
    "2510932D23DE40E49932408D85DC01465858684E775ABC47D6F2ACD4589C8FAA577A3499C830DC69AAB070C66D64582C"
    "791924F175B03CA1AED6E90D71D5C9CC2723CED7EA2119E73434ABCC9A71F35A444DB8318B8DCF020301000100";

void BM_EncryptLodgmentPackage64K(benchmark::State &state)
{
    dulo::test::SettingsFileWriter settings;
    settings.SetPlain(QStringLiteral("Lodgment\\KeySalt"), QStringLiteral("dulo-lodgment-2008"))
        .SetPlain(QStringLiteral("Lodgment\\KeyIterations"), 10000);
    QByteArray text;
    while (text.size() < 64 * 1024)
        text += "<ITEM TAG=\"1234\">value 1,234.56</ITEM>\r\n";
    text.truncate(64 * 1024);
    const QString key = QString::fromLatin1(kServerKey);
    for (auto _ : state) {
        QString package, wrapped;
        dulo::EncryptLodgmentBytes(text, key, package, wrapped);
        benchmark::DoNotOptimize(package);
    }
}
BENCHMARK(BM_EncryptLodgmentPackage64K)->Unit(benchmark::kMillisecond);

}  // namespace
