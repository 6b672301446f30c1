// libFuzzer entry point for the server reply reader: the screening and the
// element reading of any reply text (see README: built only with DULO_FUZZ).
#include "online/base/ServerReply.h"

#include <QString>

#include <cstddef>
#include <cstdint>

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
