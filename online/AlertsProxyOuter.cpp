/*
 * The constructor either borrows the caller's transport or makes and owns one. DoAlertAction posts
 * the envelope and turns the HTTP status into a parsed result or an exception.
 */
#include "online/AlertsProxyOuter.h"

#include "framework/base/DuloRegistry.h"
#include "online/DuloHTTP.h"
#include "prefill/base/PrefillMessages.h"
#include "store/ErrorCodes.h"

#include <QNetworkReply>

namespace dulo {

AlertsProxyOuterSoap::AlertsProxyOuterSoap(const QString &address, TDuloHTTP *transport)
    : address_(address), transport_(transport)
{
    // With no transport given, owned_ holds one for the object's lifetime; a given transport is
    // not owned and must outlive this object.
    if (!transport_) {
        owned_ = std::make_unique<TDuloHTTP>();
        transport_ = owned_.get();
    }
}

AlertsProxyOuterSoap::~AlertsProxyOuterSoap() = default;

alerts::AlertResponse AlertsProxyOuterSoap::DoAlertAction(const alerts::AlertRequest &req, QString &)
{
    int status = 0;
    const QByteArray reply =
        transport_->PostSoap(address_, alerts::DoAlertActionEnvelope(req), alerts::DoAlertActionSoapAction(), status);
    if (status >= 200 && status < 300)
        return alerts::ReadDoAlertActionReply(reply);
    // A fault comes with status 500; any other error status is the transfer's.
    if (status == 500) {
        // A 500 body is parsed only to find a SOAP fault, which is rethrown; one that parses as a
        // result or fails to parse ends as the transport error below.
        try {
            alerts::ReadDoAlertActionReply(reply);
        } catch (const ESoapFault &) {
            throw;
        } catch (const EPrefillXmlError &) {
        }
    }
    throw ETransportError(NetworkErrorMessage(QNetworkReply::UnknownServerError,
                                              QStringLiteral("The server answered with status %1").arg(status)));
}

std::unique_ptr<AlertsProxyOuterSoap> GetAlertsProxyOuterSoap(bool useWSDL, const QString &address,
                                                              TDuloHTTP *transport)
{
    QString target = address;
    // useWSDL affects only the built-in address; a given address is used verbatim.
    if (target.isEmpty()) {
        target = QStringLiteral("https://localhost/AlertProxyOuter/AlertsProxyOuter.asmx");
        if (useWSDL)
            target += QStringLiteral("?WSDL");
    }
    return std::make_unique<AlertsProxyOuterSoap>(target, transport);
}

QString AlertsEndpoint() { return TDuloRegistry::GetAlertsURL(true); }

}  // namespace dulo
