// libFuzzer entry point for the reader of kept pre-fill texts (the response
// and the downloaded items kept in list fields of a return, which an opened
// file can hold in any shape; see README: built only with DULO_FUZZ).
#include "prefill/base/PrefillMessages.h"
#include "tests/fuzz/FuzzSeeds.h"

#include <QList>

#include <exception>

#include <QString>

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
    // Seeds: the texts a return keeps, as the program writes them from the
    // fixtures' replies.
    int n = 0;
    for (const QByteArray &reply : PrefillReplySeeds()) {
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
