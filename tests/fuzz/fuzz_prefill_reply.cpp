// libFuzzer entry point for the pre-fill service's reply reader: any reply
// envelope is read into a response or refused (see docs/developing.md: built only with
// DULO_FUZZ).
#include "prefill/base/PrefillMessages.h"
#include "tests/fuzz/FuzzPrefillSeeds.h"

#include <QList>

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    int n = 0;
    for (const QByteArray &seed : dulo::fuzz::PrefillReplySeeds())
        dulo::fuzz::WriteSeed(QStringLiteral("reply-%1.xml").arg(++n), seed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray envelope(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const auto response = dulo::ReadGetITRDataReply(envelope);
        // What was read is written again as the return keeps it.
        (void)dulo::RemotableToXMLText(*response);
    } catch (const dulo::ESoapFault &) {
    } catch (const dulo::EPrefillXmlError &) {
    }
    return 0;
}
