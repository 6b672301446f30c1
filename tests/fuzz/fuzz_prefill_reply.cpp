// libFuzzer entry point for the pre-fill service's reply reader: any reply
// envelope is read into a response or refused (see README: built only with
// DULO_FUZZ).
#include "prefill/base/PrefillMessages.h"
#include "tests/fuzz/FuzzSeeds.h"

#include <QList>

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

// The pre-fill fixtures as the service sends them: the members of
// GetITRDataResult in its envelope, in the namespaces this program expects.
QList<QByteArray> PrefillReplySeeds()
{
    QList<QByteArray> seeds;
    const QByteArray service = dulo::PrefillServiceNamespace().toUtf8();
    const QByteArray data = dulo::PrefillDataNamespace().toUtf8();
    for (const char *name : {"response_full_download", "response_bank_interest", "response_baby_bonus_transfer"}) {
        QByteArray members = dulo::fuzz::TestFile(QStringLiteral("prefill/fixtures/%1.xml").arg(QLatin1String(name)));
        if (members.isEmpty())
            continue;
        members.replace("https://localhost/WebServices/ITRWebServices/2008/3/5", data);
        seeds << dulo::fuzz::Envelope("<GetITRDataResponse xmlns=\"" + service + "\"><GetITRDataResult>" + members +
                                      "</GetITRDataResult></GetITRDataResponse>");
    }
    seeds << dulo::fuzz::Envelope("<GetITRDataResponse xmlns=\"" + service +
                                  "\"><GetITRDataResult><ErrorCode>1201</ErrorCode><ErrorMessage>Busy</ErrorMessage>"
                                  "</GetITRDataResult></GetITRDataResponse>");
    seeds << dulo::fuzz::Envelope("<soap:Fault><faultcode>soap:Client</faultcode><faultstring>refused</faultstring>"
                                  "</soap:Fault>");
    return seeds;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    int n = 0;
    for (const QByteArray &seed : PrefillReplySeeds())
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
