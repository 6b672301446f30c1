/*
 * Sends the pre-fill request as a SOAP POST through a TDuloHTTP transport, either one the caller
 * lends or one the object creates and owns, and turns the HTTP status into a parsed reply or an
 * exception. The endpoint and the service credentials are read from the registry settings.
 */
#include "prefill/PrefillProxyOuter.h"

#include "framework/base/DuloRegistry.h"
#include "online/DuloHTTP.h"
#include "store/ErrorCodes.h"

#include <QNetworkReply>

namespace dulo {

PrefillProxyOuterSoap::PrefillProxyOuterSoap(const QString &address, TDuloHTTP *transport)
    : address_(address), transport_(transport)
{
    // owned_ keeps a self-made transport alive as long as the object; a lent transport is only
    // borrowed and must outlive it.
    if (!transport_) {
        owned_ = std::make_unique<TDuloHTTP>();
        transport_ = owned_.get();
    }
}

PrefillProxyOuterSoap::~PrefillProxyOuterSoap() = default;

std::unique_ptr<TRemotable> PrefillProxyOuterSoap::GetITRData(const TRemotable &req)
{
    int status = 0;
    const QByteArray reply = transport_->PostSoap(address_, GetITRDataEnvelope(req), GetITRDataSoapAction(), status);
    // Any 2xx status is taken as a reply to parse; its parse errors reach the caller unchanged.
    if (status >= 200 && status < 300)
        return ReadGetITRDataReply(reply);
    // A fault comes with status 500; any other error status is the transfer's.
    if (status == 500) {
        // A 500 body is parsed only to pass on the SOAP fault it carries; a body that does not
        // parse, or parses without a fault, ends in the ETransportError below.
        try {
            ReadGetITRDataReply(reply);
        } catch (const ESoapFault &) {
            throw;
        } catch (const EPrefillXmlError &) {
        }
    }
    throw ETransportError(NetworkErrorMessage(QNetworkReply::UnknownServerError,
                                              QStringLiteral("The server answered with status %1").arg(status)));
}

std::unique_ptr<PrefillProxyOuterSoap> GetPrefillProxyOuterSoap(const QString &address, TDuloHTTP *transport)
{
    // An empty address falls back to the built-in default endpoint.
    const QString target = address.isEmpty()
        ? QStringLiteral("https://localhost/PrefillProxyOuter/PrefillProxyOuter.asmx")
        : address;
    return std::make_unique<PrefillProxyOuterSoap>(target, transport);
}

QString PrefillEndpoint() { return TDuloRegistry::GetPrefillURL(true); }

QString PrefillServiceUserName() { return TDuloRegistry::ReadNamedValue(QStringLiteral("Services\\UserName")); }

QString PrefillServicePassword() { return TDuloRegistry::ReadNamedValue(QStringLiteral("Services\\Password")); }

}  // namespace dulo
