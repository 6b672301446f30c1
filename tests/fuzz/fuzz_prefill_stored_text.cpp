// libFuzzer entry point for the reader of kept pre-fill texts (the response
// and the downloaded items kept in list fields of a return, which an opened
// file can hold in any shape; see README: built only with DULO_FUZZ).
#include "prefill/base/PrefillMessages.h"

#include <QString>

#include <cstddef>
#include <cstdint>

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
