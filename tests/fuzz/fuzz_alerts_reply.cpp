// libFuzzer entry point for the alerts service's reply reader: any reply
// envelope is read into a response or refused (see docs/developing.md: built only with
// DULO_FUZZ). Seeds are replies of each action as the service sends them.
#include "online/base/AlertsMessages.h"
#include "prefill/base/PrefillMessages.h"
#include "tests/fuzz/FuzzSeeds.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

// Builds a data member in the reply's value wrapping, e.g. Wrapped("UpdateCount", "3") gives
// <d:UpdateCount><d:Value>3</d:Value></d:UpdateCount>; the d prefix resolves only inside an
// element that declares xmlns:d.
QByteArray Wrapped(const char *name, const char *value)
{
    return QByteArray("<d:") + name + "><d:Value>" + value + "</d:Value></d:" + name + ">";
}

// Places the members inside DoAlertActionResult, in a DoAlertActionResponse of the alerts service
// namespace with an empty errorMessage after it, all within the SOAP envelope.
QByteArray Reply(const QByteArray &members)
{
    return dulo::fuzz::Envelope("<DoAlertActionResponse xmlns=\"" + dulo::alerts::AlertsServiceNamespace().toUtf8() +
                                "\"><DoAlertActionResult>" + members +
                                "</DoAlertActionResult><errorMessage/></DoAlertActionResponse>");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Bound to the d prefix on each response data element below, so every Wrapped member falls in
    // the data namespace.
    const QByteArray data = dulo::alerts::AlertsDataNamespace().toUtf8();
    // One informational process message, shared by the retrieve, update and add seeds.
    const QByteArray messages = "<d:ProcessMessages><d:ProcessMessage><d:SeverityCode>Informational</d:SeverityCode>"
                                "<d:Description>Done</d:Description><d:MessageCode>APS101</d:MessageCode>"
                                "</d:ProcessMessage></d:ProcessMessages>";
    dulo::fuzz::WriteSeed(QStringLiteral("retrieve.xml"),
                          Reply("<ErrorCode>0</ErrorCode><ESID>0123456789ABCDEF0123456789ABCDEF</ESID>"
                                "<RetrieveResponseData xmlns:d=\"" + data + "\">" + Wrapped("UpdateCount", "3") + messages +
                                Wrapped("IsUndeliverable", "true") + Wrapped("TerminationDate", "2008-06-30T00:00:00") +
                                Wrapped("DeliveryType", "EMAIL") + Wrapped("DeliveryValue", "a@b.example") +
                                "</RetrieveResponseData>"));
    dulo::fuzz::WriteSeed(QStringLiteral("update.xml"),
                          Reply("<ErrorCode>0</ErrorCode><UpdateResponseData xmlns:d=\"" + data + "\">" +
                                Wrapped("UpdateCount", "4") + messages + Wrapped("DeliveryType", "SMS") +
                                Wrapped("DeliveryValue", "0400000000") + "</UpdateResponseData>"));
    dulo::fuzz::WriteSeed(QStringLiteral("add.xml"), Reply("<ErrorCode>0</ErrorCode><AddDeleteResponseData xmlns:d=\"" +
                                                            data + "\">" + messages + "</AddDeleteResponseData>"));
    // A nonzero ErrorCode with message texts and no response data element.
    dulo::fuzz::WriteSeed(QStringLiteral("error.xml"),
                          Reply("<ErrorCode>1201</ErrorCode><ErrorMessage>Busy</ErrorMessage>"
                                "<InformationContinue>Later</InformationContinue>"));
    // A SOAP fault in place of a DoAlertActionResponse, so mutation starts on the fault path.
    dulo::fuzz::WriteSeed(QStringLiteral("fault.xml"),
                          dulo::fuzz::Envelope("<soap:Fault><faultcode>soap:Client</faultcode><faultstring>refused"
                                               "</faultstring></soap:Fault>"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The length comes from size, so embedded zero bytes stay in the envelope.
    const QByteArray envelope(reinterpret_cast<const char *>(data), qsizetype(size));
    // Only these two refusals are expected; any other exception leaves the entry and libFuzzer
    // reports it as a crash.
    try {
        (void)dulo::alerts::ReadDoAlertActionReply(envelope);
    } catch (const dulo::ESoapFault &) {
    } catch (const dulo::EPrefillXmlError &) {
    }
    return 0;
}
