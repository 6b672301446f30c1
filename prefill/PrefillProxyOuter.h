#pragma once
// The pre-fill web service's one operation over the program's HTTPS
// transport: a SOAP 1.1 document/literal POST of the request, the response
// read back into a PrefillProxyResponse.
#include "prefill/base/PrefillMessages.h"

#include <memory>

namespace dulo {

class TDuloHTTP;

class PrefillProxyOuterSoap {
public:
    PrefillProxyOuterSoap(const QString &address, TDuloHTTP *transport);
    ~PrefillProxyOuterSoap();

    // One POST; the caller keeps `req` and owns the result. A transport
    // failure or an HTTP error status raises ETransportError, a SOAP fault
    // ESoapFault, an unreadable reply EPrefillXmlError; no retry.
    std::unique_ptr<TRemotable> GetITRData(const TRemotable &req);

private:
    QString address_;
    TDuloHTTP *transport_;
    std::unique_ptr<TDuloHTTP> owned_;
};

// The interface bound to `address` (the default address on this machine
// when empty) over `transport`, or over a transport of its own when nil.
std::unique_ptr<PrefillProxyOuterSoap> GetPrefillProxyOuterSoap(const QString &address = {},
                                                                TDuloHTTP *transport = nullptr);

// The endpoint of the download: setting "14" (its scheme by "37"), else the
// built-in address.
QString PrefillEndpoint();

// The service credentials: `Services\UserName` and `Services\Password`.
QString PrefillServiceUserName();
QString PrefillServicePassword();

}  // namespace dulo
