// libFuzzer entry point for the server reply reader: the screening and the
// element reading of any reply text (see docs/developing.md: built only with DULO_FUZZ).
#include "online/base/ServerReply.h"
#include "tests/fuzz/FuzzSeeds.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Seeds: replies of the shapes the servers send (fields F01..F20, the
    // log details, the failure pages the screening knows).
    const char *seeds[] = {
        "<F01>0</F01><F03>Accepted</F03><F04>123456789</F04><F05>20080701</F05><F10>0|OK</F10><F11>1</F11>"
        "<F20>note</F20>",
        "<F01>1201</F01><F10>1201|The Dulo servers were busy. Please try again.</F10>",
        "<LOGDETAILS>x</LOGDETAILS> The Dulo servers were busy. Please try again.",
        "HTTP 500.100 - Internal Server Error",
        "<F01>0</F01><F01>1</F01></F03><F03>",
    };
    int n = 0;
    for (const char *seed : seeds)
        dulo::fuzz::WriteSeed(QStringLiteral("reply-%1.txt").arg(++n), QByteArray(seed));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString reply = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        dulo::ScreenServerReply(reply);
    } catch (const dulo::EDuloServerException &) {
    }
    for (const char *name : {"F01", "F03", "F04", "F05", "F10", "F11", "F20", "LOGDETAILS"}) {
        QString value = QStringLiteral("unchanged");
        dulo::ReplyField(reply, QLatin1String(name), value);
        QString code, message;
        dulo::SplitCodeMessage(value, code, message);
    }
    return 0;
}
