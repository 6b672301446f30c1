// libFuzzer entry point for the reader of kept pre-fill texts (the response
// and the downloaded items kept in list fields of a return, which an opened
// file can hold in any shape; see docs/developing.md: built only with DULO_FUZZ).
#include "prefill/base/PrefillMessages.h"
#include "tests/fuzz/FuzzPrefillSeeds.h"

#include <QList>

#include <exception>

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Seeds: the texts a return keeps, as the program writes them from the
    // fixtures' replies.
    int n = 0;
    for (const QByteArray &reply : dulo::fuzz::PrefillReplySeeds()) {
        try {
            const auto response = dulo::ReadGetITRDataReply(reply);
            dulo::fuzz::WriteSeed(QStringLiteral("kept-%1.xml").arg(++n), dulo::RemotableToXMLText(*response).toUtf8());
        } catch (const std::exception &) {
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const char *type : {"PrefillProxyResponse", "ITRDataType"}) {
        dulo::TRemotable object{QLatin1String(type)};
        try {
            dulo::XMLTextToRemotable(text, object);
            // Writing what was read and reading it again must succeed.
            dulo::TRemotable again{QLatin1String(type)};
            dulo::XMLTextToRemotable(dulo::RemotableToXMLText(object), again);
        } catch (const dulo::EPrefillXmlError &) {
        }
    }
    return 0;
}
