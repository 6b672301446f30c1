#pragma once
// The alerts web service's one operation over the program's HTTPS
// transport: a SOAP 1.1 document/literal POST of the request, the
// `DoAlertActionResult` read back.
#include "online/base/AlertsMessages.h"

#include <memory>

namespace dulo {

class TDuloHTTP;

class AlertsProxyOuterSoap {
public:
    AlertsProxyOuterSoap(const QString &address, TDuloHTTP *transport);
    ~AlertsProxyOuterSoap();

    // One POST; `errorMessage` goes out as passed and comes back unchanged.
    // A transport failure or an HTTP error status raises ETransportError, a
    // SOAP fault ESoapFault, an unreadable reply EPrefillXmlError; no retry.
    alerts::AlertResponse DoAlertAction(const alerts::AlertRequest &req, QString &errorMessage);

private:
    QString address_;
    TDuloHTTP *transport_;
    std::unique_ptr<TDuloHTTP> owned_;
};

// The interface bound to `address` (the default address on this machine
// when empty) over `transport`, or over a transport of its own when nil.
std::unique_ptr<AlertsProxyOuterSoap> GetAlertsProxyOuterSoap(bool useWSDL = false, const QString &address = {},
                                                              TDuloHTTP *transport = nullptr);

// Setting "34" (its scheme by "37"), else the built-in address.
QString AlertsEndpoint();

}  // namespace dulo
